#include "DailyBonusMessage.h"

#include <new>

#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {
constexpr char kBackground[] = "DailyBonus/Popup/background.png";
constexpr char kOkay[] = "DailyBonus/Popup/okay.png";
constexpr char kFont[] = "Fonts/GROBOLD.ttf";
// The text's box, in fractions of the panel: the cream area's width less a margin, and the band
// between the ribbon and the okay button.
const engine::Size kTextBox(0.88f, 0.17f);
} // namespace

DailyBonusMessage* DailyBonusMessage::create(Ref* target, const std::string& text,
                                             PopupCallback callback) {
    auto* message = new (std::nothrow) DailyBonusMessage();
    if (message && message->initMessage(target, text, callback)) return autoreleased(message);
    delete message;
    return nullptr;
}

bool DailyBonusMessage::initMessage(Ref* opener, const std::string& text, PopupCallback callback) {
    if (!initPopup(opener, callback)) return false;
    setName("dailyBonusMessage");
    messageText = text;
    Sprite* background = addCentredPicture(kBackground, "background");
    const Size bg = background->getContentSize();
    addButton(
        background, kOkay, Vec2(0.5f, 0.385f), [this](Ref* sender) { destroySelf(sender); },
        "okayButton");

    const float scale = Director::getInstance()->getContentScaleFactor();
    // The item's name comes from the catalog: the text keeps inside the cream area, between the
    // ribbon and the okay button, shrinking when a long name would run onto the border.
    messageLabel = LabelTTF::create(messageText, kFont, 22.0f / scale,
                                    Size(kTextBox.width * bg.width, kTextBox.height * bg.height),
                                    TextHAlignment::Center, TextVAlignment::Center);
    messageLabel->setName("messageText");
    messageLabel->setColor(Color3B(0, 0, 0));
    messageLabel->setPosition(Vec2(0.51f * bg.width, 0.542f * bg.height));
    background->addChild(messageLabel);
    return true;
}

void DailyBonusMessage::destroySelf(Ref*) {
    closeWithAnimation([this] { removeDailyBonusMessage(); });
}

void DailyBonusMessage::removeDailyBonusMessage() {
    callBackAndRemove();
}
