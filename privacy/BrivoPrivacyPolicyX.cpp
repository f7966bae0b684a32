/*
 * Shows the privacy notice as a panel that falls into the window, with scrolling text, a link to
 * the policy and an accept button. init builds the panel first and then the text, whose view is
 * placed by the size of the accept button. Accepting stores kAcceptedKey in the user settings
 * before the panel flies off and removes itself. leaving_ marks that flight, during which further
 * taps on accept do nothing.
 */
#include "privacy/BrivoPrivacyPolicyX.h"

#include <new>

#include "bridges/HostMethodCall.h"
#include "config/GameConfig.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemLabel.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"
#include "platform/UserDefault.h"
#include "privacy/ParentalGuard.h"

using namespace engine;

namespace {
constexpr char kPanel[] = "BrivoParentalControls/ppx_background.png";
constexpr char kHeader[] = "BrivoParentalControls/ppx_header.png";
constexpr char kAccept[] = "BrivoParentalControls/ppx_accept.png";
constexpr char kIcon[] = "Icon@2x.png";
constexpr char kFont[] = "Arial";
constexpr float kLinkTapHeight = 44.0f;

constexpr float kFallSeconds = 3.0f;
constexpr float kFallPeriod = 0.5f;
constexpr float kFlySeconds = 1.5f;
constexpr float kFlyPeriod = 1.5f;
} // namespace

BrivoPrivacyPolicyX* BrivoPrivacyPolicyX::create(Ref* opener) {
    auto* popup = new (std::nothrow) BrivoPrivacyPolicyX();
    if (!popup) return nullptr;
    popup->opener = opener;
    if (popup->init()) return autoreleased(popup);
    delete popup;
    return nullptr;
}

BrivoPrivacyPolicyX::~BrivoPrivacyPolicyX() = default;

bool BrivoPrivacyPolicyX::init() {
    if (!Layer::init()) return false;
    setName("privacyPopup");
    winSize = Director::getInstance()->getWinSize();
    buildPanel();
    buildText();
    return true;
}

