/*
 * Drives whole scenes in tests without a device: a generated picture pack, a settable clock and a
 * host JVM stand behind the real singletons. The pack, catalogs and managers outlive a single
 * test, so the suite set-up builds the pack once per process and SetUp puts the shared state back
 * before each test. A test then shows a scene, finds nodes by name under the running scene and
 * taps them through the touch dispatcher. What the scenes did is read back from logs of host
 * calls, audio events and message boxes, the first two emptied as they are taken.
 */
#include "SceneFixture.h"

#include "support/PopupOpener.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "DailyBonus.h"
#include "GameManager.h"
#include "HostJvm.h"
#include "SoundManager.h"
#include "ads/BrivoAdServiceX.h"
#include "assets/PackManifest.h"
#include "assets/TextureCache.h"
#include "backend/CrossPromoX.h"
#include "core/Director.h"
#include "core/MainThreadQueue.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/MessageBox.h"
#include "platform/FileUtils.h"
#include "platform/SystemClock.h"
#include "platform/TempDir.h"
#include "platform/UserDefault.h"
#include "privacy/ParentalGuard.h"

namespace {

// One picture of the pack. The path is relative to the Images directory, and the size serves
// twice: for the PNG written to disk and for its manifest row.
struct Image {
    const char* path;
    int width, height;
};

// Sizes in pixels, close to the real art, so the layouts have something to measure.
constexpr Image kImages[] = {
    {"0_MainMenuScene/splash_background.png", 768, 1024},
    {"0_MainMenuScene/menu_icon_play.png", 220, 220},
    {"0_MainMenuScene/menu_icon_morefun.png", 200, 110},
    {"0_MainMenuScene/button_daily_dailybonus.png", 200, 110},
    {"0_MainMenuScene/button_feedback.png", 200, 110},
    {"0_MainMenuScene/beads.png", 120, 90},
    {"0_MainMenuScene/title.png", 560, 220},
    {"BrivoParentalControls/ppx_showBtn.png", 120, 60},
    {"BrivoParentalControls/ppx_background.png", 640, 760},
    {"BrivoParentalControls/pgx_background.png", 640, 800},
    {"BrivoParentalControls/pgx_keypad_base.png", 468, 424},
    {"BrivoParentalControls/pgx_btn_default.png", 110, 80},
    {"BrivoParentalControls/pgx_btn_pressed.png", 110, 80},
    {"BrivoParentalControls/pgx_edit_box.png", 180, 80},
    {"BrivoHouseAds/Brivo_House_Banner_Portrait.png", 768, 100},
    {"1_CharacterSelectionScene/bg_seletion.png", 768, 1024},
    {"1_CharacterSelectionScene/skin_tone_1.png", 260, 300},
    {"1_CharacterSelectionScene/skin_tone_2.png", 260, 300},
    {"1_CharacterSelectionScene/skin_tone_3.png", 260, 300},
    {"1_CharacterSelectionScene/skin_tone_4.png", 260, 300},
    {"BaseScene/button_menu.png", 90, 90},
    {"BaseScene/button_camera.png", 90, 90},
    {"BaseScene/button_home.png", 90, 90},
    {"BaseScene/button_sound.png", 90, 90},
    {"BaseScene/button_sound_off.png", 90, 80}, // told apart from the sound-on picture by size
    {"BaseScene/button_replay.png", 90, 90},
    {"BaseScene/button_next.png", 120, 80},
    {"BaseScene/button_back.png", 120, 80},
    {"DailyBonus/background.png", 500, 160},
    {"DailyBonus/Popup/background.png", 560, 420},
    {"DailyBonus/Popup/okay.png", 160, 70},
    {"DailyBonus/StatusBoard/background.png", 700, 500},
    {"DailyBonus/StatusBoard/cross.png", 60, 60},
    {"DailyBonus/StatusBoard/day_box.png", 110, 130},
    {"DailyBonus/StatusBoard/box_last.png", 150, 170},
    {"DailyBonus/StatusBoard/tick.png", 40, 40},
    {"Popup/background.png", 500, 280},
    {"Popup/yes.png", 120, 70},
    {"Popup/no.png", 120, 70},
    {"Grid/lock.png", 40, 44},
    {"Grid/grid_background.png", 640, 800},
    {"Grid/grid_cross.png", 60, 60},
    {"Grid/grid_item_box.png", 160, 160},
    {"2_FacialModeScene/Progressbar/progress_bar.png", 70, 320},
    {"2_FacialModeScene/Progressbar/Top.png", 70, 320},
    {"2_FacialModeScene/Progressbar/progress_bar_loader.png", 50, 300},
    {"CrossPromoX/splash-fizzwick-portrait.png", 768, 1024},
    {"CrossPromoX/splash-brivoapps-landscape.png", 1024, 768}, // told apart by their sizes
    {"CrossPromoX/cpx_scene_fizzwick_portrait.png", 768, 1024},
    {"CrossPromoX/cpx_scene_brivo_landscape.png", 1024, 768},
    {"CrossPromoX/cpx_banner_fizzwick_portrait.png", 768, 102},
    {"CrossPromoX/cpx_banner_brivoapps_landscape.png", 1024, 77},
    {"CrossPromoX/cpx_scene_play_button.png", 200, 90},
    {"CrossPromoX/loading_circle.png", 160, 160},
    {"CrossPromoX/star.png", 32, 32},
    {"Icon-144.png", 144, 144},
    {"CrossPromoX/promo_game_1.png", 80, 80},
    {"CrossPromoX/promo_game_2.png", 80, 80},
    {"CrossPromoX/promo_game_3.png", 80, 80},
    {"CrossPromoX/promo_game_4.png", 80, 80},
    {"CrossPromoX/promo_game_5.png", 80, 80},
    {"CrossPromoX/promo_game_6.png", 80, 80},
    {"CrossPromoX/promo_game_7.png", 80, 80},
    {"CrossPromoX/promo_game_8.png", 80, 80},
    {"CrossPromoX/promo_game_9.png", 80, 80},
    {"CrossPromoX/promo_game_10.png", 80, 80},
    {"4_EndGame/bg_endgame.png", 768, 1024},
    {"4_EndGame/frame.png", 700, 960},
    {"4_EndGame/fb-button.png", 180, 80},
    {"4_EndGame/button_replay.png", 100, 100},
    {"Characters/character_1/character.png", 768, 790},
    {"Characters/character_1/eye.png", 300, 70},
    {"Characters/character_1/blink.png", 320, 110},
    {"Characters/character_1/dress.png", 600, 300},
    {"Characters/character_1/hair.png", 560, 600},
    {"Grid/Hair/hair_2.png", 560, 600},
    {"Grid/Lipstick/lipstick_3.png", 140, 60},
    {"Grid/Blush/blush_1.png", 360, 100},
    {"Grid/EyeShades/eyeshade_4.png", 320, 90},
    {"Grid/Accessories/accessory_2.png", 300, 160},
    {"Grid/Lenses/lense_3.png", 300, 100},
    {"Grid/Earings/earing_1.png", 440, 200},
};

// Null until the first suite is set up. It is returned by reference so that SetUpTestSuite can
// fill it, and a filled pointer doubles as the sign that the pack is ready.
std::unique_ptr<TempDir>& packDir() {
    static std::unique_ptr<TempDir> dir;
    return dir;
}

// Makes each parent directory of a file, outermost first. The search starts at 1 to skip a leading
// slash, and the file name has no slash after it, so it is left alone: "/t/Images/a.png" makes
// "/t" and "/t/Images". An existing directory just makes mkdir fail, which is ignored.
void makeDirs(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0755);
}

