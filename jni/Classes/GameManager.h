#pragma once

#include <cstdint>

#include "Accessory.h"
#include "Blush.h"
#include "Customer.h"
#include "Earing.h"
#include "Eyeshade.h"
#include "Hair.h"
#include "Lense.h"
#include "Lipstick.h"
#include "Player.h"
#include "Sound.h"
#include "backend/BrivoGRPServer.h"
#include "backend/BrivoServiceDelegate.h"
#include "core/Ref.h"
#include "core/RefPtr.h"

namespace engine {
class Menu;
class MenuItem;
} // namespace engine
class DailyBonus;

// The application-wide state the scenes share: catalogs, the player, per-run flags.
// Created by the first sharedGameManager() call (during launch) and kept until the process ends.
class GameManager : public engine::Ref, public BrivoServiceDelegate {
public:
    static GameManager* sharedGameManager();
    // For tests: drops the instance; the next sharedGameManager() builds a fresh one.
    static void purgeSharedGameManager();

    // Takes itself off the backend client as its delegate.
    ~GameManager() override;
    virtual bool init();
    void onCrossPromoResponse(const CrossPromoList* games, bool superCrossPromo) override;
    void onAdMediationResponse(const AdPlacementDictionary* dictionary) override;

    // Builds the nine catalogs with their default locks.
    void getData();
    // True when the app has been launched before; records the first launch otherwise.
    bool checkAfterFisrtSession();
    // True once in the app's lifetime: on the first later launch that checked for it.
    bool launchRateUsAutoPopUp();
    // Design distances (768 x 1024) to window points.
    static float getWidthAdjustedPoint(float x);
    static float getHeightAdjustedPoint(float x);
    // Queues the locked items 5-9 of every make-up catalog, with the two locked characters,
    // in the order the daily bonus hands them out.
    void queueDailyBonusItems(DailyBonus* bonus) const;
    // Starts the backend client, once per run.
    void initiateBrivoGRPSDK();
    // Switches the main menu's buttons on or off; nothing while no main menu is up.
    void setMainMenuButtonsEnabled(bool enabled);

    int32_t publisherBrand = 2;      // 1 "Brivo Apps", 2 "Fizzwick Games"
    int32_t screenOrientation = 1;   // 1 portrait, 2 landscape
    int32_t promoBannerPosition = 1; // 1 top edge, else bottom
    bool showPromoBanner = false;
    bool backendStartPending = true;
    engine::MenuItem* dailyBonusButton = nullptr; // the main menu's, not owned
    bool soundMuted = false;
    bool afterFirstSession = false;
    bool rateUsHandled = false;
    engine::Menu* mainMenuButtons = nullptr; // the main menu's, not owned

    Catalog<Customer> customersData;
    Catalog<Sound> soundsData;
    Catalog<Lense> lensesData;
    Catalog<Accessory> accessoryData;
    Catalog<Earing> earingsData;
    Catalog<Blush> blushesData;
    Catalog<Eyeshade> eyeshadesData;
    Catalog<Lipstick> lipsticksData;
    Catalog<Hair> hairData;
    engine::RefPtr<Player> player;
    // The backend client; held, so it outlives the registry dropping it while this still exists.
    engine::RefPtr<BrivoGRPServer> backendServer;
};
