#include <functional>
#include <string>

#include "DailyBonus.h"
#include "DailyBonusBoard.h"
#include "DailyBonusMessage.h"
#include "GameManager.h"
#include "Lipstick.h"
#include "PlayBonusMessage.h"
#include "PopupFixture.h"
#include "core/Actions.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "platform/SystemClock.h"
#include "platform/UserDefault.h"

using namespace engine;
using popuptest::findNode;
using popuptest::worldRect;

namespace {

using MessagesTest = popuptest::PopupFixture;

// The text of a real grant: the daily bonus's own congratulation.
std::string congratulation() {
    constexpr int64_t kDay = 86400000;
    // A first launch: no stored time yet (the fixture's daily bonus singleton stored one).
    engine::UserDefault::getInstance()->setStringForKey("DLB_CCDefaults_Key_LastOpened", "0");
    engine::setSystemClockStart(1700000000000);
    DailyBonus bonus;
    bonus.initializeDailyLoginBonus();
    Lipstick* item = Lipstick::create();
    item->typeName = "Lipstick";
    item->locked = true;
    bonus.addBonusItem(item);
    engine::setSystemClockStart(1700000000000 + kDay);
    const std::optional<std::string> text = bonus.checkDailyBonus();
    engine::resetSystemClock();
    return text.value_or("");
}

struct ClosingCase {
    const char* name;
    const char* button;
    std::function<Node*(Ref*, PopupCallback)> open;
};

} // namespace

