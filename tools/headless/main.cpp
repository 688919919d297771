// quintarel-headless: the whole game on the headless platform, keys from a
// script, states and pictures on request.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "kit/headless/headless.h"
#include "scenes/scenes.h"
#include "script.h"
#include "state.h"

namespace {

constexpr const char* kUsage =
    "usage: quintarel-headless [--seed N] [--states FILE] [--shot K:FILE.png]... SCRIPT";

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "quintarel-headless: %s\n", message.c_str());
  std::exit(2);
}

bool ParseUnsigned(const char* text, unsigned long long max, unsigned long long* value) {
  if (!*text || *text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno || *end || v > max) return false;
  *value = v;
  return true;
}

bool ReadAll(const std::string& path, std::string* text) {
  if (path == "-") {
    text->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 1;
  std::string statesPath;
  std::map<int, std::vector<std::string>> shots;
  std::string scriptPath;

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Fail(arg + " needs a value; " + kUsage);
      return argv[++i];
    };
    if (arg == "--seed") {
      const char* text = value();
      if (!ParseUnsigned(text, UINT64_MAX, &seed)) Fail(std::string("bad seed \"") + text + "\"");
    } else if (arg == "--states") {
      statesPath = value();
    } else if (arg == "--shot") {
      const std::string shot = value();
      const size_t colon = shot.find(':');
      unsigned long long pass = 0;
      if (colon == std::string::npos || colon + 1 >= shot.size() ||
          !ParseUnsigned(shot.substr(0, colon).c_str(), INT32_MAX, &pass) || pass < 1)
        Fail("bad shot \"" + shot + "\"; expected K:FILE.png with K at least 1");
      shots[static_cast<int>(pass)].push_back(shot.substr(colon + 1));
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      Fail("unknown option " + arg + "; " + kUsage);
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      Fail(std::string("more than one script given; ") + kUsage);
    }
  }
  if (scriptPath.empty()) Fail(std::string("no script given; ") + kUsage);

  std::string text;
  if (!ReadAll(scriptPath, &text)) Fail("cannot read the script " + scriptPath + ": " + std::strerror(errno));
  runner::Script script;
  std::string error;
  if (!script.Parse(text, &error)) Fail(scriptPath + ": " + error);

  std::FILE* states = nullptr;
  if (!statesPath.empty()) {
    states = std::fopen(statesPath.c_str(), "w");
    if (!states) Fail("cannot write " + statesPath + ": " + std::strerror(errno));
  }

  int pass = 0;                // the pass that ProcessMessage last began
  bool scriptEnded = false;
  uint16_t passKeys = 0;
  std::vector<int> codes;
  kit::headless::SetSeed(seed);
  kit::headless::SetPassHook([&](int p) {
    pass = p;
    if (!script.KeysOf(p, &passKeys)) {
      scriptEnded = true;
      return false;
    }
    runner::KeyCodesOf(passKeys, &codes);
    kit::headless::ReleaseAllKeys();
    for (int code : codes) kit::headless::SetKey(code, true);
    if (passKeys & runner::kKeyClose) kit::headless::CloseWindow();
    return true;
  });

  std::string line;
  bool writeFailed = false;
  kit::headless::SetFlipHook([&](const uint32_t* pixels, int width, int height) {
    if (states) {
      line.clear();
      runner::AppendState(pass, &line);
      if (std::fwrite(line.data(), 1, line.size(), states) != line.size()) writeFailed = true;
    }
    if (auto found = shots.find(pass); found != shots.end()) {
      for (const std::string& path : found->second) {
        std::string reason;
        if (!kit::headless::WriteRgbPng(path.c_str(), pixels, width, height, &reason)) {
          std::fprintf(stderr, "quintarel-headless: cannot write %s: %s\n", path.c_str(), reason.c_str());
          writeFailed = true;
        }
      }
    }
  });

  const int result = WinMain(nullptr, nullptr, nullptr, 0);

  if (states && std::fclose(states) != 0) writeFailed = true;
  if (writeFailed) std::fprintf(stderr, "quintarel-headless: some output could not be written\n");

  const int drawn = kit::headless::FlipCount();
  const char* ended = "close";
  if (drawn == pass - 1) ended = scriptEnded ? "script" : (passKeys & runner::kKeyEscape) ? "escape" : "quit";
  std::printf("{\"passes\":%d,\"ended\":\"%s\"}\n", drawn, ended);
  return result;
}
