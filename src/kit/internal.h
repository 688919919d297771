// The kit's inner pieces, for its platforms, the runner and the tests. The
// game itself uses kit.h only.
#pragma once

namespace kit {

class Surface;
class Random;
class TextRenderer;
class ImageStore;

Surface& BackBuffer();
Random& KitRandom();
TextRenderer& KitText();
ImageStore& KitImages();

}  // namespace kit
