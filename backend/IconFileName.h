#pragma once

#include <string>

// Where promoted games' icons live: one folder of the writable path, one PNG per game, named
// after the game as the backend calls it.
namespace IconFileName {

// The folder, relative to the writable path, with its trailing '/'.
constexpr char kFolder[] = "promoIcons/";

// A file name for the game's icon (without ".png") that stays inside the folder: a name that is
// already safe is kept as it is; path separators, control characters and a leading dot become
// '_', a name longer than 100 bytes is cut (at a UTF-8 character boundary), and an empty name
// becomes "game".
std::string forGame(const std::string& gameName);

// Writable path + folder + safe name + ".png".
std::string pathForGame(const std::string& writablePath, const std::string& gameName);

} // namespace IconFileName
