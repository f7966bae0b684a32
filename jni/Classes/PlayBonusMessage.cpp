/*
 * Builds the notice in two steps, allocation then setup, and hands out null if either fails.
 */
#include "PlayBonusMessage.h"

#include <new>

#include "nodes/Sprite.h"

using namespace engine;

PlayBonusMessage* PlayBonusMessage::create(Node* owner) {
    auto* notice = new (std::nothrow) PlayBonusMessage();
    // A notice whose setup fails is deleted below, never autoreleased.
    if (notice && notice->initNotice(owner)) return autoreleased(notice);
    delete notice;
    return nullptr;
}

bool PlayBonusMessage::initNotice(Node* openingScene) {
    if (!initPopup(nullptr, nullptr)) return false;
    setName("bonusHint");
    owner = openingScene;
    picture = addCentredPicture("DailyBonus/background.png", "picture");
    return true;
}
