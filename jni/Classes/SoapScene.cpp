/*
 * Leads the player through a fixed chain of face treatments, with `mode` as the state that the
 * set-up, touch and finish code share. getMode sets up the current treatment; drags then go from
 * onTouchesMoved to that mode's handler, which moves the tool and changes a layer's opacity or
 * pops pimples. When the work is done, a finish method sets the next mode and leads back to
 * getMode, usually from a callback at the end of an exit animation. Touches are off during those
 * exits, except after the pimples, where the next mode starts at once. The steamer has no drag: a
 * tap on its button plays the steam and brings up the next button.
 */
#include "SoapScene.h"

#include <jansson.h>

#include <cstdlib>

#include "ActionsManager.h"
#include "CharacterParts.h"
#include "CharacterSelectionScene.h"
#include "Customer.h"
#include "GameManager.h"
#include "MakeupScene.h"
#include "NamedSprite.h"
#include "Player.h"
#include "SoundManager.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "input/Touch.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

namespace {

// Opacity taken off a washed layer per move event. From 255 it takes 74 events to get to 33, the
// first value at or below kWashDoneOpacity; the event after that finishes the wash. By then the
// bar has been given 74 * 1.4 = 103.6 percent, so it is full just before the layer is done.
constexpr int kWashStep = 3;
constexpr int kWashDoneOpacity = 35;
constexpr float kWashProgressStep = 1.4f;
// Strokes 0 to 249 build a layer up. Divided by kStrokeScale, the last one puts the bar at 249 /
// 250 * 100 = 99.6 percent.
constexpr int kStrokesToFinish = 250;
constexpr float kStrokeScale = 250.0f;

constexpr float kStartupDelay = 1.5f;
// Half a second longer than kSteamDuration, so the steam has stopped coming before the button
// shrinks and the next button appears.
constexpr float kSteamerRun = 5.3f;
constexpr float kSteamDuration = 4.8f;

const char* const kBackgroundImage = "2_FacialModeScene/background_Facial.png";
const char* const kPimpleImage = "2_FacialModeScene/3_PimplePopperScene/Pimple.png";
const char* const kCreamBottleImage = "2_FacialModeScene/4_CreamScene/Cream_bottle.png";
const char* const kCreamBlobImage = "2_FacialModeScene/4_CreamScene/Cream_blob.png";
const char* const kArrowImage = "2_FacialModeScene/arrow.png";
const char* const kTableImage = "2_FacialModeScene/Table.png";
const char* const kShowerSprayFile = "Particles/shower_particle 2.plist";
const char* const kSteamFile = "Particles/smoke.plist";

// A sprite of the background: where it goes and how it starts. Tools start at scale 0 and
// grow in when their mode begins; the layers a treatment builds up start transparent.
struct SpriteRow {
    // The scene field that setContent fills with this row's sprite, so a new row needs a matching
    // member in SoapScene.
    engine::Sprite* SoapScene::*member;
    const char* name;
    const char* image;
    int z;
    float x, y; // fractions of the scene size
    float scale;
    uint8_t opacity;
};

// In the order they are added (later ones draw on top within one z).
const SpriteRow kBackgroundRows[] = {
    {&SoapScene::dirt, "dirt", "2_FacialModeScene/1_SoapScene/Dirt.png", 0, 0.51f, 0.56f, 1, 255},
    {&SoapScene::shower, "shower", "2_FacialModeScene/1_SoapScene/Shower.png", 7, 0.5f, 0.2f, 0,
     255},
    {&SoapScene::mask, "mask", "2_FacialModeScene/2_MaskScene/Mask.png", 0, 0.495f, 0.565f, 1, 0},
    {&SoapScene::cucumberLeft, "cucumberLeft", "2_FacialModeScene/2_MaskScene/Cucumber.png", 0,
     0.39f, 0.57f, 0, 255},
    {&SoapScene::cucumberRight, "cucumberRight", "2_FacialModeScene/2_MaskScene/Cucumber.png", 0,
     0.6f, 0.57f, 0, 255},
    {&SoapScene::maskBowl, "maskBowl", "2_FacialModeScene/2_MaskScene/Mask_bowl.png", 0, 0.5f, 0.1f,
     0, 255},
    {&SoapScene::maskBrush, "maskBrush", "2_FacialModeScene/2_MaskScene/Mask_brush.png", 10, 0.6f,
     0.2f, 0, 255},
    {&SoapScene::popper, "popper", "2_FacialModeScene/3_PimplePopperScene/Pimple_popper.png", 0,
     0.5f, 0.1f, 0, 255},
    {&SoapScene::creamOnFace, "creamOnFace", "2_FacialModeScene/4_CreamScene/Cream_on_face.png", 10,
     0.495f, 0.565f, 1, 0},
    {&SoapScene::steamer, "steamer", "2_FacialModeScene/5_SteamerScene/Steamer.png", 10, 0.62f,
     0.2f, 0, 255},
    {&SoapScene::steamerButton, "steamerButton",
     "2_FacialModeScene/5_SteamerScene/Turn_on_button.png", 11, 0.49f, 0.1f, 0, 255},
};

// On the cheeks, three a side.
const engine::Vec2 kPimplePlaces[SoapScene::kPimpleCount] = {
    {0.37f, 0.51f}, {0.41f, 0.51f}, {0.39f, 0.49f}, {0.57f, 0.51f}, {0.61f, 0.51f}, {0.59f, 0.49f},
};

// Node name of an array element: indexed("pimples", 2) gives "pimples[2]".
std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// An invisible hit area.
engine::LayerColor* makeArea(const char* name, engine::Color4B colour, float w, float h) {
    engine::LayerColor* area = engine::LayerColor::create(colour, w, h);
    area->setName(name);
    return area;
}

engine::ActionInterval* sineInOutScaleTo(float duration, float scale) {
    return engine::EaseSineInOut::create(engine::ScaleTo::create(duration, scale));
}

} // namespace

