#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "core/AutoreleasePool.h"
#include "core/Log.h"
#include "nodes/Compression.h"
#include "nodes/MessageBox.h"
#include "nodes/PropertyList.h"
#include "nodes/TextureCache.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::instance().drain();
    }
    nodetest::TempDir dir;
};

} // namespace

TEST_F(TextureCacheTest, DecodesAndCachesByFullPath) {
    ASSERT_TRUE(nodetest::writePng(dir.file("a.png"), 12, 7));
    Texture2D* first = TextureCache::getInstance()->addImage(dir.file("a.png"));
    EXPECT_EQ(first->getPixelsWide(), 12);
    EXPECT_EQ(first->getPixelsHigh(), 7);
    ASSERT_NE(first->getSurface(), nullptr);
    const auto* pixel = static_cast<const uint8_t*>(first->getSurface()->pixels);
    EXPECT_EQ(pixel[0], 255); // red, RGBA byte order
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
    EXPECT_EQ(TextureCache::getInstance()->addImage(dir.file("a.png")), first);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(dir.file("a.png")), first);
}

TEST_F(TextureCacheTest, MissingAndBrokenImagesGiveEmptyTexturesThatAreNotCached) {
    testsupport::LogCapture log;
    nodetest::writeText(dir.file("broken.png"), "not an image");
    for (const std::string& name : {dir.file("missing.png"), dir.file("broken.png")}) {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->isEmpty()) << name;
        EXPECT_EQ(texture->getContentSize(), Size(0, 0)) << name;
    }
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("broken.png"));
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);

    // The file appears later (a downloaded icon): the next request loads it.
    ASSERT_TRUE(nodetest::writePng(dir.file("missing.png"), 3, 3));
    EXPECT_EQ(TextureCache::getInstance()->addImage(dir.file("missing.png"))->getPixelsWide(), 3);
}

TEST_F(TextureCacheTest, DecodesImageBytesFromMemory) {
    ASSERT_TRUE(nodetest::writePng(dir.file("b.png"), 5, 4));
    const auto bytes = nodetest::readBytes(dir.file("b.png"));
    Texture2D* texture =
        TextureCache::getInstance()->addImageData("key", bytes.data(), bytes.size());
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("key"), texture);
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_TRUE(TextureCache::getInstance()->addImageData("junk", junk, sizeof junk)->isEmpty());
}

TEST(Compression, Base64RoundTripsAndRejectsForeignCharacters) {
    for (const std::string& text : {std::string(""), std::string("a"), std::string("ab"),
                                    std::string("abc"), std::string("hello world!")}) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(base64Decode(nodetest::base64(bytes)), bytes) << text;
    }
    EXPECT_EQ(base64Decode("aGVs\nbG8="), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_TRUE(base64Decode("aGV*bG8=").empty());
    EXPECT_TRUE(base64Decode("aGVsbG8=aa").empty());
}

TEST(Compression, InflatesGzipAndRejectsTruncatedOrPlainData) {
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 % 251);
    const auto packed = nodetest::gzip(data);
    std::vector<uint8_t> out;
    ASSERT_TRUE(inflateData(packed.data(), packed.size(), out));
    EXPECT_EQ(out, data);
    EXPECT_FALSE(inflateData(packed.data(), packed.size() / 2, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(inflateData(data.data(), data.size(), out));
}

TEST(PropertyList, ReadsTheTopDictionaryAndRejectsOtherDocuments) {
    PropertyList plist;
    ASSERT_TRUE(plist.parse(R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>maxParticles</key><integer>40</integer>
        <key>angle</key><real>-12.5</real>
        <key>textureFileName</key><string>spark.png</string>
        <key>nested</key><dict><key>inner</key><real>1</real></dict>
        <key>flag</key><true/>
        <key>word</key><string>abc</string>
        </dict></plist>)"));
    EXPECT_EQ(plist.number("maxParticles"), 40);
    EXPECT_EQ(plist.number("angle"), -12.5f);
    EXPECT_EQ(plist.text("textureFileName"), "spark.png");
    EXPECT_FALSE(plist.has("nested"));
    EXPECT_FALSE(plist.has("inner"));
    EXPECT_EQ(plist.number("flag"), 1);
    EXPECT_EQ(plist.number("word", 7), 7);
    EXPECT_EQ(plist.number("absent", 3), 3);

    for (const char* bad : {"", "<plist><dict><key>a</key>", "<html></html>", "just text"}) {
        EXPECT_FALSE(plist.parse(bad)) << bad;
        EXPECT_EQ(plist.size(), 0u);
    }
}

TEST(MessageBox, GoesToTheHandlerOrTheLog) {
    std::vector<std::string> shown;
    auto previous = setMessageBoxHandler([&](const std::string& title, const std::string& text) {
        shown.push_back(title + "|" + text);
    });
    showMessageBox("Assert error", "x function:y line:1");
    EXPECT_EQ(shown, std::vector<std::string>{"Assert error|x function:y line:1"});
    setMessageBoxHandler(previous);
    testsupport::LogCapture log;
    showMessageBox("Title", "Body");
    EXPECT_TRUE(log.contains("Title: Body"));
    EXPECT_EQ(shown.size(), 1u);
}