// Writes a picture of one flat, opaque colour, since layouts need its size and not its content. It
// returns void because ASSERT macros need that; a failed one leaves this helper only, and the
// caller's loop goes on.
void writePng(const std::string& path, int width, int height) {
    makeDirs(path);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 160, 255));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
}

// A node counts as shown only if it and its ancestors are all visible, since a hidden parent hides
// its children. Null gives true, so callers check for it first.
bool shownOnScreen(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Locks as the catalogs start: everything from the given index on.
template <typename T> void relock(const Catalog<T>& catalog, size_t firstLocked) {
    // Writes both states, so unlocks and locks from an earlier test are undone alike. With 4,
    // entries 0 to 3 are open and the rest locked; passing the catalog's size opens everything.
    for (size_t i = 0; i < catalog.size(); ++i)
        catalog[i]->locked = i >= firstLocked;
}

} // namespace

// GoogleTest calls this for each suite that uses the fixture, but the pack and the bonus queue
// must be made only once, hence the early return.
void SceneTest::SetUpTestSuite() {
    if (packDir()) return;
    packDir() = std::make_unique<TempDir>();
    // With its manifest, as the generator writes one, so a missing image keeps its size.
    std::string manifest = "glamzy-pack 1\n";
    for (const Image& image : kImages) {
        const std::string file = *packDir() / (std::string("Images/") + image.path);
        writePng(file, image.width, image.height);
        struct stat info {};
        // The size in bytes is known only after the PNG has been written. A row reads bytes,
        // width, height, path, as in "<bytes> 220 220 0_MainMenuScene/menu_icon_play.png".
        stat(file.c_str(), &info);
        manifest += std::to_string(info.st_size) + " " + std::to_string(image.width) + " " +
                    std::to_string(image.height) + " " + image.path + "\n";
    }
    // The temporary stream closes at the end of this statement, so the manifest is complete on
    // disk before the search path leads to it.
    std::ofstream(*packDir() / "Images/pack-manifest.txt") << manifest;
    engine::PackManifest::forget();
    engine::FileUtils::getInstance()->addSearchPath(packDir()->path());
    engine::FileUtils::getInstance()->setResourceDirectory("Images");
    hostJvmEnv();
    // Settings and clock are in place before the managers are first used here. This store serves
    // the suite set-up alone; SetUp switches to a new one for each test.
    engine::UserDefault::resetForPath(*packDir() / "settings-suite.txt");
    engine::setSystemClockStart(kNow);
    // Queued here and not in SetUp, because the queue lives in a singleton and would be filled
    // again for each test.
    GameManager::sharedGameManager()->queueDailyBonusItems(DailyBonus::dailyLoginBouns());
}

