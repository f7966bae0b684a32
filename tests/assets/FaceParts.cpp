/*
 * Builds the pack names of character parts and catalog images, reads skin colours off placed
 * faces, and works out how colours mix and stand apart. contrast ignores alpha, so a translucent
 * colour has to go through composite first.
 */
#include "FaceParts.h"

#include <algorithm>
#include <cmath>

namespace assets_test {

const char* const kCharacters[4] = {"1", "2", "3", "4"};

std::string characterPart(const char* id, const char* file) {
    return std::string("Characters/character_") + id + "/" + file;
}

std::string item(const char* folder, const char* prefix, int n) {
    return std::string("Grid/") + folder + "/" + prefix + "_" + std::to_string(n) + ".png";
}

std::vector<HairCut> hairCuts() {
    std::vector<HairCut> cuts;
    for (int n = 1; n <= 9; ++n)
        cuts.push_back({item("Hair", "hair", n), 0.713f * kFaceH});
    for (const char* id : kCharacters)
        cuts.push_back({characterPart(id, "hair.png"), 0.713f * kScreenH});
    return cuts;
}

Rgba skinOf(const char* id) {
    const Placed face(characterPart(id, "character.png"), kFaceW / 2, kFaceH / 2);
    return face.at(290.5f, 506.5f);
}

Rgba composite(Rgba over, Rgba under, float opacity) {
    // Both alphas are scaled to 0-1 and multiplied: a solid 200 laid at opacity 127.5 over 100
    // gives 150.
    const float a = over.a / 255.f * opacity / 255.f;
    auto channel = [a](uint8_t o, uint8_t u) {
        return static_cast<uint8_t>(std::lround(o * a + u * (1.f - a)));
    };
    return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b), 255};
}

namespace {

double luminance(Rgba c) {
    // Undoes the sRGB curve, because the weights below apply to linear light; they add up to 1, so
    // white gives 1.
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

} // namespace

float contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white on black is 1.05 / 0.05 = 21.
    return static_cast<float>((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
}

} // namespace assets_test