engine::Scene* SoapScene::scene() {
    return sceneWith<SoapScene>();
}

SoapScene* SoapScene::create() {
    return createLayer<SoapScene>();
}

std::vector<std::string> SoapScene::images(const Customer* customer) {
    std::vector<std::string> images = chromeImages();
    if (customer) {
        const std::vector<std::string> parts = CharacterParts::images(*customer);
        images.insert(images.end(), parts.begin(), parts.end());
    }
    // The shimmer particles draw the spark.
    for (const char* image : {kBackgroundImage, kTableImage, kPimpleImage, kCreamBottleImage,
                              kCreamBlobImage, kArrowImage, "Particles/spark.png"})
        images.push_back(image);
    // Read from the same table that setContent builds from, so a new row is preloaded without a
    // change here. The cucumber picture is listed twice, once for each eye.
    for (const SpriteRow& row : kBackgroundRows)
        images.push_back(row.image);
    return images;
}

SoapScene::~SoapScene() {
    // A shower held down while the scene is left would otherwise loop on in the next one.
    if (showerSpray) sound()->stopShower();
}

bool SoapScene::init() {
    // The plain layer: this scene sets up its own frame and keeps the promotion banner off.
    if (!engine::Layer::init()) return false;
    // Armed before any touch, so the first one may drag the shower from anywhere. Spray and sound
    // still need a touch that begins on the shower itself.
    touchActive = true;
    // The back key leads back to the character selection.
    setKeypadEnabled(true);
    GoogleAnalyticsX::GA_sendScreenMeasurement("Spa Screen");
    sound()->preloadEffects(
        {SoundManager::kShower, SoundManager::kMaskBrush, SoundManager::kPimpleSuck});
    setContent();
    maskStrokes = 0;
    mode = ModeStart;
    addBaseButtons();
    setNavButtons(false);
    if (backButton) backButton->setVisible(false);
    // Turns ModeStart into ModeShower and, through bringInShower, switches touches on. The call
    // that switches them off must therefore come after this one, or the shower could be used
    // before startupCallback.
    getMode();
    // Nothing can be touched until the character has settled in.
    setTouchInput(false);
    scheduleOnce([this](float) { startupCallback(); }, kStartupDelay, "startupCallback");
    // Loads the next screen's pictures while the treatments are played; without a player or a
    // chosen character this is skipped.
    if (const Player* player = GameManager::sharedGameManager()->player;
        player && player->selectedCustomer)
        preload(MakeupScene::images(*player->selectedCustomer));
    return true;
}

