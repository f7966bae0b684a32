/*
 * Builds the title screen and decides which popup may open over it, and when. init lays out the
 * picture and the buttons and starts a delay that ends in the rating check; when the transition is
 * done, the daily bonus is checked, and the privacy notice follows at once or after the
 * congratulation is closed. The congratulation, the bonus board and the exit dialog switch the
 * button menu off and get a call-back that switches it on again, and the back key does nothing
 * while it is off. The privacy notice opens without switching the buttons off here, so the board,
 * the exit dialog and the ways out close it first.
 */
#include "MainMenuScene.h"

#include <jansson.h>

#include "ActionsManager.h"
#include "CharacterSelectionScene.h"
#include "DailyBonus.h"
#include "DailyBonusBoard.h"
#include "DailyBonusMessage.h"
#include "ExitDialog.h"
#include "GameManager.h"
#include "PopupCallback.h"
#include "SoundManager.h"
#include "ads/BrivoAdServiceX.h"
#include "bridges/BrivoNotificationsX.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/RateX.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionRotoZoom.h"
#include "platform/UserDefault.h"
#include "privacy/BrivoPrivacyPolicyX.h"
#include "privacy/ParentalGuard.h"

namespace {

constexpr const char* kBackgroundImage = "0_MainMenuScene/splash_background.png";
constexpr const char* kPlayImage = "0_MainMenuScene/menu_icon_play.png";
constexpr const char* kMoreFunImage = "0_MainMenuScene/menu_icon_morefun.png";
constexpr const char* kDailyBonusImage = "0_MainMenuScene/button_daily_dailybonus.png";
constexpr const char* kFeedbackImage = "0_MainMenuScene/button_feedback.png";
constexpr const char* kBeadsImage = "0_MainMenuScene/beads.png";
constexpr const char* kTitleImage = "0_MainMenuScene/title.png";
constexpr const char* kPrivacyButtonImage = "BrivoParentalControls/ppx_showBtn.png";
constexpr const char* kParticles = "Particles/endgameParticle.plist";
constexpr const char* kParticleImage = "Particles/spark.png"; // the texture kParticles names

constexpr int kPrivacyZ = 80;
constexpr int kBoardZ = 3;
constexpr int kMessageZ = 103;
// Counts among the children of the background, unlike the three values above, which order children
// of the layer. It puts the dialog over the button menu at 1 and the particles at 50.
constexpr int kExitDialogZ = 100;

void scheduleReminder() {
    BrivoNotificationsX::NN_setupLocalNotifications("Glamzy", "Collect your daily bonus NOW!",
                                                    86460);
}

// The squash pulse of the more-fun and feedback buttons.
engine::Action* squashPulse() {
    // Width and height get different factors, which makes the squash: after the first step the
    // width swings between 0.92 and 0.95 and the height between 0.90 and 1.0, in rounds of 1.5
    // seconds.
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.75f, 0.92f, 0.90f),
                                  engine::ScaleTo::create(0.75f, 0.95f, 1.0f)}));
}

engine::Vec2 windowCentre() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(0.5f * win.width, 0.5f * win.height);
}

// A missing key counts as not accepted, so a fresh install gets the notice.
bool privacyAccepted() {
    return engine::UserDefault::getInstance()->getBoolForKey(BrivoPrivacyPolicyX::kAcceptedKey,
                                                             false);
}

} // namespace

MainMenuScene* MainMenuScene::create() {
    return createLayer<MainMenuScene>();
}

engine::Scene* MainMenuScene::scene() {
    return sceneWith<MainMenuScene>();
}

// Has to follow setButtons and addLogo: a picture used there but not listed here is decoded only
// while the scene is being built.
std::vector<std::string> MainMenuScene::images() {
    return {kBackgroundImage, kPlayImage,  kMoreFunImage,       kDailyBonusImage, kFeedbackImage,
            kBeadsImage,      kTitleImage, kPrivacyButtonImage, kParticleImage};
}

