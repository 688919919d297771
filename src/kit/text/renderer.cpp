// The default font: faces opened once per weight and kept, glyphs rendered
// once per face, size and weight and kept, coverage blended onto the target.
// A strike renders every printable ASCII glyph when it is made, so that a
// number that shows a new digit later (a first minus sign) costs nothing.
#include "kit/text/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "kit/frame/blend.h"
#include "kit/text/faces.h"
#include "kit/kit.h"

namespace kit {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 256;
constexpr int kMinThickness = 1;
constexpr int kMaxThickness = 9;
constexpr size_t kCoverageBudget = 4u << 20;    // cached coverage bytes before the cache starts over
constexpr double kEmboldenPerWeight = 0.015 / 100;  // of the em, per unit of weight missing
// Kanji whose top strokes reach highest at the usual sizes (a flat top, a dot,
// a tick); the highest of them is the text's top.
constexpr std::u32string_view kTallIdeographs = U"漢字中主之企佳各変信";
constexpr char32_t kFirstPrintable = U' ', kLastPrintable = U'~';

bool IsPrintableAscii(char32_t point) { return point >= kFirstPrintable && point <= kLastPrintable; }

//------------------------------------------------------------------------------
// UTF-8
//------------------------------------------------------------------------------

// The lead byte of a sequence of 2, 3 or 4 bytes, and the smallest value
// that needs that many (anything less is an overlong form).
struct Sequence {
  unsigned char mask, lead;
  size_t length;
  char32_t smallest;
};
constexpr Sequence kSequences[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// Decodes the code point at text[pos] and moves pos past it. A byte that
// does not begin a well-formed sequence (a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF, a sequence cut short,
// as a full format buffer may leave) is skipped on its own.
std::optional<char32_t> DecodeNext(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  for (const Sequence& sequence : kSequences) {
    if ((lead & sequence.mask) != sequence.lead) continue;
    if (text.size() - pos < sequence.length) break;
    char32_t point = lead & ~sequence.mask & 0xFF;
    size_t i = 1;
    for (; i < sequence.length && (byte(pos + i) & 0xC0) == 0x80; ++i) point = point << 6 | (byte(pos + i) & 0x3F);
    if (i < sequence.length || point < sequence.smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      break;
    pos += sequence.length;
    return point;
  }
  ++pos;
  return std::nullopt;
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

//------------------------------------------------------------------------------
// Faces, strikes and glyphs
//------------------------------------------------------------------------------

struct Face {
  FT_Face ft = nullptr;
  font::FaceFile file;
  int weight = 400;                              // the face's own
  int pixelSize = 0;                             // the size FreeType is set to now
};

struct Glyph {
  int left = 0;                                  // from the pen to the bitmap's first column
  int top = 0;                                   // from the baseline up to the bitmap's first row
  int width = 0;
  int height = 0;
  FT_Pos advance = 0;                            // 26.6 pixels
  size_t offset = 0;                             // into the strike's coverage
};

struct StrikeKey {
  int size;
  int thickness;
  bool smooth;
  bool operator==(const StrikeKey&) const = default;
};

// One face at one size and weight, with the glyphs drawn so far.
struct Strike {
  StrikeKey key;
  Face* face = nullptr;
  FT_Pos strength = 0;                           // 26.6 emboldening; negative thins
  int ascent = 0;                                // from the text's top down to the baseline
  std::array<Glyph, kLastPrintable + 1> ascii{};  // by code point, every printable one rendered
  std::vector<uint8_t> asciiCoverage;            // theirs, kept for the strike's life
  std::unordered_map<char32_t, Glyph> glyphs;    // the others, on first use
  std::vector<uint8_t> coverage;                 // theirs: 0 (none) to 255 (full), each glyph's rows in turn
};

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

  FT_Library library = nullptr;
  std::unique_ptr<font::Fontconfig> fontconfig;
  std::vector<std::unique_ptr<Face>> faces;
  std::array<Face*, kMaxThickness + 1> faceByThickness{};
  std::array<bool, kMaxThickness + 1> lookedUp{};
  std::vector<std::unique_ptr<Strike>> strikes;
  Strike* current = nullptr;                     // the strike of the settings now; null after a change
  size_t coverageBytes = 0;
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
    if (lookedUp[clamped]) return;
    deferWarnings = true;
    try {
      preparing = std::thread([this, clamped] { FaceFor(clamped); });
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
    strikes.clear();
    coverageBytes = 0;
    for (auto& face : faces) FT_Done_Face(face->ft);
    faces.clear();
    faceByThickness.fill(nullptr);
    lookedUp.fill(false);
    fontconfig.reset();
    if (library) FT_Done_FreeType(library);
    library = nullptr;
  }

  StrikeKey CurrentKey() const {
    return {std::clamp(size, kMinSize, kMaxSize), std::clamp(thickness, kMinThickness, kMaxThickness),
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

  //--- faces ---

  Face* AlreadyOpen(const font::FaceFile& file) {
    for (auto& face : faces)
      if (face->file.path == file.path && face->file.index == file.index) return face.get();
    return nullptr;
  }

  // Keeps a face just opened, unless the same one is open already.
  Face* Keep(FT_Face ft, font::FaceFile file) {
    if (Face* same = AlreadyOpen(file)) {
      FT_Done_Face(ft);
      return same;
    }
    auto face = std::make_unique<Face>();
    face->ft = ft;
    face->file = std::move(file);
    face->weight = font::FaceWeight(ft);
    faces.push_back(std::move(face));
    return faces.back().get();
  }

  Face* Open(const font::FaceFile& file) {
    if (Face* same = AlreadyOpen(file)) return same;
    FT_Face ft = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &ft) != 0) return nullptr;
    if (!FT_IS_SCALABLE(ft)) {              // a bitmap font cannot take the sizes asked
      FT_Done_Face(ft);
      return nullptr;
    }
    return Keep(ft, file);
  }

  // fontconfig's Japanese face, else the package's, else whatever fontconfig
  // offers (the menus then lack their glyphs, but digits and Latin show).
  Face* Find(int weight) {
    if (!library && FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      Warn("cannot start FreeType; texts will not be drawn");
      return nullptr;
    }
    std::optional<font::FaceFile> matched;
    if (sources.fontconfig) {
      if (!fontconfig) fontconfig = std::make_unique<font::Fontconfig>();
      matched = fontconfig->Match(weight);
      if (matched && matched->japanese)
        if (Face* face = Open(*matched)) return face;
    }
    if (!sources.packageFolder.empty()) {
      const font::OpenedFace opened = font::OpenPackageFace(library, weight, sources.packageFolder.c_str());
      if (opened.face) return Keep(opened.face, opened.file);
    }
    if (matched && !matched->japanese) {
      if (Face* face = Open(*matched)) {
        Warn("no font with Japanese glyphs found; texts use a font without them");
        return face;
      }
    }
    Warn("no font found for texts (fontconfig has none, nor has \"" + sources.packageFolder +
         "\"); texts will not be drawn");
    return nullptr;
  }

  Face* FaceFor(int clampedThickness) {
    if (!lookedUp[clampedThickness]) {
      lookedUp[clampedThickness] = true;
      faceByThickness[clampedThickness] = Find(clampedThickness * 100);
    }
    return faceByThickness[clampedThickness];
  }

  //--- strikes and glyphs ---

  Strike* CurrentStrike() {
    if (current) return current;
    Settle(true);
    const StrikeKey key = CurrentKey();
    for (auto& strike : strikes)
      if (strike->key == key) return current = strike.get();
    Face* face = FaceFor(key.thickness);
    if (!face) return nullptr;
    auto strike = std::make_unique<Strike>();
    strike->key = key;
    strike->face = face;
    strike->strength = std::lround(64.0 * key.size * (key.thickness * 100 - face->weight) * kEmboldenPerWeight);
    strike->ascent = Ascent(*strike);
    RenderAscii(*strike);
    strikes.push_back(std::move(strike));
    return current = strikes.back().get();
  }

  void RenderAscii(Strike& strike) {
    for (char32_t point = kFirstPrintable; point <= kLastPrintable; ++point)
      strike.ascii[point] = Render(strike, point, strike.asciiCoverage);
  }

  const uint8_t* CoverageOf(const Strike& strike, char32_t point, const Glyph& glyph) const {
    return (IsPrintableAscii(point) ? strike.asciiCoverage : strike.coverage).data() + glyph.offset;
  }

  // Where the baseline lies below the text's top: the top of the tallest
  // kanji, for the font's ascender leaves a gap above them. A face without
  // kanji falls back on its ascender.
  int Ascent(Strike& strike) {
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

  void SetPixelSize(Face& face, int pixels) {
    if (face.pixelSize == pixels) return;
    face.pixelSize = FT_Set_Pixel_Sizes(face.ft, 0, pixels) == 0 ? pixels : 0;
  }

  // The glyph, rendered on first use. The reference lasts until the next call.
  const Glyph& GlyphFor(Strike& strike, char32_t point) {
    if (IsPrintableAscii(point)) return strike.ascii[point];
    if (const auto found = strike.glyphs.find(point); found != strike.glyphs.end()) return found->second;
    if (coverageBytes > kCoverageBudget) Forget();
    const Glyph glyph = Render(strike, point, strike.coverage);
    coverageBytes += static_cast<size_t>(glyph.width) * glyph.height;
    return strike.glyphs.emplace(point, glyph).first->second;
  }

  // Drops every cached glyph but the ASCII ones (a text of many distinct
  // glyphs went past the budget); strikes and their ascents stay.
  void Forget() {
    for (auto& strike : strikes) {
      strike->glyphs.clear();
      strike->coverage = {};
    }
    coverageBytes = 0;
  }

  // Renders into coverage, where the glyph's offset points.
  Glyph Render(Strike& strike, char32_t point, std::vector<uint8_t>& coverage) {
    Face& face = *strike.face;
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

  void Draw(Surface& target, int x, int y, std::string_view text, uint32_t color) {
    Strike* strike = CurrentStrike();
    if (!strike) return;
    color |= 0xFF000000u;
    int64_t pen = int64_t{x} * 64;               // 26.6, so that fractional advances add up
    const int64_t baseline = int64_t{y} + strike->ascent;
    bool first = true;
    for (size_t pos = 0; pos < text.size();) {
      const std::optional<char32_t> point = DecodeNext(text, pos);
      if (!point || IsControl(*point)) continue;
      const Glyph& glyph = GlyphFor(*strike, *point);
      // A first glyph that would reach left of x (a Y's arm) moves right.
      if (first && glyph.left < 0) pen -= int64_t{glyph.left} * 64;
      first = false;
      BlendGlyph(target, RoundPen(pen) + glyph.left, baseline - glyph.top, glyph,
                 CoverageOf(*strike, *point, glyph), color);
      pen += glyph.advance;
    }
  }
};

TextRenderer::TextRenderer(FontSources sources) : impl_(std::make_unique<Impl>()) {
  impl_->sources = std::move(sources);
}

TextRenderer::~TextRenderer() = default;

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

int TextRenderer::size() const { return impl_->size; }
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
