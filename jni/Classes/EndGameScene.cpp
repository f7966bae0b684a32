#include "EndGameScene.h"

#include <jansson.h>

#include "ActionsManager.h"
#include "CharacterParts.h"
#include "CharacterSelectionScene.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "Player.h"
#include "SoundManager.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/ViralX.h"
#include "config/GameConfig.h"
#include "core/Actions.h"
#include "core/AppLife.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/Sprite.h"
#include "privacy/ParentalGuard.h"

namespace {

constexpr float kStartupDelay = 1.5f;
// Above the face at 0 and an accessory at 10, which have the same parent, the background.
constexpr int kFrameZ = 100;
// Counts only among the face's children: the closed eyes cover chosen hair at 9, yet stay below
// the frame because the whole face sits at 0 on the background.
constexpr int kClosedEyesZ = 101;
constexpr const char* kBackgroundImage = "4_EndGame/bg_endgame.png";
constexpr const char* kFrameImage = "4_EndGame/frame.png";
constexpr const char* kShareImage = "4_EndGame/fb-button.png";
constexpr const char* kReplayImage = "4_EndGame/button_replay.png";

// One make-up part of the finished character: where the player record keeps it and where it
// goes. Positions are fractions of the parent's size (the face, or the background).
struct PartRow {
    const char* key;  // the dump's name of the part, as in the game dump's player record
    const char* node; // the sprite's name
    // Reads the choice from the record and returns null when there is none. The record keeps
    // ownership. The table's lambdas capture nothing, which is what lets them convert to this
    // plain function pointer.
    const BaseItem* (*chosen)(const Player&);
    // Selects the parent, and with it the size that x and y are fractions of.
    bool onFace;
    float x, y;
    // Decides the stacking, whatever the row order. On the face the dress has 3 and the eyes 7, so
    // eye shadow (4), blush (5) and lipstick (6) lie between them, while lenses (8) cover the
    // eyes.
    int z;
};

// Indexed by EndGameScene::Part, in drawing order. Lenses and earrings share z 8; the earrings
// come later and so lie above.
const PartRow kParts[EndGameScene::PartCount] = {
    {"hair", "hairSprite", [](const Player& p) -> const BaseItem* { return p.selectedHair; }, true,
     0.47f, 0.713f, 9},
    {"lipstick", "lipstickSprite",
     [](const Player& p) -> const BaseItem* { return p.selectedLipstick.get(); }, true, 0.495f,
     0.564f, 6},
    {"blush", "blushSprite",
     [](const Player& p) -> const BaseItem* { return p.selectedBlush.get(); }, true, 0.5f, 0.64f,
     5},
    {"eyeshade", "eyeshadeSprite",
     [](const Player& p) -> const BaseItem* { return p.selectedEyeshade.get(); }, true, 0.5f,
     0.748f, 4},
    {"accessory", "accessorySprite",
     [](const Player& p) -> const BaseItem* { return p.selectedAccessory; }, false, 0.49f, 0.85f,
     10},
    {"lense", "lenseSprite", [](const Player& p) -> const BaseItem* { return p.selectedLense; },
     true, 0.4987f, 0.712f, 8},
    {"earing", "earingSprite", [](const Player& p) -> const BaseItem* { return p.selectedEaring; },
     true, 0.495f, 0.57f, 8},
};

// Places the sprite by the parent's size at the moment of the call, so the parent must already
// have its image. With fx 0.5 and fy 0.74 on a face of 400 by 600 the sprite lands at (200, 444).
// The parent keeps the sprite alive; callers must not release the returned pointer.
engine::Sprite* addSprite(const std::string& image, const char* name, engine::Node* parent,
                          float fx, float fy, int z) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setName(name);
    const engine::Size size = parent->getContentSize();
    sprite->setPosition(fx * size.width, fy * size.height);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

EndGameScene* EndGameScene::create() {
    return createLayer<EndGameScene>();
}

engine::Scene* EndGameScene::scene() {
    return sceneWith<EndGameScene>();
}

std::vector<std::string> EndGameScene::images() {
    std::vector<std::string> images = chromeImages();
    // The celebration's particles draw the spark.
    images.insert(images.end(), {kBackgroundImage, kFrameImage, kShareImage, kReplayImage,
                                 "Particles/spark.png"});
    return images;
}

bool EndGameScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Final Screen");
    setTouchEnabled(true);
    sound()->playBackgroundMusic("Sounds/bgm_end.wav");
    sound()->preloadEffects({SoundManager::kCelebration, SoundManager::kCameraShutter});
    // Replay builds the selection, whose images went when it did: decoded ahead, not by the tap.
    preload(CharacterSelectionScene::images());
    setBackground(kBackgroundImage);
    sceneSize = background->getContentSize();
    setContent();
    scheduleOnce([this](float) { startupCallBack(); }, kStartupDelay, "startupCallBack");
    requestInterstitial("game_end");
    return true;
}

