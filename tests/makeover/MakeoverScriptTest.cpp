// Plays the repository's whole-makeover script in the desktop host, headless, and checks what the
// run leaves behind: the dumps of the make-up, end game and second make-up scenes, the trace of
// the host calls and the photo in the gallery.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "support/Json.h"
#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::findNamed;
using testsupport::JsonPtr;
using testsupport::jsonText;
using testsupport::loadJson;

// The seven make-up parts: the dump's player key, the end game's node and the image folder.
struct Part {
    const char* key;
    const char* node;
    const char* folder;
};
const Part kParts[] = {
    {"hair", "hairSprite", "Grid/Hair/"},
    {"lipstick", "lipstickSprite", "Grid/Lipstick/"},
    {"blush", "blushSprite", "Grid/Blush/"},
    {"eyeshade", "eyeshadeSprite", "Grid/EyeShades/"},
    {"accessory", "accessorySprite", "Grid/Accessories/"},
    {"lense", "lenseSprite", "Grid/Lenses/"},
    {"earing", "earingSprite", "Grid/Earings/"},
};

json_t* member(json_t* object, const char* path1, const char* path2 = nullptr) {
    json_t* value = json_object_get(object, path1);
    return path2 ? json_object_get(value, path2) : value;
}

double number(json_t* object, const char* key) {
    return json_number_value(json_object_get(object, key));
}

// The script plays a few minutes of game time, so it runs once and one test checks it all.
class MakeoverScript : public testsupport::ScriptRun {
protected:
    MakeoverScript() : ScriptRun("makeover.txt") {}

    void SetUp() override {
        ScriptRun::SetUp();
        for (JsonPtr& line : testsupport::loadJsonLines(dir / "trace.jsonl"))
            trace.push_back(std::move(line));
    }

    JsonPtr dump(const char* name) const {
        JsonPtr value = loadJson(dir / name);
        EXPECT_TRUE(value) << name << " is missing";
        return value;
    }
    // Trace lines of one kind and method (any method when null).
    std::vector<json_t*> traced(const char* kind, const char* method = nullptr) const {
        std::vector<json_t*> lines;
        for (const JsonPtr& line : trace)
            if (jsonText(line.get(), "kind") == kind &&
                (!method || jsonText(line.get(), "method") == method))
                lines.push_back(line.get());
        return lines;
    }
    // How often the game sent this analytics event.
    size_t events(const char* category, const char* action, const char* label) const {
        size_t n = 0;
        for (json_t* call : traced("host", "GASendEvent")) {
            json_t* args = json_object_get(call, "args");
            n += json_array_size(args) == 3 &&
                 std::string(json_string_value(json_array_get(args, 0))) == category &&
                 std::string(json_string_value(json_array_get(args, 1))) == action &&
                 std::string(json_string_value(json_array_get(args, 2))) == label;
        }
        return n;
    }

    void checkEveryScreenIsShown();
    void checkEndGameDrawsTheChoices();
    void checkOnePhotoAfterTheFrame();
    void checkShareAndReplay();
    void checkSecondMakeupStartsBare();

    std::vector<JsonPtr> trace;
};

} // namespace

// A screenshot and a dump of every screen of a makeover.
void MakeoverScript::checkEveryScreenIsShown() {
    const struct {
        const char* name;
        const char* scene;
    } screens[] = {
        {"00-loading", "LoadingScene"},    {"00-play-game", "PlayGameScene"},
        {"00-main-menu", "MainMenuScene"}, {"00-character-selection", "CharacterSelectionScene"},
        {"01-spa-start", "SoapScene"},     {"m01-start", "MakeupScene"},
        {"e02-photo", "EndGameScene"},
    };
    for (const auto& screen : screens) {
        const std::string name = screen.name;
        JsonPtr state = dump((name + ".json").c_str());
        ASSERT_TRUE(state) << name;
        EXPECT_EQ(jsonText(state.get(), "scene"), screen.scene) << name;
        EXPECT_GT(fs::file_size(dir / (name + ".png")), 10000u) << name;
    }
}

// Every category was chosen in the make-up scene, and the end game draws exactly those items,
// the unpainted eye shadow in full.
void MakeoverScript::checkEndGameDrawsTheChoices() {
    JsonPtr makeup = dump("makeup-end.json");
    JsonPtr end = dump("e02-photo.json");
    ASSERT_TRUE(makeup && end);
    ASSERT_EQ(jsonText(end.get(), "scene"), "EndGameScene");
    json_t* chosen = member(makeup.get(), "game", "player");
    json_t* state = json_object_get(end.get(), "sceneState");
    json_t* drawn = json_object_get(state, "drawn");
    json_t* root = json_object_get(end.get(), "root");
    EXPECT_TRUE(json_equal(chosen, member(end.get(), "game", "player")))
        << "the end game changes nothing in the player record";
    EXPECT_FALSE(json_is_true(json_object_get(state, "ownHair")));
    EXPECT_EQ(json_object_size(drawn), 7u);
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.key);
        const char* item = json_string_value(json_object_get(chosen, part.key));
        ASSERT_NE(item, nullptr) << "the script chooses one of every category";
        EXPECT_STREQ(json_string_value(json_object_get(drawn, part.key)), item);
        json_t* node = findNamed(root, part.node);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(jsonText(node, "image"), std::string(part.folder) + item + ".png");
        EXPECT_EQ(number(node, "opacity"), 255);
    }
    // The eye shadow was chosen but never painted: invisible in the make-up scene.
    json_t* unpainted = findNamed(json_object_get(makeup.get(), "root"), "eyeshadeSprite");
    ASSERT_NE(unpainted, nullptr);
    EXPECT_EQ(number(unpainted, "opacity"), 0);
    // Only the chosen hair, and no brow hairs.
    int hairs = 0;
    std::vector<json_t*> stack{root};
    while (!stack.empty()) {
        json_t* node = stack.back();
        stack.pop_back();
        const std::string name = jsonText(node, "name");
        hairs += name == "hairSprite";
        EXPECT_EQ(name.rfind("browHairs", 0), std::string::npos) << name;
        json_t* children = json_object_get(node, "children");
        for (size_t i = 0; i < json_array_size(children); ++i)
            stack.push_back(json_array_get(children, i));
    }
    EXPECT_EQ(hairs, 1);
}

