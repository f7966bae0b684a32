#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ImageCoverage.h"
#include "NodeTestSupport.h"
#include "TextureAccess.h"
#include "TextureSlot.h"
#include "assets/Compression.h"
#include "assets/PackManifest.h"
#include "assets/PropertyList.h"
#include "assets/TextureCache.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/Scene.h"
#include "nodes/MessageBox.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionFade.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "support/ImageBombs.h"
#include "support/LogCapture.h"
#include "view/GLView.h"
#include <SDL.h>
#include <memory>

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    // Runs while dir still exists, because members are destroyed after TearDown. Without it,
    // textures held by the two singletons would carry over and upset the size and count checks of
    // the next test.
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
    // ASSERT rather than EXPECT: the pixel reads below would dereference a null surface.
    ASSERT_NE(first->getSurface(), nullptr);
    const auto* pixel = static_cast<const uint8_t*>(first->getSurface()->pixels);
    EXPECT_EQ(pixel[0], 255); // red, RGBA byte order
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
    // Compares pointers, not contents: a second request has to hand back the same object instead
    // of decoding the file again.
    EXPECT_EQ(TextureCache::getInstance()->addImage(dir.file("a.png")), first);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(dir.file("a.png")), first);
}

TEST_F(TextureCacheTest, MissingAndBrokenImagesGiveEmptyTexturesThatAreNotCached) {
    // Has to exist before the failing requests, whose messages are checked further down.
    testsupport::LogCapture log;
    nodetest::writeText(dir.file("broken.png"), "not an image");
    // Two ways to fail: no file at all, and a file that exists but doesn't decode. Both have to
    // give the same kind of result.
    for (const std::string& name : {dir.file("missing.png"), dir.file("broken.png")}) {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        // The result is an empty texture rather than null, so a caller can ask for its size
        // without a check.
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->isEmpty()) << name;
        EXPECT_EQ(texture->getContentSize(), Size(0, 0)) << name;
    }
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("broken.png"));
    // If a failure left an entry under its path, the request at the end of this test would get the
    // empty texture back and not the new 3 × 3 image.
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);

    // The file appears later (a downloaded icon): the next request loads it.
    ASSERT_TRUE(nodetest::writePng(dir.file("missing.png"), 3, 3));
    EXPECT_EQ(TextureCache::getInstance()->addImage(dir.file("missing.png"))->getPixelsWide(), 3);
}

// A pack image that is missing, cut short, not an image or a bomb keeps the size the pack's
// manifest lists, drawn as a plain placeholder and logged once; what the manifest does not list
// stays a 0x0 miss.
TEST_F(TextureCacheTest, APackImageThatCannotBeDrawnKeepsItsListedSize) {
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath(dir.path());
    files->setResourceDirectory("Images");
    ASSERT_EQ(mkdir(dir.file("Images").c_str(), 0755), 0);
    ASSERT_TRUE(nodetest::writePng(dir.file("Images/whole.png"), 20, 10));
    const std::vector<uint8_t> bytes = nodetest::readBytes(dir.file("Images/whole.png"));
    const std::string whole(bytes.begin(), bytes.end());
    nodetest::writeText(dir.file("Images/cut.png"), whole.substr(0, whole.size() / 2));
    nodetest::writeText(dir.file("Images/text.png"), "not an image");
    nodetest::writeText(dir.file("Images/bomb.png"), testsupport::pngBomb(100000, 100000));
    nodetest::writeText(dir.file("Images/pack-manifest.txt"),
                        "glamzy-pack 1\n" + std::to_string(whole.size()) +
                            " 20 10 whole.png\n300 90 40 gone.png\n300 64 32 cut.png\n"
                            "300 16 16 text.png\n300 48 48 bomb.png\nbroken line\n");
    PackManifest::forget();
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"whole.png", 20, 10},  {"gone.png", 90, 40}, {"Images/gone.png", 90, 40},
        {"cut.png", 64, 32},    {"text.png", 16, 16}, {"bomb.png", 48, 48},
        {"unlisted.png", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        Texture2D* texture = TextureCache::getInstance()->addImage(c.name);
        EXPECT_EQ(texture->getPixelsWide(), c.w);
        EXPECT_EQ(texture->getPixelsHigh(), c.h);
        EXPECT_EQ(texture->getResourceName(), c.name);
        const size_t lines = log.count();
        EXPECT_EQ(lines > 0, c.name != std::string("whole.png"));
        if (c.w == 0) continue; // a miss the manifest does not know is asked for again
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.name), texture);
        EXPECT_EQ(log.count(), lines) << "logged once";
    }
    EXPECT_EQ(PackManifest::current().damagedFiles(),
              (std::vector<std::string>{"bomb.png", "cut.png", "gone.png", "text.png"}));
    testsupport::LogCapture log;
    EXPECT_EQ(reportIncompletePack(), 4u);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(log.contains("incomplete: 4 of 5 files missing or damaged"));
    files->reset();
    PackManifest::forget();
}

