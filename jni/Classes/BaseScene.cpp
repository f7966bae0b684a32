/*
 * Builds and animates the parts that screens have in common, with setBackground as the step the
 * others depend on: the button and progress bar builders return without doing anything while there
 * is no background. Buttons and the progress bar become children of the background and are placed
 * in its coordinates, while the camera flash, promo banner and bonus notice hang from the layer
 * itself. Taps reach virtual members, so a derived screen changes a button by overriding its
 * handler. Movement is left to engine actions, and the flags menuExpanded, progressBarShown and
 * bonusHintShown change when a move starts, not when it ends. The mute state lives in GameManager
 * and so outlasts a screen.
 */
#include "BaseScene.h"

#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ActionsManager.h"
#include "CharacterSelectionScene.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "PlayBonusMessage.h"
#include "SoundManager.h"
#include "assets/TextureCache.h"
#include "backend/CrossPromoX.h"
#include "backend/HouseIconsBannerLayer.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/ScreenshotX.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/MessageBox.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionFade.h"

namespace {

constexpr const char* kSoundOn = "BaseScene/button_sound.png";
constexpr const char* kSoundOff = "BaseScene/button_sound_off.png";
// Depths compare only between children of the same parent. kChromeZ, kNavZ and kProgressZ order
// children of the background. kFlashZ, kPromoBannerZ and kNoticeZ order children of the layer,
// where the background sits at 0. The flash at 99 therefore covers the buttons at 101 and 500 too,
// while the banner at 100 and the notice at 300 stay above it.
constexpr int kChromeZ = 101;
constexpr int kNavZ = 500;
constexpr int kFlashZ = 99;
constexpr int kPromoBannerZ = 100;
constexpr int kNoticeZ = 300;
constexpr int kProgressZ = 1000;

void reportAssert(const char* function, int line) {
    char text[256];
    // snprintf cuts a long text to fit the buffer and still terminates it, so a long function name
    // cannot overrun it.
    std::snprintf(text, sizeof text, "%s function:%s line:%d", "jni/Classes/BaseScene", function,
                  line);
    engine::showMessageBox("Assert error", text);
}

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

// A column button slides back under the menu button and hides when it arrives.
void foldButton(engine::MenuItem* button, engine::Vec2 home, float duration,
                std::function<void()> hide) {
    // Drops an unfold that is still running, so that two moves never pull the button at once.
    button->stopAllActions();
    button->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, home), engine::CallFunc::create(std::move(hide))}));
}

// Opens a column button from wherever it is now. Stopping its actions also drops the hide call
// waiting at the end of an unfinished fold, which would otherwise make the button vanish after the
// column was opened again.
void unfoldButton(engine::MenuItem* button, engine::Vec2 target, float duration) {
    button->stopAllActions();
    button->setVisible(true);
    button->runAction(engine::MoveTo::create(duration, target));
}

} // namespace

bool BaseScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    // The window size serves as the layout frame only until setBackground replaces it with the
    // picture's size.
    sceneSize = winSize();
    // setBackground reads this flag, so a screen that wants no banner has to clear it after this
    // init and before it sets its background.
    GameManager::sharedGameManager()->showPromoBanner = true;
    return true;
}

bool BaseScene::isLeaving() const {
    const engine::Scene* scene = engine::Scene::of(this);
    return scene && scene->isLeaving();
}

// The test is made when the returned function runs, not when it is built, because the screen may
// start to leave in between. An empty `call` is accepted and does nothing. The result holds a
// plain `this`, so it belongs in timers and actions that end with this layer.
std::function<void()> BaseScene::unlessLeaving(std::function<void()> call) {
    return [this, call = std::move(call)] {
        if (!isLeaving() && call) call();
    };
}

std::string BaseScene::hostState() const {
    json_t* state = json_object();
    describeState(state);
    // Sorted keys give the same text for the same state, whatever order the subclasses add their
    // entries in. A failed dump gives null, which becomes an empty string.
    char* text = json_dumps(state, JSON_COMPACT | JSON_SORT_KEYS);
    std::string out = text ? text : "";
    // The text from json_dumps belongs to the caller and is freed separately; json_decref releases
    // only the object and its values.
    std::free(text);
    json_decref(state);
    return out;
}

