#include "kit/text/glyph_cache.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace kit::glyphs {
namespace {

constexpr double kEmboldenPerWeight = 0.015 / 100;  // of the em, per unit of weight missing
// Kanji whose top strokes reach highest at the usual sizes (a flat top, a dot,
// a tick); the highest of them is the text's top.
constexpr std::u32string_view kTallIdeographs = U"漢字中主之企佳各変信";

bool IsPrintableAscii(char32_t point) { return point >= kFirstPrintable && point <= kLastPrintable; }

// Copies a rendered bitmap into coverage bytes, one per pixel.
void AppendCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>& out) {
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  const int stride = std::abs(bitmap.pitch);
  for (int r = 0; r < rows; ++r) {
    // A negative pitch stores the bottom row first.
    const unsigned char* src = bitmap.buffer + static_cast<size_t>(bitmap.pitch >= 0 ? r : rows - 1 - r) * stride;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int c = 0; c < width; ++c) out.push_back(src[c >> 3] & (0x80 >> (c & 7)) ? 255 : 0);
    } else {
      out.insert(out.end(), src, src + width);
    }
  }
}

void SetPixelSize(font::Face& face, int pixels) {
  if (face.pixelSize == pixels) return;
  face.pixelSize = FT_Set_Pixel_Sizes(face.ft, 0, pixels) == 0 ? pixels : 0;
}

}  // namespace

Strike* GlyphCache::Find(const StrikeKey& key) {
  for (auto& strike : strikes_)
    if (strike->key == key) return strike.get();
  return nullptr;
}

Strike* GlyphCache::Make(const StrikeKey& key, font::Face* face) {
  auto strike = std::make_unique<Strike>();
  strike->key = key;
  strike->face = face;
  strike->strength = std::lround(64.0 * key.size * (key.thickness * 100 - face->weight) * kEmboldenPerWeight);
  strike->ascent = Ascent(*strike);
  for (char32_t point = kFirstPrintable; point <= kLastPrintable; ++point)
    strike->ascii[point] = Render(*strike, point, strike->asciiCoverage);
  strikes_.push_back(std::move(strike));
  return strikes_.back().get();
}

void GlyphCache::Clear() {
  strikes_.clear();
  coverageBytes_ = 0;
}

const uint8_t* GlyphCache::CoverageOf(const Strike& strike, char32_t point, const Glyph& glyph) const {
  return (IsPrintableAscii(point) ? strike.asciiCoverage : strike.coverage).data() + glyph.offset;
}

// Where the baseline lies below the text's top: the top of the tallest
// kanji, for the font's ascender leaves a gap above them. A face without
// kanji falls back on its ascender.
int GlyphCache::Ascent(Strike& strike) {
  std::optional<int> highest;
  for (const char32_t point : kTallIdeographs) {
    if (FT_Get_Char_Index(strike.face->ft, point) == 0) continue;
    const Glyph& glyph = GlyphFor(strike, point);
    if (glyph.height > 0) highest = std::max(highest.value_or(glyph.top), glyph.top);
  }
  if (highest) return *highest;
  SetPixelSize(*strike.face, strike.key.size);
  return static_cast<int>((strike.face->ft->size->metrics.ascender + 63) >> 6);
}

const Glyph& GlyphCache::GlyphFor(Strike& strike, char32_t point) {
  if (IsPrintableAscii(point)) return strike.ascii[point];
  if (const auto found = strike.glyphs.find(point); found != strike.glyphs.end()) return found->second;
  if (coverageBytes_ > kCoverageBudget) Forget();
  const Glyph glyph = Render(strike, point, strike.coverage);
  coverageBytes_ += static_cast<size_t>(glyph.width) * glyph.height;
  return strike.glyphs.emplace(point, glyph).first->second;
}

// Drops every cached glyph but the ASCII ones (a text of many distinct
// glyphs went past the budget); strikes and their ascents stay.
void GlyphCache::Forget() {
  for (auto& strike : strikes_) {
    strike->glyphs.clear();
    strike->coverage = {};
  }
  coverageBytes_ = 0;
}

// Renders into coverage, where the glyph's offset points.
Glyph GlyphCache::Render(Strike& strike, char32_t point, std::vector<uint8_t>& coverage) {
  font::Face& face = *strike.face;
  Glyph glyph;
  SetPixelSize(face, strike.key.size);
  if (face.pixelSize == 0) return glyph;
  const bool smooth = strike.key.smooth;
  const FT_Int32 load = FT_LOAD_NO_BITMAP | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(face.ft, FT_Get_Char_Index(face.ft, point), load) != 0) return glyph;
  FT_GlyphSlot slot = face.ft->glyph;
  glyph.advance = slot->advance.x;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE && strike.strength != 0) {
    FT_Outline_Embolden(&slot->outline, strike.strength);
    glyph.advance = std::max<FT_Pos>(glyph.advance + strike.strength, 0);
  }
  if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.offset = coverage.size();
  AppendCoverage(bitmap, coverage);
  return glyph;
}

}  // namespace kit::glyphs