// The generated pack lists every one of its files, each image with the size it decodes to, and
// the engine finds nothing missing in it.
TEST_F(TextureCacheTest, TheResourcePackMatchesItsManifest) {
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({GLAMZY_RESOURCE_DIR});
    files->setResourceDirectory("Images");
    PackManifest::forget();
    const PackManifest& manifest = PackManifest::current();
    EXPECT_GT(manifest.size(), 250u);
    EXPECT_EQ(manifest.damagedFiles(), std::vector<std::string>{});
    for (const char* name : {"0_MainMenuScene/menu_icon_play.png", "BaseScene/button_next.png"}) {
        const PackFile* listed = manifest.find(name);
        ASSERT_NE(listed, nullptr) << name;
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        EXPECT_EQ(texture->getPixelsWide(), listed->width) << name;
        EXPECT_EQ(texture->getPixelsHigh(), listed->height) << name;
    }
    testsupport::LogCapture log;
    EXPECT_EQ(reportIncompletePack(), 0u);
    EXPECT_EQ(log.count(), 0u);
    files->reset();
    PackManifest::forget();
}

TEST_F(TextureCacheTest, DecodesImageBytesFromMemory) {
    ASSERT_TRUE(nodetest::writePng(dir.file("b.png"), 5, 4));
    const auto bytes = nodetest::readBytes(dir.file("b.png"));
    // The key is whatever the caller passes and needn't be a path; the lookup below finds the
    // texture under exactly that name.
    Texture2D* texture =
        TextureCache::getInstance()->addImageData("key", bytes.data(), bytes.size());
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("key"), texture);
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_TRUE(TextureCache::getInstance()->addImageData("junk", junk, sizeof junk)->isEmpty());
}

// Images decoded ahead become the same textures a plain addImage makes, only when asked for,
// whether the worker has finished (waited for), is decoding (addImage waits) or has not started
// (addImage decodes it itself): the many files make every case likely.
TEST_F(TextureCacheTest, ImagesDecodedAheadAreTheTexturesAddImageWouldMake) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> names;
    // Each file gets its own width, 40 to 63, so a texture delivered under the wrong name shows up
    // as a wrong width.
    for (int i = 0; i < 24; ++i) {
        names.push_back(dir.file("ahead" + std::to_string(i) + ".png"));
        ASSERT_TRUE(nodetest::writePng(names.back(), 40 + i, 30, {0, 0, 255, 255}));
    }
    // A fully transparent image is the one case here whose coverage has to report no opaque
    // pixels.
    ASSERT_TRUE(nodetest::writePng(dir.file("clear.png"), 8, 8, {0, 0, 0, 0}));
    names.push_back(dir.file("clear.png"));
    names.push_back(dir.file("missing.png"));
    cache->preloadImages(names);
    cache->preloadImages(names); // asked twice, decoded once
    EXPECT_EQ(cache->size(), 0u) << "no texture before the game asks";
    // Walks the names backwards, against the order in which they were requested, so that addImage
    // is likely to ask for files the worker hasn't reached.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        Texture2D* texture = cache->addImage(*name);
        if (*name == dir.file("missing.png")) {
            EXPECT_TRUE(texture->isEmpty());
            continue;
        }
        // Turns the reverse iterator back into a position. With 26 names, rend() - name is 26 at
        // the last name, giving 25, and 1 at the first, giving 0; name 23 therefore expects a
        // width of 63.
        const int index = static_cast<int>(names.rend() - name) - 1;
        EXPECT_EQ(texture->getPixelsWide(), *name == dir.file("clear.png") ? 8 : 40 + index);
        EXPECT_EQ(texture->getPath(), *name);
        ASSERT_NE(texture->getSurface(), nullptr);
        // Byte 2 is blue: 255 in the numbered files, 0 in the transparent one.
        EXPECT_EQ(static_cast<const uint8_t*>(texture->getSurface()->pixels)[2],
                  *name == dir.file("clear.png") ? 0 : 255);
        // The coverage measured with the decode is the one the renderer would measure.
        const ImageCoverage measured = measureCoverage(texture->getSurface());
        const ImageCoverage& known = texture->coverage();
        EXPECT_EQ(known.opaque, measured.opaque) << *name;
        EXPECT_EQ(known.w, measured.w) << *name;
        EXPECT_EQ(known.opaque, *name != dir.file("clear.png")) << *name;
    }
    // Has to be empty in all three cases named above, so the result doesn't depend on how far the
    // worker got.
    EXPECT_TRUE(cache->decodedHere().empty()) << "every file was decoded ahead";
    EXPECT_EQ(cache->preloadCount(), 0u);
    // 26 names make 25 textures: the missing file is asked for but not cached.
    EXPECT_EQ(cache->size(), names.size() - 1);
}