void BrivoPrivacyPolicyX::buildPanel() {
    panel = Sprite::create(kPanel);
    panel->setName("panel");
    panel->setPosition(Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
    addChild(panel);
    const Size p = panel->getContentSize();

    Sprite* header = Sprite::create(kHeader);
    header->setName("header");
    const Size h = header->getContentSize();
    header->setPosition(Vec2(0.5f * p.width, p.height - 0.5f * h.height));
    panel->addChild(header);

    Sprite* icon = Sprite::create(kIcon);
    icon->setName("icon");
    icon->setPosition(Vec2(0.9f * icon->getContentSize().width, 0.5f * h.height));
    header->addChild(icon);

    const float scale = Director::getInstance()->getContentScaleFactor();
    // The words stay as they are; their box is as tall as a finger (44 points), so the link is
    // as easy to tap as the buttons.
    const char* const words = "Privacy Policy";
    // Sizes are divided by the scale to stay in design points: at a scale of 2 the font is 10 and
    // the link's box 22 high. measure gives the width, so the box is only as wide as the words.
    const float size = 20.0f / scale;
    LabelTTF* linkText =
        LabelTTF::create(words, kFont, size,
                         Size(LabelTTF::measure(words, kFont, size).width, kLinkTapHeight / scale),
                         TextHAlignment::Center, TextVAlignment::Center);
    linkText->setColor(Color3B(0, 0, 255));
    MenuItemLabel* link =
        MenuItemLabel::create(linkText, [this](Ref* sender) { privacyPolicyLinkCallback(sender); });
    link->setName("privacyPolicyLink");
    const Size l = link->getContentSize();
    link->setPosition(Vec2(0.6f * l.width, 0.8f * l.height));

    acceptButton =
        MenuItemImage::create(kAccept, kAccept, [this](Ref* sender) { okayBtnCallback(sender); });
    acceptButton->setName("acceptButton");
    acceptButton->setPosition(
        Vec2(0.5f * p.width, 0.5f * acceptButton->getContentSize().height + 10.0f));

    Menu* menu = Menu::create({acceptButton, link});
    menu->setName("privacyMenu");
    menu->setPosition(Vec2());
    panel->addChild(menu, 1);
}

// Must follow buildPanel: an image added there belongs here too. kAccept serves both states of the
// button and is listed once.
std::vector<std::string> BrivoPrivacyPolicyX::images() {
    return {kPanel, kHeader, kAccept, kIcon};
}

// The URL printed here is a different constant from the one the link opens, so a change of address
// may concern both. The leading std::string makes each + join strings, since two plain literals
// can't be added.
std::string BrivoPrivacyPolicyX::policyText() {
    return std::string("PRIVACY POLICY:\n") +
           "As a designer of kids games, we understand how important privacy is in this modern, "
           "digital world. You can read our privacy policy here: " +
           GameConfig::kPrivacyPolicyPrintedUrl + ".\n\n" +
           "ADVERTISEMENT:\nThis app contains advertisements which may take you outside of our "
           "app.\n\n" +
           "NEED HELP?\nContact us with any questions or comments: " + GameConfig::kSupportEmail;
}

void BrivoPrivacyPolicyX::buildText() {
    const Size p = panel->getContentSize();
    const Size accept = acceptButton->getContentSize();

    ScrollView* view = ScrollView::create(Size(0.94f * p.width, 0.4f * p.height));
    view->setName("textView");
    view->setDirection(ScrollDirection::Vertical);
    view->setPosition(Vec2(0.1f * accept.width, 1.9f * accept.height));
    view->setContentSize(Size(0.94f * p.width, 0.9f * p.height));
    panel->addChild(view);

    const float scale = Director::getInstance()->getContentScaleFactor();
    // The font size is cut to a whole number: at a scale of 3, 20 / 3 becomes 6.
    LabelTTF* text =
        LabelTTF::create(policyText(), kFont, static_cast<float>(int(20.0f / scale)),
                         Size(0.9f * p.width, p.height), TextHAlignment::Left, TextVAlignment::Top);
    text->setName("policyText");
    text->setColor(Color3B(0, 0, 0));

    const Size t = text->getContentSize();
    LayerColor* holder = LayerColor::create(Color4B(255, 255, 255, 0), t.width, t.height);
    holder->setName("textHolder");
    // Lines the top of the text up with the top of the content. For a panel 1000 high the text box
    // is 1000 high and centred at 400, so its top is at 900, the content's height.
    text->setPosition(Vec2(0.5f * t.width, 0.4f * p.height));
    holder->addChild(text);
    view->getContainer()->addChild(holder);
    // Starts at the top of the text: with a view of 400 and a content of 900, the lowest offset is
    // -500.
    view->setContentOffset(Vec2(0, view->minContainerOffset().y), false);
}

void BrivoPrivacyPolicyX::onEnter() {
    Layer::onEnter();
    setPosition(Vec2(0, winSize.height));
    runAction(EaseElasticOut::create(
        MoveBy::create(kFallSeconds, Vec2(0, -getContentSize().height)), kFallPeriod));
}

void BrivoPrivacyPolicyX::privacyPolicyLinkCallback(Ref*) {
    // openURL is handed over rather than called, so the guard can put the parental gate in front
    // of it.
    ParentalGuard::runWayOut([] { hostcall::openURL(GameConfig::kPrivacyPolicyUrl); });
}

void BrivoPrivacyPolicyX::okayBtnCallback(Ref* sender) {
    if (leaving_) return;
    UserDefault* settings = UserDefault::getInstance();
    settings->setBoolForKey(kAcceptedKey, true);
    // A failed save is only logged, and the popup still closes. leaving_ is not set here, because
    // removeFromParentWithAnimation would then return at once and leave the popup up.
    if (!settings->flush()) log("BrivoPrivacyPolicyX: the acceptance could not be saved");
    removeFromParentWithAnimation(sender);
}

void BrivoPrivacyPolicyX::removeFromParentWithAnimation(Ref*) {
    if (leaving_) return;
    leaving_ = true;
    // Carries a panel taller than half the window out of sight before it is removed: one 600 high,
    // centred in a window of 1000, has its lower edge at 200 and rises 900 to 1100.
    runAction(Sequence::create(
        {EaseElasticOut::create(
             MoveBy::create(kFlySeconds, Vec2(0, 1.5f * panel->getContentSize().height)),
             kFlyPeriod),
         CallFunc::create([this] { removeFromParent(true); })}));
}
