/*
 * Checks how particle systems load from property list files and how they run over time. The usual
 * path is to take a map of emitter keys, change a few, write it as a plist into a temporary
 * directory and create a system from that path. The resulting config and texture are then checked,
 * or the system is put in the fixture's scene and the fixture's clock is advanced to see particles
 * appear, move and die. Textures, random state and file lookup are shared by the whole process, so
 * what a test changes there has to be put back.
 */
#include <cmath>
#include <map>
#include <sstream>

#include "NodeFixture.h"
#include "NodeTestSupport.h"
#include "assets/TextureCache.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/RefPtr.h"
#include "nodes/ParticleSystemQuad.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Builds a one-level plist in key order. The two texture keys become strings and every other value
// a real. Values are written without XML escaping, so they must not contain characters such as &
// or <.
std::string plistText(const std::map<std::string, std::string>& values) {
    std::ostringstream out;
    out << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    for (const auto& [key, value] : values) {
        const bool text = key == "textureFileName" || key == "textureImageData";
        out << "<key>" << key << "</key>" << (text ? "<string>" : "<real>") << value
            << (text ? "</string>" : "</real>") << "\n";
    }
    out << "</dict></plist>";
    return out.str();
}

// The base emitter, returned by value so that a test can edit its own copy. It has no
// emissionRate, so the rate comes out as 40 particles / 0.8 s = 50 per second, and the timings in
// the tests below rest on that.
std::map<std::string, std::string> sparkles() {
    return {{"maxParticles", "40"},
            {"duration", "1.5"},
            {"emitterType", "0"},
            {"angle", "90"},
            {"angleVariance", "10"},
            {"speed", "100"},
            {"particleLifespan", "0.8"},
            {"startParticleSize", "28"},
            {"finishParticleSize", "4"},
            {"startColorRed", "1"},
            {"startColorGreen", "0.5"},
            {"startColorBlue", "0.25"},
            {"startColorAlpha", "1"},
            {"finishColorAlpha", "0"},
            {"gravityx", "0"},
            {"gravityy", "-50"},
            {"sourcePositionVariancex", "5"},
            {"blendFuncSource", "770"},
            {"blendFuncDestination", "1"},
            {"textureFileName", "spark.png"}};
}

class ParticleTest : public nodetest::NodeFixture {
protected:
    // Runs after each test, even a failed one. Dropping the textures keeps an image from being
    // served to a later test, and leaving the seeded random sequence keeps SeededRunsRepeat from
    // fixing the numbers of the tests after it.
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        randomUseSystem();
        NodeFixture::TearDown();
    }
    // Returns the full path, ready for create. Writing the same name again within a test replaces
    // the earlier plist.
    std::string write(const std::string& name, const std::map<std::string, std::string>& values) {
        nodetest::writeText(dir.file(name), plistText(values));
        return dir.file(name);
    }
    nodetest::TempDir dir;
};

} // namespace

TEST_F(ParticleTest, ReadsTheEmitterKeysAndTheTextureNextToThePlist) {
    // The image has to be on disk before create, which looks for textureFileName beside the plist.
    ASSERT_TRUE(nodetest::writePng(dir.file("spark.png"), 16, 8));
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("sparkles.plist", sparkles()));
    const ParticleConfig& c = system->emitter().config();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_EQ(c.duration, 1.5f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.angle, 90);
    EXPECT_EQ(c.gravity, Vec2(0, -50));
    EXPECT_EQ(c.startColor.g, 0.5f);
    EXPECT_EQ(c.endColor.a, 0);
    // The plist sets only the alpha of the finish colour, so red shows the default.
    EXPECT_EQ(c.endColor.r, 1) << "absent keys keep their defaults";
    EXPECT_EQ(c.blend, BlendMode::Additive);
    EXPECT_NEAR(c.emissionRate, 40 / 0.8f, 1e-3) << "derived from maxParticles / lifespan";
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 16);
}

TEST_F(ParticleTest, EmbeddedTextureIsInflatedFromBase64Gzip) {
    ASSERT_TRUE(nodetest::writePng(dir.file("smoke.png"), 8, 4));
    auto values = sparkles();
    // With no such file, the 8x4 texture checked below can only come from the embedded data.
    values["textureFileName"] = "smoke_puff.png"; // not on disk
    values["textureImageData"] =
        nodetest::base64(nodetest::gzip(nodetest::readBytes(dir.file("smoke.png"))));
    values["blendFuncDestination"] = "771";
    // Differs from the 50 that would be derived from maxParticles and the lifespan, so the check
    // can tell which one was used.
    values["emissionRate"] = "7";
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("smoke.plist", values));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 4);
    EXPECT_EQ(system->emitter().config().blend, BlendMode::Normal);
    EXPECT_EQ(system->emitter().config().emissionRate, 7) << "an explicit rate wins";

    // The named file is still absent, so neither source can give a texture; create must still
    // return a system.
    values["textureImageData"] = "@@not base64@@";
    testsupport::LogCapture log;
    ParticleSystemQuad* broken = ParticleSystemQuad::create(write("broken_tex.plist", values));
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

