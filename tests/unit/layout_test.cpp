// The game's rooms know nothing of the libraries under the kit, and the
// game's globals are declared in headers only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QUINTAREL_SOURCE_DIR) / "src";
const char* const kGameRooms[] = {"app", "input", "scenes", "play", "render"};

// Every line of every C++ file in the game's rooms that matches.
std::vector<std::string> GameLinesMatching(const std::regex& pattern, bool sourcesOnly) {
  std::vector<std::string> found;
  for (const char* room : kGameRooms) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / room)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && (sourcesOnly || ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        if (std::regex_search(line, pattern))
          found.push_back(entry.path().lexically_relative(kSource).string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

TEST(Layout, GameIncludesNoLibraryOfTheKit) {
  const std::regex library(R"(#\s*include\s*[<"](SDL|png|pngconf|turbojpeg|jpeglib|ft2build|freetype|fontconfig|X11|wayland))");
  EXPECT_EQ(GameLinesMatching(library, false), std::vector<std::string>{});
}

TEST(Layout, GameIncludesOnlyTheKitsOneHeader) {
  const std::regex kitHeader(R"(#\s*include\s*"kit/(?!kit\.h"))");
  EXPECT_EQ(GameLinesMatching(kitHeader, false), std::vector<std::string>{});
}

TEST(Layout, GlobalsAreDeclaredInHeadersOnly) {
  const std::regex externDeclaration(R"(^\s*extern\s)");
  EXPECT_EQ(GameLinesMatching(externDeclaration, true), std::vector<std::string>{});
}

}  // namespace
