// Running the built quintarel-headless as a test would from the command line,
// and reading what it writes: its state lines and closing line as JSON, its
// pictures as the kit decodes them, and its peak memory.
#pragma once

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kit/image/image.h"

extern char** environ;

namespace runner_test {

namespace fs = std::filesystem;

// Members keep the order they are written in.
using Json = nlohmann::ordered_json;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The names of an object's members, in their order.
inline std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// A fresh, empty folder for one run of a test.
inline fs::path NewWorkDir() {
  static int runs = 0;
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("quintarel-run-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                        std::to_string(++runs));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct RunResult {
  bool exited = false;         // false: killed by a signal, given as status
  int status = -1;
  long peakKiB = 0;            // the runner's own peak resident memory
  std::string out;             // standard output: the closing line
  std::string err;
  std::vector<Json> states;    // one per drawn pass, pass 1 first
  Json closing;                // the closing line, when the run ended with 0
  std::map<int, kit::Image> shots;

  const Json& Pass(int pass) const {
    static const Json none = Json::object();
    if (pass >= 1 && pass <= static_cast<int>(states.size())) return states[pass - 1];
    ADD_FAILURE() << "no state for pass " << pass;
    return none;
  }
  const kit::Image& Shot(int pass) const {
    static const kit::Image none;
    if (auto found = shots.find(pass); found != shots.end()) return found->second;
    ADD_FAILURE() << "no shot of pass " << pass;
    return none;
  }
};

namespace detail {

// wait4 on a direct child would report this test's own peak as the
// runner's, since exec keeps the high-water mark of the process it
// replaces. So `setsid -f`, a small program, forks the runner and leaves
// it behind, and this process, as subreaper, inherits it and reaps it.
// (A shell's `&` would not do: dash now and then reaps a quick background
// child itself before it exits, and then there is nothing left to wait for.)
inline bool Spawn(const std::vector<std::string>& args, const fs::path& where, const fs::path& dir, RunResult* run) {
  std::vector<std::string> words = {"setsid", "-f", "sh", "-c",
                                    "echo $$; cd \"$1\" || exit 1; out=$2; err=$3; shift 3; "
                                    "exec \"$@\" </dev/null >\"$out\" 2>\"$err\"",
                                    "sh", where.string(), (dir / "out.txt").string(), (dir / "err.txt").string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe[2];
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0 || pipe2(pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot set up the run";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  pid_t starter = -1;
  const int spawned = posix_spawnp(&starter, "setsid", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  std::string pidText;
  char buffer[32];
  for (ssize_t got; (got = read(pipe[0], buffer, sizeof buffer)) > 0;) pidText.append(buffer, got);
  close(pipe[0]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start setsid";
    return false;
  }
  waitpid(starter, nullptr, 0);
  const pid_t game = static_cast<pid_t>(std::atoi(pidText.c_str()));
  if (game <= 0) {
    ADD_FAILURE() << "the runner did not start in " << where;
    return false;
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(game, &status, 0, &usage) != game) {
    ADD_FAILURE() << "cannot wait for the runner";
    return false;
  }
  run->exited = WIFEXITED(status);
  run->status = run->exited ? WEXITSTATUS(status) : WTERMSIG(status);
  run->peakKiB = usage.ru_maxrss;
  return true;
}

inline Json Parse(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  EXPECT_FALSE(json.is_discarded()) << "not JSON: " << text.substr(0, 200);
  return json;
}

}  // namespace detail

// Runs the script in `where`, whose img folder the runner reads, with this
// seed and pictures of the passes asked (and any other options given);
// every state line and the closing line must be JSON.
inline RunResult RunHeadless(const std::string& script, uint64_t seed, const std::vector<int>& shots,
                             const fs::path& where, const std::vector<std::string>& options = {}) {
  const fs::path dir = NewWorkDir();
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args = {QUINTAREL_HEADLESS, "--seed", std::to_string(seed), "--states",
                                   (dir / "states.jsonl").string()};
  args.insert(args.end(), options.begin(), options.end());
  for (int pass : shots) {
    args.push_back("--shot");
    args.push_back(std::to_string(pass) + ":" + (dir / (std::to_string(pass) + ".png")).string());
  }
  args.push_back((dir / "script.txt").string());

  RunResult run;
  if (detail::Spawn(args, where, dir, &run)) {
    run.out = ReadFile(dir / "out.txt");
    run.err = ReadFile(dir / "err.txt");
    std::istringstream lines(ReadFile(dir / "states.jsonl"));
    for (std::string line; std::getline(lines, line);) run.states.push_back(detail::Parse(line));
    if (run.exited && run.status == 0) run.closing = detail::Parse(run.out);
    for (int pass : shots) {
      const fs::path shot = dir / (std::to_string(pass) + ".png");
      kit::Image image;
      std::string reason;
      if (!fs::exists(shot)) continue;
      EXPECT_TRUE(kit::LoadImageFile(shot.c_str(), &image, &reason)) << shot << ": " << reason;
      run.shots[pass] = std::move(image);
    }
  }
  fs::remove_all(dir);
  return run;
}

// In the game's own folder, seed 1 unless asked.
inline RunResult RunHeadless(const std::string& script, uint64_t seed = 1) {
  return RunHeadless(script, seed, {}, QUINTAREL_SOURCE_DIR);
}

// With pictures of these passes, seed 1.
inline RunResult RunHeadlessShots(const std::string& script, const std::vector<int>& shots) {
  return RunHeadless(script, 1, shots, QUINTAREL_SOURCE_DIR);
}

// In another folder, whose img the runner reads, seed 1.
inline RunResult RunHeadlessIn(const fs::path& where, const std::string& script,
                               const std::vector<int>& shots = {}) {
  return RunHeadless(script, 1, shots, where);
}

}  // namespace runner_test