void EndGameScene::setContent() {
    addBaseButtons();
    setNavButtons(true);
    backButton->setVisible(false);
    nextButton->setPosition(0.82f * sceneSize.width, 0.05f * sceneSize.height);
    // Read only after the button has its place, since the swing runs between this x and a point 10
    // design units to the right. In a window 1536 wide those 10 units become 20.
    const engine::Vec2 place = nextButton->getPosition();
    nextButton->runAction(ActionsManager::getRepeatingToFroAction(
        place.x, place.x + GameManager::getWidthAdjustedPoint(10), place.y));
    setCharacter();
}

// Draws the customer's own parts first, then the choices from the player record. Without a player
// record the customer still appears, with her own hair and no make-up.
void EndGameScene::setCharacter() {
    const Player* player = GameManager::sharedGameManager()->player;
    Customer* customer = CharacterParts::chosenCustomer();
    engine::Sprite* face = engine::Sprite::create(customer->getInGameImageName());
    face->setName("faceSprite");
    const engine::Size f = face->getContentSize();
    // Half the face's own height puts its lower edge on the lower edge of the background.
    face->setPosition(0.5f * sceneSize.width, 0.5f * f.height);
    background->addChild(face, 0);

    addSprite(customer->getEyesImageName(), "eyesSprite", face, 0.5f, 0.74f, 7);
    closedEyesSprite = addSprite(customer->getCloseEyesImageName(), "closedEyesSprite", face, 0.5f,
                                 0.718f, kClosedEyesZ);
    // Stays at opacity 0 until startupCallBack sets 255, although the blink action already runs
    // from here on.
    closedEyesSprite->setOpacity(0);
    closedEyesSprite->runAction(ActionsManager::getRepeatingBlinkAction());
    engine::Sprite* dress = engine::Sprite::create(customer->getDressImageName());
    dress->setName("dressSprite");
    // The x comes from the face's width but the y from the dress's own height, so the lower edges
    // of dress and face meet whatever the height of the dress image.
    dress->setPosition(0.492f * f.width, 0.5f * dress->getContentSize().height);
    face->addChild(dress, 3);

    // The customer's own hair and chosen hair exclude each other: when this is true, addPart finds
    // no hair item and adds nothing for that row.
    ownHair_ = !player || !player->selectedHair;
    if (ownHair_)
        addSprite(customer->getHairImageName(), kParts[Hair].node, background, kParts[Hair].x,
                  kParts[Hair].y, kParts[Hair].z);
    if (!player) return;
    // Runs from Hair (0) to Earing (6). PartCount is only the bound, so a new Part must go before
    // it and needs its row in kParts at the same index.
    for (int part = Hair; part < PartCount; ++part)
        addPart(static_cast<Part>(part), *player, face);
    // The make-up scene's stray brow hairs are not drawn: the finished face has clean brows.
}

void EndGameScene::addPart(Part part, const Player& player, engine::Sprite* face) {
    const PartRow& row = kParts[part];
    const BaseItem* item = row.chosen(player);
    // Leaves drawn_[part] empty, which describeState turns into null. The hair entry is therefore
    // null too when the customer's own hair is shown.
    if (!item) return;
    engine::Sprite* sprite = addSprite(item->getInGameImageName(), row.node,
                                       row.onFace ? face : background, row.x, row.y, row.z);
    // Blush and eye shadow show in full however far they were painted in.
    sprite->setOpacity(255);
    drawn_[part] = item->itemName;
}

void EndGameScene::startupCallBack() {
    closedEyesSprite->setOpacity(255);
    setTouchEnabled(true);
    setHappyCharacter();
}