// A callback runs on the main thread at the next drain, in request order, whatever the worker's
// speed; what it gets is what addImage returns.
TEST_F(TextureCacheTest, AsyncCallbacksComeAtTheNextDrainInRequestOrder) {
    TextureCache* cache = TextureCache::getInstance();
    ASSERT_TRUE(nodetest::writePng(dir.file("a.png"), 6, 6));
    ASSERT_TRUE(nodetest::writePng(dir.file("b.png"), 9, 9));
    std::vector<std::pair<std::string, Texture2D*>> got;
    // Makes a callback that notes its tag and texture. It holds got by reference, so got has to
    // outlive the drains; copying the tag pointer is enough because the tags are string literals.
    const auto record = [&](const char* tag) {
        return [&got, tag](Texture2D* texture) { got.emplace_back(tag, texture); };
    };
    cache->addImageAsync(dir.file("b.png"), record("b"));
    cache->addImageAsync(dir.file("missing.png"), record("missing"));
    cache->addImageAsync(dir.file("a.png"), record("a"));
    // With the decodes finished, an empty list can only mean that delivery waits for the drain,
    // not that the worker was slow.
    cache->waitForPreloads();
    EXPECT_TRUE(got.empty()) << "never before the drain, even when decoded";
    MainThreadQueue::instance().drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, "b");
    EXPECT_EQ(got[0].second, cache->addImage(dir.file("b.png")));
    EXPECT_EQ(got[1].first, "missing");
    // A failed load still calls back, with an empty texture, so the requester isn't left waiting.
    EXPECT_TRUE(got[1].second->isEmpty());
    EXPECT_EQ(got[2].second->getPixelsWide(), 6);
    // Cached already: the callback still waits for the drain.
    cache->addImageAsync(dir.file("a.png"), record("again"));
    EXPECT_EQ(got.size(), 3u);
    MainThreadQueue::instance().drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].second, got[2].second);
}

// Images asked for ahead and let go before the game takes them are freed, whether decoded, being
// decoded or still queued (the sanitizer build sees a leak otherwise); one asked for later is
// decoded where it is asked, and one asked for ahead again is decoded ahead again.
TEST_F(TextureCacheTest, ImagesLetGoBeforeTheyAreTakenAreFreedAndCanBeAskedForAgain) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        names.push_back(dir.file("d" + std::to_string(i) + ".png"));
        ASSERT_TRUE(nodetest::writePng(names.back(), 48 + i, 48));
    }
    const std::vector<std::string> kept(names.begin(), names.begin() + 4);
    const std::vector<std::string> dropped(names.begin() + 4, names.end());
    cache->preloadImages({kept.front()});
    cache->waitForPreloads(); // one decoded before the rest are asked for
    cache->dropPreloads({kept.front()});
    EXPECT_EQ(cache->preloadCount(), 0u);
    cache->preloadImages(names);
    cache->dropPreloads(dropped); // some decoded, one perhaps decoding, the rest queued
    cache->dropPreloads({dir.file("never-asked.png")});
    cache->waitForPreloads();
    EXPECT_EQ(cache->preloadCount(), kept.size());
    for (const std::string& name : names)
        EXPECT_EQ(cache->addImage(name)->getPixelsWide(), 48 + (&name - names.data())) << name;
    EXPECT_EQ(cache->decodedHere(), dropped);
    ASSERT_TRUE(nodetest::writePng(dir.file("again.png"), 5, 5));
    cache->preloadImages({dir.file("again.png")});
    cache->dropPreloads({dir.file("again.png")});
    cache->preloadImages({dir.file("again.png")});
    cache->waitForPreloads();
    EXPECT_EQ(cache->preloadCount(), 1u);
    EXPECT_EQ(cache->addImage(dir.file("again.png"))->getPixelsWide(), 5);
    EXPECT_EQ(cache->decodedHere(), dropped) << "decoded ahead after all";
}

