/*
 * Composes what the player reads when the game cannot start or its folders are missing, and
 * registers it with the kit. TellKitOfTheGame hands over the two sentence builders as functions,
 * with the folder list and the keys; the builders turn the facts passed to them into text and keep
 * no state. WinMain runs it before DxLib_Init, so the words are in place if start-up fails.
 */
#include "app/player_words.h"

#include "input/keys.h"

const std::vector<KitDataFolder>& GameDataFolders() {
  static const std::vector<KitDataFolder> folders = {
      {"img", "pictures", false},
      {"fonts", "font", true},
  };
  return folders;
}

std::string CannotStartSentence(const std::string& caption, KitStartFailure failure) {
  switch (failure) {
    case KitStartFailure::NoSuchWindow: return caption + " could not start: its window cannot be made.";
    // Falls to the return below, which also covers a value outside the enumerators.
    case KitStartFailure::WindowNotOpened: break;
  }
  return caption + " could not start: its window could not be opened on this computer.";
}

KitWords DataMissingWords(const std::string& caption, const KitMissingData& facts) {
  std::string names, holds;
  // With img and fonts both missing, names becomes "img and fonts" and holds "its pictures and its
  // font".
  for (size_t i = 0; i < facts.missing.size(); ++i) {
    names += (i ? " and " : "") + facts.missing[i].name;
    holds += (i ? " and its " : "its ") + facts.missing[i].holds;
  }
  const std::string these = facts.missing.size() == 1 ? "the folder " + names + " is" : "the folders " + names + " are";
  std::string where, todo;
  switch (facts.place) {
    case KitFilesPlace::StartFolder:
      where = "in ";
      todo = "start the game from the folder that holds " + names;
      break;
    case KitFilesPlace::BesideProgram:
      // Explorer starts the program alone, copied out of a zip that was not extracted.
      where = "beside quintarel.exe in ";
      todo = "extract the whole zip, then start quintarel.exe from the folder " + caption;
      break;
    case KitFilesPlace::PackedWithPage:
      where = "among the page's files in ";
      todo = "reload the page; if it stays so, the page was put up without its packed files (index.data), which hold " +
             names;
      break;
  }
  // The first string has a paragraph break; the second keeps to one line.
  return {caption + " cannot find " + holds + ": " + these + " not " + where + facts.folder +
              ". The game starts all the same, with its texts alone.\n\nTo play it as it should look: " + todo + ".",
          "kit: " + these + " missing from " + facts.folder + ": the game runs with its texts alone; " + todo};
}

void TellKitOfTheGame() {
  SetDataFolders(GameDataFolders());
  KitPlayerWords words;
  words.cannotStart = CannotStartSentence;
  words.dataMissing = DataMissingWords;
  SetPlayerWords(words);
  SetGameKeys(GameKeys());
}