SoundManager* BaseScene::sound() {
    return SoundManager::sharedSoundManager();
}

// Returns a new reference, meant for json_object_set_new, which takes it over.
json_t* BaseScene::opacityOf(const engine::Node* node) {
    return node ? json_integer(node->getOpacity()) : json_null();
}

void BaseScene::describeState(json_t* state) const {
    // json_object_set_new takes over the reference to each new value, so none is released here.
    json_object_set_new(state, "scene", json_string(typeName().c_str()));
    json_object_set_new(state, "menuExpanded", json_boolean(menuExpanded));
    json_object_set_new(state, "bonusHintShown", json_boolean(bonusHintShown));
    json_object_set_new(state, "progressBarShown", json_boolean(progressBarShown));
    // The "progress" key is left out until a bar has been made, which tells "no bar" from a bar at
    // 0.
    if (progressTimer)
        json_object_set_new(state, "progress", json_real(progressTimer->getPercentage()));
}

void BaseScene::fadeTo(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.5f, scene, engine::Color3B::white()));
}

void BaseScene::preload(const std::vector<std::string>& images) {
    engine::TextureCache::getInstance()->preloadImages(images);
}

std::vector<std::string> BaseScene::chromeImages() {
    return {"Images/BaseScene/button_menu.png",
            "Images/BaseScene/button_camera.png",
            "Images/BaseScene/button_home.png",
            GameManager::sharedGameManager()->soundMuted ? kSoundOff : kSoundOn,
            "Images/BaseScene/button_replay.png",
            "BaseScene/button_next.png",
            "BaseScene/button_back.png",
            "2_FacialModeScene/Progressbar/progress_bar.png",
            "2_FacialModeScene/Progressbar/Top.png",
            "2_FacialModeScene/Progressbar/progress_bar_loader.png"};
}

engine::MenuItem* BaseScene::makeButton(const std::string& image,
                                        std::function<void(engine::Ref*)> onTap,
                                        const std::string& name) {
    engine::MenuItem* item = engine::MenuItemImage::create(image, image, std::move(onTap));
    // Creation can fail, in which case null is passed on to the caller.
    if (item) item->setName(name);
    return item;
}

void BaseScene::setBackground(const std::string& path) {
    // Removing the old background takes its children with it, the button menus and the progress
    // bar among them. Set the background first and build those afterwards.
    if (background) {
        background->removeFromParent(true);
        background = nullptr;
    }
    background = engine::Sprite::create(path);
    background->setName("background");
    const engine::Size win = winSize();
    background->setPosition(0.5f * win.width, 0.5f * win.height);
    // From here on sceneSize equals the background's content size, so positions derived from it
    // are valid for the background's children.
    sceneSize = background->getContentSize();
    addChild(background, 0);
    if (GameManager::sharedGameManager()->showPromoBanner) {
        // The banner is optional: null simply means none is shown. It goes on the layer, so it is
        // not placed in the background's coordinates.
        if (HouseIconsBannerLayer* banner =
                CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer())
            addChild(banner, kPromoBannerZ);
    }
}