MainMenuScene::~MainMenuScene() {
    // The game manager must not keep pointing at a menu that is gone.
    GameManager* game = GameManager::sharedGameManager();
    // During a scene change a newer menu may have been built before this one is destroyed. The
    // shared pointers are then the newer menu's and have to stay. Both were set together in
    // setButtons, so one comparison covers both.
    if (buttons_ && game->mainMenuButtons == buttons_) {
        game->mainMenuButtons = nullptr;
        game->dailyBonusButton = nullptr;
    }
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* game = GameManager::sharedGameManager();
    game->showPromoBanner = false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    if (game->player) game->player->clearMakeupSelections();
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->playBackgroundMusic("Sounds/bgm_menu.wav");
    // Started and paused at once: the track is chosen but stays silent until something resumes it.
    sound->pauseBackgroundMusic();
    sound->preloadEffects({SoundManager::kButtonClick});
    // Comes before setButtons and addLogo, which both attach their nodes to the background.
    setBackground(kBackgroundImage);
    setButtons();
    addLogo();
    // The fade doubles as a 1.5 second timer for the rating check. The check depends on
    // checkAfterFisrtSession, which grantDailyBonus calls once the transition is done; if the
    // timer ended first, the check would find afterFirstSession false and use up this run's turn
    // without a prompt.
    runAction(engine::Sequence::create({engine::FadeTo::create(1.5f, 255),
                                        engine::CallFunc::create([this] { AdsDelayCallback(); })}));
    return true;
}

void MainMenuScene::onEnter() {
    BaseScene::onEnter();
    // onEnter can run more than once for one scene, so a notice is built only while none is
    // waiting and the first showing is still to come.
    if (!bonusChecked_ && !nextPrivacyPopup_ && !privacyAccepted())
        nextPrivacyPopup_ = BrivoPrivacyPolicyX::create(this);
}

void MainMenuScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    // Stands ahead of the check below, so it is asked for on every entry, not just the first.
    preload(CharacterSelectionScene::images());
    if (bonusChecked_) return;
    // Set before the grant is tried, so that this scene object asks for the bonus once, whatever
    // the outcome.
    bonusChecked_ = true;
    // One popup at a time: a congratulation first, the privacy notice when it is closed.
    if (!grantDailyBonus()) showPrivacyPolicy();
}

void MainMenuScene::bonusMessageClosed(engine::Ref* sender) {
    enableTouches(sender);
    showPrivacyPolicy();
}

bool MainMenuScene::grantDailyBonus() {
    const std::optional<std::string> message = DailyBonus::dailyLoginBouns()->checkDailyBonus();
    if (!message) {
        // With no bonus granted, the reminder is scheduled only by the call that records the first
        // session. With a bonus it is scheduled every time, further down.
        if (!GameManager::sharedGameManager()->checkAfterFisrtSession()) scheduleReminder();
        return false;
    }
    scheduleReminder();
    disableTouches();
    DailyBonusMessage* popup = DailyBonusMessage::create(
        this, *message, popupCallback(&MainMenuScene::bonusMessageClosed));
    // The bonus check has already run and only its message is missing. The buttons come back on,
    // and false lets the caller go on to the privacy notice.
    if (!popup) {
        enableTouches();
        return false;
    }
    // With the anchor point counted, the position set next applies to the anchor and not to the
    // lower left corner.
    popup->setIgnoreAnchorPointForPosition(false);
    popup->setPosition(windowCentre());
    addChild(popup, kMessageZ);
    return true;
}