// The engine's reset stops the worker with decodes queued, frees what it decoded (the sanitizer
// build sees a leak otherwise) and a later preload starts a new worker.
TEST_F(TextureCacheTest, RemovingEverythingStopsTheWorkerAndANewPreloadRestartsIt) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> names;
    // Enough files that some decodes are probably still queued when the cache is cleared right
    // after the request.
    for (int i = 0; i < 16; ++i) {
        names.push_back(dir.file("r" + std::to_string(i) + ".png"));
        ASSERT_TRUE(nodetest::writePng(names.back(), 64, 64));
    }
    cache->preloadImages(names);
    cache->removeAllTextures();
    EXPECT_EQ(cache->preloadCount(), 0u);
    cache->preloadImages({names.front()});
    cache->waitForPreloads();
    // A decoded image counts as a preload until addImage takes it, so waiting alone doesn't bring
    // the count to 0.
    EXPECT_EQ(cache->preloadCount(), 1u);
    EXPECT_EQ(cache->addImage(names.front())->getPixelsWide(), 64);
    EXPECT_TRUE(cache->decodedHere().empty());
    cache->stopLoading();
}

// A whole PNG (a saved icon) is taken as loading from its first and last chunk, decoding nothing;
// every other file is loaded as addImage loads it, so a damaged one still fails the check.
TEST_F(TextureCacheTest, AWholePngIsCheckedWithoutDecodingAnyOtherFileIsLoaded) {
    ASSERT_TRUE(nodetest::writePng(dir.file("whole.png"), 80, 80));
    const std::vector<uint8_t> png = nodetest::readBytes(dir.file("whole.png"));
    const auto write = [&](const std::string& name, std::vector<uint8_t> bytes) {
        nodetest::writeText(dir.file(name), std::string(bytes.begin(), bytes.end()));
    };
    std::vector<uint8_t> bytes = png;
    bytes.pop_back();
    write("iend-cut.png", bytes); // the rows are whole: it still decodes
    bytes.resize(png.size() / 2);
    write("cut.png", bytes);
    bytes = png;
    bytes[19] ^= 1; // the width, under the header's CRC
    write("header.png", bytes);
    bytes = png;
    bytes.insert(bytes.end(), {'t', 'a', 'i', 'l'});
    write("trailing.png", bytes); // decodes, but does not end in IEND
    write("jpeg.png", {0xff, 0xd8, 0xff, 0xe0, 0, 0});
    mkfifo(dir.file("fifo.png").c_str(), 0644);
    mkdir(dir.file("folder.png").c_str(), 0755);

    struct Case {
        const char* file;
        bool loads, decoded;
    } cases[] = {
        {"whole.png", true, false},   {"iend-cut.png", true, true}, {"cut.png", false, false},
        {"header.png", false, false}, {"trailing.png", true, true}, {"jpeg.png", false, false},
        {"fifo.png", false, false},   {"folder.png", false, false}, {"missing.png", false, false},
    };
    testsupport::LogCapture log;
    TextureCache* cache = TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(cache->imageLoads(dir.file(c.file)), c.loads);
        EXPECT_EQ(cache->getTextureForKey(dir.file(c.file)) != nullptr, c.decoded);
    }
    EXPECT_EQ(cache->decodedHere(),
              (std::vector<std::string>{dir.file("iend-cut.png"), dir.file("trailing.png")}));
    // Once decoded, the cached texture answers.
    ASSERT_FALSE(cache->addImage(dir.file("whole.png"))->isEmpty());
    EXPECT_TRUE(cache->imageLoads(dir.file("whole.png")));
}

TEST(Compression, Base64RoundTripsAndRejectsForeignCharacters) {
    // Lengths 0, 1, 2, 3 and 12 cover each kind of padding: one byte ends in two '=', two bytes in
    // one, multiples of three in none.
    for (const std::string& text : {std::string(""), std::string("a"), std::string("ab"),
                                    std::string("abc"), std::string("hello world!")}) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(base64Decode(nodetest::base64(bytes)), bytes) << text;
    }
    // A line break inside the text is skipped: "aGVs" gives "hel" and "bG8=" gives "lo".
    EXPECT_EQ(base64Decode("aGVs\nbG8="), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    // One foreign character empties the whole result instead of leaving the part decoded before
    // it. Empty input gives the same result, so callers can't tell the two apart by it.
    EXPECT_TRUE(base64Decode("aGV*bG8=").empty());
    // Padding ends the data; characters after it make the text invalid.
    EXPECT_TRUE(base64Decode("aGVsbG8=aa").empty());
}

