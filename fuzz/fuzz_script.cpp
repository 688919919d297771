// Any text as a key script: parsed or refused with a reason, and a parsed
// script's keys looked up pass by pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runner::Script script;
  std::string error;
  if (!script.Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error)) {
    if (error.empty()) __builtin_trap();   // a refusal always says why
    return 0;
  }
  uint16_t keys = 0;
  std::vector<int> codes;
  for (int64_t pass = 1; pass <= 1000 && script.KeysOf(pass, &keys); ++pass) runner::KeyCodesOf(keys, &codes);
  return 0;
}
