/*
 * Shows a banner and a full-screen card that both lead to the store link. The banner menu is
 * created once and attached to a scene by visit(), which runs while this node is the director's
 * notification node. The card is instead added straight to the running scene, as a dimming
 * background with a menu above it. Clicks on either go through NHA_GotoStore, and the card's cross
 * only closes it.
 */
#include "ads/BrivoHouseAdsX.h"

#include "ads/BrivoHouseAdsBGX.h"
#include "assets/TextureCache.h"
#include "bridges/HostMethodCall.h"
#include "core/ActionEase.h"
#include "core/ActionMove.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/Sprite.h"
#include "privacy/ParentalGuard.h"

using engine::Director;
using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

constexpr const char* kBannerImage = "BrivoHouseAds/Brivo_House_Banner_Portrait.png";
constexpr const char* kCardImage = "BrivoHouseAds/Brivo_House_Interstitial_Portrait.png";
constexpr const char* kCloseImage = "BrivoHouseAds/Brivo_House_interstitial_close.png";
constexpr const char* kBadgeImage = "BrivoHouseAds/Googleplay.png";
constexpr const char* kOtherBadgeImage = "BrivoHouseAds/Appstore.png";

// The card and its close button must be asked before the background, which swallows the rest.
Menu* cardMenu(engine::MenuItem* item) {
    Menu* menu = Menu::create({item});
    // With the menu at the origin, an item's position reads directly in the coordinates of the
    // menu's parent.
    menu->setPosition(Vec2(0, 0));
    menu->setTouchPriority(BrivoHouseAdsBGX::kTouchPriority);
    return menu;
}

} // namespace

BrivoHouseAdsX* BrivoHouseAdsX::sharedBrivoHouseAdsX() {
    // Kept for the whole run.
    static BrivoHouseAdsX* instance = [] {
        auto* node = new BrivoHouseAdsX();
        node->init();
        return node;
    }();
    return instance;
}

void BrivoHouseAdsX::NHA_showHouseBannerAd() {
    const engine::Size win = Director::getInstance()->getWinSize();
    // A repeated call keeps the existing menu and only makes this node the notification node
    // again.
    if (!bannerMenu) {
        MenuItemImage* item = MenuItemImage::create(
            kBannerImage, kBannerImage, [this](engine::Ref* s) { NHA_BannerClicked(s); });
        // With a window 1280 high and a banner 100 high, y is 1280 - 50 = 1230, so the banner sits
        // against the top edge.
        item->setPosition(
            Vec2(win.width * 0.5f, win.height - item->getContentSize().height * 0.5f));
        bannerMenu = Menu::create({item});
    }
    bannerMenu->setPosition(Vec2(0, 0));
    // The new menu has no parent yet; visit() attaches it to the running scene once the director
    // visits this node.
    Director::getInstance()->setNotificationNode(this);
}

void BrivoHouseAdsX::NHA_hideHouseBannerAd() {
    if (!bannerMenu) return;
    // Gives up the notification slot only if this node still holds it, so another node set since
    // then stays in place.
    if (Director::getInstance()->getNotificationNode() == this) {
        Director::getInstance()->setNotificationNode(nullptr);
    }
    bannerMenu->removeFromParent();
    bannerMenu.reset();
}

void BrivoHouseAdsX::visit(engine::Renderer* renderer) {
    // A scene change leaves the banner on the old scene (or on none): move it to the new one.
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (bannerMenu && scene && bannerMenu->getParent() != scene) {
        // The RefPtr keeps the menu alive between leaving the old scene and joining the new one.
        bannerMenu->removeFromParent(false);
        scene->addChild(bannerMenu);
    }
    Node::visit(renderer);
}

void BrivoHouseAdsX::NHA_showHouseInterstitialAd() {
    Director* director = Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // Tested before anything is built, so a request without a scene leaves no half-made card
    // behind.
    if (!scene) {
        engine::log("House ads: no running scene for the interstitial");
        return;
    }
    if (backgroundLayer || interstitialMenu) NHA_hideHouseInterstitialAd();
    const engine::Size win = director->getWinSize();

    backgroundLayer = BrivoHouseAdsBGX::create();
    backgroundLayer->setContentSize(win);
    backgroundLayer->setColor(engine::Color3B(0, 0, 0));
    // 140 of 255 is about 55 percent, so the scene stays visible but dimmed.
    backgroundLayer->setOpacity(140);
    scene->addChild(backgroundLayer);

    MenuItemImage* card = MenuItemImage::create(
        kCardImage, kCardImage, [this](engine::Ref* s) { NHA_InterstitialClicked(s); });
    card->setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
    card->setScaleX(1.0f);
    card->setScaleY(0.8f);
    const engine::Size cardSize = card->getContentSize();

    MenuItemImage* close = MenuItemImage::create(kCloseImage, kCloseImage,
                                                 [this](engine::Ref* s) { NHA_CrossClicked(s); });
    const engine::Size closeSize = close->getContentSize();
    // These are the card's own coordinates, since the close menu becomes its child. For a card of
    // 600 by 800 and a button of 50 by 50 the position is (570, 770), near the upper right corner.
    close->setPosition(
        Vec2(cardSize.width - closeSize.width * 0.6f, cardSize.height - closeSize.height * 0.6f));
    // As a child of the card, the cross slides in and is removed together with it.
    card->addChild(cardMenu(close));

    engine::TextureCache::getInstance()->addImage(kOtherBadgeImage);
    engine::Sprite* badge = engine::Sprite::create(kBadgeImage);
    const engine::Size badgeSize = badge->getContentSize();
    badge->setPosition(Vec2(badgeSize.width * 1.85f, cardSize.height * 0.32f));
    card->addChild(badge);

    interstitialMenu = cardMenu(card);
    // Starts one window height away and moves to the origin within a second; the ease overshoots
    // slightly before settling.
    interstitialMenu->setPosition(Vec2(0, win.height));
    // Order 1 keeps the card drawn above the background layer.
    scene->addChild(interstitialMenu, 1);
    interstitialMenu->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, Vec2(0, 0))));
}

void BrivoHouseAdsX::NHA_hideHouseInterstitialAd() {
    if (backgroundLayer) {
        backgroundLayer->removeFromParent(true);
        backgroundLayer = nullptr;
    }
    if (interstitialMenu) {
        interstitialMenu->removeFromParent(true);
        interstitialMenu.reset();
    }
}

void BrivoHouseAdsX::NHA_BannerClicked(engine::Ref*) {
    NHA_GotoStore();
}

// The card is taken down as soon as NHA_GotoStore returns, without waiting for any result from the
// guard.
void BrivoHouseAdsX::NHA_InterstitialClicked(engine::Ref*) {
    NHA_GotoStore();
    NHA_hideHouseInterstitialAd();
}

void BrivoHouseAdsX::NHA_CrossClicked(engine::Ref*) {
    NHA_hideHouseInterstitialAd();
}

// Opening the link is handed over as a callback, so ParentalGuard decides if and when it runs.
// Both click paths come through here, which keeps the store behind the guard.
void BrivoHouseAdsX::NHA_GotoStore() {
    ParentalGuard::runWayOut([] { hostcall::openURL(kStoreLink); });
}
