/*
 * Creates and hands out the one object that holds the item catalogs, the player and the flags the
 * scenes share. The first access fills the catalogs, makes the player from them, ties the layers
 * together and then starts the ad service. A stored flag and a stored counter decide whether a
 * rating prompt is due, and checkAfterFisrtSession has to run before launchRateUsAutoPopUp for one
 * to be given. The backend client is started separately and reports back here as to its delegate.
 */
#include "GameManager.h"

#include "ads/BrivoAdServiceX.h"
#include "backend/CrossPromoX.h"

#include <new>

#include "DailyBonus.h"
#include "DataProvider.h"
#include "GameWiring.h"
#include "backend/BrivoGRPServer.h"
#include "bridges/GameCenter.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Singletons.h"
#include "nodes/Menu.h"
#include "platform/UserDefault.h"

namespace {

constexpr char kAfterFirstSession[] = "isAfterFirstSession";
constexpr char kSessionCount[] = "GameSessionCount";

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Null past the end (the daily bonus skips null items).
template <typename T> BaseItem* entry(const Catalog<T>& catalog, size_t index) {
    return index < catalog.size() ? catalog[index].get() : nullptr;
}

GameManager* instance = nullptr;

} // namespace

void GameManager::purgeSharedGameManager() {
    // The static is cleared before the release, so code that runs during the destructor cannot get
    // the dying object from the accessor.
    GameManager* old = instance;
    instance = nullptr;
    if (old) old->release();
}

GameManager* GameManager::sharedGameManager() {
    if (!instance) {
        // Stored before init: the player's defaults read the catalogs through this accessor.
        instance = new (std::nothrow) GameManager();
        if (!instance) return nullptr;
        engine::registerSingleton("GameManager", purgeSharedGameManager);
        instance->init();
    }
    return instance;
}

GameManager::~GameManager() {
    // Null when initiateBrivoGRPSDK never ran. Otherwise the client may outlive this object and
    // would keep a dangling delegate.
    if (backendServer) backendServer->forgetAdDelegate(this);
}

bool GameManager::init() {
    // These repeat the in-class defaults of the header and win over them, so a changed default has
    // to be changed in both places.
    publisherBrand = 2;
    screenOrientation = 1;
    promoBannerPosition = 1;
    showPromoBanner = false;
    backendStartPending = true;
    dailyBonusButton = nullptr;
    soundMuted = false;
    afterFirstSession = false;
    rateUsHandled = false;
    mainMenuButtons = nullptr;
    getData();
    player = Player::create();
    // Comes before the ad service starts, so that an early sign-in answer already finds its
    // listener.
    wireGameLayers();
    BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_Initialize();
    return true;
}

void GameManager::setMainMenuButtonsEnabled(bool enabled) {
    if (mainMenuButtons) mainMenuButtons->setEnabled(enabled);
}

void GameManager::getData() {
    customersData = DataProvider::getCustomersData();
    earingsData = DataProvider::getEaringsData();
    hairData = DataProvider::getHairData();
    accessoryData = DataProvider::getAccessoryData();
    soundsData = DataProvider::getSoundsData();
    lensesData = DataProvider::getLensesData();
    blushesData = DataProvider::getBlushesData();
    eyeshadesData = DataProvider::getEyeshadesData();
    lipsticksData = DataProvider::getLipsticksData();
}

// The first call ever stores the flag and returns false; every later call finds it and returns
// true, also within the same run.
bool GameManager::checkAfterFisrtSession() {
    afterFirstSession = false;
    if (!store()->getBoolForKey(kAfterFirstSession, false)) {
        store()->setBoolForKey(kAfterFirstSession, true);
        store()->setIntegerForKey(kSessionCount, 0);
        store()->flush();
        return false;
    }
    afterFirstSession = true;
    return true;
}

// Answers once per run through rateUsHandled and once for good through the counter. With
// checkAfterFisrtSession called first each time, launch one returns false and leaves the counter
// at 0, launch two finds 0, stores 1 and returns true, and launch three finds 1 and returns false.
bool GameManager::launchRateUsAutoPopUp() {
    if (rateUsHandled) return false;
    rateUsHandled = true;
    if (!afterFirstSession) {
        // A run that opened on a bonus message never checked the first session; a prompt
        // already given (counter 1) stays given, or it would come back on the next launch.
        if (store()->getIntegerForKey(kSessionCount, 0) != 1) {
            store()->setIntegerForKey(kSessionCount, 0);
            store()->flush();
        }
        return false;
    }
    if (store()->getIntegerForKey(kSessionCount, 0) == 0) {
        store()->setIntegerForKey(kSessionCount, 1);
        store()->flush();
        return true;
    }
    return false;
}

void GameManager::queueDailyBonusItems(DailyBonus* bonus) const {
    if (!bonus) return;
    // Items 1-4 of each catalog are free and never queued. Every make-up catalog must be at least
    // as long as the lipsticks, which bound the loop.
    const size_t count = lipsticksData.size();
    // With nine lipsticks i runs from 4 to 8: the character at index 2 joins in the round of i =
    // 5, the one at index 3 in the last round, i = 8. With four lipsticks or fewer nothing is
    // queued, the characters included.
    for (size_t i = 4; i < count; ++i) {
        bonus->addBonusItem(entry(blushesData, i));
        bonus->addBonusItem(entry(hairData, i));
        bonus->addBonusItem(entry(eyeshadesData, i));
        bonus->addBonusItem(entry(lipsticksData, i));
        bonus->addBonusItem(entry(earingsData, i));
        bonus->addBonusItem(entry(accessoryData, i));
        bonus->addBonusItem(entry(lensesData, i));
        if (i == 5) bonus->addBonusItem(entry(customersData, 2));
        if (i == count - 1) bonus->addBonusItem(entry(customersData, 3));
    }
}

float GameManager::getWidthAdjustedPoint(float x) {
    return x * engine::Director::getInstance()->getWinSize().width / 768.0f;
}

float GameManager::getHeightAdjustedPoint(float x) {
    // Follows the height alone: on a window 2048 high, 5 becomes 10 whatever the width is.
    return x * (engine::Director::getInstance()->getWinSize().height * (1.0f / 1024.0f));
}

void GameManager::initiateBrivoGRPSDK() {
    if (!backendStartPending) return;
    engine::log("SDK::TEST::initiateBrivoGRPSDK()");
    // Without a sign-in both stay empty and the backend is started all the same.
    std::string email, token;
    if (GameCenter::isSignedIn()) {
        email = GameCenter::getUserEmailAddress();
        engine::log("SDK::Player e-mail address received");
        token = GameCenter::getUserGPAuthToken();
        engine::log("SDK::Player sign-in token received");
    }
    backendServer = BrivoGRPServer::instance();
    // Set before the start call, so that an answer arriving during it already has a receiver.
    backendServer->setAdDelegate(this);
    backendServer->gameImplementationAPI(GameConfig::kGameKey, email, token);
    backendStartPending = false;
}

void GameManager::onCrossPromoResponse(const CrossPromoList* games, bool superCrossPromo) {
    engine::log("GRPSDK::Delegate Received");
    engine::log("GRPSDK::SuperCrossPromo Value : %s", superCrossPromo ? "True" : "False");
    if (games) CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(*games);
}

void GameManager::onAdMediationResponse(const AdPlacementDictionary* dictionary) {
    engine::log("SDK::Ad Mediation Dictionary Received");
    BrivoAdServiceX::sharedBrivoAdServiceX()->configureDictionary(dictionary);
}
