// Icons: names from the backend never leave the icon folder, and only real, small images are kept.

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "BackendFixture.h"
#include "assets/BoundedImage.h"
#include "backend/FileOperation.h"
#include "backend/IconFileName.h"
#include "support/ImageBombs.h"
#include "support/SdlAllocationPeak.h"

namespace backendtest {
namespace {

// Every regular file below `root`, relative to it.
void listFiles(const std::string& root, const std::string& relative, std::set<std::string>& out) {
    // The two parts are joined without a separator, so `root` must end in a slash, and `relative`
    // must be empty or end in one.
    DIR* dir = opendir((root + relative).c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Following these two entries would make the recursion go round in the same folder or
        // climb above `root`.
        if (name == "." || name == "..") continue;
        struct stat info;
        const std::string path = relative + name;
        // lstat looks at a link itself and not at its target, so a link to a folder is listed as
        // an entry and never descended into.
        if (lstat((root + path).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            listFiles(root, path + "/", out);
        } else {
            out.insert(path);
        }
    }
    closedir(dir);
}

std::string jsonText(const std::string& text) {
    std::string out;
    // Unsigned, because where char is signed the bytes of a UTF-8 letter are negative and would
    // pass the test for control characters below.
    for (unsigned char c : text) {
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

TEST(IconFileName, SafeNamesStayAndEveryOtherNameStaysInsideTheFolder) {
    const struct {
        std::string name, file;
    } cases[] = {
        {"PetSalon", "PetSalon"},
        {"Nail Studio 2", "Nail Studio 2"},
        {"Café-Dash_3", "Café-Dash_3"},
        {"Mr..Fix", "Mr..Fix"},
        {"../UserDefault", "_._UserDefault"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {"a/b\\c", "a_b_c"},
        {"line\nbreak\x7f", "line_break_"},
        {"", "game"},
        {std::string(120, 'x'), std::string(100, 'x')},
        // Cut before a character that does not fit whole.
        {std::string(99, 'x') + "é", std::string(99, 'x')},
    };
    // Only a leading dot is replaced, while slashes, backslashes and control characters are
    // replaced anywhere: "../UserDefault" turns its first dot and its slash into underscores, and
    // "Mr..Fix" stays as it is. The length limit is 100 bytes, so 99 letters and a two-byte é, 101
    // in all, lose the é whole.
    for (const auto& c : cases)
        EXPECT_EQ(IconFileName::forGame(c.name), c.file) << c.name;
    EXPECT_EQ(IconFileName::pathForGame("/data/", "../ads"), "/data/promoIcons/_._ads.png");
}

TEST_F(BackendTest, HostileGameNamesWriteNothingOutsideTheIconFolder) {
    // Used unchanged below data/promoIcons/, "../UserDefault" would land in the data folder and
    // "../../escaped" in the test's folder above it. "ads" shares its stem with the cached answer,
    // ads.data, and must not disturb it.
    const std::vector<std::string> names = {"../UserDefault", "ads", "../../escaped",
                                            ".hidden",        "..",  "sub/dir",
                                            "bad\nname",      "",    "back\\slash"};
    std::string games;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) games += ",";
        games +=
            R"({"priority": )" + std::to_string(i) +
            R"(, "gameImpl": {"gameImplementationName": ")" + jsonText(names[i]) +
            R"(", "icon": "{base}/icons/promo_game_1.png", "link": "l", "gameImplementationKey": "k", "packageName": "p"}})";
    }
    mkdir(dataDir().c_str(), 0755);
    // A settings file that is there before the downloads; its text is compared afterwards to show
    // that nothing wrote over it.
    dir.write("data/UserDefault.txt", "glamzy-settings 1\nend 0\n");
    const std::string body = responseWithGames(games);
    startBackend(body);
    ask();
    ASSERT_TRUE(settle());
    expectOneCallPerPart();
    // An odd name changes only the icon's file name; the game itself is still delivered.
    ASSERT_EQ(delegate.promos[0].names.size(), names.size());

    std::set<std::string> files;
    // The listing starts one level above the data folder, so a file that climbed out of it shows
    // too.
    listFiles(dir.path(), "", files);
    std::set<std::string> expected = {"data/UserDefault.txt", "data/ads.data"};
    for (const std::string& name : names)
        expected.insert("data/promoIcons/" + IconFileName::forGame(name) + ".png");
    // The sets must be equal, so a missing icon fails the test just as a stray file does.
    EXPECT_EQ(files, expected);
    EXPECT_EQ(dir.read("data/UserDefault.txt"), "glamzy-settings 1\nend 0\n");
    // rfind from position 0 can match only at the very start, which makes this a test for the
    // prefix.
    for (const auto& game : service->getCrossPromoList())
        EXPECT_EQ(game->getLocalImagePath().rfind(dataDir() + "promoIcons/", 0), 0u);
}

