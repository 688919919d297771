// The game's rooms know nothing of the libraries under the kit, the game's
// globals are declared in headers only, every room includes only what the
// layout table of docs/architecture.md lets it, and no room reaches itself
// again through the rooms it includes: the rooms stand in layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

//------------------------------------------------------------------------------
// The layout table of docs/architecture.md
//------------------------------------------------------------------------------
const fs::path kRoot = fs::path(QUINTAREL_SOURCE_DIR);

// What a library's headers start with, by the name the table gives it.
const std::map<std::string, std::regex> kLibraries = {
    {"SDL", std::regex(R"(^<SDL)")},
    {"X11", std::regex(R"(^<X11/)")},
    {"Wayland", std::regex(R"(^<wayland-)")},
    {"libpng", std::regex(R"(^<png)")},
    {"libjpeg-turbo", std::regex(R"(^<(turbojpeg|jpeglib))")},
    {"FreeType", std::regex(R"(^(<ft2build|<freetype|FT_))")},
    {"fontconfig", std::regex(R"(^<fontconfig/)")},
    {"Cairo", std::regex(R"(^<cairo)")},
    {"Pango", std::regex(R"(^<pango)")},
};

struct Row {
  std::string folder;                            // from the project's root: src/kit/image
  std::set<std::string> rooms;                   // folders under src, or single headers (kit/kit.h)
  std::set<std::string> libraries;               // names from kLibraries
};

// The rows of the table under "The layout" that name one folder.
std::vector<Row> LayoutTable() {
  std::ifstream in(kRoot / "docs/architecture.md");
  std::string line;
  while (std::getline(in, line) && line != "## The layout") {
  }
  std::vector<Row> rows;
  const std::regex row(R"(^\| `([^`]+)` \|[^|]*\|([^|]*)\|$)");
  const std::regex quoted("`([^`]+)`");
  while (std::getline(in, line) && !line.starts_with("## ")) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    Row parsed{match[1], {}, {}};
    const std::string allowed = match[2];
    for (std::sregex_iterator it(allowed.begin(), allowed.end(), quoted), end; it != end; ++it)
      parsed.rooms.insert((*it)[1]);
    for (const auto& [name, pattern] : kLibraries)
      if (std::regex_search(allowed, std::regex("(^|[ ,])" + name + "([ ,:]|$)"))) parsed.libraries.insert(name);
    rows.push_back(parsed);
  }
  return rows;
}

const Row* RowOf(const std::vector<Row>& rows, const std::string& folder) {
  for (const Row& row : rows)
    if (row.folder == folder) return &row;
  return nullptr;
}

bool IsCode(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".c";
}

// The folders under src that hold code, from the project's root.
std::vector<std::string> CodeFolders() {
  std::set<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(kSource))
    if (entry.is_regular_file() && IsCode(entry.path()))
      folders.insert(entry.path().parent_path().lexically_relative(kRoot).string());
  return {folders.begin(), folders.end()};
}

// The room, a folder under src, that holds a header named from src.
std::string RoomOfHeader(const std::string& header) {
  return fs::path(header).parent_path().string();
}

// Every include of a file that its row does not allow.
std::vector<std::string> Trespasses(const fs::path& file, const Row& row) {
  const std::string ownRoom = fs::path(row.folder).lexically_relative("src").string();
  const std::regex include(R"(^\s*#\s*include\s+("[^"]+"|<[^>]+>|[A-Z0-9_]+))");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string target = match[1];
    bool allowed = true;
    if (target.front() == '"') {
      const std::string header = target.substr(1, target.size() - 2);
      if (header.find('/') == std::string::npos || !fs::exists(kSource / header)) continue;  // beside it
      const std::string room = RoomOfHeader(header);
      allowed = room == ownRoom || row.rooms.count(room) || row.rooms.count(header);
    } else {
      for (const auto& [name, pattern] : kLibraries)
        if (std::regex_search(target, pattern)) allowed = allowed && row.libraries.count(name);
    }
    if (!allowed)
      found.push_back(file.lexically_relative(kRoot).string() + ":" + std::to_string(number) + ": " + line);
  }
  return found;
}

TEST(Layout, EveryFolderOfTheSourcesHasItsRowInTheTable) {
  const std::vector<Row> rows = LayoutTable();
  std::vector<std::string> missing;
  for (const std::string& folder : CodeFolders())
    if (!RowOf(rows, folder)) missing.push_back(folder);
  EXPECT_EQ(missing, std::vector<std::string>{});
  for (const Row& row : rows) EXPECT_TRUE(fs::is_directory(kRoot / row.folder)) << row.folder;
}