// A damaged file's huge counts and sizes are cut to the engine's bounds, each with a log line, so
// the system stays as small as a real one.
TEST_F(ParticleTest, CountsAndSizesPastTheirBoundsAreCut) {
    // Each row overrides one key and gives the value the config must end up with. 2000000000 still
    // fits a 32-bit int while 1e30 fits no integer type, so the bound has to be applied before any
    // conversion to an integer. The -5 row covers the lower end, which is 0.
    const struct {
        const char* key;
        const char* value;
        float ParticleConfig::*member; // null: maxParticles
        float kept;
    } cases[] = {
        {"maxParticles", "1500000", nullptr, float(ParticleConfig::kMostParticles)},
        {"maxParticles", "2000000000", nullptr, float(ParticleConfig::kMostParticles)},
        {"maxParticles", "1e30", nullptr, float(ParticleConfig::kMostParticles)},
        {"maxParticles", "-5", nullptr, 0},
        {"startParticleSize", "1e9", &ParticleConfig::startSize, ParticleConfig::kLargestParticle},
        {"finishParticleSize", "1e9", &ParticleConfig::endSize, ParticleConfig::kLargestParticle},
        {"particleLifespan", "1e9", &ParticleConfig::life, ParticleConfig::kLongestLife},
        {"particleLifespanVariance", "1e9", &ParticleConfig::lifeVariance,
         ParticleConfig::kLongestLife},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        auto values = sparkles();
        values[c.key] = c.value;
        values["duration"] = "-1";
        // An explicit rate keeps the load the same in every row, whatever the changed count or
        // lifespan would derive. Over the 2 seconds below it asks for up to 200000 particles.
        values["emissionRate"] = "100000";
        testsupport::LogCapture log;
        RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(write("big.plist", values));
        const ParticleConfig& config = system->emitter().config();
        EXPECT_EQ(c.member ? config.*c.member : float(config.maxParticles), c.kept);
        EXPECT_TRUE(log.contains(std::string("ParticleConfig: ") + c.key));
        scene->addChild(system);
        clock.advanceSeconds(2);
        EXPECT_LE(system->getParticleCount(), size_t(ParticleConfig::kMostParticles));
        // Leaves the scene empty, so the next row's clock advance runs only its own system.
        system->removeFromParent();
    }
    testsupport::LogCapture log;
    RefPtr<ParticleSystemQuad> plain = ParticleSystemQuad::create(write("ok.plist", sparkles()));
    EXPECT_EQ(plain->emitter().config().maxParticles, 40);
    EXPECT_FALSE(log.contains("ParticleConfig")) << "a sound file logs nothing";
}

TEST_F(ParticleTest, EmitsAtTheRateMovesUnderGravityAndStopsAfterTheDuration) {
    auto values = sparkles();
    // Without the two variances the particles start at x = 0 and fly straight up, and gravity has
    // no x part, so x must stay 0.
    values["angleVariance"] = "0";
    values["sourcePositionVariancex"] = "0";
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("s.plist", values));
    scene->addChild(system);
    clock.advanceSeconds(0.5);
    // 50 per second for 0.5 s, none dead yet (life 0.8 s).
    EXPECT_NEAR(double(system->getParticleCount()), 25, 1.5);
    for (const Particle& p : system->emitter().particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-3);
        EXPECT_GT(p.position.y, 0) << "shot upward at 100 points/s";
    }
    // Now at 1.7 s, past the 1.5 s of emission, but particles born near the end still live.
    clock.advanceSeconds(1.2);
    EXPECT_FALSE(system->isActive()) << "1.5 s duration";
    EXPECT_LE(int(system->getParticleCount()), 40);
    // Now at 2.7 s. The last particles, born at about 1.5 s, die at about 2.3 s.
    clock.advanceSeconds(1.0);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene) << "no auto-remove asked";
    // A finished system that stayed in the scene can be started again without being created anew.
    system->resetSystem();
    clock.advanceSeconds(0.2);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleTest, SeededRunsRepeat) {
    const std::string path = write("s.plist", sparkles());
    std::vector<Vec2> runs[2];
    for (auto& positions : runs) {
        // Seeded before create, so that every draw of the run, at loading or while emitting,
        // starts from the same state. The angle and source position variances are what make the
        // positions depend on those draws.
        randomSeed(42);
        ParticleSystemQuad* system = ParticleSystemQuad::create(path);
        scene->addChild(system);
        clock.advanceSeconds(0.4);
        for (const Particle& p : system->emitter().particles())
            positions.push_back(p.position);
        // A first system left in the scene would draw from the same random sequence and upset the
        // second run.
        system->removeFromParent();
    }
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ParticleTest, RadiusModeParticlesCircleBetweenTheRadii) {
    auto values = sparkles();
    values["emitterType"] = "1";
    values["maxRadius"] = "30";
    values["minRadius"] = "10";
    values["rotatePerSecond"] = "180";
    // Keeps the centre of the circle at the origin, so the length of a position is its radius. The
    // limits below leave 0.01 for float rounding.
    values["sourcePositionVariancex"] = "0";
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("r.plist", values));
    scene->addChild(system);
    clock.advanceSeconds(0.5);
    ASSERT_GT(system->getParticleCount(), 0u);
    for (const Particle& p : system->emitter().particles()) {
        EXPECT_LE(p.position.length(), 30.01f);
        EXPECT_GE(p.position.length(), 9.99f);
    }
}

