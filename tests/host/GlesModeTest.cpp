// The host's GL ES 2 mode: the game drawn through SDL's opengles2 renderer on the headless loop,
// against the software path on the same script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ShotComparison.h"
#include "support/HostProcess.h"

namespace fs = std::filesystem;

namespace {

// Both modes of one test write below a single folder named after the process and the test, so
// tests running at the same time do not share files.
class GlesMode : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("glamzy_gles_mode_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // A failed test leaves its shots and logs behind to be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // One run of the comparison script in a mode ("--headless" or "--gles2").
    testsupport::CommandResult play(const std::string& mode) {
        // Dropping the two dashes gives the folder name: "--gles2" writes to dir/gles2, which the
        // tests below spell out again when they read the results.
        const fs::path out = dir / mode.substr(2);
        fs::create_directories(out / "data");
        // Seed and clock are fixed so that two runs differ in nothing but the renderer asked for.
        return testsupport::runHost(GLAMZY_HOST_PROGRAM,
                                    mode + " --library " + library + " --seed 4 --now-ms " +
                                        "1766000000000 --script " GLAMZY_SCRIPTS_DIR
                                        "/gles2-compare.txt --shots " +
                                        out.string() + " --data-dir " + (out / "data").string());
    }
    fs::path dir;
#ifdef GLAMZY_GAME_LIBRARY
    std::string library = GLAMZY_GAME_LIBRARY;
#else
    // The demo library keeps the fixture usable without the game; the shot comparison then skips
    // itself, while the EGL failure test still runs.
    std::string library = GLAMZY_DEMO_LIBRARY;
#endif
};

} // namespace

TEST_F(GlesMode, DrawsEveryShotLikeTheSoftwarePathAndSaysWhichDriverDrewIt) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#endif
    const testsupport::CommandResult software = play("--headless");
    ASSERT_EQ(software.status, 0) << software.output;
    const testsupport::CommandResult gl = play("--gles2");
    ASSERT_EQ(gl.status, 0) << gl.output;
    // The images alone cannot tell which driver made them: had both runs used the software
    // renderer, they would match perfectly. The output and the game's log therefore have to name
    // it.
    EXPECT_NE(software.output.find("drawn by SDL's software renderer"), std::string::npos)
        << software.output;
    EXPECT_NE(gl.output.find("drawn by SDL's opengles2 renderer"), std::string::npos) << gl.output;
    EXPECT_NE(testsupport::readAll((dir / "gles2" / "game.log").string())
                  .find("Renderer: drawing with SDL's opengles2 renderer"),
              std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "headless"))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    // Pinning the number of shots keeps the loop below from passing on an empty or half-filled
    // folder.
    EXPECT_EQ(names.size(), 8u);
    for (const std::string& name : names) {
        std::string error;
        const shots::Image a = shots::loadPng((dir / "headless" / name).string(), error);
        const shots::Image b = shots::loadPng((dir / "gles2" / name).string(), error);
        ASSERT_TRUE(error.empty()) << error;
        const shots::Difference d = shots::compare(a, b);
        // EXPECT rather than ASSERT, so one run lists all the shots that differ and by how much.
        EXPECT_TRUE(shots::passes(d)) << name << ": " << shots::describe(d);
    }
}

// Where EGL cannot be had, the run says what it asked for and ends instead of drawing with another
// driver.
TEST_F(GlesMode, FailsClearlyWhereGlEs2CannotBeHad) {
    // The child inherits it; this process draws nothing.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
    const testsupport::CommandResult r = play("--gles2");
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot create the GL ES 2 renderer"), std::string::npos) << r.output;
    EXPECT_NE(testsupport::readAll((dir / "gles2" / "game.log").string())
                  .find("Renderer: no opengles2 renderer on the offscreen video driver"),
              std::string::npos);
}
