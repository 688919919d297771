// The words a player is told before the window opens, which the game makes
// from the kit's facts: word for word those the tests of each system look
// for, for one folder missing (either of a partial copy's) and both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/player_words.h"

namespace {

// The result follows the order of GameDataFolders, not that of `names`. A name that matches no
// folder is dropped without a word, and the case using it then fails on its text.
std::vector<KitDataFolder> Folders(const std::vector<std::string>& names) {
  std::vector<KitDataFolder> found;
  for (const KitDataFolder& folder : GameDataFolders())
    for (const std::string& name : names)
      if (folder.name == name) found.push_back(folder);
  return found;
}

// Both texts are compared whole, so a changed comma or line break in DataMissingWords fails here
// and has to be changed in the table too.
TEST(PlayerWords, MissingDataIsSaidWithWhereAndWhatToDo) {
  // The place chooses both how the location is put and the remedy, while the missing folders
  // choose the nouns and the grammar. For example, img alone with StartFolder gives "the folder
  // img is not in /home/ann/games", while img and fonts with BesideProgram give "the folders img
  // and fonts are not beside quintarel.exe in" and the path.
  const struct {
    std::vector<std::string> missing;
    KitFilesPlace place;
    const char* folder;
    // The sentence is for reading in a window's worth of text: it has a blank line before the
    // remedy and ends in a full stop. The line tells the same without a line break, begins with
    // "kit: " and has no full stop at its end.
    std::string sentence, line;
  } cases[] = {
      {{"img"}, KitFilesPlace::StartFolder, "/home/ann/games",
       "Quintarel cannot find its pictures: the folder img is not in /home/ann/games. The game starts all the same, "
       "with its texts alone.\n\nTo play it as it should look: start the game from the folder that holds img.",
       "kit: the folder img is missing from /home/ann/games: the game runs with its texts alone; start the game from "
       "the folder that holds img"},
      {{"img", "fonts"}, KitFilesPlace::BesideProgram, "C:\\Temp\\Temp1_quintarel-windows-x64.zip\\Quintarel",
       "Quintarel cannot find its pictures and its font: the folders img and fonts are not beside quintarel.exe in "
       "C:\\Temp\\Temp1_quintarel-windows-x64.zip\\Quintarel. The game starts all the same, with its texts alone."
       "\n\nTo play it as it should look: extract the whole zip, then start quintarel.exe from the folder Quintarel.",
       "kit: the folders img and fonts are missing from C:\\Temp\\Temp1_quintarel-windows-x64.zip\\Quintarel: the "
       "game runs with its texts alone; extract the whole zip, then start quintarel.exe from the folder Quintarel"},
      // A copy that stopped half way: either folder alone.
      {{"fonts"}, KitFilesPlace::BesideProgram, "C:\\Games\\Quintarel",
       "Quintarel cannot find its font: the folder fonts is not beside quintarel.exe in C:\\Games\\Quintarel. The "
       "game starts all the same, with its texts alone.\n\nTo play it as it should look: extract the whole zip, then "
       "start quintarel.exe from the folder Quintarel.",
       "kit: the folder fonts is missing from C:\\Games\\Quintarel: the game runs with its texts alone; extract the "
       "whole zip, then start quintarel.exe from the folder Quintarel"},
      {{"img"}, KitFilesPlace::BesideProgram, "C:\\Games\\Quintarel",
       "Quintarel cannot find its pictures: the folder img is not beside quintarel.exe in C:\\Games\\Quintarel. The "
       "game starts all the same, with its texts alone.\n\nTo play it as it should look: extract the whole zip, then "
       "start quintarel.exe from the folder Quintarel.",
       "kit: the folder img is missing from C:\\Games\\Quintarel: the game runs with its texts alone; extract the "
       "whole zip, then start quintarel.exe from the folder Quintarel"},
      {{"img", "fonts"}, KitFilesPlace::PackedWithPage, "/",
       "Quintarel cannot find its pictures and its font: the folders img and fonts are not among the page's files "
       "in /. The game starts all the same, with its texts alone.\n\nTo play it as it should look: reload the page; "
       "if it stays so, the page was put up without its packed files (index.data), which hold img and fonts.",
       "kit: the folders img and fonts are missing from /: the game runs with its texts alone; reload the page; if "
       "it stays so, the page was put up without its packed files (index.data), which hold img and fonts"},
  };
  for (const auto& c : cases) {
    // The braces fill the argument by position, with the path before the place, the other way
    // round from the members of a case.
    const KitWords words = DataMissingWords("Quintarel", {Folders(c.missing), c.folder, c.place});
    EXPECT_EQ(words.sentence, c.sentence);
    EXPECT_EQ(words.line, c.line);
  }
}

// The name passed in opens the sentence and the failure chooses the reason after the colon; unlike
// the words for missing data, these offer no remedy.
TEST(PlayerWords, AStartThatFailsSaysWhy) {
  EXPECT_EQ(CannotStartSentence("Quintarel", KitStartFailure::NoSuchWindow),
            "Quintarel could not start: its window cannot be made.");
  EXPECT_EQ(CannotStartSentence("Quintarel", KitStartFailure::WindowNotOpened),
            "Quintarel could not start: its window could not be opened on this computer.");
}

}  // namespace
