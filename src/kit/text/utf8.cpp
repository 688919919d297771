#include "kit/text/utf8.h"

namespace kit::utf8 {
namespace {

// The lead byte of a sequence of 2, 3 or 4 bytes, and the smallest value
// that needs that many (anything less is an overlong form).
struct Sequence {
  unsigned char mask, lead;
  size_t length;
  char32_t smallest;
};
constexpr Sequence kSequences[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

}  // namespace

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

}  // namespace kit::utf8
