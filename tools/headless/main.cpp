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
#include <utility>
#include <vector>

#include "app/winmain.h"
#include "kit/headless/headless.h"
#include "scenes/scenes.h"
#include "script.h"
#include "state.h"

namespace {

constexpr const char* kUsage =
    "usage: quintarel-headless [--seed N] [--scale S] [--states FILE] [--shot K:FILE.png]... SCRIPT";

// Exits with status 2 and does not return, so callers may go on as if the checked condition held.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "quintarel-headless: %s\n", message.c_str());
  std::exit(2);
}

bool ParseUnsigned(const char* text, unsigned long long max, unsigned long long* value) {
  // strtoull would skip leading blanks and accept a sign, even turning "-1" into a huge number, so
  // the first character must be a digit.
  if (!*text || *text < '0' || *text > '9') return false;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would
  // otherwise count against this number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  // A leftover character, as in "12x", fails here too; *value is written only on success.
  if (errno || *end || v > max) return false;
  *value = v;
  return true;
}

bool ReadAll(const std::string& path, std::string* text) {
  // A path of "-" stands for standard input.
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

struct Options {
  unsigned long long seed = 1;
  unsigned long long scale = 1;                     // the frames' density
  std::string statesPath;
  std::map<int, std::vector<std::string>> shots;   // by pass, the files its picture goes to
  std::string scriptPath;
};

// K:FILE.png, K at least 1.
void AddShot(const std::string& shot, Options* options) {
  // The first colon splits the text, so the file name may hold more of them: "3:a:b.png" is pass 3
  // and file "a:b.png". The INT32_MAX limit keeps the cast to int below exact.
  const size_t colon = shot.find(':');
  unsigned long long pass = 0;
  if (colon == std::string::npos || colon + 1 >= shot.size() ||
      !ParseUnsigned(shot.substr(0, colon).c_str(), INT32_MAX, &pass) || pass < 1)
    Fail("bad shot \"" + shot + "\"; expected K:FILE.png with K at least 1");
  // Repeating a pass adds another file for the same picture instead of replacing the first.
  options->shots[static_cast<int>(pass)].push_back(shot.substr(colon + 1));
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps i onto the option's value, so the loop continues after it. The value is taken as it
    // stands, even if it begins with a dash.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Fail(arg + " needs a value; " + kUsage);
      return argv[++i];
    };
    if (arg == "--seed") {
      const char* text = value();
      if (!ParseUnsigned(text, UINT64_MAX, &options.seed)) Fail(std::string("bad seed \"") + text + "\"");
    } else if (arg == "--scale") {
      const char* text = value();
      if (!ParseUnsigned(text, 4, &options.scale) || options.scale < 1)
        Fail(std::string("bad scale \"") + text + "\"; expected a whole number from 1 to 4");
    } else if (arg == "--states") {
      options.statesPath = value();
    } else if (arg == "--shot") {
      AddShot(value(), &options);
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      Fail("unknown option " + arg + "; " + kUsage);
    } else if (options.scriptPath.empty()) {
      // A lone "-" also lands here and makes ReadAll read standard input.
      options.scriptPath = arg;
    } else {
      Fail(std::string("more than one script given; ") + kUsage);
    }
  }
  if (options.scriptPath.empty()) Fail(std::string("no script given; ") + kUsage);
  return options;
}

runner::Script ReadScript(const std::string& path) {
  std::string text;
  if (!ReadAll(path, &text)) Fail("cannot read the script " + path + ": " + std::strerror(errno));
  runner::Script script;
  std::string error;
  if (!script.Parse(text, &error)) Fail(path + ": " + error);
  return script;
}