// The photo is saved once, between the dump that shows the frame and the one after the flash,
// and it shows the character inside the frame.
void MakeoverScript::checkOnePhotoAfterTheFrame() {
    JsonPtr frame = dump("e01-frame.json");
    JsonPtr photo = dump("e02-photo.json");
    ASSERT_TRUE(frame && photo);
    json_t* before = json_object_get(frame.get(), "sceneState");
    EXPECT_TRUE(json_is_true(json_object_get(before, "frameShown")));
    EXPECT_EQ(number(before, "photosTaken"), 0);
    EXPECT_EQ(number(json_object_get(photo.get(), "sceneState"), "photosTaken"), 1);

    const std::vector<json_t*> saved = traced("event", "screenshotSaved");
    ASSERT_EQ(saved.size(), 1u) << "one photo for the one visit";
    const double t = number(saved[0], "t");
    EXPECT_GT(t, number(frame.get(), "time"));
    EXPECT_LE(t, number(photo.get(), "time"));

    std::vector<fs::path> gallery;
    for (const auto& entry : fs::directory_iterator(dir / "data/gallery"))
        gallery.push_back(entry.path());
    ASSERT_EQ(gallery.size(), 1u);
    EXPECT_EQ(gallery[0].filename(), "glamzy-1.png");

    // The frame's violet sides, left and right of the character, are in the picture.
    SDL_Surface* raw = IMG_Load(gallery[0].c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    int framed = 0, samples = 0;
    for (int x : {60, 705})
        for (int y = 300; y <= 700; y += 50) {
            const auto* p =
                static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
            ++samples;
            framed += std::abs(p[0] - 0x5E) < 16 && std::abs(p[1] - 0x35) < 16 &&
                      std::abs(p[2] - 0xB1) < 16;
        }
    SDL_FreeSurface(picture);
    EXPECT_GT(framed, samples * 2 / 3) << framed << " of " << samples << " samples";
}

// Share hands the host the exact texts; replay starts a new makeover at the character selection.
void MakeoverScript::checkShareAndReplay() {
    const std::vector<json_t*> shares = traced("host", "viralShare");
    ASSERT_EQ(shares.size(), 1u);
    json_t* args = json_object_get(shares[0], "args");
    ASSERT_EQ(json_array_size(args), 3u);
    EXPECT_STREQ(json_string_value(json_array_get(args, 0)), "Glamzy");
    EXPECT_EQ(std::string(json_string_value(json_array_get(args, 1))),
              std::string("Hey check out Glamzy from #Fizzwick on #Android\nDownload now ") +
                  GameConfig::kShareDownloadLink + "\nMore at " + GameConfig::kShareSocialPageLink);
    EXPECT_STREQ(json_string_value(json_array_get(args, 2)), GameConfig::kShareIdentifier);
    EXPECT_EQ(events("Viral", "Share", "TextLink"), 1u);
    EXPECT_EQ(events("Engagement", "Share", "Picture"), 1u);
    EXPECT_EQ(events("Engagement", "Button", "Character Selection"), 1u);

    JsonPtr selection = dump("e03-character-selection.json");
    ASSERT_TRUE(selection);
    EXPECT_EQ(jsonText(selection.get(), "scene"), "CharacterSelectionScene");
}

// The next make-up scene clears what the first makeover chose.
void MakeoverScript::checkSecondMakeupStartsBare() {
    JsonPtr second = dump("e04-second-makeup.json");
    ASSERT_TRUE(second);
    EXPECT_EQ(jsonText(second.get(), "scene"), "MakeupScene");
    json_t* player = member(second.get(), "game", "player");
    EXPECT_EQ(jsonText(player, "customer"), "customer_2");
    for (const Part& part : kParts)
        EXPECT_TRUE(json_is_null(json_object_get(player, part.key))) << part.key;
}

TEST_F(MakeoverScript, PlaysAMakeoverFromLaunchToThePhotoAndIntoTheNext) {
    ASSERT_EQ(status, 0) << output;
    checkEveryScreenIsShown();
    checkEndGameDrawsTheChoices();
    checkOnePhotoAfterTheFrame();
    checkShareAndReplay();
    checkSecondMakeupStartsBare();
}