TEST_F(ParticleTest, MissingOrBrokenPlistGivesAnEmptySystemThatCanRemoveItself) {
    // Cut off inside a key, so the document never closes.
    nodetest::writeText(dir.file("broken.plist"), "<plist><dict><key>maxParticles");
    for (const std::string& path : {dir.file("missing.plist"), dir.file("broken.plist")}) {
        testsupport::LogCapture log;
        RefPtr<ParticleSystemQuad> kept = ParticleSystemQuad::create(path);
        // Two systems from the same bad path differ only in the auto-remove flag, which shows that
        // an empty system leaves the scene only when asked to.
        RefPtr<ParticleSystemQuad> removed = ParticleSystemQuad::create(path);
        ASSERT_NE(kept, nullptr);
        EXPECT_FALSE(log.lines().empty()) << path;
        EXPECT_EQ(kept->getParticleCount(), 0u);
        removed->setAutoRemoveOnFinish(true);
        scene->addChild(kept);
        scene->addChild(removed);
        clock.advanceFrames(2);
        EXPECT_EQ(kept->getParent(), scene) << path;
        EXPECT_EQ(removed->getParent(), nullptr) << path;
        kept->removeFromParent();
    }
}

TEST_F(ParticleTest, AutoRemoveWaitsForTheLastParticle) {
    auto values = sparkles();
    values["duration"] = "0.2";
    // The test holds its own reference because the scene lets go of the system before the last
    // check reads its parent.
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(write("s.plist", values));
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // Emission ended at 0.2 s, but the particles born last live until about 1.0 s. The next
    // advance reaches 1.5 s, when all are gone.
    clock.advanceSeconds(0.5);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene) << "particles still alive";
    clock.advanceSeconds(1.0);
    EXPECT_EQ(system->getParent(), nullptr);
}

#ifdef GLAMZY_RESOURCE_DIR
#include "platform/FileUtils.h"

// Built only when the build defines the pack's directory. It loads real emitters by relative name
// and runs them all together in one scene.
TEST_F(ParticleTest, EveryEmitterOfTheResourcePackLoadsWithItsTexture) {
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({GLAMZY_RESOURCE_DIR});
    files->setResourceDirectory("Images");
    struct Case {
        const char* file;
        ParticleConfig::Mode mode;
        BlendMode blend;
    };
    const std::vector<Case> cases = {
        {"Particles/sparkles.plist", ParticleConfig::Mode::Gravity, BlendMode::Additive},
        {"Particles/smoke.plist", ParticleConfig::Mode::Gravity, BlendMode::Normal},
        {"Particles/shower_particle 2.plist", ParticleConfig::Mode::Gravity, BlendMode::Normal},
        {"Particles/endgameParticle.plist", ParticleConfig::Mode::Gravity, BlendMode::Additive},
        {"CrossPromoX/stars.plist", ParticleConfig::Mode::Radius, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(c.file);
        EXPECT_GT(system->emitter().config().maxParticles, 0) << c.file;
        EXPECT_EQ(system->emitter().config().mode, c.mode) << c.file;
        EXPECT_EQ(system->emitter().config().blend, c.blend) << c.file;
        ASSERT_NE(system->getTexture(), nullptr) << c.file;
        EXPECT_FALSE(system->getTexture()->isEmpty()) << c.file;
        scene->addChild(system);
    }
    clock.advanceSeconds(0.5);
    // The cast holds only while the scene has no children other than the systems added above.
    for (Node* child : scene->getChildren())
        EXPECT_GT(static_cast<ParticleSystemQuad*>(child)->getParticleCount(), 0u);
    // The search paths belong to the shared FileUtils and would otherwise carry over into later
    // tests.
    files->reset();
}
#endif
