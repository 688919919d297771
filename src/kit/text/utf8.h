// UTF-8, as the kit's texts are: decoded one code point at a time, bytes
// that begin no well-formed sequence skipped one by one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kit::utf8 {

// Decodes the code point at text[pos] and moves pos past it. A byte that
// does not begin a well-formed sequence (a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF, a sequence cut short,
// as a full format buffer may leave) is skipped on its own.
std::optional<char32_t> DecodeNext(std::string_view text, size_t& pos);

// C0 and C1 control characters, which draw nothing.
bool IsControl(char32_t point);

}  // namespace kit::utf8