TEST(Compression, InflatesGzipAndRejectsTruncatedOrPlainData) {
    // The values repeat every 251 bytes, so the data compresses but isn't constant, and a lost or
    // shifted block would show.
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 % 251);
    const auto packed = nodetest::gzip(data);
    std::vector<uint8_t> out;
    ASSERT_TRUE(inflateData(packed.data(), packed.size(), out));
    EXPECT_EQ(out, data);
    // out still holds the 5000 bytes from the successful call, so finding it empty shows that a
    // failure clears it.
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
    // -12.5 has an exact float value, so plain equality works here.
    EXPECT_EQ(plist.number("angle"), -12.5f);
    EXPECT_EQ(plist.text("textureFileName"), "spark.png");
    // A nested dictionary is skipped as a whole: neither its own key nor the keys inside it reach
    // the top level.
    EXPECT_FALSE(plist.has("nested"));
    EXPECT_FALSE(plist.has("inner"));
    EXPECT_EQ(plist.number("flag"), 1);
    // Text that isn't a number gives the caller's default, just as an absent key does.
    EXPECT_EQ(plist.number("word", 7), 7);
    EXPECT_EQ(plist.number("absent", 3), 3);

    // The object still holds the values parsed above, so size 0 shows that a failed parse drops
    // the old contents too. The second document breaks off after a valid key.
    for (const char* bad : {"", "<plist><dict><key>a</key>", "<html></html>", "just text"}) {
        EXPECT_FALSE(plist.parse(bad)) << bad;
        EXPECT_EQ(plist.size(), 0u);
    }
}

TEST(MessageBox, GoesToTheHandlerOrTheLog) {
    std::vector<std::string> shown;
    // The handler writes to a local vector, so it has to be replaced before shown goes out of
    // scope; the previous handler is kept for that.
    auto previous = setMessageBoxHandler([&](const std::string& title, const std::string& text) {
        shown.push_back(title + "|" + text);
    });
    showMessageBox("Assert error", "x function:y line:1");
    EXPECT_EQ(shown, std::vector<std::string>{"Assert error|x function:y line:1"});
    setMessageBoxHandler(previous);
    testsupport::LogCapture log;
    showMessageBox("Title", "Body");
    EXPECT_TRUE(log.contains("Title: Body"));
    // Still one entry: the second message went to the log and not to the replaced handler as well.
    EXPECT_EQ(shown.size(), 1u);
}

// While the offscreen renderer draws, images come from the decode (ahead on the worker or here) in
// its draw format, so uploading one is a copy; they draw the same colours, and once it is gone
// images are RGBA again.
TEST_F(TextureCacheTest, ImagesComeInTheOffscreenRenderersFormatWhileItDraws) {
    const std::string ahead = dir.file("ahead.png"), here = dir.file("here.png");
    ASSERT_TRUE(nodetest::writePng(ahead, 4, 4, {200, 40, 10, 255}));
    ASSERT_TRUE(nodetest::writePng(here, 4, 4, {10, 40, 200, 255}));
    TextureCache* cache = TextureCache::getInstance();
    {
        std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(8, 4);
        ASSERT_TRUE(renderer);
        cache->preloadImages({ahead});
        cache->waitForPreloads();
        Texture2D* textures[2] = {cache->addImage(ahead), cache->addImage(here)};
        renderer->beginFrame({0, 0, 0, 255});
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(textures[i]->getSurface(), nullptr);
            EXPECT_EQ(textures[i]->getSurface()->format->format, SDL_PIXELFORMAT_ARGB8888) << i;
            renderer->drawTexture(textures[i], Rect(0, 0, 4, 4), Rect(4.0f * i, 0, 4, 4),
                                  AffineTransform::identity(), {255, 255, 255, 255});
        }
        renderer->endFrame();
        const Color4B left = renderer->readPixel(1, 1), right = renderer->readPixel(5, 1);
        EXPECT_EQ(left.r, 200);
        EXPECT_EQ(left.b, 10);
        EXPECT_EQ(right.r, 10);
        EXPECT_EQ(right.b, 200);
    }
    cache->removeAllTextures();
    AutoreleasePool::instance().drain();
    const SDL_Surface* after = cache->addImage(here)->getSurface();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->format->format, SDL_PIXELFORMAT_RGBA32);
}

