// The running kit's parts: its back buffer, text renderer and picture store,
// for its platforms, the runner and the tests. The game itself uses kit.h only.
#pragma once

namespace kit {

class Surface;
class TextRenderer;
class ImageStore;

Surface& TheBackBuffer();
TextRenderer& TheTextRenderer();
ImageStore& TheImageStore();

}  // namespace kit
