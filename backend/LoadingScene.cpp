#include "backend/LoadingScene.h"

#include <jansson.h>

#include "GameManager.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/CrossPromo.h"
#include "backend/CrossPromoX.h"
#include "backend/PlayGameScene.h"
#include "backend/PublisherArt.h"
#include "bridges/GameCenter.h"
#include "core/Actions.h"
#include "nodes/Sprite.h"
#include "platform/UserDefault.h"
#include "privacy/BrivoPrivacyPolicyX.h"

namespace {

constexpr PublisherArt kSplash = {
    "CrossPromoX/splash-brivoapps-portrait.png", "CrossPromoX/splash-brivoapps-landscape.png",
    "CrossPromoX/splash-fizzwick-portrait.png", "CrossPromoX/splash-fizzwick-landscape.png"};

} // namespace

LoadingScene* LoadingScene::create(std::function<engine::Scene*()> makeNext) {
    LoadingScene* layer = createLayer<LoadingScene>();
    if (layer) layer->makeNextScene = std::move(makeNext);
    return layer;
}

std::string LoadingScene::backgroundImage() {
    const GameManager* game = GameManager::sharedGameManager();
    // Only brand 1 is Brivo Apps and only orientation 2 landscape here.
    return kSplash.pick(game->publisherBrand == 1, game->screenOrientation == 2);
}

LoadingScene::~LoadingScene() {
    CrossPromoX::sharedCrossPromoX()->CPX_releaseLoading(this);
}

bool LoadingScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* game = GameManager::sharedGameManager();
    game->showPromoBanner = false;
    setBackground(backgroundImage());
    setLoadingSprite();
    setContents();
    // The play-game screen, with the packaged list's icons (a list from the backend brings its
    // own, downloaded ones).
    preload(PlayGameScene::images());
    // Opening the fonts and building the next scene each take a frame of their own.
    after(kFontsOpenAt, &LoadingScene::openFonts);
    after(kNextSceneBuiltAt, &LoadingScene::buildNextScene);
    for (const auto& game : CrossPromoX::getGameItemsFromLocal())
        preload({game->getLocalImagePath()});
    if (!engine::UserDefault::getInstance()->getBoolForKey(BrivoPrivacyPolicyX::kAcceptedKey,
                                                           false))
        preload(BrivoPrivacyPolicyX::images());
    return true;
}

void LoadingScene::setLoadingSprite() {
    loadingSprite = engine::Sprite::create("CrossPromoX/loading_circle.png");
    loadingSprite->setName("loadingSprite");
    loadingSprite->setPosition(0.5f * sceneSize.width, 0.225f * sceneSize.height);
    loadingSprite->setScale(0.45f);
    loadingSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
    background->addChild(loadingSprite);
}

void LoadingScene::after(float seconds, void (LoadingScene::*step)()) {
    runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds),
                                  engine::CallFunc::create([this, step] { (this->*step)(); })}));
}

void LoadingScene::setContents() {
    if (BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_checkNetworkAvailability()) {
        after(2.0f, &LoadingScene::onSignedInResponse);
        after(8.0f, &LoadingScene::moveWithoutLoadComplete);
    } else {
        after(3.0f, &LoadingScene::moveWithoutLoadComplete);
    }
    // A backend that never answers, or a sign-in that never comes, must not hold the child here.
    after(kLongestWait, &LoadingScene::moveToNextScene);
}

void LoadingScene::onSignedInResponse() {
    if (CrossPromoX::sharedCrossPromoX()->signInAnswered)
        GameManager::sharedGameManager()->initiateBrivoGRPSDK();
}

void LoadingScene::moveWithoutLoadComplete() {
    GameManager* game = GameManager::sharedGameManager();
    if (!game->backendStartPending) return; // the list is on its way
    if (GameCenter::isSignedIn()) {
        // Signed in but the answer came late: ask with the player's account and wait for the
        // list, up to the limit.
        CrossPromoX::sharedCrossPromoX()->CPX_onSignedInResponse();
        game->initiateBrivoGRPSDK();
        return;
    }
    game->initiateBrivoGRPSDK();
    // Without network the backend answers from its cache at once and has already moved us on.
    moveToNextScene();
}

void LoadingScene::openFonts() {
    PlayGameScene::openFonts();
}

void LoadingScene::buildNextScene() {
    if (nextScene || !makeNextScene) return;
    nextScene = makeNextScene();
    makeNextScene = nullptr;
}

void LoadingScene::moveToNextScene() {
    if (movedOn) return;
    movedOn = true;
    buildNextScene();
    fadeTo(CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(nextScene));
}

void LoadingScene::keyBackClicked() {}

void LoadingScene::describeState(json_t* state) const {
    BaseScene::describeState(state);
    json_object_set_new(state, "movedOn", json_boolean(movedOn));
}
