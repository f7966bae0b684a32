// Family names resolve to the pack's TTF files through one table, whether or not the system has
// fontconfig (a phone has none): the same file, so the same pixels, everywhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "NodeFixture.h"
#include "assets/Font.h"
#include "nodes/LabelTTF.h"
#include "platform/FileUtils.h"
#include "platform/TempDir.h"

using namespace engine;

namespace {

// A pack with the two families' files under Images/fonts/.
class FontFamily : public nodetest::NodeFixture {
protected:
    void SetUp() override {
        NodeFixture::SetUp();
        std::filesystem::create_directories(pack / "Images/fonts");
        for (const char* file : {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}) {
            const std::string from = std::string("/usr/share/fonts/truetype/") +
                                     (file[0] == 'L' ? "liberation/" : "dejavu/") + file;
            std::filesystem::copy_file(from, pack / ("Images/fonts/" + std::string(file)));
        }
        FileUtils::getInstance()->addSearchPath(pack.path());
        FileUtils::getInstance()->setResourceDirectory("Images");
    }
    void TearDown() override {
        FileUtils::getInstance()->reset();
        NodeFixture::TearDown();
    }

    TempDir pack;
};

TEST_F(FontFamily, NamedFamiliesAndTheFallbackAreThePacksFiles) {
    const std::string liberation = pack / "Images/fonts/LiberationSans-Regular.ttf";
    const std::string dejavu = pack / "Images/fonts/DejaVuSans.ttf";
    struct Case {
        const char* family;
        std::string file;
    };
    const Case cases[] = {{"Arial", liberation}, {"arial", liberation}, {"sans-serif", dejavu}};
    for (const Case& c : cases)
        EXPECT_EQ(Font::resolveFile(c.family), c.file) << c.family;

    // A font file that is not there falls back to the pack's sans-serif, with a line in the log.
    Font* fallback = Font::get("Fonts/NoSuchFont.ttf", 20);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->file(), dejavu);
    Font* arial = Font::get("Arial", 20);
    ASSERT_NE(arial, nullptr);
    EXPECT_GT(arial->textWidth("Privacy"), 0);
}

TEST_F(FontFamily, LabelsByFamilyAndByAMissingFileStillRender) {
    LabelTTF* arial = LabelTTF::create("Hair", "Arial", 15);
    EXPECT_GT(arial->getContentSize().width, 0);
    LabelTTF* missing = LabelTTF::create("Hair", "Fonts/GROBOLD_missing.ttf", 15);
    EXPECT_GT(missing->getContentSize().width, 0);
    LabelTTF* empty = LabelTTF::create("", "Arial", 15);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

} // namespace
