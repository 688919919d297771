// What the game tells the kit of itself before it starts: the folders of its
// files, and the words a player is told, from the kit's facts, before the
// window opens.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

// img (its pictures) and fonts (its font, where the game ships it).
const std::vector<KitDataFolder>& GameDataFolders();

// The player's words, in the caption's name.
std::string CannotStartSentence(const std::string& caption, KitStartFailure failure);
KitWords DataMissingWords(const std::string& caption, const KitMissingData& facts);

// Both of the above, handed to the kit.
void TellKitOfTheGame();