void MainMenuScene::setButtons() {
    const float W = sceneSize.width;
    const float H = sceneSize.height;
    // Turns a member handler into the plain function makeButton takes. The inner lambda copies
    // this and the member pointer, so it stays valid after setButtons has returned.
    auto call = [this](void (MainMenuScene::*member)(engine::Ref*)) {
        return [this, member](engine::Ref* sender) { (this->*member)(sender); };
    };

    engine::MenuItem* play =
        makeButton(kPlayImage, call(&MainMenuScene::playButtonCallBack), "playButton");
    play->setPosition(0.3f * W, 0.2885f * H);
    play->runAction(ActionsManager::getRepeatingScaleAction(0.4f, 0.95f, 1.0f));

    engine::MenuItem* moreFun =
        makeButton(kMoreFunImage, call(&MainMenuScene::moreFunButtonCallBack), "moreFunButton");
    moreFun->setPosition(0.62f * W, 0.52f * H);
    moreFun->runAction(squashPulse());

    engine::MenuItem* dailyBonus =
        makeButton(kDailyBonusImage, call(&MainMenuScene::onDailyBonusButtonButtonCallBack),
                   "dailyBonusButton");
    // The column is stacked by unscaled heights: each centre lies 1.3 heights of the button above
    // below that button's centre. Under a button 100 points high the next centre is 130 lower,
    // which leaves a gap of 30 when both have the same height.
    dailyBonus->setPosition(moreFun->getPositionX(),
                            moreFun->getPositionY() - 1.3f * moreFun->getContentSize().height);
    dailyBonus->runAction(ActionsManager::getRepeatingScaleAction(0.7f, 0.92f, 1.0f));

    engine::MenuItem* feedback =
        makeButton(kFeedbackImage, call(&MainMenuScene::rateUsButtonCallBack), "rateUsButton");
    feedback->setPosition(moreFun->getPositionX(),
                          dailyBonus->getPositionY() - 1.3f * dailyBonus->getContentSize().height);
    feedback->runAction(squashPulse());

    engine::MenuItem* privacy =
        makeButton(kPrivacyButtonImage, call(&MainMenuScene::ppxBtnCalled), "privacyButton");
    privacy->setPosition(0.25f * W, 0.04f * H);
    privacy->setScale(0.7f);

    buttons_ = engine::Menu::create({play, moreFun, feedback, dailyBonus, privacy});
    buttons_->setName("mainMenuButtons");
    buttons_->setPosition(0, 0);
    background->addChild(buttons_, 1);
    // enableTouches and disableTouches act on these shared pointers and not on buttons_, so until
    // they are set here the two would reach the previous menu or none.
    GameManager* game = GameManager::sharedGameManager();
    game->dailyBonusButton = dailyBonus;
    game->mainMenuButtons = buttons_;
}

void MainMenuScene::addLogo() {
    const float W = sceneSize.width;
    const float H = sceneSize.height;
    engine::Sprite* beads = engine::Sprite::create(kBeadsImage);
    beads->setName("beads");
    beads->setPosition(0.265f * W, 0.45f * H);
    beads->runAction(ActionsManager::getRepeatingUpDownAction(
        beads->getPositionY(), beads->getPositionY() + GameManager::getHeightAdjustedPoint(5),
        beads->getPositionX()));
    background->addChild(beads);

    engine::Sprite* title = engine::Sprite::create(kTitleImage);
    title->setName("title");
    // Measured down from the top edge: a title 200 points high has its centre 160 below the edge,
    // so 60 points stay free above it.
    title->setPosition(0.5f * W, H - 0.8f * title->getContentSize().height);
    background->addChild(title);

    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(kParticles);
    particles->setName("particles");
    particles->setPosition(background->getPosition());
    background->addChild(particles, 50);
}

void MainMenuScene::enableTouches(engine::Ref*) {
    GameManager::sharedGameManager()->setMainMenuButtonsEnabled(true);
}

void MainMenuScene::disableTouches(engine::Ref*) {
    GameManager::sharedGameManager()->setMainMenuButtonsEnabled(false);
}

void MainMenuScene::showPrivacyPolicy() {
    // Only this automatic showing depends on the acceptance; the privacy button opens the notice
    // at any time.
    if (!privacyAccepted()) ppxBtnCalled(nullptr);
}

engine::Node* MainMenuScene::openPrivacyPopup() {
    // An accepted popup removes itself; the member is only trusted while the popup is a child.
    privacyPopup = getChildByName("privacyPopup");
    return privacyPopup;
}

void MainMenuScene::closePrivacyPopup() {
    if (engine::Node* popup = openPrivacyPopup()) popup->removeFromParent(true);
    privacyPopup = nullptr;
}

