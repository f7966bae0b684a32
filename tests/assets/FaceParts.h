#pragma once
// The characters' parts and colours as the tests read them off the pack, and how well two colours
// stand apart.

#include "PlacedImage.h"

#include <string>
#include <vector>

namespace assets_test {

constexpr float kScreenW = 768, kScreenH = 1024;
constexpr float kFaceW = 768, kFaceH = 790; // the face stands on the screen's bottom edge
extern const char* const kCharacters[4];

std::string characterPart(const char* id, const char* file);
// A make-up item's in-game image, Grid/<folder>/<prefix>_<n>.png.
std::string item(const char* folder, const char* prefix, int n);
// Every hair cut, the characters' own and the catalog's, where the scenes put it.
struct HairCut {
    std::string name;
    float cy; // the catalog's cuts are centred on the face, the characters' own on the screen
};
std::vector<HairCut> hairCuts();
// The bare skin of a character, read off her face image on the cheek.
Rgba skinOf(const char* id);
// `over` laid on `under` at `opacity` (0-255) on top of its own alpha.
Rgba composite(Rgba over, Rgba under, float opacity);
// The contrast ratio of two opaque colours by their relative luminance: 1 (the same) to 21.
float contrast(Rgba a, Rgba b);

} // namespace assets_test
