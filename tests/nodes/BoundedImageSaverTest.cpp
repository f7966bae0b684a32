// Downloaded images become PNG files on the saver's worker; the main thread gets each outcome in a
// drain, never while it waits, and pictures larger than the slot are kept at the slot's size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <thread>
#include <vector>

#include "ShrinkToFit.h"
#include "assets/BoundedImageSaver.h"
#include "assets/PngWriter.h"
#include "core/MainThreadQueue.h"
#include "platform/TempDir.h"
#include "support/ImageBombs.h"

namespace {

using Outcome = engine::BoundedImage::Outcome;

// An RGBA picture, every pixel the colour given.
SDL_Surface* filled(int w, int h, SDL_Color colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    return surface;
}

// Encoded in memory, so no file is needed. EXPECT rather than ASSERT, because a gtest ASSERT needs
// a function that returns void.
std::string pngOf(int w, int h) {
    SDL_Surface* surface = filled(w, h, {200, 40, 40, 255});
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(engine::encodePng(surface, bytes));
    SDL_FreeSurface(surface);
    return std::string(bytes.begin(), bytes.end());
}

// The longer side becomes the square's side and the other is scaled with it and rounded: 512 x 300
// gives 300 * 80 / 512 = 46.9, so 47. 5000 x 1 would round to 0 and is kept at 1. A picture that
// already fits, or a side of 0, gives null instead of a copy.
TEST(ShrinkToFit, LargerPicturesFitTheSquareWithTheirProportions) {
    const struct {
        int w, h, side;
        int newW, newH; // 0: left as it is
    } cases[] = {
        {512, 512, 80, 80, 80}, {512, 300, 80, 80, 47}, {60, 300, 80, 16, 80}, {80, 80, 80, 0, 0},
        {8, 8, 80, 0, 0},       {5000, 1, 80, 80, 1},   {100, 100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        SDL_Surface* picture = filled(c.w, c.h, {10, 20, 30, 255});
        SDL_Surface* smaller = engine::shrinkToFit(picture, c.side);
        if (c.newW == 0) {
            EXPECT_EQ(smaller, nullptr);
        } else {
            ASSERT_NE(smaller, nullptr);
            EXPECT_EQ(smaller->w, c.newW);
            EXPECT_EQ(smaller->h, c.newH);
        }
        // Both surfaces are the test's to free; SDL_FreeSurface ignores the null of a picture left
        // as it is.
        SDL_FreeSurface(smaller);
        SDL_FreeSurface(picture);
    }
}

// Averaged by coverage: a transparent pixel lends no colour, only its transparency.
TEST(ShrinkToFit, TransparentPixelsLendNoColour) {
    SDL_Surface* picture = filled(2, 2, {0, 0, 0, 0});
    auto* p = static_cast<Uint8*>(picture->pixels);
    p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255; // one opaque pixel of four
    SDL_Surface* smaller = engine::shrinkToFit(picture, 1);
    ASSERT_NE(smaller, nullptr);
    const auto* q = static_cast<const Uint8*>(smaller->pixels);
    // Weighted by alpha, only the opaque pixel counts for colour: 200 stays 200, where a plain
    // average of the four would give 50. Alpha itself is averaged and cut down: 255 / 4 = 63.75
    // becomes 63.
    EXPECT_EQ(q[0], 200);
    EXPECT_EQ(q[1], 100);
    EXPECT_EQ(q[2], 50);
    EXPECT_EQ(q[3], 63);
    SDL_FreeSurface(smaller);
    SDL_FreeSurface(picture);
}

TEST(BoundedImageSaver, OutcomesArriveInTheNextDrainOnTheMainThread) {
    TempDir dir;
    // The queue is shared by the whole process, so whatever earlier tests left in it runs now and
    // not among this test's outcomes.
    engine::MainThreadQueue::instance().drain();
    const struct {
        const char* name;
        std::string bytes;
        Outcome outcome;
        bool saved;
        int savedW, savedH; // of the file written
    } cases[] = {
        {"large", pngOf(512, 300), Outcome::Decoded, true, 80, 47},
        {"small", pngOf(20, 10), Outcome::Decoded, true, 20, 10},
        {"bomb", testsupport::pngBomb(3000, 3000), Outcome::TooLarge, false, 0, 0},
        {"refused", testsupport::tiffCompressed(COMPRESSION_ZSTD), Outcome::Refused, false, 0, 0},
        {"text", "no image", Outcome::NotAccepted, false, 0, 0},
    };
    struct Seen {
        engine::BoundedImageSaver::Result result;
        std::thread::id thread;
        bool called = false;
    };
    std::vector<Seen> seen(sizeof cases / sizeof cases[0]);
    engine::BoundedImageSaver* saver = engine::BoundedImageSaver::getInstance();
    for (size_t i = 0; i < seen.size(); ++i) {
        engine::BoundedImageSaver::Job job;
        job.bytes = cases[i].bytes;
        // With bounds of 512, the 512 x 300 picture is decoded and then shrunk to 80 x 47, while
        // the 3000 x 3000 one is too large to be decoded at all. 20 x 10 fits the side of 80 and
        // keeps its size.
        job.maxWidth = job.maxHeight = 512;
        job.fitSide = 80;
        job.path = dir / (std::string("icons/") + cases[i].name + ".png"); // the folder is made
        // i is captured by value because the loop has moved on by the time the callback runs; seen
        // is captured by reference and so must outlive the drain below.
        saver->save(std::move(job), [&seen, i](const engine::BoundedImageSaver::Result& result) {
            seen[i] = {result, std::this_thread::get_id(), true};
        });
    }
    ASSERT_TRUE(saver->waitIdle(30));
    for (const Seen& s : seen)
        EXPECT_FALSE(s.called) << "only a drain hands an outcome over";
    engine::MainThreadQueue::instance().drain();

    for (size_t i = 0; i < seen.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(seen[i].called);
        EXPECT_EQ(seen[i].thread, std::this_thread::get_id());
        EXPECT_EQ(seen[i].result.outcome, c.outcome);
        EXPECT_EQ(seen[i].result.saved, c.saved);
        EXPECT_EQ(seen[i].result.outcome == Outcome::Refused, !seen[i].result.refusal.empty());
        // An outcome without a save must leave nothing readable at the job's path.
        const std::string file = dir.read(std::string("icons/") + c.name + ".png");
        EXPECT_EQ(file.empty(), !c.saved);
        if (!c.saved) continue;
        // Reading the file back checks the size really written, not one the saver reports.
        const engine::BoundedImage written =
            engine::decodeBoundedImage(file.data(), file.size(), 512, 512);
        ASSERT_EQ(written.outcome, Outcome::Decoded);
        EXPECT_EQ(written.width, c.savedW);
        EXPECT_EQ(written.height, c.savedH);
        SDL_FreeSurface(written.surface);
    }
}

} // namespace