// With a scene 1000 wide and 600 high, at(0.5f, 0.1f) is (500, 60).
engine::Vec2 SoapScene::at(float fx, float fy) const {
    return engine::Vec2(fx * sceneSize.width, fy * sceneSize.height);
}

// The order of adding matters for nodes that share a z. The pimples come before the table rows, so
// the dirt and the mask, also at z 0, are drawn over them.
void SoapScene::setContent() {
    setBackground(kBackgroundImage);
    addFaceParts();
    table = addNamedSprite(kTableImage, "table", background, 0, at(0.5f, 0.09f));
    for (int i = 0; i < kPimpleCount; ++i)
        pimples[i] = addNamedSprite(kPimpleImage, indexed("pimples", i), background, 0,
                                    at(kPimplePlaces[i].x, kPimplePlaces[i].y));
    for (const SpriteRow& row : kBackgroundRows) {
        engine::Sprite* sprite =
            addNamedSprite(row.image, row.name, background, row.z, at(row.x, row.y));
        sprite->setScale(row.scale);
        sprite->setOpacity(row.opacity);
        // Fills the member named by the row. The loop below and addTools use these members, so
        // they have to come after this loop.
        this->*row.member = sprite;
    }
    // What the touch handling picks up or answers to a tap.
    for (engine::Sprite* tool : {shower, maskBrush, popper, steamerButton})
        tool->setAnswersTouch(true);
    addTools();
}

// Needs a character: the customer that the build hands back is used for the hair picture straight
// away. The hair is at z 1 and so lies over the dirt, pimples and mask at z 0, while the cream at
// z 10 lies over the hair.
void SoapScene::addFaceParts() {
    const CharacterParts parts = CharacterParts::build(background, {16, 0});
    face = parts.face;
    closedEyes = parts.closedEyes;
    addNamedSprite(parts.customer->getHairImageName(), "hair", background, 1, at(0.47f, 0.713f));
}

// Sets the shower's grip and adds the hit areas and the cream bottle. The areas have alpha 0, so
// they are not seen and serve for their boxes alone.
void SoapScene::addTools() {
    // The shower is held at its head, where the water comes out.
    shower->setAnchorPoint(engine::Vec2(0.5f, 0.93f));

    washZone = makeArea("washZone", engine::Color4B(120, 0, 0, 0), 400, 80);
    // Counts the anchor point in, so the position set next is that of the anchor and not of the
    // area's corner.
    washZone->setIgnoreAnchorPointForPosition(false);
    washZone->setPosition(at(0.5f, 0.55f));
    background->addChild(washZone, 0);

    const engine::Size brush = maskBrush->getContentSize();
    // A child of the brush, so it moves with it and is also removed with it. Its place is given as
    // a share of the brush picture: near the left edge, close to the bottom.
    brushTip = makeArea("brushTip", engine::Color4B(120, 0, 0, 0), 50, 50);
    brushTip->setPosition(0.04f * brush.width, 0.09f * brush.height);
    brushTip->setRotation(-25);
    maskBrush->addChild(brushTip, 0);

    const engine::Size pop = popper->getContentSize();
    popperTip = makeArea("popperTip", engine::Color4B(130, 120, 0, 0), 30, 30);
    popperTip->setIgnoreAnchorPointForPosition(false);
    popperTip->setPosition(0.1f * pop.width, 0.91f * pop.height);
    popper->addChild(popperTip, 0);

    creamBottle = engine::MenuItemImage::create(kCreamBottleImage, kCreamBottleImage,
                                                [this](engine::Ref* s) { creamBottleCallBack(s); });
    creamBottle->setName("creamBottle");
    creamBottle->setPosition(at(0.5f, 0.1f));
    creamBottle->setScale(0);
    // Neither visible nor usable until beginCream enables it and lets it grow.
    creamBottle->setEnabled(false);
    engine::Menu* bottleMenu = engine::Menu::create({creamBottle});
    bottleMenu->setName("creamBottleMenu");
    bottleMenu->setPosition(0, 0);
    background->addChild(bottleMenu, 0);
}

