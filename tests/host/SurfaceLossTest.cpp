// A phone loses the GL context on every trip to the background; the game must draw the same after
// a new surface as if it had kept the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/HostProcess.h"

namespace fs = std::filesystem;

namespace {

#ifdef GLAMZY_GAME_LIBRARY
// Into the character selection while its cards still fly in, a shot, then (or not) the surface
// lost and made again, then shots of the frames after it.
std::string script(bool loseSurface) {
    return std::string("0 wait @playNowButton\n"
                       "+0.2 tap @playNowButton\n"
                       "+2.2 tap @acceptButton\n"
                       "+1.5 tap @playButton\n"
                       "+0.7 shot before.png\n") +
           (loseSurface ? "+0.1 lose-surface\n" : "+0.1 dump unused.json\n") +
           "+0 shot at-once.png\n"
           "+0.6 shot later.png\n"
           "+0.1 dump later.json\n";
}

fs::path play(const std::string& name, bool loseSurface) {
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_surface_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << script(loseSurface);
    const testsupport::CommandResult r = testsupport::runHost(
        GLAMZY_HOST_PROGRAM, "--headless --seed 1 --now-ms 1766000000000 --library " +
                                 std::string(GLAMZY_GAME_LIBRARY) + " --data-dir " +
                                 (dir / "data").string() + " --shots " + (dir / "shots").string() +
                                 " --script " + (dir / "script.txt").string());
    EXPECT_EQ(r.status, 0) << r.output;
    return dir;
}

TEST(SurfaceLoss, TheFramesAfterANewSurfaceMatchARunThatKeptItsSurface) {
    const fs::path kept = play("kept", false);
    const fs::path lost = play("lost", true);
    for (const char* file : {"before.png", "at-once.png", "later.png", "later.json"}) {
        SCOPED_TRACE(file);
        const std::string expected = testsupport::readAll(kept / "shots" / file);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(expected == testsupport::readAll(lost / "shots" / file))
            << "differs after the surface was lost";
    }
    // The new renderer has drawn something: the game's textures went up again.
    EXPECT_NE(testsupport::readAll(kept / "shots/before.png"),
              testsupport::readAll(kept / "shots/later.png"));
    const std::string log = testsupport::readAll(lost / "shots/game.log");
    EXPECT_EQ(log.find("GLView: no renderer"), std::string::npos) << log;
    if (!HasFailure()) {
        fs::remove_all(kept);
        fs::remove_all(lost);
    }
}
#endif

} // namespace
