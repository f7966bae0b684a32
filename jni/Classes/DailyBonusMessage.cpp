/*
 * Builds the congratulation popup: a centred background carrying the text and an okay button.
 * create returns null if the underlying layer cannot be set up. Okay starts the shared shrink
 * animation, and only when that ends does removeDailyBonusMessage call the opener back and detach
 * the popup.
 */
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
    // The text is placed by fractions of the background's size, not the window's, since the label
    // is its child.
    const Size bg = background->getContentSize();
    addButton(
        background, kOkay, Vec2(0.5f, 0.385f), [this](Ref* sender) { destroySelf(sender); },
        "okayButton");

    const float scale = Director::getInstance()->getContentScaleFactor();
    // Dividing by the content scale factor turns 22 into 11 at a factor of 2, which offsets the
    // scaling of the artwork.
    messageLabel = LabelTTF::create(messageText, kFont, 22.0f / scale);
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