// While init runs the scene is not running yet, so switching off there leaves touchActive set,
// which the first drag depends on.
void SoapScene::setTouchInput(bool on) {
    // A finger lifted while touches are off never reaches the scene. Once the scene runs, that
    // counts as the touch's end, so the next step's tool waits for a touch that begins on it.
    if (!on && isRunning()) {
        touchActive = false;
        toolFinger.release();
    }
    setTouchEnabled(on);
}

// Called when a treatment with a bar starts; the matching finish method moves the bar out again.
// The pimples and the steamer have no bar.
void SoapScene::addProgressBar() {
    showMiniProgressBar();
    moveInProgressBar();
}

void SoapScene::startupCallback() {
    setTouchInput(true);
    closedEyes->setOpacity(255);
    addProgressBar();
}

// Sets up the treatment that `mode` holds, so a finish method must have stored the next mode by
// the time this runs. ModeStart is changed to ModeShower and handled by a second call.
void SoapScene::getMode() {
    sound()->stopShower();
    switch (mode) {
    case ModeStart:
        mode = ModeShower;
        getMode();
        break;
    // No bar is added here, because this runs during init; startupCallback adds it once the
    // opening delay is over.
    case ModeShower:
        bringInShower();
        break;
    case ModeMaskApply:
        beginMaskApply();
        break;
    case ModeMaskWash:
        bringInShower();
        addProgressBar();
        break;
    case ModePimples:
        beginPimples();
        break;
    case ModeCream:
        beginCream();
        break;
    case ModeSteamer:
        beginSteamer();
        break;
    default:
        break;
    }
}

// Used by both washes. For the second one finishMask has shrunk the shower to 0 and put it back in
// its place, so it can grow in the same way again.
void SoapScene::bringInShower() {
    shower->runAction(sineInOutScaleTo(1.0f, 1.0f));
    shower->runAction(ActionsManager::getRepeatingRotateAction(0.5f, 2));
    addShimmerParticle(shower);
    setTouchInput(true);
}

// The bowl, the brush and the cucumbers have been in the scene at scale 0 since setContent; here
// they grow to full size.
void SoapScene::beginMaskApply() {
    maskBrush->setPosition(at(0.6f, 0.2f));
    for (engine::Sprite* tool : {maskBowl, maskBrush})
        tool->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
    maskBrush->runAction(ActionsManager::getRepeatingRotateAction(0.4f, 5));
    for (engine::Sprite* cucumber : {cucumberLeft, cucumberRight})
        cucumber->runAction(engine::ScaleTo::create(0.7f, 1.0f));
    addShimmerParticle(maskBowl);
    addShimmerParticle(maskBrush);
    addProgressBar();
    setTouchInput(true);
}

void SoapScene::beginPimples() {
    // Goes through the addresses of the members so that each one can be set to null along with the
    // removal of its node.
    for (engine::Sprite** gone : {&maskBowl, &maskBrush, &cucumberLeft, &cucumberRight}) {
        if (!*gone) continue;
        (*gone)->removeFromParent(true);
        *gone = nullptr;
    }
    brushTip = nullptr; // went with the brush
    popper->runAction(sineInOutScaleTo(1.0f, 1.0f));
    popper->runAction(ActionsManager::getRepeatingRotateAction(0.5f, 5));
    popper->setPosition(at(0.5f, 0.15f));
    addShimmerParticle(popper);
    setTouchInput(true);
}

// There is nothing to drag yet: activeTool gives null in this mode until a tap on the bottle has
// made the blob.
void SoapScene::beginCream() {
    creamBottle->setEnabled(true);
    creamBottle->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(1.0f, 1.0f)));
    addShimmerParticle(creamBottle);
    setTouchInput(true);
}

void SoapScene::beginSteamer() {
    // The popper slid off screen during the cream mode and is not needed again. Its tip is its
    // child and goes with it, so both pointers are cleared together.
    if (popper) {
        popper->removeFromParent(true);
        popper = nullptr;
        popperTip = nullptr;
    }
    arrow = addNamedSprite(kArrowImage, "arrow", background, 20, at(0.3f, 0.1f));
    arrow->setRotation(-90);
    steamer->runAction(sineInOutScaleTo(1.0f, 1.0f));
    steamerButton->runAction(sineInOutScaleTo(1.0f, 1.0f));
    // The arrow is turned by 90 degrees, so its picture's height now lies along the x axis; the
    // nudge is 0.3 of that length, there and back without end.
    engine::MoveBy* nudge = engine::MoveBy::create(
        0.5f, engine::Vec2(0.3f * arrow->getContentSize().height, getPositionY()));
    arrow->runAction(
        engine::RepeatForever::create(engine::Sequence::create({nudge, nudge->reverse()})));
    addShimmerParticle(steamer);
    setTouchInput(true);
}

