// The default font drawn: the settings, the face prepared on a thread of its
// own with what it misses said at the first text, and each text's glyphs
// blended onto the target from the glyph cache (glyph_cache.h). The faces
// come from face_finder.h, the code points from utf8.h.
#include "kit/text/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "kit/frame/blend.h"
#include "kit/system/system.h"
#include "kit/text/face_finder.h"
#include "kit/text/glyph_cache.h"
#include "kit/text/utf8.h"
#include "kit/types/types.h"

namespace kit {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 256;
using font::kMaxThickness;
using font::kMinThickness;
using glyphs::Glyph;
using glyphs::Strike;
using glyphs::StrikeKey;

// Blends a glyph's coverage with its bitmap's top-left corner at (left, top).
void BlendGlyph(Surface& target, int64_t left, int64_t top, const Glyph& glyph, const uint8_t* coverage,
                uint32_t color) {
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + glyph.width, target.width());
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + glyph.height, target.height());
  if (x0 >= x1) return;
  for (int64_t y = y0; y < y1; ++y)
    blend::BlendByCoverage(target.row(static_cast<int>(y)) + x0, coverage + (y - top) * glyph.width + (x0 - left),
                           x1 - x0, color);
}

int64_t RoundPen(int64_t pen26) { return (pen26 + 32) >> 6; }

}  // namespace

//------------------------------------------------------------------------------
// The renderer
//------------------------------------------------------------------------------

struct TextRenderer::Impl {
  FontSources sources;
  int size = KIT_DEFAULT_FONT_SIZE;
  int thickness = KIT_DEFAULT_FONT_THICKNESS;
  int type = DX_FONTTYPE_NORMAL;
  int density = 1;

  font::FaceFinder faces{sources, [this](const std::string& message) { Warn(message); }};
  glyphs::GlyphCache cache;
  Strike* current = nullptr;                     // the strike of the settings now; null after a change
  bool warned = false;
  // The face being found and opened on a thread of its own, and what it
  // would have said meanwhile: said when the face is first used, as then.
  std::thread preparing;
  bool deferWarnings = false;
  std::string deferredWarning;

  ~Impl() { Close(); }

  // Finds and opens the face of the thickness now, while the caller does
  // other work. Nothing else touches the faces until Settle.
  void Prepare() {
    if (preparing.joinable()) return;
    const int clamped = std::clamp(thickness, kMinThickness, kMaxThickness);
    if (faces.LookedUp(clamped)) return;
    if (!system::ThreadsAvailable()) return;   // looked up at the first text instead
    deferWarnings = true;
    try {
      preparing = std::thread([this, clamped] { faces.FaceFor(clamped); });
    } catch (const std::system_error&) {
      deferWarnings = false;   // looked up at the first text instead
    }
  }

  // Waits for the preparation. A text about to be drawn says what it found
  // missing; a close before any text forgets it, as no look-up had been made.
  void Settle(bool forText) {
    if (!preparing.joinable()) return;
    preparing.join();
    deferWarnings = false;
    if (deferredWarning.empty()) return;
    if (forText) std::fprintf(stderr, "kit: %s\n", deferredWarning.c_str());
    else warned = false;
    deferredWarning.clear();
  }

  void Close() {
    Settle(false);
    current = nullptr;
    cache.Clear();
    faces.Close();
  }

  StrikeKey CurrentKey() const {
    return {std::clamp(size, kMinSize, kMaxSize) * density, std::clamp(thickness, kMinThickness, kMaxThickness),
            type >= 0 && (type & DX_FONTTYPE_ANTIALIASING) != 0};
  }

  void Warn(const std::string& message) {
    if (warned) return;
    warned = true;
    if (deferWarnings)
      deferredWarning = message;
    else
      std::fprintf(stderr, "kit: %s\n", message.c_str());
  }

  Strike* CurrentStrike() {
    if (current) return current;
    Settle(true);
    const StrikeKey key = CurrentKey();
    if (Strike* strike = cache.Find(key)) return current = strike;
    font::Face* face = faces.FaceFor(key.thickness);
    if (!face) return nullptr;
    return current = cache.Make(key, face);
  }

  void Draw(Surface& target, int x, int y, std::string_view text, uint32_t color) {
    Strike* strike = CurrentStrike();
    if (!strike) return;
    color |= 0xFF000000u;
    int64_t pen = int64_t{x} * 64;               // 26.6, so that fractional advances add up
    const int64_t baseline = int64_t{y} + strike->ascent;
    bool first = true;
    for (size_t pos = 0; pos < text.size();) {
      const std::optional<char32_t> point = utf8::DecodeNext(text, pos);
      if (!point || utf8::IsControl(*point)) continue;
      const Glyph& glyph = cache.GlyphFor(*strike, *point);
      // A first glyph that would reach left of x (a Y's arm) moves right.
      if (first && glyph.left < 0) pen -= int64_t{glyph.left} * 64;
      first = false;
      BlendGlyph(target, RoundPen(pen) + glyph.left, baseline - glyph.top, glyph,
                 cache.CoverageOf(*strike, *point, glyph), color);
      pen += glyph.advance;
    }
  }
};

TextRenderer::TextRenderer(FontSources sources) : impl_(std::make_unique<Impl>()) {
  impl_->sources = std::move(sources);
}

TextRenderer::~TextRenderer() = default;

void TextRenderer::SetShippedFaces(const std::string& folder) {
  impl_->sources.shippedFolder = folder;
  if (font::ShipsFaces()) impl_->sources.packageFolder = folder;
}

void TextRenderer::SetSize(int size) {
  if (size != impl_->size) impl_->current = nullptr;
  impl_->size = size;
}

void TextRenderer::SetThickness(int thickness) {
  if (thickness != impl_->thickness) impl_->current = nullptr;
  impl_->thickness = thickness;
}

void TextRenderer::SetType(int fontType) {
  if (fontType != impl_->type) impl_->current = nullptr;
  impl_->type = fontType;
}

void TextRenderer::SetDensity(int density) {
  density = std::max(density, 1);
  if (density != impl_->density) impl_->current = nullptr;
  impl_->density = density;
}

int TextRenderer::size() const { return impl_->size; }
int TextRenderer::density() const { return impl_->density; }
int TextRenderer::thickness() const { return impl_->thickness; }
int TextRenderer::type() const { return impl_->type; }

void TextRenderer::Draw(Surface& target, int x, int y, const char* utf8, uint32_t color) {
  if (!utf8 || target.width() == 0 || target.height() == 0) return;
  impl_->Draw(target, x, y, utf8, color);
}

void TextRenderer::Draw(Surface& target, int x, int y, std::string_view utf8, uint32_t color) {
  if (target.width() == 0 || target.height() == 0) return;
  impl_->Draw(target, x, y, utf8, color);
}

void TextRenderer::Shutdown() { impl_->Close(); }

void TextRenderer::Prepare() { impl_->Prepare(); }

}  // namespace kit