// A texture the game makes is made ready by the renderer at the end of the frame after the one
// that made it, without being drawn: a GPU backend uploads it there; the offscreen one, which
// draws images from their own pixels, takes it into its slot.
TEST_F(TextureCacheTest, TheRendererUploadsANewTextureAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(nodetest::writePng(dir.file("a.png"), 4, 4));
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(8, 4);
    ASSERT_TRUE(renderer);
    renderer->beginFrame({0, 0, 0, 255});
    Texture2D* texture = TextureCache::getInstance()->addImage(dir.file("a.png"));
    renderer->endFrame();
    const auto uploaded = [texture] {
        const std::shared_ptr<TextureSlot>& slot = TextureAccess::slot(*texture);
        return slot && slot->rendererId != 0;
    };
    EXPECT_FALSE(uploaded()) << "not in the frame that made it";
    renderer->beginFrame({0, 0, 0, 255});
    renderer->endFrame();
    EXPECT_TRUE(uploaded()) << "uploaded at the end of the next";
}

TEST_F(TextureCacheTest, ReleasingTheUnusedKeepsWhatIsHeldAndTheNextRequestDecodesAgain) {
    TextureCache* cache = TextureCache::getInstance();
    ASSERT_TRUE(nodetest::writePng(dir.file("held.png"), 4, 4));
    ASSERT_TRUE(nodetest::writePng(dir.file("unused.png"), 6, 2));
    RefPtr<Texture2D> held = cache->addImage(dir.file("held.png"));
    cache->addImage(dir.file("unused.png"));
    const std::vector<uint8_t> bytes = nodetest::readBytes(dir.file("unused.png"));
    cache->addImageData("from-memory", bytes.data(), bytes.size());
    AutoreleasePool::instance().drain();
    const int alive = Ref::liveObjectCount();

    testsupport::LogCapture log;
    EXPECT_EQ(cache->removeUnusedTextures(), 2u);
    EXPECT_EQ(Ref::liveObjectCount(), alive - 2) << "freed, not only forgotten";
    EXPECT_TRUE(log.contains("released 2 images"));
    EXPECT_EQ(cache->getTextureForKey(dir.file("held.png")), held.get());
    EXPECT_EQ(cache->getTextureForKey(dir.file("unused.png")), nullptr);
    EXPECT_EQ(cache->getTextureForKey("from-memory"), nullptr);
    EXPECT_EQ(cache->addImage(dir.file("unused.png"))->getPixelsWide(), 6);
    EXPECT_EQ(cache->decodedHere().size(), 3u) << "held, unused, and unused once more";
    EXPECT_EQ(cache->removeUnusedTextures(), 0u) << "the pool still owns the new one";
    AutoreleasePool::instance().drain();
    EXPECT_EQ(cache->removeUnusedTextures(), 1u);
    EXPECT_EQ(cache->removeUnusedTextures(), 0u);
}

// A scene that went leaves its images to the cache alone; the view lets them go once it is gone
// (after its transition), while the scene shown keeps its own.
TEST_F(TextureCacheTest, TheImagesOfASceneThatWentAreReleasedOnceItHasGone) {
    ASSERT_TRUE(nodetest::writePng(dir.file("first.png"), 4, 4));
    ASSERT_TRUE(nodetest::writePng(dir.file("second.png"), 4, 4));
    const auto sceneShowing = [this](const char* image) {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::create(dir.file(image)));
        return scene;
    };
    const auto cached = [this](const char* image) {
        return TextureCache::getInstance()->getTextureForKey(dir.file(image)) != nullptr;
    };
    for (const bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "through a fade" : "replaced at once");
        GLView* view = GLView::getInstance();
        ASSERT_TRUE(view->surfaceCreated(8, 8));
        Director* director = Director::getInstance();
        director->runWithScene(sceneShowing("first.png"));
        view->drawFrame(1.0 / 60);
        Scene* second = sceneShowing("second.png");
        director->replaceScene(fade ? TransitionFade::create(0.5f, second, Color3B(255, 255, 255))
                                    : second);
        view->drawFrame(1.0 / 60);
        EXPECT_EQ(cached("first.png"), fade) << "a fade still shows the first scene";
        for (int frame = 0; frame < 60; ++frame)
            view->drawFrame(1.0 / 60);
        EXPECT_FALSE(cached("first.png"));
        EXPECT_TRUE(cached("second.png"));
        view->reset();
        director->reset();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::instance().drain();
    }
}