TEST(Layout, EveryRoomIncludesOnlyWhatItsRowAllows) {
  const std::vector<Row> rows = LayoutTable();
  std::vector<std::string> folders = CodeFolders();
  folders.push_back("tools/headless");
  folders.push_back("tools/art");
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    const Row* row = RowOf(rows, folder);
    ASSERT_NE(row, nullptr) << folder;
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
      if (!entry.is_regular_file() || !IsCode(entry.path())) continue;
      for (std::string& line : Trespasses(entry.path(), *row)) found.push_back(std::move(line));
    }
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

//------------------------------------------------------------------------------
// The seams of the platforms
//------------------------------------------------------------------------------
// Every line of the code files in a folder (below it too when asked) that
// matches, outside the folders left out.
std::vector<std::string> CodeLinesMatching(const fs::path& folder, bool below, const std::regex& pattern,
                                           const std::vector<fs::path>& leftOut = {}) {
  std::vector<std::string> found;
  auto look = [&](const fs::path& file) {
    for (const fs::path& out : leftOut)
      if (!file.lexically_relative(out).empty() && !file.lexically_relative(out).string().starts_with(".."))
        return;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(line, pattern))
        found.push_back(file.lexically_relative(kSource).string() + ":" + std::to_string(number) + ": " + line);
  };
  if (below) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && IsCode(entry.path())) look(entry.path());
  } else {
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && IsCode(entry.path())) look(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Every system's names, in code and in comments: the window systems', the
// operating systems' and the browser's. (A plural "windows" is a system's
// name too: the shared files speak of a window, and of WindowSystem.)
const std::regex& SystemNames() {
  static const std::regex named(
      R"(\b(x11|xlib|xvfb|xshm|xkb|xwayland|wayland|wl_|weston|linux|posix|unix|macos|cocoa|apple|android)|)"
      R"(\bwindows\b|_windows|windows_|win(32|64)|winapi|winmain|\bwine\b|mingw|hwnd|msvc|dpi_awareness|directx|)"
      R"(emscripten|\bem_(js|asm|async_js|bool)|\bweb|browser|wasm|\bhtml|\bdom\b|javascript|\bpage\b|canvas|)"
      R"(syswm_(x11|wayland|windows|cocoa))",
      std::regex::icase);
  return named;
}

// The check itself: each system is seen, whether in code or in a comment,
// and the platform's own words are not.
TEST(Layout, EverySystemsNamesAreSeen) {
  const struct {
    const char* line;
    bool named;
  } cases[] = {
      {R"(  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");)", true},
      {"#ifdef _WIN32", true},
      {"// On Windows the box shows the line", true},
      {"  HWND window = info.info.win.window;", true},
      {"EM_JS(void, tell_page_ended, (void), {", true},
      {"  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);", true},
      {"// in a browser's page the thread is handed back", true},
      {"// the web side draws on the canvas", true},
      {"  Display* display = info.info.x11.display;   // Xlib's", true},
      {"  wl_surface* surface = info.info.wl.surface;   // Wayland's", true},
      {"  if (info.subsystem == SDL_SYSWM_COCOA) return;", true},
      {"// the window's surface, SDL_Window* window, the window system's side", false},
      {"  s.windowSystem->Watch(s.window.get());", false},
      {"// the player's keys, the frame's pixels on the display", false},
      {"  WindowSystem& system = *s.windowSystem;   // KEY_INPUT_WEBSEARCH", false},
      {"#include \"kit/sdl/windows/windows_side.h\"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(std::regex_search(c.line, SystemNames()), c.named) << c.line;
}

// The SDL platform's shared files leave every system to its side
// (kit/sdl/x11, kit/sdl/wayland, kit/sdl/windows, kit/sdl/web, ...), taken
// by SDL's driver, and what a system asks of SDL before its video starts to
// its driver's file (kit/sdl/drivers).
TEST(Layout, TheSharedSdlPlatformNamesNoSystem) {
  EXPECT_EQ(CodeLinesMatching(kSource / "kit/sdl", false, SystemNames()), std::vector<std::string>{});
}

// The kit names nothing of the game: the program hands it its folders, its
// name and the words its player is told, and the kit's own lines speak of
// what it was given.
TEST(Layout, TheKitNamesNothingOfTheGame) {
  const std::regex game(R"(quintarel|"(img|fonts)\b|(^|[\s'`(])(img|fonts)/)", std::regex::icase);
  EXPECT_EQ(CodeLinesMatching(kSource / "kit", true, game), std::vector<std::string>{});
}

// Which system the code is built for is asked in the kit's system room and
// the program's entry alone; everywhere else the build chooses the files.
TEST(Layout, OnlyTheSystemRoomAndTheEntryAskWhichSystemItIs) {
  const std::regex asked(R"(\b(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|__EMSCRIPTEN__|KIT_NO_FONTCONFIG)\b)");
  EXPECT_EQ(CodeLinesMatching(kSource, true, asked, {kSource / "kit/system", kSource / "app"}),
            std::vector<std::string>{});
}

//------------------------------------------------------------------------------
// Rooms in layers: no room reaches itself again through the rooms it includes
//------------------------------------------------------------------------------
// Each room, by its name under src (kit/frame), with the other rooms it reaches.
using RoomGraph = std::map<std::string, std::set<std::string>>;

// The rooms that the files of src include from each other.
RoomGraph IncludeGraph() {
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+/[^"]+)")re");
  RoomGraph graph;
  for (const std::string& folder : CodeFolders()) {
    const std::string room = fs::path(folder).lexically_relative("src").string();
    graph[room];
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
      if (!entry.is_regular_file() || !IsCode(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, include) || !fs::exists(kSource / match[1].str())) continue;
        const std::string other = RoomOfHeader(match[1]);
        if (other != room) graph[room].insert(other);
      }
    }
  }
  return graph;
}

// The rooms that the table lets each room include (a single header counts
// as its room).
RoomGraph TableGraph(const std::vector<Row>& rows) {
  RoomGraph graph;
  for (const Row& row : rows) {
    if (!row.folder.starts_with("src/")) continue;
    const std::string room = fs::path(row.folder).lexically_relative("src").string();
    auto& reaches = graph[room];
    for (const std::string& allowed : row.rooms) {
      const std::string other = fs::exists(kSource / allowed) && !fs::is_directory(kSource / allowed)
                                    ? RoomOfHeader(allowed)
                                    : allowed;
      if (other != room) reaches.insert(other);
    }
  }
  return graph;
}

// A loop of the graph, its rooms in order and the first again at the end
// ("a -> b -> a"); empty when there is none.
std::string ALoop(const RoomGraph& graph) {
  enum class Mark { Unseen, OnPath, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string loop;
  std::function<bool(const std::string&)> visit = [&](const std::string& room) {
    marks[room] = Mark::OnPath;
    path.push_back(room);
    const auto found = graph.find(room);
    if (found != graph.end()) {
      for (const std::string& next : found->second) {
        if (marks[next] == Mark::OnPath) {
          for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) loop += *it + " -> ";
          loop += next;
          return true;
        }
        if (marks[next] == Mark::Unseen && visit(next)) return true;
      }
    }
    path.pop_back();
    marks[room] = Mark::Done;
    return false;
  };
  for (const auto& [room, reaches] : graph)
    if (marks[room] == Mark::Unseen && visit(room)) break;
  return loop;
}

TEST(Layout, NoRoomReachesItselfThroughItsIncludes) { EXPECT_EQ(ALoop(IncludeGraph()), ""); }

TEST(Layout, TheTableAllowsNoLoopBetweenRooms) { EXPECT_EQ(ALoop(TableGraph(LayoutTable())), ""); }

// The check itself, on graphs of its own.
TEST(Layout, ALoopIsFoundWhereverItIs) {
  const struct {
    RoomGraph graph;
    std::string loop;
  } cases[] = {
      {{{"a", {"b"}}, {"b", {}}}, ""},
      {{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, ""},                   // two ways down to one room
      {{{"a", {"b"}}, {"b", {"a"}}}, "a -> b -> a"},
      {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}}, "b -> c -> b"},          // below the first room
      {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"a"}}}, "a -> b -> c -> d -> a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ALoop(c.graph), c.loop);
}

// The check itself: a row that allows nothing turns away another room's
// header and a library, never the room's own headers.
TEST(Layout, ARowThatAllowsNothingTurnsAwayOtherRoomsAndLibraries) {
  const Row bare{"src/kit/image", {}, {}};
  auto names = [](const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  const std::vector<std::string> draw = Trespasses(kSource / "kit/image/draw.cpp", bare);
  EXPECT_TRUE(names(draw, "kit/frame/blend.h"));
  EXPECT_FALSE(names(draw, "kit/image/image.h"));
  EXPECT_TRUE(names(Trespasses(kSource / "kit/image/png.cpp", bare), "<png.h>"));
}

}  // namespace