// Gives the path whether or not such a file exists. The pack must have been built, as the pointer
// is dereferenced unchecked.
std::string SceneTest::packFile(const std::string& name) {
    return *packDir() / ("Images/" + name);
}

// Order matters: the director drops the old scene before the dispatchers and textures are cleared,
// and the new settings store and clock come before the managers that are reset on top of them.
void SceneTest::SetUp() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(engine::Size(768, 1024));
    director->setContentScaleFactor(1.0f);
    engine::TouchDispatcher::getInstance()->reset();
    engine::KeypadDispatcher::getInstance()->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    // Counts up across the tests of the process, giving settings-1.txt, settings-2.txt and so on,
    // so no stored value carries over from one test to the next.
    static int settingsFile = 0;
    engine::UserDefault::resetForPath(*packDir() /
                                      ("settings-" + std::to_string(++settingsFile) + ".txt"));
    engine::setSystemClockStart(kNow);

    GameManager* game = GameManager::sharedGameManager();
    relock(game->customersData, 2);
    relock(game->soundsData, game->soundsData.size());
    relock(game->lensesData, 4);
    relock(game->accessoryData, 4);
    relock(game->earingsData, 4);
    relock(game->blushesData, 4);
    relock(game->eyeshadesData, 4);
    relock(game->lipsticksData, 4);
    relock(game->hairData, 4);
    game->player->setDefaultValues();
    game->player->clearMakeupSelections();
    game->soundMuted = false;
    newRun();
    SoundManager::sharedSoundManager()->soundsOn();

    DailyBonus* bonus = DailyBonus::dailyLoginBouns();
    bonus->unlockIndex = 0;
    bonus->saveCurrentTime(); // as on a first launch: the first bonus is a day away
    BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_Initialize();

    // Both handlers capture this fixture, so TearDown has to remove them before it is destroyed.
    // They are set late, which keeps events of the set-up itself out of the logs.
    engine::AudioEngine::getInstance()->setObserver(
        [this](const engine::AudioEvent& event) { audio_.push_back(event); });
    engine::setMessageBoxHandler([this](const std::string& title, const std::string& text) {
        messageBoxes.push_back(title + ": " + text);
    });
    // Queued work may still make host calls, so it runs first; the calls are then thrown away, and
    // a test sees only those it caused.
    engine::MainThreadQueue::instance().drain();
    takeHostCalls();
}

// The director is reset while the handlers still point to a live fixture, so sounds made as a
// scene closes have somewhere to go. A derived fixture calls this last, after removing its own
// observers.
void SceneTest::TearDown() {
    engine::Director::getInstance()->reset();
    engine::AudioEngine::getInstance()->setObserver({});
    engine::setMessageBoxHandler({});
}

// Changes only the stored values. The flag in GameManager stays as newRun left it, as it would
// when a process starts after an earlier session.
void SceneTest::markLaunchedBefore() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey("isAfterFirstSession", true);
    store->setIntegerForKey("GameSessionCount", 0);
    store->flush();
}

// Goes into the current test's store, so it must be repeated in each test that needs it.
void SceneTest::acceptPrivacy() {
    engine::UserDefault::getInstance()->setBoolForKey("BrivoPrivacyPolicy", true);
}

