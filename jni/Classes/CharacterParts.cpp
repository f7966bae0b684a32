/*
 * Finds the chosen character and assembles her portrait from separate sprites. The face is added
 * to the background, and the eyes, closed eyes, dress and brow hairs are added to the face, so
 * they move with it. Positions are fractions of the face image, which keeps the parts aligned
 * whatever its size. The pointers come back in a CharacterParts value for the scene to use, and
 * images() lists the same pictures so that they can be decoded beforehand.
 */
#include "CharacterParts.h"

#include <string>

#include "ActionsManager.h"
#include "Customer.h"
#include "GameManager.h"
#include "NamedSprite.h"
#include "Player.h"
#include "core/Log.h"
#include "core/RepeatForever.h"
#include "nodes/Sprite.h"

namespace {

constexpr int kClosedEyesZ = 101;
const char* const kBrowHairImage = "3_MakeupScene/hair_on_eyes.png";

// Fractions of the face image; 1-9 form the left brow, 10-16 the right.
const engine::Vec2 kBrowHairPlaces[CharacterParts::kBrowHairCount] = {
    {0.388984375f, 0.801132813f}, {0.40703125f, 0.791132813f},  {0.385078125f, 0.793320313f},
    {0.352057292f, 0.789414063f}, {0.397630208f, 0.798203125f}, {0.413255208f, 0.78625f},
    {0.40421875f, 0.786484375f},  {0.369453125f, 0.787226563f}, {0.426276042f, 0.784296875f},
    {0.547682292f, 0.789179688f}, {0.5816328125f, 0.79015625f}, {0.6112005208f, 0.795015625f},
    {0.61953125f, 0.801132813f},  {0.635859375f, 0.790390625f}, {0.642369792f, 0.79015625f},
    {0.648880208f, 0.78234375f},
};

} // namespace

// Falls back in two steps: the first catalog entry, then a newly created Customer when the catalog
// is empty, so front() is never called on an empty list.
Customer* CharacterParts::chosenCustomer() {
    GameManager* game = GameManager::sharedGameManager();
    if (game->player && game->player->selectedCustomer) return game->player->selectedCustomer;
    engine::log("CharacterParts: no character selected, showing the first");
    if (!game->customersData.empty()) return game->customersData.front();
    return Customer::create();
}

std::vector<std::string> CharacterParts::images(const Customer& customer) {
    // The brow hair picture is listed once because all sixteen hairs share it; a picture added to
    // build() belongs here too.
    return {customer.getInGameImageName(),    customer.getEyesImageName(),
            customer.getCloseEyesImageName(), customer.getDressImageName(),
            customer.getHairImageName(),      kBrowHairImage};
}

CharacterParts CharacterParts::build(engine::Sprite* background, Depths depths) {
    CharacterParts parts;
    parts.customer = chosenCustomer();
    const Customer* customer = parts.customer;
    parts.face = engine::Sprite::create(customer->getInGameImageName());
    parts.face->setName("face");
    const engine::Size f = parts.face->getContentSize();
    parts.face->setPosition(0.5f * background->getContentSize().width, 0.5f * f.height);
    background->addChild(parts.face, 0);

    // Turns a fraction of the face into a point in its coordinates: on a face 1000 wide and 1200
    // high, (0.5, 0.74) gives (500, 888).
    auto onFace = [&](float fx, float fy) { return engine::Vec2(fx * f.width, fy * f.height); };
    parts.eyes = addNamedSprite(customer->getEyesImageName(), "eyes", parts.face, depths.eyes,
                                onFace(0.5f, 0.74f));
    parts.closedEyes = addNamedSprite(customer->getCloseEyesImageName(), "closedEyes", parts.face,
                                      kClosedEyesZ, onFace(0.5f, 0.718f));
    // Hidden between blinks; shows for the second half of each 0.2 s blink every 1.7 s.
    parts.closedEyes->setOpacity(0);
    parts.closedEyes->runAction(ActionsManager::getRepeatingBlinkAction());
    parts.dress = engine::Sprite::create(customer->getDressImageName());
    parts.dress->setName("dress");
    // Half the dress's own height, not the face's, rests its bottom edge on the bottom edge of the
    // face.
    parts.dress->setPosition(0.49f * f.width, 0.5f * parts.dress->getContentSize().height);
    parts.face->addChild(parts.dress, depths.dress);
    // The index in each name, from browHairs[0] to browHairs[15], matches the position in both the
    // vector and the table.
    for (int i = 0; i < kBrowHairCount; ++i)
        parts.browHairs.push_back(
            addNamedSprite(kBrowHairImage, "browHairs[" + std::to_string(i) + "]", parts.face, 0,
                           onFace(kBrowHairPlaces[i].x, kBrowHairPlaces[i].y)));
    return parts;
}