void BaseScene::addBaseButtons() {
    if (!background) return;
    const engine::Size bg = background->getContentSize();
    // Dividing by 1.19 puts the button at about 84% of the height: a background of 1000 by 1190
    // gives the place (820, 1000).
    const engine::Vec2 menuPlace(0.82f * bg.width, bg.height / 1.19f);
    // Calling through a pointer to a virtual member still picks the derived class's override, so
    // screens can replace a handler without building the buttons again.
    auto handler = [this](void (BaseScene::*member)(engine::Ref*)) {
        return [this, member](engine::Ref* sender) { (this->*member)(sender); };
    };

    menuButton = makeButton("Images/BaseScene/button_menu.png",
                            handler(&BaseScene::onMenuButtonClicked), "menuButton");
    menuButton->setPosition(menuPlace);
    cameraButton = makeButton("Images/BaseScene/button_camera.png",
                              handler(&BaseScene::onCameraButtonClicked), "cameraButton");
    cameraButton->setPosition(0.71f * bg.width, bg.height / 1.19f);
    homeButton = makeButton("Images/BaseScene/button_home.png",
                            handler(&BaseScene::onHomeButtonClicked), "homeButton");
    // The picture is kept as a sprite of its own so that muting can swap its texture without
    // rebuilding the button.
    soundIcon = engine::Sprite::create("Images/BaseScene/button_sound.png");
    soundIcon->setName("soundIcon");
    soundButton = engine::MenuItemSprite::create(soundIcon, nullptr,
                                                 handler(&BaseScene::onSoundButtonClicked));
    soundButton->setName("soundButton");
    refreshButton = makeButton("Images/BaseScene/button_replay.png",
                               handler(&BaseScene::onRefreshButtonClicked), "refreshButton");
    // The column starts folded, hidden at the menu button's place, which matches the initial
    // menuExpanded of false. The first tap on the menu button unfolds it from there.
    for (engine::MenuItem* hidden : {homeButton, soundButton, refreshButton}) {
        hidden->setPosition(menuPlace);
        hidden->setVisible(false);
    }

    engine::Menu* menu =
        engine::Menu::create({homeButton, refreshButton, soundButton, menuButton, cameraButton});
    menu->setName("baseButtons");
    // With the menu at the origin, the buttons' positions are plain background coordinates.
    menu->setPosition(0, 0);
    background->addChild(menu, kChromeZ);
    // The mute state may have been set on an earlier screen, so the new icon is brought into line
    // with it.
    soundIcon->setTexture(GameManager::sharedGameManager()->soundMuted ? kSoundOff : kSoundOn);
}

void BaseScene::setNavButtons(bool showNext) {
    if (!background) return;
    // The lambda calls the virtual nextBtnPressed, so the derived screen's version runs. The back
    // button works the same way with prevBtnPressed.
    nextButton = makeButton(
        "BaseScene/button_next.png", [this](engine::Ref* sender) { nextBtnPressed(sender); },
        "nextButton");
    nextButton->setPosition(0.82f * sceneSize.width, 0.06f * sceneSize.height);
    backButton = makeButton(
        "BaseScene/button_back.png", [this](engine::Ref* sender) { prevBtnPressed(sender); },
        "backButton");
    backButton->setPosition(0.17f * sceneSize.width, 0.06f * sceneSize.height);
    for (engine::MenuItem* item : {nextButton, backButton})
        item->setScale(0.75f);
    // A next button hidden here can be brought in later by revealNextButton, which does nothing
    // for one that is shown from the start.
    nextButton->setVisible(showNext);
    backButton->setVisible(true);
    engine::Menu* menu = engine::Menu::create({nextButton, backButton});
    menu->setName("navButtons");
    menu->setPosition(0, 0);
    background->addChild(menu, kNavZ);
}

// Toggles the column, with the menu button's place as the folded position. The button furthest
// down has the shortest fold and the longest unfold, so the column closes from the bottom and
// opens from the top.
void BaseScene::onMenuButtonClicked(engine::Ref*) {
    SoundManager::sharedSoundManager()->playButtonClick();
    if (!menuButton) return;
    const engine::Vec2 place = menuButton->getPosition();
    if (menuExpanded) {
        // The hide calls run only when each move has arrived, so the buttons stay visible on their
        // way back.
        foldButton(homeButton, place, 0.3f, [this] { hideHomeButton(); });
        foldButton(soundButton, place, 0.2f, [this] { hideSoundButton(); });
        foldButton(refreshButton, place, 0.1f, [this] { hideRefreshButton(); });
        menuExpanded = false;
        return;
    }
    const float home = homeButton->getContentSize().height;
    const float sound = soundButton->getContentSize().height;
    const float refresh = refreshButton->getContentSize().height;
    // Each target is the menu button's height less the heights of the buttons above and a small
    // gap. With three buttons 100 high and the menu button at y 800, home goes to 685, sound to
    // 800 - 100 - 120 = 580 and refresh to 800 - 200 - 125 = 475.
    unfoldButton(homeButton, engine::Vec2(place.x, place.y - 1.15f * home), 0.1f);
    unfoldButton(soundButton, engine::Vec2(place.x, place.y - home - 1.2f * sound), 0.2f);
    unfoldButton(refreshButton, engine::Vec2(place.x, place.y - home - sound - 1.25f * refresh),
                 0.3f);
    menuExpanded = true;
}