// Saves the bonus time with the clock two days back, then restores the clock, so more than the
// one-day wait has passed. The index is set before unlockOldItems runs. Nothing is granted here:
// in the overtaken-fade test the index stays 0 until a main menu is shown, then becomes 1.
void SceneTest::makeBonusDue(int consumed) {
    DailyBonus* bonus = DailyBonus::dailyLoginBouns();
    engine::setSystemClockStart(kNow - 2 * kDay);
    bonus->saveCurrentTime();
    engine::setSystemClockStart(kNow);
    bonus->unlockIndex = consumed;
    bonus->unlockOldItems();
}

// Resets what a process loses when it ends and leaves stored settings, catalog locks and the
// player alone, so a test can call it midway to act out a second launch. It also resets the host's
// installed packages, sign-in and network, so changes to those must follow it, as openSplash does
// with the network.
void SceneTest::newRun() {
    ParentalGuard::forgetWrongAnswers();
    GameManager* game = GameManager::sharedGameManager();
    game->afterFirstSession = false;
    game->rateUsHandled = false;
    game->backendStartPending = true;
    game->publisherBrand = 2;
    game->screenOrientation = 1;
    game->promoBannerPosition = 1;
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    promo->serverGames.reset();
    promo->signInAnswered = false;
    promo->iconBanner = nullptr;
    promo->bannerSource.clear();
    promo->playGameSource.clear();
    setInstalled("");
    setSignedIn(false);
    setNetwork(true);
}

// Holds until the next call or newRun, which turns the network back on.
void SceneTest::setNetwork(bool available) {
    setHostIntField("com/brivoapps/AdNetworks/AdsHandler", "networkStatus", available ? 2 : 0);
}

void SceneTest::setInstalled(const std::string& packages) {
    jstring text = hostJvmEnv()->NewStringUTF(packages.c_str());
    callStaticVoid("com/brivoapps/AdNetworks/AdsHandler", "setInstalled", "(Ljava/lang/String;)V",
                   text);
    // A local reference is freed by itself only when a native method returns to Java. No such
    // return happens here, so it is released by hand, after the call that uses it.
    hostJvmEnv()->DeleteLocalRef(text);
}

void SceneTest::setSignedIn(bool signedIn) {
    callStaticVoid("com/android/googleplayservices/GameCenter", "setSignedIn", "(Z)V",
                   signedIn ? JNI_TRUE : JNI_FALSE);
}

// Works with or without a scene already running. The one frame at the end lets the scene enter, so
// callers can look up its layers and nodes at once.
void SceneTest::runScene(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    clock.advanceFrames(1);
}

// During a fade this is the transition, not the scene it leads to, so tests let the fade finish
// before they check the target.
engine::Scene* SceneTest::running() const {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* SceneTest::find(const std::string& name) const {
    return testsupport::findNamed(running(), name);
}

// Taps the middle of the node: (110, 110) in its own space for a picture of 220 by 220. False
// means missing or hidden. True means only that the touch was sent, not that a handler acted on
// it; a second tap on a leaving screen also returns true.
bool SceneTest::tap(const std::string& name) {
    engine::Node* node = find(name);
    if (!node || !shownOnScreen(node)) return false;
    const engine::Size size = node->getContentSize();
    tapAt(node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height)));
    return true;
}

void SceneTest::tapAt(engine::Vec2 world) {
    // The dispatcher takes window points with the origin at the top left.
    const float height = engine::Director::getInstance()->getWinSize().height;
    // World space has its origin at the bottom left, so y is flipped: with a window height of
    // 1024, world y 100 becomes 924.
    const std::vector<engine::Vec2> points{engine::Vec2(world.x, height - world.y)};
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    // Press and release use the same touch id and point, and no frame passes between them. Two
    // taps in a row therefore fall in one frame, and callers advance the clock to see the result.
    touches->dispatchTouchesBegan({1}, points);
    touches->dispatchTouchesEnded({1}, points);
}

// Runs queued work first so that its host calls are included. Calling it and ignoring the result
// clears the log before the step under test.
std::vector<std::string> SceneTest::takeCalls() {
    engine::MainThreadQueue::instance().drain();
    return takeHostCalls();
}

// Compares whole strings, so the arguments, quotes and spacing must match the log exactly.
size_t SceneTest::count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// Builds the text to look for with count: "A", "B", "C" give GASendEvent("A", "B", "C"). Quotes
// inside an argument are not escaped.
std::string SceneTest::event(const char* category, const char* action, const char* label) {
    return std::string("GASendEvent(\"") + category + "\", \"" + action + "\", \"" + label + "\")";
}

// The swap leaves the log empty, so each call returns just the events since the one before.
std::vector<engine::AudioEvent> SceneTest::takeAudio() {
    std::vector<engine::AudioEvent> events;
    events.swap(audio_);
    return events;
}
