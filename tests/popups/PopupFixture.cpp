/*
 * Builds the world the popup tests run in. A program-wide environment starts the JVM and fills a
 * temporary directory with plain images and fonts; before each test the fixture points the engine
 * at that directory, gives the settings a file inside it and runs a fresh scene. The engine's
 * singletons and the daily bonus queue outlive a test, so afterwards the former are reset and the
 * latter is put back. Taps enter at the touch dispatcher.
 */
#include "PopupFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>

#include "DailyBonus.h"
#include "Lipstick.h"
#include "bridges/HostMethodCall.h"
#include "core/AutoreleasePool.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/JniHelper.h"
#include "platform/UserDefault.h"
#include "support/JavaVm.h"

namespace popuptest {
namespace {

namespace fs = std::filesystem;

// Fixture images: path under "Images", size in pixels, colour. The board's sizes keep the strip's
// boxes clear of the last box, so every tap has one possible receiver.
struct FixtureImage {
    const char* path;
    int w, h;
    SDL_Color colour;
};
const FixtureImage kImages[] = {
    {"DailyBonus/StatusBoard/background.png", 700, 600, {250, 220, 160, 255}},
    {"DailyBonus/StatusBoard/cross.png", 64, 64, {200, 40, 40, 255}},
    {"DailyBonus/StatusBoard/day_box.png", 90, 100, {255, 255, 255, 255}},
    {"DailyBonus/StatusBoard/box_last.png", 150, 90, {255, 200, 230, 255}},
    {"DailyBonus/StatusBoard/tick.png", 50, 50, {40, 180, 40, 255}},
    {"DailyBonus/Popup/background.png", 560, 360, {250, 220, 160, 255}},
    {"DailyBonus/Popup/okay.png", 170, 70, {40, 160, 40, 255}},
    {"DailyBonus/background.png", 560, 150, {120, 60, 200, 255}},
    {"BrivoParentalControls/ppx_background.png", 640, 800, {240, 240, 240, 255}},
    {"BrivoParentalControls/ppx_header.png", 640, 120, {60, 120, 220, 255}},
    {"BrivoParentalControls/ppx_accept.png", 220, 80, {40, 160, 40, 255}},
    {"Icon@2x.png", 114, 114, {255, 120, 0, 255}},
    {"BrivoParentalControls/pgx_background.png", 640, 800, {220, 235, 250, 255}},
    {"BrivoParentalControls/pgx_keypad_base.png", 468, 424, {180, 210, 250, 255}},
    {"BrivoParentalControls/pgx_btn_default.png", 110, 80, {30, 130, 230, 255}},
    {"BrivoParentalControls/pgx_btn_pressed.png", 110, 80, {10, 70, 160, 255}},
    {"BrivoParentalControls/pgx_edit_box.png", 180, 80, {255, 255, 255, 255}},
    {"Grid/Lipstick/sample_grid.png", 80, 80, {220, 30, 90, 255}},
};

bool writePng(const fs::path& path, int w, int h, SDL_Color c) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// One JVM and one resource directory for the whole program.
class PopupsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JavaVM* vm = testsupport::startJavaVm(POPUPS_TEST_CLASS_PATH);
        ASSERT_NE(vm, nullptr);
        // The JVM calls JNI_OnLoad itself only for libraries it loads, so for code linked into the
        // test program the call is made by hand.
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);

        std::string pattern = (fs::temp_directory_path() / "popups-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer; afterwards pattern holds the real path.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root() = pattern;
        for (const FixtureImage& image : kImages)
            ASSERT_TRUE(
                writePng(fs::path(root()) / "Images" / image.path, image.w, image.h, image.colour));
        // The game's font files; any TrueType font lays text out the same way for the tests.
        for (const char* name : {"Images/Fonts/GROBOLD.ttf", "Images/fonts/Roboto-Bold.ttf"}) {
            // Fonts and fonts are separate folders on a case-sensitive file system, so each gets
            // its own copy.
            const fs::path font = fs::path(root()) / name;
            fs::create_directories(font.parent_path());
            fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root(), ignored);
    }
    static std::string& root() {
        static std::string path;
        return path;
    }
};