void SoapScene::creamBottleCallBack(engine::Ref*) {
    // A second call does nothing: one blob is made per scene, and the bottle stays disabled
    // afterwards.
    if (!creamBottle || !creamBottle->isEnabled() || creamBlob) return;
    creamBottle->setEnabled(false);
    creamBlob = addNamedSprite(kCreamBlobImage, "creamBlob", background, 20, at(0.5f, 0.2f));
    creamBlob->setAnswersTouch(true);
    addShimmerParticle(creamBlob);
    addProgressBar();
    creamBlob->runAction(ActionsManager::getRepeatingScaleAction(0.4f, 1.0f, 1.3f));
}

void SoapScene::removePipmple() {
    // Taken by reference, so the array entry itself becomes null and popPimples passes over it.
    for (engine::Sprite*& pimple : pimples) {
        if (!pimple) continue;
        pimple->removeFromParent(true);
        pimple = nullptr;
    }
}

void SoapScene::steamParticals() {
    engine::ParticleSystemQuad* steam = engine::ParticleSystemQuad::create(kSteamFile);
    steam->setName("steam");
    steam->setPosition(at(0.49f, 0.3f));
    // Cancels the director's content scale: a factor of 2 gives a scale of 0.5.
    steam->setScale(1.0f / engine::Director::getInstance()->getContentScaleFactor());
    steam->setDuration(kSteamDuration);
    // z 5 puts the steam behind the steamer, which is at z 10.
    background->addChild(steam, 5);
}

// Runs when the steamer's time is up. Touches stay off from the tap onwards, so going on is left
// to the next button.
void SoapScene::removeSteammer() {
    steamerButton->runAction(sineInOutScaleTo(0.3f, 0.0f));
    addShimmerParticle(steamerButton);
    revealNextButton();
}

void SoapScene::nextBtnPressed(engine::Ref*) {
    fadeTo(MakeupScene::scene());
    sound()->playButtonClick();
}

void SoapScene::prevBtnPressed(engine::Ref*) {
    fadeTo(CharacterSelectionScene::scene());
    sound()->playButtonClick();
}

// --- touches --------------------------------------------------------------------------------

engine::Vec2 SoapScene::touchPoint(const engine::Touch* touch) const {
    return background->convertToNodeSpace(touch->getLocation());
}

// The corner is converted from the tool's space through world space to the background's. The size
// is passed on as it is, so it fits a tool at scale 1.
engine::Rect SoapScene::tipBox(engine::Node* tip) const {
    const engine::Rect box = tip->boundingBox(); // in the tool's space
    const engine::Vec2 world = tip->getParent()->convertToWorldSpace(box.origin);
    return engine::Rect(background->convertToNodeSpace(world), box.size);
}

// Decides which node a finger may pick up. Null, as in the steamer mode or before the cream blob
// exists, makes the touch handlers ignore drags.
engine::Node* SoapScene::activeTool() const {
    switch (mode) {
    case ModeShower:
    case ModeMaskWash:
        return shower;
    case ModeMaskApply:
        return maskBrush;
    case ModePimples:
        return popper;
    case ModeCream:
        return creamBlob;
    default:
        return nullptr;
    }
}

void SoapScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !background) return;
    if (mode == ModeSteamer) {
        const engine::Vec2 p = touchPoint(touches.front());
        touchActive = true;
        if (!steamerButton || !steamerButton->boundingBox().containsPoint(p)) return;
        if (arrow) {
            arrow->stopAllActions();
            arrow->setVisible(false);
        }
        // The steamer is already opaque, so the fade to 255 shows nothing: it is a wait of
        // kSteamerRun seconds between the start of the steam and removeSteammer.
        steamer->runAction(
            engine::Sequence::create({engine::CallFunc::create([this] { steamParticals(); }),
                                      engine::FadeTo::create(kSteamerRun, 255),
                                      engine::CallFunc::create([this] { removeSteammer(); })}));
        // Keeps a second tap from starting the steam again while it runs.
        setTouchInput(false);
        return;
    }
    engine::Node* tool = activeTool();
    // One finger works the tool; the others are left out until it lifts.
    if (!tool || toolFinger.isHeld()) return;
    for (engine::Touch* touch : touches) {
        const bool onTool = tool->boundingBox().containsPoint(touchPoint(touch));
        // Armed before any touch (the scene's start), the first touch drags from anywhere.
        if (!onTool && !touchActive) continue;
        // The grab happens even when the touch is beside the tool, but armTool is called just for
        // a touch on it. A first touch elsewhere moves the shower without spray or sound.
        toolFinger.grab(touch, tool);
        if (onTool) armTool();
        return;
    }
}

void SoapScene::armTool() {
    touchActive = true;
    if (mode == ModeShower || mode == ModeMaskWash) {
        // Must come before the new spray and before playShower, since it clears showerSpray and
        // also stops the shower sound.
        stopShowerSpray(); // one spray at a time
        showerSpray = engine::ParticleSystemQuad::create(kShowerSprayFile);
        showerSpray->setName("showerSpray");
        const engine::Size s = shower->getContentSize();
        showerSpray->setPosition(0.6f * s.width, 0.945f * s.height);
        showerSpray->setScale(0.8f);
        // As a child of the shower the spray follows each drag; its position is in the shower's
        // own space, close to the anchor at the head.
        shower->addChild(showerSpray, 1);
        sound()->playShower();
    } else if (mode == ModeMaskApply) {
        sound()->maskBrushSound();
    }
}

// Null when the tool's finger is not among them; onTouchesMoved then does nothing and
// onTouchesEnded lets the work go on.
engine::Touch* SoapScene::toolTouch(const std::vector<engine::Touch*>& touches) const {
    for (engine::Touch* touch : touches)
        if (toolFinger.isFinger(touch)) return touch;
    return nullptr;
}

void SoapScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* touch = toolTouch(touches);
    // touchActive is false after a finish method has switched touches off, so a drag cannot run
    // the same finish twice.
    if (!touch || !background || !touchActive || !activeTool()) return;
    const engine::Vec2 p = touchPoint(touch);
    switch (mode) {
    case ModeShower:
        washWith(dirt, p);
        break;
    case ModeMaskWash:
        washWith(mask, p);
        break;
    case ModeMaskApply:
        paintMask(p);
        break;
    case ModePimples:
        popPimples(p);
        break;
    case ModeCream:
        rubCream(p);
        break;
    default:
        break;
    }
}

void SoapScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Another finger lifting leaves the tool's finger at work.
    if (toolFinger.isHeld() && !toolTouch(touches)) return;
    toolFinger.release();
    // Uses up the free first drag: from now on a touch has to begin on the tool.
    touchActive = false;
    if (mode == ModeMaskApply) sound()->stopEffect();
    if (mode == ModeShower || mode == ModeMaskWash) sound()->stopShower();
    stopShowerSpray();
}

// A touch taken away (a transition starting) ends like a lifted finger.
void SoapScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    onTouchesEnded(touches);
}

void SoapScene::stopShowerSpray() {
    // Returns before the sound is stopped when there is no spray, so callers that need silence in
    // any case call stopShower themselves.
    if (!showerSpray) return;
    showerSpray->stopSystem();
    showerSpray->removeFromParent(true);
    showerSpray = nullptr;
    sound()->stopShower();
}

void SoapScene::washWith(engine::Sprite* layer, engine::Vec2 point) {
    // Ends the endless wobble, which would otherwise go on turning the shower under the finger.
    shower->stopAllActions();
    moveInBound(shower, point);
    if (!layer) return;
    // Checked before the next step is taken off, so the finish comes one move event after the
    // layer has reached the limit.
    if (layer->getOpacity() <= kWashDoneOpacity) {
        mode == ModeShower ? finishDirtWash() : finishMaskWash();
        return;
    }
    // Progress counts move events with the shower over the zone, not the distance rubbed. Outside
    // the zone the shower still follows the finger.
    if (!shower->boundingBox().intersectsRect(washZone->boundingBox())) return;
    layer->setOpacity(static_cast<uint8_t>(layer->getOpacity() - kWashStep));
    if (progressTimer)
        progressTimer->setPercentage(progressTimer->getPercentage() + kWashProgressStep);
}

