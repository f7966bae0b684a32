#include "PlayBonusMessage.h"

#include <new>

#include "nodes/Sprite.h"

using namespace engine;

PlayBonusMessage* PlayBonusMessage::create(Node* owner) {
    auto* notice = new (std::nothrow) PlayBonusMessage();
    if (notice && notice->initNotice(owner)) return autoreleased(notice);
    delete notice;
    return nullptr;
}

bool PlayBonusMessage::initNotice(Node* openingScene) {
    if (!initPopup(nullptr, nullptr)) return false;
    setName("bonusHint");
    setPosition(Vec2());
    owner = openingScene;
    picture = Sprite::create("DailyBonus/background.png");
    picture->setName("picture");
    picture->setPosition(Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
    addChild(picture);
    return true;
}