void BaseScene::hideHomeButton() {
    if (homeButton) homeButton->setVisible(false);
}

void BaseScene::hideSoundButton() {
    if (soundButton) soundButton->setVisible(false);
}

void BaseScene::hideRefreshButton() {
    if (refreshButton) refreshButton->setVisible(false);
}

void BaseScene::onHomeButtonClicked(engine::Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Home");
    fadeTo(MainMenuScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void BaseScene::onRefreshButtonClicked(engine::Ref*) {
    // Replay starts over from the choice of character, whichever screen it was tapped on.
    fadeTo(CharacterSelectionScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void BaseScene::onSoundButtonClicked(engine::Ref*) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    GameManager* game = GameManager::sharedGameManager();
    // The click is requested before the state changes, so on the way to mute it is still asked for
    // with the sound on.
    sound->playButtonClick();
    if (game->soundMuted) {
        game->soundMuted = false;
        sound->unmute();
        if (soundIcon) soundIcon->setTexture(kSoundOn);
    } else {
        game->soundMuted = true;
        sound->mute();
        if (soundIcon) soundIcon->setTexture(kSoundOff);
    }
}

void BaseScene::onCameraButtonClicked(engine::Ref*) {
    // One photo per flash: taps while it fades take nothing more.
    if (getChildByName("cameraFlash")) return;
    const engine::Size win = winSize();
    engine::LayerColor* flash =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), win.width, win.height);
    flash->setName("cameraFlash");
    flash->setPosition(0, 0);
    addChild(flash, kFlashZ);
    // The photo waits for the 2.2 s fade to end, when the flash is fully transparent and no longer
    // whitens the picture. Removing the flash is a separate step outside unlessLeaving, so it
    // happens even when the photo is skipped, and it lets the camera button work again.
    flash->runAction(engine::Sequence::create(
        {engine::FadeOut::create(2.2f),
         engine::CallFunc::create(unlessLeaving([this] { onPhotoTaken(); })),
         engine::CallFunc::create([flash] { flash->removeFromParent(); })}));
    SoundManager::sharedSoundManager()->playCameraShutterSound();
}

void BaseScene::onPhotoTaken() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Share", "Picture");
    const engine::Size win = winSize();
    ScreenshotX::saveScreenshotToGallery("glamzy", static_cast<int>(win.width),
                                         static_cast<int>(win.height));
}

// The base version of this and of prevBtnPressed only reports that it was reached. A screen that
// shows navigation buttons overrides them with its real steps.
void BaseScene::nextBtnPressed(engine::Ref*) {
    reportAssert("nextBtnPressed", 205);
}

void BaseScene::prevBtnPressed(engine::Ref*) {
    reportAssert("prevBtnPressed", 210);
}

void BaseScene::keyBackClicked() {
    // What counts is that the button exists, not that it is visible. A screen can hide its back
    // button and still have the back key lead to prevBtnPressed.
    if (backButton) {
        prevBtnPressed(nullptr);
        return;
    }
    engine::Director::getInstance()->end();
}

void BaseScene::keyMenuClicked() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    engine::Director::getInstance()->end();
}

void BaseScene::moveInBound(engine::Node* sprite, engine::Vec2 point) {
    if (!sprite || !background) return;
    const float height = background->getContentSize().height;
    // Only the height is limited to the band; sideways the point is corrected by
    // keepCentreOnScreen. On a background 1000 high, y 900 becomes 780 and y 50 becomes 200.
    point.y = std::min(std::max(point.y, 0.2f * height), 0.78f * height);
    sprite->setPosition(point);
    keepCentreOnScreen(sprite);
}

