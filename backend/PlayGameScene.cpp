/*
 * Builds the screen with the game's icon, title and play button above a scrolling strip of
 * promoted games. The background and play panel are made at once, while the strip is left to the
 * scheduled addIcons, which first calls makeStrip and then turns pendingIcons into menu items over
 * the following frames. iconsTried and nextIconX carry the progress from one frame to the next,
 * and the schedule ends itself when the strip is done or there is nothing to show. Tapping an icon
 * opens that game, and the play button fades to the scene given at creation.
 */
#include "backend/PlayGameScene.h"

#include <algorithm>
#include <cmath>

#include "GameManager.h"
#include "assets/Font.h"
#include "backend/CrossPromo.h"
#include "backend/PromoIcons.h"
#include "backend/PublisherArt.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"

namespace {

constexpr int kIconMenuZ = 2;
// Counted in steps of 1.4 icon slots, the unit setStripWidth works in.
constexpr size_t kNarrowestStrip = 5; // icon steps
constexpr size_t kIconsPerFrame = 2;  // made in each frame after the build, at least

constexpr PublisherArt kBackground = {
    "CrossPromoX/cpx_scene_brivo_portrait.png", "CrossPromoX/cpx_scene_brivo_landscape.png",
    "CrossPromoX/cpx_scene_fizzwick_portrait.png", "CrossPromoX/cpx_scene_fizzwick_landscape.png"};

constexpr const char* kIconImage = "Icon-144.png";
constexpr const char* kTitleFont = "Images/CrossPromoX/Vani.ttf";
constexpr const char* kNameFont = "Arial";
constexpr float kTitleSize = 28.0f, kNameSize = 15.0f; // points at content scale 1
constexpr const char* kPlayButtonImage = "CrossPromoX/cpx_scene_play_button.png";

// As on the splash: only brand 1 is Brivo Apps and only orientation 2 landscape.
const char* backgroundImage() {
    const GameManager* game = GameManager::sharedGameManager();
    return kBackground.pick(game->publisherBrand == 1, game->screenOrientation == 2);
}

float contentScale() {
    return engine::Director::getInstance()->getContentScaleFactor();
}

} // namespace

PlayGameScene* PlayGameScene::create(engine::Scene* next, const CrossPromoList& list) {
    PlayGameScene* layer = createLayer<PlayGameScene>();
    if (!layer) return nullptr;
    // The next scene and the list are stored before setContents, since the button and the
    // scheduled strip it sets up read them later.
    layer->nextScene = next;
    layer->games = list;
    layer->setContents();
    return layer;
}

