// The Debian packages that each group of tools/setup.sh installs are listed
// there alone; the table of groups in docs/architecture.md and
// debian/control's build dependencies are checked against those lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Packages = std::set<std::string>;

const fs::path kRoot = fs::path(QUINTAREL_SOURCE_DIR);

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

Packages Words(const std::string& text) {
  Packages words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

// group[NAME]="PACKAGES", the packages over one line or more.
std::map<std::string, Packages> SetupGroups() {
  const std::string text = ReadText(kRoot / "tools/setup.sh");
  const std::regex group(R"re(group\[(\w+)\]="([^"]*)")re");
  std::map<std::string, Packages> groups;
  for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it)
    groups[(*it)[1]] = Words((*it)[2]);
  return groups;
}

// | `NAME` | for | `PACKAGES` |, the rows under "### The setup groups" (up
// to the next heading), so that no other table of the page is read as one.
std::map<std::string, Packages> DocumentedGroups() {
  std::ifstream in(kRoot / "docs/architecture.md");
  std::string line;
  while (std::getline(in, line) && line != "### The setup groups") {
  }
  const std::regex row(R"(^\| `(\w+)` \|[^|]*\| `([^`]*)` \|$)");
  std::map<std::string, Packages> groups;
  while (std::getline(in, line) && !line.starts_with("#")) {
    std::smatch match;
    if (std::regex_match(line, match, row)) groups[match[1]] = Words(match[2]);
  }
  return groups;
}

// The packages a debian/control field names, versions and commas left out.
Packages ControlField(const std::string& field) {
  const std::string text = ReadText(kRoot / "debian/control");
  const std::regex value("\n" + field + R"(:((?:[^\n]|\n )*))");
  std::smatch match;
  if (!std::regex_search(text, match, value)) return {};
  const std::string list = std::regex_replace(match[1].str(), std::regex(R"(\([^)]*\)|,|\$\{[^}]*\})"), " ");
  return Words(list);
}

TEST(Packages, TheDocsListEachGroupAsSetupDoes) {
  const auto setup = SetupGroups();
  ASSERT_TRUE(setup.count("play") && setup.count("tests") && setup.count("package"));
  EXPECT_EQ(DocumentedGroups(), setup);
}

// The package is built from the game's libraries and runs with its font and
// its Wayland title bar: all of them the play group's.
TEST(Packages, TheDebianPackageNeedsWhatPlayingNeeds) {
  const Packages play = SetupGroups()["play"];
  Packages libraries;
  for (const std::string& p : play)
    if (p.ends_with("-dev")) libraries.insert(p);
  Packages build = ControlField("Build-Depends");
  ASSERT_TRUE(build.erase("debhelper-compat"));
  for (const std::string& p : libraries) EXPECT_TRUE(build.count(p)) << p << " is not a build dependency";
  for (const std::string& p : build) EXPECT_TRUE(play.count(p)) << p << " is not in the play group";
  for (const std::string& p : ControlField("Depends")) EXPECT_TRUE(play.count(p)) << p;
  for (const std::string& p : ControlField("Recommends")) EXPECT_TRUE(play.count(p)) << p;
}

}  // namespace
