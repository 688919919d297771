// The kit's inner pieces, for its platforms, the runner and the tests. The
// game itself uses kit.h only.
#pragma once

namespace kit {

class Surface;
class TextRenderer;
class ImageStore;

Surface& TheBackBuffer();
TextRenderer& TheTextRenderer();
ImageStore& TheImageStore();

}  // namespace kit
