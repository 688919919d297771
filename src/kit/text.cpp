// Placeholder until text drawing lands: records the settings only.
#include "kit/text.h"

#include "kit/kit.h"

namespace kit {

// The defaults stand in until a setter is called, so the getters have a value to return from the
// start.
struct TextRenderer::Impl {
  int size = KIT_DEFAULT_FONT_SIZE;
  int thickness = KIT_DEFAULT_FONT_THICKNESS;
  int type = DX_FONTTYPE_NORMAL;
};

// Impl is allocated here, so the setters and getters use impl_ without a null check.
TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
TextRenderer::~TextRenderer() = default;
void TextRenderer::SetSize(int size) { impl_->size = size; }
void TextRenderer::SetThickness(int thickness) { impl_->thickness = thickness; }
void TextRenderer::SetType(int fontType) { impl_->type = fontType; }
int TextRenderer::size() const { return impl_->size; }
int TextRenderer::thickness() const { return impl_->thickness; }
int TextRenderer::type() const { return impl_->type; }
void TextRenderer::Draw(Surface&, int, int, const char*, uint32_t) {}
void TextRenderer::Shutdown() {}

}  // namespace kit
