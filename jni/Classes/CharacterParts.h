#pragma once

#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class Customer;

// The chosen character as the spa and make-up scenes show her: the face with its bottom edge on
// the background's and centred on it, open eyes, closed eyes that blink once made opaque, the
// dress and the 16 stray brow hairs. Nodes belong to the scene graph; this only points at them.
struct CharacterParts {
    static constexpr int kBrowHairCount = 16;

    // Depths of the face's parts that differ between the scenes (the spa's tools cover the eyes).
    struct Depths {
        int eyes;
        int dress;
    };

    // The player's character (the catalog's first when there is none, never in the game's flow)
    // built onto the background, every part named after its role.
    static CharacterParts build(engine::Sprite* background, Depths depths);
    // The player's character, or the catalog's first when there is none (logged).
    static Customer* chosenCustomer();
    // The images build() shows for this character, the hair included.
    static std::vector<std::string> images(const Customer& customer);

    Customer* customer = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* eyes = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* dress = nullptr;
    std::vector<engine::Sprite*> browHairs; // in the order of the brow-hair table
};