void EndGameScene::setHappyCharacter() {
    const float W = sceneSize.width;
    const float H = sceneSize.height;
    frame_ = engine::Sprite::create(kFrameImage);
    frame_->setName("frame");
    frame_->setPosition(0.5f * W, 0.5f * H);
    frame_->setScale(0);
    frame_->setRotation(45);
    // Both actions run at the same time: the frame reaches full size after 0.5 s and keeps turning
    // until it stands straight at 1 s.
    frame_->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(0.5f, 1.0f), engine::RotateTo::create(1.0f, 0)}));
    background->addChild(frame_, kFrameZ);

    engine::ParticleSystemQuad* particles =
        engine::ParticleSystemQuad::create("Particles/endgameParticle.plist");
    particles->setName("endgameParticle");
    particles->setPosition(0.5f * W, 0.5f * H);
    background->addChild(particles, kFrameZ);

    // The content size leaves out the node's scale, so the buttons get their final places although
    // the frame is still at scale 0. As children of the frame they grow and turn with it.
    const engine::Size fs = frame_->getContentSize();
    engine::MenuItem* share = makeButton(
        kShareImage, [this](engine::Ref* sender) { shareButtonCallback(sender); }, "shareButton");
    share->setPosition(0.2f * fs.width, 0.2f * fs.height);
    share->runAction(ActionsManager::getRepeatingScaleAction(0.7f, 0.95f, 1.0f));
    engine::MenuItem* replay = makeButton(
        kReplayImage, [this](engine::Ref* sender) { nextBtnPressed(sender); }, "replayButton");
    replay->setPosition(0.185f * fs.width, 0.32f * fs.height);
    replay->runAction(ActionsManager::getRepeatingScaleAction(0.7f, 0.8f, 0.85f));
    engine::Menu* menu = engine::Menu::create({share, replay});
    menu->setName("frameButtons");
    // With the menu at the origin, the button positions count from the frame's lower left corner.
    menu->setPosition(0, 0);
    frame_->addChild(menu);

    sound()->play_celebration();
    // The flash fades out over 2.2 s; the photo then shows the character in her frame.
    onCameraButtonClicked(nullptr);
}

void EndGameScene::onPhotoTaken() {
    BaseScene::onPhotoTaken();
    ++photosTaken_;
}

// One share per sheet. On a phone the sheet covers the app, which is paused while it shows and
// resumed when it goes: a share is taken again once the app came back. A host that never pauses
// for it (the desktop) gives no such sign; then the sheet counts as gone after a moment of game
// time, taps in that moment (while it is on its way) opening no second one.
bool EndGameScene::shareSheetShowing() const {
    if (!shared_) return false;
    if (engine::AppLife::resumes() > resumesAtShare_) return false;
    if (engine::AppLife::pauses() > pausesAtShare_) return true;
    return engine::Director::getInstance()->getTotalTime() < sharedAt_ + kShareSheetSeconds;
}

void EndGameScene::shareButtonCallback(engine::Ref*) {
    if (shareSheetShowing()) return;
    shared_ = true;
    sharedAt_ = engine::Director::getInstance()->getTotalTime();
    pausesAtShare_ = engine::AppLife::pauses();
    resumesAtShare_ = engine::AppLife::resumes();
    ParentalGuard::runWayOut([] {
        GoogleAnalyticsX::GA_sendEvent("Viral", "Share", "TextLink");
        const std::string message =
            std::string("Hey check out Glamzy from #Fizzwick on #Android\nDownload now ") +
            GameConfig::kShareDownloadLink + "\nMore at " + GameConfig::kShareSocialPageLink;
        ViralX::viralShare("Glamzy", message, GameConfig::kShareIdentifier);
    });
}

// The replay button calls this as well, so both buttons send the same analytics event.
void EndGameScene::nextBtnPressed(engine::Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Character Selection");
    fadeTo(CharacterSelectionScene::scene());
    sound()->playButtonClick();
}

void EndGameScene::prevBtnPressed(engine::Ref*) {
    fadeTo(MainMenuScene::scene());
    sound()->playButtonClick();
}

void EndGameScene::describeState(json_t* state) const {
    BaseScene::describeState(state);
    json_t* drawn = json_object();
    // json_object_set_new takes over the reference of the value it is given, so none of the values
    // created here is released separately.
    for (int part = Hair; part < PartCount; ++part)
        json_object_set_new(drawn, kParts[part].key,
                            drawn_[part].empty() ? json_null() : json_string(drawn_[part].c_str()));
    json_object_set_new(state, "drawn", drawn);
    json_object_set_new(state, "ownHair", json_boolean(ownHair_));
    json_object_set_new(state, "frameShown", json_boolean(frame_ != nullptr));
    json_object_set_new(state, "photosTaken", json_integer(photosTaken_));
}
