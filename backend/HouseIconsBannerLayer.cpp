/*
 * Builds the banner strip and handles taps on it. initWithGames sets the size first, because the
 * stars, the icons and the slide are all placed by fractions of the content size. It stores the
 * list before addIcons runs, since the icons are made from that copy and a later tap hands the
 * same copy to PromoIcons::openGame. GameManager supplies the publisher brand, the orientation and
 * the edge to use.
 */
#include "backend/HouseIconsBannerLayer.h"

#include <new>

#include "GameManager.h"
#include "assets/TextureCache.h"
#include "backend/CrossPromo.h"
#include "backend/PromoIcons.h"
#include "backend/PublisherArt.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/HostMethodCall.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ParticleSystemQuad.h"
#include "privacy/ParentalGuard.h"

namespace {

constexpr int kMenuZ = 2;

constexpr PublisherArt kPublisherBanner = {"CrossPromoX/cpx_banner_brivoapps_portrait.png",
                                           "CrossPromoX/cpx_banner_brivoapps_landscape.png",
                                           "CrossPromoX/cpx_banner_fizzwick_portrait.png",
                                           "CrossPromoX/cpx_banner_fizzwick_landscape.png"};

// Only brand 2 is Fizzwick and only orientation 1 portrait here.
const char* publisherImage(const GameManager* game) {
    // Values outside the expected ones matter here: brand 3 passes true, while the test for brand
    // 1 in PlayGameScene would pass false, so the two tests are not interchangeable.
    return kPublisherBanner.pick(game->publisherBrand != 2, game->screenOrientation != 1);
}

} // namespace

HouseIconsBannerLayer* HouseIconsBannerLayer::create(const CrossPromoList& games) {
    auto* layer = new (std::nothrow) HouseIconsBannerLayer();
    // A layer whose init fails has not been autoreleased yet, so it is deleted directly; deleting
    // null after a failed allocation does nothing.
    if (layer && layer->initWithGames(games)) return engine::autoreleased(layer);
    delete layer;
    return nullptr;
}

bool HouseIconsBannerLayer::initWithGames(const CrossPromoList& list) {
    windowSize = engine::Director::getInstance()->getWinSize();
    // Full window width and a tenth of its height: a 320 x 480 window gives a 320 x 48 strip.
    if (!initWithColor(engine::Color4B(0, 0, 0, 255), windowSize.width, 0.1f * windowSize.height))
        return false;
    setName("iconBanner");
    setTouchEnabled(true);
    setPosition(0, 0);
    games = list;
    addStars();
    addIcons();
    slideIn();
    return true;
}

void HouseIconsBannerLayer::addStars() {
    engine::ParticleSystemQuad* stars =
        engine::ParticleSystemQuad::create("CrossPromoX/stars.plist");
    // The stars are decoration: if the particle file does not load, the banner goes on without
    // them.
    if (!stars) return;
    stars->setName("stars");
    stars->setTexture(engine::TextureCache::getInstance()->addImage("CrossPromoX/star.png"));
    stars->setAutoRemoveOnFinish(true);
    const engine::Size size = getContentSize();
    stars->setPosition(0.05f * size.width, 0.5f * size.height);
    addChild(stars);
}

void HouseIconsBannerLayer::addIcons() {
    const engine::Size size = getContentSize();
    std::vector<engine::MenuItem*> items = PromoIcons::makeIcons(
        games, kMaxIcons, [this](engine::Ref* sender) { gameItemCallBack(sender); });
    float x = 0.1f * size.width;
    for (engine::MenuItem* icon : items) {
        icon->setPosition(x, 0.1f * size.height);
        iconItems.emplace_back(icon);
        // Four icons land at 0.1, 0.32, 0.54 and 0.76 of the width. A fifth would start at 0.98,
        // almost outside the strip, so raising kMaxIcons needs a smaller step.
        x += 0.22f * size.width;
    }
    if (items.empty()) {
        // The publisher button goes into the menu but not into iconItems, which holds game icons
        // only.
        if (engine::MenuItem* publisher = makePublisherButton()) items.push_back(publisher);
    }
    engine::Menu* menu = engine::Menu::create(items);
    menu->setName("iconMenu");
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
}

engine::MenuItem* HouseIconsBannerLayer::makePublisherButton() {
    const char* image = publisherImage(GameManager::sharedGameManager());
    engine::MenuItem* button = engine::MenuItemImage::create(
        image, image, [this](engine::Ref*) { publisherURLCallBack(); });
    if (!button) return nullptr;
    button->setName("publisherButton");
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(0, 0);
    return button;
}

void HouseIconsBannerLayer::slideIn() {
    const float height = getContentSize().height;
    const bool top = GameManager::sharedGameManager()->promoBannerPosition == 1;
    // Replaces the position set in initWithGames with one just outside the window. In a 480-high
    // window with a 48-high strip, the top banner moves from 480 to 432 and the bottom one from
    // -48 to 0. Positions other than 1 mean the bottom.
    setPosition(0, top ? windowSize.height : -height);
    runAction(engine::MoveBy::create(0.3f, engine::Vec2(0, top ? -height : height)));
}

void HouseIconsBannerLayer::gameItemCallBack(engine::Ref* sender) {
    PromoIcons::openGame(games, sender, "Banner>MarketAppURL");
}

void HouseIconsBannerLayer::publisherURLCallBack() {
    const char* publisher =
        GameManager::sharedGameManager()->publisherBrand == 2 ? "Fizzwick Games" : "Brivo Apps";
    // The action captures only a pointer to a string literal, not the layer, so it stays valid
    // even if the banner is gone when it runs. The event is sent from inside it, together with the
    // link, and not at the tap itself.
    ParentalGuard::runWayOut([publisher] {
        GoogleAnalyticsX::GA_sendEvent("CrossPromoX", "Banner>MarketPubURL", publisher);
        // The store takes the publisher's name as written, space included.
        const std::string link = std::string("market://search?q=pub:") + publisher;
        hostcall::openURL(link.c_str());
    });
}
