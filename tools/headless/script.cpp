/*
 * Turns script text into runs of passes with their key bits, then answers which keys a given pass
 * holds. Parse fills the lines and resets the cursor that KeysOf moves along them; KeyCodesOf
 * turns the resulting bits into the kit's codes. Parse and KeyCodesOf share one table, so a new
 * key needs both a bit and a row there.
 */
#include "script.h"

#include <cctype>
#include <limits>

#include "kit/kit.h"

namespace runner {
namespace {

struct KeyName {
  const char* name;
  uint16_t bit;
  int keyCode;                // 0: not a key of the keyboard
};

constexpr KeyName kKeyNames[] = {
    {"Z", kKeyZ, KEY_INPUT_Z},           {"X", kKeyX, KEY_INPUT_X},
    {"UP", kKeyUp, KEY_INPUT_UP},        {"DOWN", kKeyDown, KEY_INPUT_DOWN},
    {"LEFT", kKeyLeft, KEY_INPUT_LEFT},  {"RIGHT", kKeyRight, KEY_INPUT_RIGHT},
    {"RETURN", kKeyReturn, KEY_INPUT_RETURN}, {"ESCAPE", kKeyEscape, KEY_INPUT_ESCAPE},
    {"CLOSE", kKeyClose, 0},
};

constexpr int64_t kMaxCount = int64_t{1} << 40;  // far beyond any run, far from overflow

// Only the word is upper-cased, so the table's names must be in capitals. "up" matches "UP", while
// "UPS" fails the final length check.
bool SameName(std::string_view word, const char* name) {
  size_t i = 0;
  for (; name[i]; ++i)
    if (i >= word.size() || std::toupper(static_cast<unsigned char>(word[i])) != name[i]) return false;
  return i == word.size();
}

// Taking '\r' as blank lets scripts with CRLF line ends parse.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Printable(std::string_view word) {
  std::string out;
  // Cuts a quoted word to 40 characters and masks control characters, which keeps the error
  // message short and on one line.
  for (char c : word.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return out;
}

}  // namespace

bool Script::Parse(std::string_view text, std::string* error) {
  lines_.clear();
  cursor_ = 0;
  cursorFirst_ = 1;
  int64_t total = 0;
  size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      const size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      if (i > start) words.push_back(line.substr(start, i - start));
    }
    if (words.empty()) continue;

    // Clearing the lines means a script that failed to parse has no passes at all, not just those
    // before the error.
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(lineNumber) + ": " + why;
      lines_.clear();
      return false;
    };
    int64_t count = 0;
    for (char c : words[0]) {
      if (c < '0' || c > '9') return fail("the count \"" + Printable(words[0]) + "\" is not a whole number");
      // count is at most kMaxCount before each step, so the product stays near 1.1e13, well inside
      // int64_t.
      count = count * 10 + (c - '0');
      if (count > kMaxCount) return fail("the count \"" + Printable(words[0]) + "\" is too large");
    }
    if (count < 1) return fail("the count must be at least 1");
    // Subtracting on the right tests the sum before it is made; count is already within kMaxCount.
    if (total > kMaxCount - count) return fail("the script is too long");
    total += count;

    uint16_t keys = 0;
    for (size_t w = 1; w < words.size(); ++w) {
      const KeyName* found = nullptr;
      for (const KeyName& key : kKeyNames)
        if (SameName(words[w], key.name)) found = &key;
      if (!found) return fail("unknown key \"" + Printable(words[w]) + "\"");
      keys |= found->bit;
    }
    lines_.push_back({count, keys});
  }
  return true;
}

bool Script::KeysOf(int64_t pass, uint16_t* keys) {
  if (pass < cursorFirst_) {           // asked backwards: start over
    cursor_ = 0;
    cursorFirst_ = 1;
  }
  // With lines of 3 and 2 passes, pass 4 moves to the second line, whose first pass is 4. Pass 6
  // moves beyond it and returns false, leaving *keys untouched.
  while (cursor_ < lines_.size() && pass >= cursorFirst_ + lines_[cursor_].count) {
    cursorFirst_ += lines_[cursor_].count;
    ++cursor_;
  }
  if (cursor_ >= lines_.size()) return false;
  *keys = lines_[cursor_].keys;
  return true;
}

void KeyCodesOf(uint16_t keys, std::vector<int>* codes) {
  codes->clear();
  for (const KeyName& key : kKeyNames)
    if ((keys & key.bit) && key.keyCode) codes->push_back(key.keyCode);
}

}  // namespace runner