void BaseScene::keepCentreOnScreen(engine::Node* node) const {
    const engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    // A tool dragged past the edge would be left out of reach, its step never finished.
    const engine::Vec2 centre = parent->convertToWorldSpace(node->boundingBox().center());
    const engine::Size win = winSize();
    const engine::Vec2 inside(std::clamp(centre.x, 0.0f, win.width),
                              std::clamp(centre.y, 0.0f, win.height));
    if (inside == centre) return;
    // Converting both points back and taking their difference gives the shift in the parent's own
    // units, and leaves the node's anchor out of it. With a window 640 wide, a centre at 660 and a
    // parent drawn at twice its size, the node moves 10 units left, which is 20 on the screen.
    node->setPosition(node->getPosition() + parent->convertToNodeSpace(inside) -
                      parent->convertToNodeSpace(centre));
}

void BaseScene::addShimmerParticle(engine::Node* node) {
    if (!node) return;
    engine::ParticleSystemQuad* sparkles =
        engine::ParticleSystemQuad::create("Particles/sparkles.plist");
    const engine::Size size = node->getContentSize();
    // The middle of the node's own content; as a child, the effect follows the node when it moves.
    sparkles->setPosition(0.5f * size.width, 0.5f * size.height);
    node->addChild(sparkles);
}

// Here the point is in the background's coordinates and the sparkles stay there, at half size.
void BaseScene::addShimmerParticle(engine::Vec2 point) {
    if (!background) return;
    engine::ParticleSystemQuad* sparkles =
        engine::ParticleSystemQuad::create("Particles/sparkles.plist");
    sparkles->setPosition(point);
    sparkles->setScale(0.5f);
    background->addChild(sparkles);
}

void BaseScene::revealNextButton() {
    // A visible button counts as revealed already, so repeated calls do not pile up sliding
    // actions on it.
    if (!nextButton || nextButton->isVisible()) return;
    nextButton->setVisible(true);
    const engine::Vec2 place = nextButton->getPosition();
    nextButton->runAction(ActionsManager::getRepeatingToFroAction(
        place.x, place.x + GameManager::getWidthAdjustedPoint(10), place.y));
}

// Builds the bar at `start`, which both callers choose outside the background, so it stays out of
// view until a move in brings it on. It replaces the three bar pointers, which the slide methods
// then use.
void BaseScene::makeProgressBar(engine::Vec2 start) {
    if (!background) return;
    progressBar = engine::Sprite::create("2_FacialModeScene/Progressbar/progress_bar.png");
    progressBar->setName("progressBar");
    progressBar->setPosition(start);
    background->addChild(progressBar, kProgressZ);
    const engine::Size bar = progressBar->getContentSize();
    // The fill and the top picture are children of the bar, so their common centre is in the bar's
    // coordinates.
    const engine::Vec2 centre(0.5f * bar.width, 0.5f * bar.height);
    progressTop = engine::Sprite::create("2_FacialModeScene/Progressbar/Top.png");
    progressTop->setName("progressTop");
    progressTop->setPosition(centre);
    progressTimer = engine::ProgressTimer::create(
        engine::Sprite::create("2_FacialModeScene/Progressbar/progress_bar_loader.png"));
    progressTimer->setName("progressTimer");
    progressTimer->setBarChangeRate(engine::Vec2(0, 1));
    progressTimer->setMidpoint(engine::Vec2(0, 0));
    progressTimer->setPosition(centre);
    // The fill is added before the top picture, which is therefore drawn over it.
    progressBar->addChild(progressTimer);
    progressBar->addChild(progressTop);
}

void BaseScene::showMiniProgressBar() {
    if (!background) return;
    // On a background 1000 wide the bar waits at x 1200, beyond the right edge. Its height is the
    // one moveInProgressBar aims for, so the first entry is purely sideways.
    makeProgressBar(
        engine::Vec2(1.2f * background->getContentSize().width, 0.35f * sceneSize.height));
}

void BaseScene::showMiniProgressBarV() {
    if (!background) return;
    makeProgressBar(
        engine::Vec2(-0.5f * background->getContentSize().width, 0.45f * sceneSize.height));
    // Turning the bar turns its fill and top picture with it, so the vertical bar needs no
    // pictures of its own.
    if (progressBar) progressBar->setRotation(90);
}

void BaseScene::moveInProgressBar() {
    if (!progressBar) return;
    const engine::Size bg = background->getContentSize();
    slideInProgressBar(
        engine::MoveTo::create(2.0f, engine::Vec2(0.82f * bg.width, 0.35f * bg.height)));
}

