// Key scripts: "COUNT [KEY ...]" a line, each line holding its keys down for
// COUNT passes; '#' starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum ScriptKey : uint16_t {
  kKeyZ = 1 << 0,
  kKeyX = 1 << 1,
  kKeyUp = 1 << 2,
  kKeyDown = 1 << 3,
  kKeyLeft = 1 << 4,
  kKeyRight = 1 << 5,
  kKeyReturn = 1 << 6,
  kKeyEscape = 1 << 7,
  kKeyClose = 1 << 8,
};

struct ScriptLine {
  int64_t count;              // passes, at least 1
  uint16_t keys;              // ScriptKey bits
};

class Script {
 public:
  // Parses a whole script. On failure returns false with "line N: why".
  bool Parse(std::string_view text, std::string* error);

  // The keys of pass `pass` (from 1); false once the script is used up.
  // Passes are asked in increasing order, so the lookup walks forward.
  bool KeysOf(int64_t pass, uint16_t* keys);

  const std::vector<ScriptLine>& lines() const { return lines_; }

 private:
  std::vector<ScriptLine> lines_;
  size_t cursor_ = 0;         // the line that covers the last pass asked
  int64_t cursorFirst_ = 1;   // the first pass of that line
};

// The kit's key codes that a script's keys hold down.
void KeyCodesOf(uint16_t keys, std::vector<int>* codes);

}  // namespace runner