// The mode is switched before the shower leaves, so the callback's getMode sets up the mask.
// Touches are off until beginMaskApply switches them on.
void SoapScene::finishDirtWash() {
    sound()->stopShower();
    dirt->removeFromParent(true);
    dirt = nullptr;
    moveOutProgressBar();
    mode = ModeMaskApply;
    setTouchInput(false);
    shower->runAction(engine::Sequence::create({engine::MoveTo::create(1.0f, at(-0.44f, 0.8f)),
                                                engine::CallFunc::create([this] { getMode(); })}));
    stopShowerSpray();
}

void SoapScene::finishMaskWash() {
    // The mask stays, transparent: the cream is rubbed in over it.
    mask->setOpacity(0);
    sound()->stopShower();
    moveOutProgressBar();
    mode = ModePimples;
    setTouchInput(false);
    // The shower is already at opacity 255, so the fade is a one-second pause: the popper comes
    // two seconds after the wash ends.
    shower->runAction(engine::Sequence::create({engine::MoveTo::create(1.0f, at(-0.44f, 0.8f)),
                                                engine::FadeTo::create(1.0f, 255),
                                                engine::CallFunc::create([this] { getMode(); })}));
    stopShowerSpray();
}

// One stroke of a layer that builds up: its opacity is the strokes counted before it. False
// when every stroke is in, which finishes the mode.
static bool buildUp(engine::Sprite* layer, int32_t& strokes, engine::ProgressTimer* bar) {
    // Tested before the stroke is counted: 250 calls give opacities 0 to 249, and the 251st
    // returns false. The value never passes 249, so it fits in a uint8_t.
    if (strokes > kStrokesToFinish - 1) return false;
    layer->setOpacity(static_cast<uint8_t>(strokes));
    ++strokes;
    if (bar) bar->setPercentage(layer->getOpacity() / kStrokeScale * 100.0f);
    return true;
}

void SoapScene::paintMask(engine::Vec2 point) {
    moveInBound(maskBrush, point);
    // The brush has already been moved, so its tip is tested at the new place. The mask counts as
    // hit by its whole box, even while it is still transparent.
    if (!mask || !brushTip || !tipBox(brushTip).intersectsRect(mask->boundingBox())) return;
    if (!buildUp(mask, maskStrokes, progressTimer)) finishMask();
}

// Fills the mask up from 249 to 255, the opacity that the wash counts down from, and sends the
// mask's tools off screen.
void SoapScene::finishMask() {
    mode = ModeMaskWash;
    moveOutProgressBar();
    mask->setOpacity(255);
    sound()->stopEffect();
    setTouchInput(false);
    const float w = sceneSize.width;
    cucumberLeft->runAction(
        engine::MoveTo::create(1.0f, engine::Vec2(-1.3f * w, cucumberLeft->getPositionY())));
    addShimmerParticle(cucumberLeft);
    cucumberRight->runAction(
        engine::MoveTo::create(1.0f, engine::Vec2(1.3f * w, cucumberRight->getPositionY())));
    addShimmerParticle(cucumberRight);
    // These exits take 2.5 seconds but the shower's sequence only 2, so the wash begins while the
    // bowl and brush are still leaving. They are removed in beginPimples.
    for (engine::Sprite* tool : {maskBowl, maskBrush})
        tool->runAction(engine::EaseBackIn::create(
            engine::MoveTo::create(2.5f, engine::Vec2(1.3f * w, tool->getPositionY()))));
    // Shrinks to nothing before moving, so its way back from beyond the left edge is not seen.
    shower->runAction(engine::Sequence::create({engine::ScaleTo::create(1.0f, 0.0f),
                                                engine::MoveTo::create(1.0f, at(0.5f, 0.2f)),
                                                engine::CallFunc::create([this] { getMode(); })}));
}