engine::Scene* PlayGameScene::scene(engine::Scene* next, const CrossPromoList& list) {
    engine::Scene* scene = engine::Scene::create();
    PlayGameScene* layer = create(next, list);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

void PlayGameScene::openFonts() {
    // As LabelTTF rounds its size.
    engine::Font::get(kTitleFont, static_cast<int>(std::lround(kTitleSize / contentScale())));
    engine::Font::get(kNameFont, static_cast<int>(std::lround(kNameSize / contentScale())));
}

std::vector<std::string> PlayGameScene::images() {
    return {backgroundImage(), kIconImage, kPlayButtonImage};
}

bool PlayGameScene::init() {
    if (!BaseScene::init()) return false;
    GameManager::sharedGameManager()->showPromoBanner = false;
    return true;
}

void PlayGameScene::setContents() {
    GoogleAnalyticsX::GA_sendScreenMeasurement("CrossPromoX Scene");
    setBackground(backgroundImage());
    setPlayGame();
    setIconScroll();
}

void PlayGameScene::setPlayGame() {
    const float W = sceneSize.width, H = sceneSize.height;
    engine::LayerColor* panel =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 0.6f * W, 0.2f * H);
    panel->setName("playGamePanel");
    // Starting at 0.2 of the width and 0.6 wide, the panel is centred: on a 640 wide scene it runs
    // from 128 to 512. The children below are placed by fractions of the panel, not of the scene.
    panel->setPosition(0.2f * W, 0.535f * H);
    background->addChild(panel);
    const engine::Size size = panel->getContentSize();

    engine::Sprite* icon = engine::Sprite::create(kIconImage);
    icon->setName("gameIcon");
    icon->setPosition(0.2f * size.width, 0.5f * size.height);
    panel->addChild(icon);

    engine::LabelTTF* title = engine::LabelTTF::create(
        "Glamzy", kTitleFont, kTitleSize / contentScale(),
        engine::Size(0.5f * size.width, 0.7f * size.height), engine::TextHAlignment::Center);
    title->setName("titleLabel");
    title->setColor(engine::Color3B(0, 0, 0));
    title->setAnchorPoint(engine::Vec2(0, 0));
    title->setPosition(0.425f * size.width, 0.185f * size.height);
    panel->addChild(title);

    playNowButton = makeButton(
        kPlayButtonImage, [this](engine::Ref* sender) { moveToNextScene(sender); },
        "playNowButton");
    playNowButton->setPosition(0.68f * size.width, 0.25f * size.height);
    engine::Menu* menu = engine::Menu::create({playNowButton});
    menu->setName("playMenu");
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void PlayGameScene::setIconScroll() {
    // The strip follows the screen's build, its icons a few a frame (a capped list of 64 held the
    // frame that built them all): the fade in hides the screen for its first half, time enough
    // for the strip and the icons in view.
    schedule([this](float) { addIcons(); }, 0, "addIcons");
}

bool PlayGameScene::makeStrip() {
    // Set before the early return too, so the list is filtered only once per screen.
    stripAsked = true;
    // These are indices into games, not games: addIcon uses them to look up the name and passes
    // them on to makeIcon.
    pendingIcons = PromoIcons::gamesToShow(games);
    if (pendingIcons.empty()) return false;
    const float W = sceneSize.width, H = sceneSize.height;
    const engine::Size size(0.6f * W, 0.18f * H);

    iconStrip = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    iconStrip->setName("iconStrip");
    iconStrip->setPosition(0.2f * W, 0.225f * H);
    engine::ScrollView* scroll = engine::ScrollView::create(size);
    iconScroll = scroll;
    scroll->setName("iconScroll");
    scroll->setPosition(0, 0);
    scroll->setDirection(engine::ScrollDirection::Horizontal);
    scroll->setBounceable(false);
    iconMenu = engine::Menu::create();
    iconMenu->setName("iconMenu");
    iconMenu->setPosition(0, 0);
    scroll->getContainer()->addChild(iconMenu, kIconMenuZ);
    iconStrip->addChild(scroll);
    background->addChild(iconStrip);
    // Sized for every pending icon at first; addIcons shrinks it at the end if some could not be
    // made.
    setStripWidth(pendingIcons.size());
    nextIconX = 0.05f * getContentSize().width;
    return true;
}

void PlayGameScene::setStripWidth(size_t icons) {
    // One step is a slot plus a gap of 0.4 slot. Three icons still get the minimum of five steps,
    // 7 slots wide, while eight get 11.2.
    const float step = 1.4f * PromoIcons::slotSize().width;
    iconScroll->setContentSize(
        engine::Size(step * static_cast<float>(std::max(kNarrowestStrip, icons)),
                     iconScroll->getViewSize().height));
}

bool PlayGameScene::addIcon(size_t game) {
    // iconItems.size() is the place the icon will take in the strip, which differs from its index
    // in games once a game has been left out.
    engine::MenuItem* icon = PromoIcons::makeIcon(
        games, game, iconItems.size(), [this](engine::Ref* sender) { gameItemCallBack(sender); });
    // Nothing has changed yet at this point, so the next icon takes the same place and leaves no
    // gap.
    if (!icon) return false;
    const engine::Size iconSize = icon->getContentSize();
    icon->setPosition(nextIconX, 0.35f * iconStrip->getContentSize().height);
    // The name hangs below the icon.
    engine::LabelTTF* name =
        engine::LabelTTF::create(games[game]->getName(), kNameFont, kNameSize / contentScale(),
                                 engine::Size(iconSize.width, 2.0f * iconSize.height),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    name->setName("gameName");
    name->setAnchorPoint(engine::Vec2(0, 0));
    // The box is two icon heights tall and anchored at its lower left corner, so its top ends 0.05
    // of a height below the icon. For an icon 100 high it spans -205 to -5, with the text aligned
    // to the top.
    name->setPosition(0, -2.05f * iconSize.height);
    icon->addChild(name);
    iconMenu->addChild(icon, static_cast<int>(iconItems.size()));
    iconItems.emplace_back(icon);
    nextIconX += 1.4f * iconSize.width;
    return true;
}

void PlayGameScene::addIcons() {
    if (!stripAsked && !makeStrip()) {
        unschedule("addIcons"); // every game is installed: no strip
        return;
    }
    // Two a frame, and once the screen shows, whatever lies in view, wherever the strip has been
    // scrolled.
    const bool shown = isVisibleUpTheTree();
    // The right edge of the view in the container's own coordinates, which nextIconX is measured
    // in. With a view 384 wide, an offset of -200 and scale 1, it is 584.
    const float viewEnd = (iconScroll->getViewSize().width - iconScroll->getContentOffset().x) /
                          iconScroll->getContainer()->getScaleX();
    for (size_t made = 0;
         !stripBuilt() && (made < kIconsPerFrame || (shown && nextIconX < viewEnd)); ++made)
        addIcon(pendingIcons[iconsTried++]);
    if (!stripBuilt()) return;
    unschedule("addIcons");
    if (iconItems.empty()) {
        // No icon could be loaded: no strip, as when every game is installed.
        iconStrip->removeFromParent();
        // gameItemCallBack tests iconScroll, so the pointers must not outlast the nodes just
        // removed.
        iconStrip = nullptr;
        iconScroll = nullptr;
        iconMenu = nullptr;
    } else if (iconItems.size() != pendingIcons.size()) {
        // Drops the empty tail left by icons that failed: with six of eight made, the width goes
        // from 11.2 slots to 8.4.
        setStripWidth(iconItems.size());
    }
}

void PlayGameScene::gameItemCallBack(engine::Ref* sender) {
    // The strip clips but its menu does not: icons past its edge still lie under the finger.
    const auto* icon = dynamic_cast<const engine::Node*>(sender);
    // The cast also turns away a sender that is null or not a node, before its visibility is asked
    // for.
    if (!icon || !iconScroll || !iconScroll->isNodeVisible(icon)) return;
    PromoIcons::openGame(games, sender, "Scene>MarketAppURL");
}

void PlayGameScene::moveToNextScene(engine::Ref*) {
    // Without a next scene the button does nothing. After the first tap movedOn blocks the rest,
    // so the event is sent and the fade started only once.
    if (!nextScene || movedOn) return;
    movedOn = true;
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", "Scene>PlayNow", "Clicked");
    fadeTo(nextScene);
}

void PlayGameScene::keyBackClicked() {}