TEST_F(BackendTest, OnlyRealIconsWithinTheLimitsAreSaved) {
    // The folder must exist first, as an ofstream creates a file but no folder.
    mkdir(iconDir().c_str(), 0755);
    writeIcon("fits.png", 512, 300);
    // One side at a time is over the limit, here by a single pixel, so a check of only width or
    // only height would let one of the two through.
    writeIcon("wide.png", 513, 10);
    writeIcon("tall.png", 10, 600);
    dir.write("icons/text.png", "this is no image");
    std::ofstream(iconDir() + "/large.png", std::ios::binary) << std::string(3000, 'x');
    // A few dozen bytes whose header claims 60000 x 60000 pixels: refused before any decoding.
    std::ofstream(iconDir() + "/bomb.png", std::ios::binary) << testsupport::pngBomb(60000, 60000);
    const struct {
        const char* name;
        const char* file;
        bool saved;
        const char* logged;
    } cases[] = {
        {"Fits", "fits.png", true, "Image saved successfully"},
        {"Wide", "wide.png", false, "SDK::Icon of Wide is 513x10, larger than 512x512, skipped"},
        {"Tall", "tall.png", false, "SDK::Icon of Tall is 10x600, larger than 512x512, skipped"},
        {"Text", "text.png", false, "SDK::Icon of Text is not an image, skipped"},
        {"Bomb", "bomb.png", false,
         "SDK::Icon of Bomb is 60000x60000, larger than 512x512, skipped"},
        {"Missing", "missing.png", false, "response failed"},
        {"Large", "large.png", false, "response failed"},
    };
    std::string games;
    // All games share priority 1, as the order does not matter here; "missing.png" is never
    // written, so its request has no file behind it.
    for (const auto& c : cases)
        games += std::string(games.empty() ? "" : ",") + game(c.name, 1, c.file);
    startBackend(responseWithGames(games), standin::Misbehaviour::None, iconDir());
    BrivoHTTPServiceX::Limits limits;
    limits.iconBytes = 2000; // "large.png" has 3000 bytes; the others are smaller
    // Set before ask(), so the limit is in force when the icons are requested.
    service->setLimits(limits);
    testsupport::LogCapture log;
    ask();
    ASSERT_TRUE(settle());
    // Refused icons do not hold back the answer or cause a second delivery.
    expectOneCallPerPart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dir.exists(std::string("data/promoIcons/") + c.name + ".png"), c.saved);
        EXPECT_TRUE(log.hasLine(c.logged));
    }
    // Kept at the size of the slot it is drawn in (the built-in icons' 80 x 80), proportions kept.
    const std::string saved = dir.read("data/promoIcons/Fits.png");
    // The saved file is decoded again, so the size checked is that of the picture on disk.
    const engine::BoundedImage fits =
        engine::decodeBoundedImage(saved.data(), saved.size(), 512, 512);
    EXPECT_EQ(fits.width, GameConfig::kPromoIconPixels);
    // The longer side goes from 512 to 80, so the height becomes 300 * 80 / 512 = 46.875, rounded
    // to 47.
    EXPECT_EQ(fits.height, 47);
    // The decoded surface belongs to the caller, who has to free it.
    SDL_FreeSurface(fits.surface);
}

// Files whose first look reads a small size while the decoder builds a huge picture, or another
// decoder takes over: refused before any pixel buffer of their size exists.
TEST_F(BackendTest, IconBombsAreRefusedBeforeTheirPixelsExist) {
    constexpr uint32_t huge = 12000;
    // The expected lines tell two refusals apart: the first two files are turned down for their
    // true size, 12000 a side, and the other three as no image at all, whatever size they state.
    const struct {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"HiddenFrame", testsupport::jpegHiddenFrame(huge, huge),
         "SDK::Icon of HiddenFrame is 12000x12000, larger than 512x512, skipped"},
        {"TwoSizes", testsupport::tiffFile({huge, 16}, {huge, 16}, "xxxx"),
         "SDK::Icon of TwoSizes is 12000x12000, larger than 512x512, skipped"},
        {"SvgInside", testsupport::svgBehindJpeg(huge, huge),
         "SDK::Icon of SvgInside is not an image, skipped"},
        {"PlainSvg", testsupport::svgText(huge, huge),
         "SDK::Icon of PlainSvg is not an image, skipped"},
        {"Gif", testsupport::gifBomb(huge, huge), "SDK::Icon of Gif is not an image, skipped"},
    };
    mkdir(iconDir().c_str(), 0755);
    std::string games;
    for (const auto& c : cases) {
        // The case's name serves both as the game's name and as the served file's name.
        std::ofstream(iconDir() + "/" + c.name, std::ios::binary) << c.bytes;
        games += std::string(games.empty() ? "" : ",") + game(c.name, 1, c.name);
    }
    startBackend(responseWithGames(games), standin::Misbehaviour::None, iconDir());
    testsupport::LogCapture log;
    // Created before ask(), so that it is already watching when the icons are downloaded and
    // examined.
    testsupport::SdlAllocationPeak peak;
    ask();
    ASSERT_TRUE(settle());
    expectOneCallPerPart();
    // At four bytes a pixel a 12000 x 12000 picture needs 576,000,000 bytes. Even one of 512 x 512
    // would take 1,048,576 and miss this bound, so no full-size buffer can go unnoticed.
    EXPECT_LT(peak.largest(), size_t(1024 * 1024));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(dir.exists(std::string("data/promoIcons/") + c.name + ".png"));
        EXPECT_TRUE(log.hasLine(c.logged));
    }
}

} // namespace
} // namespace backendtest