void SoapScene::popPimples(engine::Vec2 point) {
    // The tip is where the popper was: it lags one event behind the finger.
    const engine::Rect tip = popperTip ? tipBox(popperTip) : engine::Rect();
    moveInBound(popper, point);
    if (!popperTip) return;
    for (int i = 0; i < kPimpleCount; ++i) {
        engine::Sprite* pimple = pimples[i];
        // A popped pimple stays in the array while it fades; the flag keeps it from being popped
        // again.
        if (!pimple || pimplePopped[i] || !pimple->boundingBox().intersectsRect(tip)) continue;
        pimple->runAction(engine::FadeOut::create(1.0f));
        sound()->pimpleSuckSound();
        addShimmerParticle(pimple->getPosition());
        pimplePopped[i] = true;
        // At most one pimple goes per move event, even if the tip touches two. The check below is
        // thus reached on an event that pops none, so the finish comes after the last pop and not
        // with it.
        return;
    }
    for (bool popped : pimplePopped)
        if (!popped) return;
    finishPimples();
}

// Unlike the other finish methods this one calls getMode directly: the bottle appears while the
// popper waits 1.5 seconds and then takes one more to slide out to the left. The fade to 255 is
// that wait.
void SoapScene::finishPimples() {
    popper->runAction(engine::Sequence::create(
        {engine::CallFunc::create([this] { removePipmple(); }), engine::FadeTo::create(1.5f, 255),
         engine::MoveTo::create(1.0f,
                                engine::Vec2(-0.3f * sceneSize.width, popper->getPositionY()))}));
    mode = ModeCream;
    getMode();
}

void SoapScene::rubCream(engine::Vec2 point) {
    moveInBound(creamBlob, point);
    // Tested against the mask, which is why finishMaskWash makes the mask transparent instead of
    // removing it.
    if (!mask || !creamBlob->boundingBox().intersectsRect(mask->boundingBox())) return;
    if (!buildUp(creamOnFace, creamStrokes, progressTimer)) finishCream();
}

// The bottle leaves to the right and the blob to the left. Both take 1.7 seconds, so the steamer,
// called in after one second, starts to grow before they are gone.
void SoapScene::finishCream() {
    moveOutProgressBar();
    sound()->stopEffect();
    setTouchInput(false);
    const float w = sceneSize.width;
    creamBottle->runAction(engine::EaseBackIn::create(
        engine::MoveTo::create(1.7f, engine::Vec2(1.3f * w, creamBottle->getPositionY()))));
    creamBlob->runAction(engine::EaseBackIn::create(
        engine::MoveTo::create(1.7f, engine::Vec2(-1.3f * w, creamBlob->getPositionY()))));
    // A scale by 1 changes nothing: it is the second's wait before the steamer comes.
    creamOnFace->runAction(engine::Sequence::create(
        {engine::ScaleBy::create(1.0f, 1.0f), engine::CallFunc::create([this] { getMode(); })}));
    // Set in time although it follows runAction: the callback that calls getMode fires a second
    // later.
    mode = ModeSteamer;
}

// --- state for the host's dumps ---------------------------------------------------------------

void SoapScene::describeState(json_t* state) const {
    BaseScene::describeState(state);
    json_object_set_new(state, "mode", json_integer(mode));
    json_object_set_new(state, "touchActive", json_boolean(touchActive));
    json_object_set_new(state, "maskStrokes", json_integer(maskStrokes));
    json_object_set_new(state, "creamStrokes", json_integer(creamStrokes));
    json_t* popped = json_array();
    for (bool flag : pimplePopped)
        json_array_append_new(popped, json_boolean(flag));
    // The object takes over the array's reference, as the `_new` calls of jansson do, so nothing
    // is released here.
    json_object_set_new(state, "pimplePopped", popped);
    // The dirt is null once the first wash is finished, whereas the mask and the cream stay until
    // the scene goes.
    json_object_set_new(state, "dirtOpacity", opacityOf(dirt));
    json_object_set_new(state, "maskOpacity", opacityOf(mask));
    json_object_set_new(state, "creamOpacity", opacityOf(creamOnFace));
    json_object_set_new(state, "percentage",
                        progressTimer ? json_real(progressTimer->getPercentage()) : json_null());
}
