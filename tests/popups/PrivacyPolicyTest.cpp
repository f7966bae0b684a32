/*
 * Follows the privacy policy popup from its fall into view to its removal. Each test adds the
 * popup to the fixture's running scene and advances the game clock, then taps its nodes or
 * inspects its text. The stored choice is read from the settings, and link taps are read from the
 * recorded host calls. The popup member is a raw pointer, valid after removal only if the test
 * holds a reference.
 */
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "config/GameConfig.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/MenuItemLabel.h"
#include "nodes/ScrollView.h"
#include "platform/UserDefault.h"
#include "privacy/BrivoPrivacyPolicyX.h"

using namespace engine;
using popuptest::findNode;
using popuptest::worldRect;

namespace {

class PrivacyTest : public popuptest::PopupFixture {
protected:
    // Returns with the popup still above the window, so tests that tap it first advance the three
    // seconds of its fall.
    BrivoPrivacyPolicyX* open() {
        popup = BrivoPrivacyPolicyX::create(scene);
        scene->addChild(popup, 80);
        return popup;
    }
    BrivoPrivacyPolicyX* popup = nullptr;
};

} // namespace

TEST_F(PrivacyTest, FallsInFromAboveOverThreeSeconds) {
    open();
    EXPECT_EQ(popup->getPosition(), Vec2(0, 1024)) << "starts above the window";
    // The 800-high panel is centred at 512 and so spans y 112 to 912 once in place; raised by
    // 1024, its lower edge starts at 1136.
    EXPECT_GE(worldRect(popup->panel).minY(), 1024.0f);
    clock.advanceSeconds(1.0);
    EXPECT_LT(popup->getPosition().y, 1024.0f);
    clock.advanceSeconds(2.0);
    EXPECT_NEAR(popup->getPosition().y, 0.0f, 0.01f) << "in place";
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(popuptest::worldCentre(popup->panel).y, 512, 0.01f);
}

TEST_F(PrivacyTest, AcceptStoresTheChoiceAndFliesAwayOnce) {
    open();
    clock.advanceSeconds(3.0);
    Node* other = Node::create();
    scene->addChild(other);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("BrivoPrivacyPolicy", false));

    tapNode(popup->acceptButton);
    EXPECT_TRUE(popup->isLeaving());
    UserDefault::resetForPath(settingsPath()); // read back from the file: it was flushed
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("BrivoPrivacyPolicy", false));

    // Leaving the scene drops the scene's reference; this one keeps the popup alive for the checks
    // after its removal.
    RefPtr<BrivoPrivacyPolicyX> hold(popup);
    clock.advanceSeconds(0.5);
    tapNode(popup->acceptButton); // a second tap while it flies
    EXPECT_EQ(popup->getParent(), scene);
    // The flight lasts 1.5 seconds from the first tap: 0.5 + 0.99 = 1.49 is just before its end,
    // and 0.02 more is just past it. Had the second tap restarted the flight, the popup would
    // still be in the scene at 1.51.
    clock.advanceSeconds(0.99);
    EXPECT_EQ(popup->getParent(), scene) << "still flying";
    EXPECT_GT(popup->getPosition().y, 800.0f) << "up towards 1.5 panel heights";
    clock.advanceSeconds(0.02);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_NEAR(popup->getPosition().y, 1.5f * 800.0f, 0.5f);
    EXPECT_EQ(other->getParent(), scene) << "removed itself only";
    clock.advanceSeconds(2.0);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("BrivoPrivacyPolicy", false));
}

TEST_F(PrivacyTest, AcceptingAgainKeepsTheChoice) {
    UserDefault::getInstance()->setBoolForKey("BrivoPrivacyPolicy", true);
    open();
    clock.advanceSeconds(3.0);
    tapNode(popup->acceptButton);
    // Just longer than the 1.5-second flight; the popup was the scene's only child, so none
    // remain.
    clock.advanceSeconds(1.6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("BrivoPrivacyPolicy", false));
}

TEST_F(PrivacyTest, LinkOpensThePrivacyPageAndKeepsThePopup) {
    open();
    clock.advanceSeconds(3.0);
    Node* link = findNode(popup, "privacyPolicyLink");
    ASSERT_TRUE(link);
    // A finger-sized target: 44 points high, the words unchanged.
    EXPECT_GE(popuptest::worldRect(link).size.height, 44.f);
    auto* item = dynamic_cast<MenuItemLabel*>(link);
    ASSERT_TRUE(item);
    auto* words = dynamic_cast<LabelTTF*>(item->getLabel());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->getString(), "Privacy Policy");
    EXPECT_EQ(words->getLayout().lines.size(), 1u);
    tapNode(link);
    tapNode(link);
    const std::string call = std::string("openURL|") + GameConfig::kPrivacyPolicyUrl;
    // SetUp emptied the record, so the list must hold exactly one call for each tap.
    EXPECT_EQ(popuptest::takeHostCalls(), (std::vector<std::string>{call, call}));
    // Longer than the flight after accepting, so a popup sent away by the link would be gone by
    // now.
    clock.advanceSeconds(2.0);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_FALSE(popup->isLeaving());
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("BrivoPrivacyPolicy", false));
}

TEST_F(PrivacyTest, TextIsLeftAlignedInItsBoxAndStartsAtTheTopOfTheView) {
    open();
    clock.advanceSeconds(3.0);
    auto* text = dynamic_cast<LabelTTF*>(findNode(popup, "policyText"));
    auto* view = dynamic_cast<ScrollView*>(findNode(popup, "textView"));
    ASSERT_TRUE(text && view);
    const std::string printed = text->getString();
    // Searching backwards from index 0 can match only at the very start, which makes this a
    // starts-with check.
    EXPECT_EQ(printed.rfind("PRIVACY POLICY:\n", 0), 0u);
    EXPECT_NE(printed.find(std::string(GameConfig::kPrivacyPolicyPrintedUrl) + ".\n\n"),
              std::string::npos);
    EXPECT_EQ(printed.substr(printed.size() - std::string(GameConfig::kSupportEmail).size()),
              GameConfig::kSupportEmail);
    // The box is nine tenths of the 640-wide panel, 576, and as high as the panel; no wrapped line
    // below may be wider than that.
    EXPECT_EQ(text->getDimensions(), Size(0.9f * 640, 800));
    EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(text->getVerticalAlignment(), TextVAlignment::Top);
    ASSERT_GT(text->getLayout().lines.size(), 5u) << "wrapped at the box width";
    EXPECT_EQ(text->getLayout().lines[0], "PRIVACY POLICY:");
    for (int width : text->getLayout().lineWidths)
        EXPECT_LE(width, 0.9f * 640);
    // The label's top edge is the top edge of the visible window.
    EXPECT_NEAR(worldRect(text).maxY(), view->viewRectInWorld().maxY(), 0.5f);
    EXPECT_TRUE(view->isNodeVisible(text));
}