void BaseScene::slideInProgressBar(engine::Action* move) {
    // A bar that is in would be sent out first; the move in then starts where it is, in place of
    // that move out.
    progressBarShown = true;
    // Each entry starts from an empty bar, even when the same bar was filled before.
    progressTimer->setPercentage(0);
    slideProgressBar(move);
}

void BaseScene::slideProgressBar(engine::Action* move) {
    // The engine adds up moves that run together: a slide still running would carry the bar
    // off its place.
    progressBar->stopAllActions();
    progressBar->runAction(move);
}

void BaseScene::moveOutProgressBar() {
    if (!progressBar) return;
    // Cleared as the slide out begins. The bar itself is kept, so a later moveInProgressBar can
    // bring it back from where it stopped.
    progressBarShown = false;
    const engine::Size bg = background->getContentSize();
    // The bar leaves past the top right corner: its target lies a fifth of the width beyond the
    // right edge and one bar height above the top.
    slideProgressBar(engine::MoveTo::create(
        1.0f, engine::Vec2(1.2f * bg.width, bg.height + progressBar->getContentSize().height)));
}

void BaseScene::moveInProgressBarV() {
    if (!progressBar) return;
    const engine::Size bg = background->getContentSize();
    slideInProgressBar(engine::EaseBounceOut::create(
        engine::MoveTo::create(2.0f, engine::Vec2(0.6f * bg.width, 0.25f * bg.height))));
}

void BaseScene::moveOutProgressBarV() {
    if (!progressBar) return;
    progressBarShown = false;
    const engine::Size bg = background->getContentSize();
    // Keeps the current height and leaves to the right, the side opposite to the one it entered
    // from. The easing draws it back slightly before it goes.
    slideProgressBar(engine::EaseBackIn::create(
        engine::MoveTo::create(2.0f, engine::Vec2(1.7f * bg.width, progressBar->getPositionY()))));
}

void BaseScene::addPlayDailyBonusPopup() {
    bonusHintShown = false;
    bonusHint = PlayBonusMessage::create(this);
    if (!bonusHint) return;
    const float h = bonusHint->picture ? bonusHint->picture->getContentSize().height : 0;
    // Makes the position refer to the notice's anchor point instead of its lower left corner.
    bonusHint->setIgnoreAnchorPointForPosition(false);
    // Waits below the bottom edge by the height of its picture. Without a picture the height
    // counts as 0.
    bonusHint->setPosition(0.5f * winSize().width, -h);
    addChild(bonusHint, kNoticeZ);
}

void BaseScene::showPlayDailyBonusMessage() {
    // The notice is built on first use and then reused, unless the screen has added it beforehand.
    if (!bonusHint) addPlayDailyBonusPopup();
    if (!bonusHint || bonusHintShown) return;
    bonusHintShown = true;
    bonusHint->stopAllActions(); // a slide-out still running gives way to the new slide-in
    const float h = bonusHint->picture ? bonusHint->picture->getContentSize().height : 0;
    // Slides in over 0.4 s, holds, then hides itself. Scaling to 1 changes nothing on a notice of
    // normal size, so that step serves as a two-second pause. With a picture 200 high, the notice
    // rises from y -200 to 100 and later sinks to -100.
    bonusHint->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(
             engine::MoveTo::create(0.4f, engine::Vec2(bonusHint->getPositionX(), 0.5f * h))),
         engine::ScaleTo::create(2.0f, 1.0f),
         engine::CallFunc::create([this] { hidePlayDailyBonusMessage(); })}));
}

void BaseScene::hidePlayDailyBonusMessage() {
    if (!bonusHint) return;
    // Cleared before the slide out starts, so a tap during those 0.4 s brings the notice straight
    // back.
    bonusHintShown = false;
    const float h = bonusHint->picture ? bonusHint->picture->getContentSize().height : 0;
    bonusHint->runAction(engine::EaseBackIn::create(
        engine::MoveTo::create(0.4f, engine::Vec2(bonusHint->getPositionX(), -0.5f * h))));
}