void MainMenuScene::playButtonCallBack(engine::Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Play");
    transitionTo<engine::TransitionRotoZoom>(CharacterSelectionScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::moreFunButtonCallBack(engine::Ref*) {
    // The event, the closing of the notice and the page itself belong to the action handed to the
    // guard. The click sound stands outside it and plays on every tap.
    ParentalGuard::runWayOut([this] {
        GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "More Fun");
        closePrivacyPopup();
        BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_CB_ShowMoreApps();
    });
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::rateUsButtonCallBack(engine::Ref*) {
    ParentalGuard::runWayOut([this] {
        GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Rate Us");
        closePrivacyPopup();
        RateX::rateApp("");
    });
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::onDailyBonusButtonButtonCallBack(engine::Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Daily_Bonus_Button");
    closePrivacyPopup();
    disableTouches();
    DailyBonusBoard* board =
        DailyBonusBoard::create(this, popupCallback(&MainMenuScene::enableTouches));
    if (board) {
        board->setIgnoreAnchorPointForPosition(false);
        board->setPosition(windowCentre());
        // The board starts at half size, so that the elastic action has room to spring to full
        // size.
        board->setScale(0.5f);
        addChild(board, kBoardZ);
        board->runAction(
            engine::EaseElasticOut::create(engine::ScaleTo::create(0.75f, 1.0f), 0.5f));
    }
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::ppxBtnCalled(engine::Ref*) {
    // An open notice goes first, so that two never lie on top of each other. The notice built
    // ahead is moved out of its member and used once; later openings build a new one. The local
    // reference keeps it alive until addChild has taken its own.
    closePrivacyPopup();
    // The one built ahead has never been shown: it is as new.
    engine::RefPtr<BrivoPrivacyPolicyX> popup = std::move(nextPrivacyPopup_);
    if (!popup) popup = BrivoPrivacyPolicyX::create(this);
    if (!popup) return;
    addChild(popup, kPrivacyZ);
    privacyPopup = popup;
}

void MainMenuScene::AdsDelayCallback() {
    // A true answer has already been stored as given, before the guard is asked, so the prompt
    // does not return on a later launch however the guard ends.
    if (!GameManager::sharedGameManager()->launchRateUsAutoPopUp()) return;
    ParentalGuard::runWayOut([this] {
        GoogleAnalyticsX::GA_sendEvent("Viral", "Auto", "Rate Us");
        closePrivacyPopup();
        RateX::rateApp("");
    });
}

bool MainMenuScene::exitDialogOpen() const {
    // Looks among the children of the background, because keyBackClicked puts the dialog there and
    // not on the layer.
    return background && background->getChildByName("exitDialog");
}

void MainMenuScene::keyBackClicked() {
    // While a dialog holds the buttons off (the exit dialog itself, the bonus board, the
    // congratulation) another exit dialog would open behind it and its no would switch the
    // buttons on under the open dialog.
    if (!buttons_ || !buttons_->isEnabled()) return;
    closePrivacyPopup();
    disableTouches();
    ExitDialog* dialog = ExitDialog::create(this, popupCallback(&MainMenuScene::enableTouches));
    if (!dialog || !background) return;
    dialog->setName("exitDialog");
    background->addChild(dialog, kExitDialogZ);
    dialog->setIgnoreAnchorPointForPosition(false);
    // The dialog is a child of the background, so its centre is worked out from the background's
    // size and not from the window's.
    const engine::Size bg = background->getContentSize();
    dialog->setPosition(0.5f * bg.width, 0.5f * bg.height);
    dialog->setScale(0);
    dialog->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.75f, 1.0f)));
}

// json_object_set_new takes over the reference to each new value, so nothing has to be released
// here. The object itself stays the caller's.
void MainMenuScene::describeState(json_t* state) const {
    BaseScene::describeState(state);
    json_object_set_new(state, "menuEnabled", json_boolean(buttons_ && buttons_->isEnabled()));
    json_object_set_new(state, "privacyPopupOpen", json_boolean(getChildByName("privacyPopup")));
    json_object_set_new(state, "exitDialogOpen", json_boolean(exitDialogOpen()));
    json_object_set_new(state, "dailyBonusBoardOpen",
                        json_boolean(getChildByName("dailyBonusBoard")));
    json_object_set_new(state, "dailyBonusMessageOpen",
                        json_boolean(getChildByName("dailyBonusMessage")));
}