// A run of the game: each pass's keys from the script, each drawn pass's
// state line and pictures out.
class Run {
 public:
  Run(const Options& options, runner::Script script) : options_(options), script_(std::move(script)) {
    if (!options.statesPath.empty()) {
      states_ = std::fopen(options.statesPath.c_str(), "w");
      if (!states_) Fail("cannot write " + options.statesPath + ": " + std::strerror(errno));
    }
    kit::headless::SetSeed(options.seed);
    kit::headless::SetDensity(static_cast<int>(options.scale));
    // The hooks capture this, so the Run must stay where it is, neither moved nor destroyed, for
    // as long as they can be called.
    kit::headless::SetPassHook([this](int p) { return BeginPass(p); });
    kit::headless::SetFlipHook([this](const uint32_t* pixels, int width, int height) { Drawn(pixels, width, height); });
  }

  // Runs the game; its result, after the closing line on stdout.
  int Play() {
    const int result = WinMain(nullptr, nullptr, nullptr, 0);
    // Buffered state lines may reach the disk only at fclose, so its result counts as a write
    // failure as well.
    if (states_ && std::fclose(states_) != 0) writeFailed_ = true;
    if (writeFailed_) std::fprintf(stderr, "quintarel-headless: some output could not be written\n");

    const int drawn = kit::headless::FlipCount();
    const char* ended = "close";
    // One flip fewer than passes begun means the last pass ended before drawing. A script of 9
    // passes fails in BeginPass(10), leaving pass_ at 10 with 9 flips. scriptEnded_ is tested
    // first because passKeys_ then still holds the keys of pass 9, and an Escape among them would
    // give the wrong reason.
    if (drawn == pass_ - 1)
      ended = scriptEnded_ ? "script" : (passKeys_ & runner::kKeyEscape) ? "escape" : "quit";
    std::printf("{\"passes\":%d,\"ended\":\"%s\"}\n", drawn, ended);
    return result;
  }

 private:
  // Runs at the start of a pass and returns false once the script is used up. pass_ is set before
  // that check because Play compares it with the flip count.
  bool BeginPass(int p) {
    pass_ = p;
    if (!script_.KeysOf(p, &passKeys_)) {
      scriptEnded_ = true;
      return false;
    }
    runner::KeyCodesOf(passKeys_, &codes_);
    // Clearing first lets go of keys the new line no longer names; those it still names are
    // pressed again at once.
    kit::headless::ReleaseAllKeys();
    for (int code : codes_) kit::headless::SetKey(code, true);
    // Closing has no key code, so KeyCodesOf leaves it out and it is handled here.
    if (passKeys_ & runner::kKeyClose) kit::headless::CloseWindow();
    return true;
  }

  // Runs on a flip, so a pass that ends without drawing leaves neither a state line nor a picture.
  void Drawn(const uint32_t* pixels, int width, int height) {
    if (states_) {
      line_.clear();
      runner::AppendState(pass_, &line_);
      if (std::fwrite(line_.data(), 1, line_.size(), states_) != line_.size()) writeFailed_ = true;
    }
    const auto found = options_.shots.find(pass_);
    if (found == options_.shots.end()) return;
    for (const std::string& path : found->second) {
      std::string reason;
      if (!kit::headless::WriteRgbPng(path.c_str(), pixels, width, height, &reason)) {
        std::fprintf(stderr, "quintarel-headless: cannot write %s: %s\n", path.c_str(), reason.c_str());
        // The failure is remembered for Play, and the remaining files of this pass are still
        // tried.
        writeFailed_ = true;
      }
    }
  }

  // A reference to the caller's object, which must outlive the Run.
  const Options& options_;
  runner::Script script_;
  std::FILE* states_ = nullptr;
  int pass_ = 0;                 // the pass that ProcessMessage last began
  bool scriptEnded_ = false;
  uint16_t passKeys_ = 0;
  std::vector<int> codes_;
  std::string line_;
  bool writeFailed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Kept in a named local because Run holds a reference to it; a temporary would be gone before
  // Play runs.
  const Options options = ParseArguments(argc, argv);
  Run run(options, ReadScript(options.scriptPath));
  return run.Play();
}