// Registers the environment before main runs; gtest takes ownership of the object and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new PopupsEnvironment);

// The pool is drained last, so that anything the resets leave in it is freed too.
void resetEngine() {
    engine::Director::getInstance()->reset();
    engine::TouchDispatcher::getInstance()->reset();
    engine::KeypadDispatcher::getInstance()->reset();
    engine::AutoreleasePool::instance().drain();
}

} // namespace

// Splits the host's text at newlines. For a, newline, b, newline, start goes 0, 2, 4 and stops at
// the size, so a closing newline adds no empty entry; empty text gives an empty list.
std::vector<std::string> takeHostCalls() {
    const std::string all =
        hostcall::call({"org/glamzy/popupstest/Calls", "take", "()Ljava/lang/String;"}).text;
    std::vector<std::string> calls;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        calls.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

engine::Node* findNode(engine::Node* root, const std::string& name) {
    return testsupport::findNamed(root, name);
}

// Maps two opposite corners and sorts them, so a mirrored node still gets a positive size: corners
// (10, 50) and (4, 20) give origin (4, 20), size 6 x 30. Two corners give the bounds only for
// nodes that are upright or turned by quarter turns.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2());
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void PopupFixture::SetUp() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setSearchPaths({PopupsEnvironment::root()});
    files->setResourceDirectory("Images");
    engine::UserDefault::resetForPath(settingsPath());
    savedQueue_ = DailyBonus::dailyLoginBouns()->bonusItems;
    // The RefPtr holds its own reference, which keeps the opener alive when useWindow drains the
    // autorelease pool.
    opener = engine::autoreleased(new Opener());
    useWindow(768, 1024);
    // Throws away calls recorded before the test body starts, so a test sees just its own.
    takeHostCalls();
}

void PopupFixture::TearDown() {
    resetEngine();
    DailyBonus::dailyLoginBouns()->bonusItems = savedQueue_;
    engine::UserDefault::resetForPath("");
    std::error_code ignored;
    // Every test uses the same settings path, so values left in the file would be read by the next
    // test.
    fs::remove(settingsPath(), ignored);
    engine::FileUtils::getInstance()->reset();
}

void PopupFixture::useWindow(float width, float height) {
    // The old scene is let go here: node pointers taken before a change of window must not be used
    // after it.
    resetEngine();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(width, height));
    // A 1024-high window gives scale 1, a 2048-high one gives 0.5.
    director->setContentScaleFactor(1024.0f / height);
    scene = engine::Scene::create();
    director->runWithScene(scene);
    clock.advanceFrames(1);
}

void PopupFixture::setQueue(const std::vector<std::pair<std::string, bool>>& typesAndLocks) {
    Catalog<BaseItem> queue;
    for (const auto& [type, locked] : typesAndLocks) {
        Lipstick* item = Lipstick::create();
        item->itemName = type + "_item";
        item->typeName = type;
        // Matches the fixture picture Grid/Lipstick/sample_grid.png; the type word changes only
        // the item's names, since each item is a Lipstick.
        item->imageName = "sample";
        item->locked = locked;
        queue.emplace_back(item);
    }
    DailyBonus::dailyLoginBouns()->bonusItems = queue;
}

void PopupFixture::tap(engine::Vec2 world) {
    // World y runs up and window y runs down: in a 1024-high window, world y 100 becomes window y
    // 924.
    const float height = engine::Director::getInstance()->getWinSize().height;
    const engine::Vec2 window(world.x, height - world.y);
    const int id = nextTouch_++;
    engine::TouchDispatcher::getInstance()->dispatchTouchesBegan({id}, {window});
    engine::TouchDispatcher::getInstance()->dispatchTouchesEnded({id}, {window});
}

std::string PopupFixture::settingsPath() const {
    return PopupsEnvironment::root() + "/settings.txt";
}

} // namespace popuptest