TEST_F(MessagesTest, MessageShowsTheCongratulationOnThreeLines) {
    const std::string text = congratulation();
    ASSERT_NE(text.find('\n'), std::string::npos);
    DailyBonusMessage* message =
        DailyBonusMessage::create(opener, text, popupCallback(&popuptest::Opener::closed));
    scene->addChild(message, 103);
    EXPECT_EQ(message->messageText, text);
    auto* label = dynamic_cast<LabelTTF*>(findNode(message, "messageText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), text) << "unchanged";
    ASSERT_EQ(label->getLayout().lines.size(), 3u);
    EXPECT_NE(label->getLayout().lines[1].find("Lipstick"), std::string::npos);
    EXPECT_EQ(label->getColor(), Color3B(0, 0, 0));
    // Centred on (0.51, 0.542) of the 560 × 360 background, which is centred in the window.
    const Vec2 centre = popuptest::worldCentre(label);
    EXPECT_NEAR(centre.x, 384 - 280 + 0.51f * 560, 0.5f);
    EXPECT_NEAR(centre.y, 512 - 180 + 0.542f * 360, 0.5f);
}

// Whatever the item's name, the congratulation keeps its lines and its words whole inside the
// panel's border (3 % of the panel's smaller side), and readable.
TEST_F(MessagesTest, MessageFitsInsideThePanelForEveryItemName) {
    const std::string granted = congratulation();
    const size_t at = granted.find("Lipstick");
    ASSERT_NE(at, std::string::npos);
    for (const char* typeName : {"Lipstick", "Customer", "EyeShade", "Accessory", "Earing"}) {
        SCOPED_TRACE(typeName);
        const std::string text = std::string(granted).replace(at, 8, typeName);
        DailyBonusMessage* message = DailyBonusMessage::create(opener, text, nullptr);
        scene->addChild(message, 103);
        auto* label = dynamic_cast<LabelTTF*>(findNode(message, "messageText"));
        auto* background = dynamic_cast<Sprite*>(findNode(message, "background"));
        ASSERT_TRUE(label && background);
        ASSERT_EQ(label->getLayout().lines.size(), 3u);
        EXPECT_NE(label->getLayout().lines[1].find(typeName), std::string::npos);
        EXPECT_GE(label->getFittedFontSize(), 14);
        const Rect panel = worldRect(background);
        const float border = 0.03f * std::min(panel.size.width, panel.size.height);
        const Vec2 centre = popuptest::worldCentre(label);
        const float half = 0.5f * label->getLayout().width;
        EXPECT_GE(centre.x - half, panel.minX() + border);
        EXPECT_LE(centre.x + half, panel.maxX() - border);
        scene->removeChild(message);
    }
}

// Closing, for the board and the message alike: 0.25 s after the tap the opener hears null
// once and the popup is gone, however often the button is tapped meanwhile.
TEST_F(MessagesTest, ClosingCallsTheOpenerOnceAndRemovesThePopup) {
    const ClosingCase cases[] = {
        {"board", "closeButton",
         [](Ref* target, PopupCallback callback) {
             return DailyBonusBoard::create(target, callback);
         }},
        {"message", "okayButton",
         [](Ref* target, PopupCallback callback) {
             return DailyBonusMessage::create(target, "Well done", callback);
         }},
    };
    setQueue({{"Blush", true}, {"Lipstick", false}, {"Customer", true}});
    for (const ClosingCase& c : cases) {
        for (const int taps : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + " tapped " + std::to_string(taps) + " times");
            opener = engine::autoreleased(new popuptest::Opener());
            Node* popup = c.open(opener, popupCallback(&popuptest::Opener::closed));
            ASSERT_TRUE(popup);
            RefPtr<Node> hold(popup);
            scene->addChild(popup);
            const size_t children = scene->getChildrenCount();
            Node* button = findNode(popup, c.button);
            ASSERT_TRUE(button);
            for (int i = 0; i < taps; ++i) {
                tapNode(button); // the button shrinks with the popup; tap where it is now
                clock.advanceFrames(4);
            }
            EXPECT_EQ(opener->calls, 0) << "not before the animation ends";
            EXPECT_EQ(popup->getParent(), scene);
            clock.advanceSeconds(0.25);
            EXPECT_EQ(opener->calls, 1);
            EXPECT_EQ(opener->lastArgument, nullptr);
            EXPECT_EQ(popup->getParent(), nullptr);
            EXPECT_EQ(scene->getChildrenCount(), children - 1);
            clock.advanceSeconds(1.0);
            EXPECT_EQ(opener->calls, 1) << "once";
        }
    }
}

TEST_F(MessagesTest, ClosingWithoutOpenerOnlyRemoves) {
    RefPtr<DailyBonusMessage> message = DailyBonusMessage::create(nullptr, "Hi", nullptr);
    scene->addChild(message);
    message->destroySelf(nullptr);
    clock.advanceSeconds(0.3);
    EXPECT_EQ(message->getParent(), nullptr);
}

TEST_F(MessagesTest, PopupsAreTransparentWindowLayersThatLetTouchesThrough) {
    PlayBonusMessage* notice = PlayBonusMessage::create(scene);
    DailyBonusMessage* message = DailyBonusMessage::create(opener, "Hi", nullptr);
    for (LayerColor* layer :
         {static_cast<LayerColor*>(notice), static_cast<LayerColor*>(message)}) {
        EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
        EXPECT_EQ(layer->getOpacity(), 0);
        EXPECT_TRUE(layer->isTouchEnabled());
        EXPECT_EQ(layer->getTouchMode(), TouchMode::AllAtOnce);
    }
    EXPECT_EQ(notice->owner, scene);
}

// The notice as the base scene moves it: placed centred at (0.5 W, -h) with its anchor honoured,
// slid to 0.5 h over 0.4 s, held 2 s, slid back to -0.5 h. The picture is hidden below the
// window before and after, and sits on the bottom edge while shown.
TEST_F(MessagesTest, NoticeSlidesUpFromBelowTheWindowAndBackDown) {
    useWindow(480, 800);
    PlayBonusMessage* notice = PlayBonusMessage::create(scene);
    ASSERT_TRUE(notice->picture);
    const float h = notice->picture->getContentSize().height;
    EXPECT_NEAR(h, 150 * 800 / 1024.0f, 0.01f) << "image pixels over the content scale";
    notice->setIgnoreAnchorPointForPosition(false);
    notice->setPosition(Vec2(240, -h));
    scene->addChild(notice, 300);
    const float x = notice->getPosition().x;
    EXPECT_LE(worldRect(notice->picture).maxY(), 0.0f) << "hidden at first";
    EXPECT_NEAR(worldRect(notice->picture).midX(), 240, 0.01f);

    notice->runAction(Sequence::create(
        {EaseBackOut::create(MoveTo::create(0.4f, Vec2(x, 0.5f * h))), ScaleTo::create(2.0f, 1.0f),
         EaseBackIn::create(MoveTo::create(0.4f, Vec2(x, -0.5f * h)))}));
    clock.advanceSeconds(0.4);
    EXPECT_NEAR(worldRect(notice->picture).minY(), 0.0f, 0.01f) << "on the bottom edge";
    clock.advanceSeconds(2.0);
    EXPECT_NEAR(worldRect(notice->picture).minY(), 0.0f, 0.01f) << "held";
    clock.advanceSeconds(0.4);
    EXPECT_NEAR(worldRect(notice->picture).maxY(), 0.0f, 0.01f) << "hidden again";
}
