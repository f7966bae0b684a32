/*
 * Drives the engine host through a surface, a scene and fixed frame steps, then checks the JSON
 * trace lines it emits and the clock those frames move. Director, GLView, the trace sink and the
 * system clock are shared by the whole process, so the fixture resets them around its tests. The
 * last test needs no scene and works on the clock alone, resetting it at both ends.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/Layer.h"
#include "nodes/TransitionFade.h"
#include "platform/SystemClock.h"
#include "tooling/EngineHost.h"
#include "view/GLView.h"

using namespace engine;

namespace {

// The trace is expected to report this class name as the scene, although the layer sits inside a
// plain Scene, so renaming it breaks the first test.
class MainMenuScene : public Layer {
public:
    static MainMenuScene* create() {
        auto* layer = new MainMenuScene();
        layer->init();
        return autoreleased(layer);
    }
};

Scene* sceneWith(Layer* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

// Trace sink callback: user must point to a vector of strings that outlives the sink's
// registration.
void collect(const char* line, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(line);
}

class EngineHostTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override {
        // The sink goes first: its user pointer refers to a vector local to the test body, already
        // destroyed by now.
        engineHost_setTraceSink(nullptr, nullptr);
        GLView::getInstance()->reset();
        resetSystemClock();
        Director::getInstance()->reset();
        AutoreleasePool::instance().drain();
    }
};

} // namespace

TEST_F(EngineHostTest, SceneChangesAreTracedWithTheTransitionAndItsLength) {
    std::vector<std::string> lines;
    engineHost_setTraceSink(collect, &lines);
    engineHost_setSurfaceKind(1, 0, 0);
    ASSERT_TRUE(GLView::getInstance()->surfaceCreated(64, 64));
    Director::getInstance()->runWithScene(sceneWith(Layer::create()));
    // One frame before the replacement puts game time at 1/60, the value expected in its "t".
    GLView::getInstance()->drawFrame(1.0 / 60);
    Director::getInstance()->replaceScene(
        TransitionFade::create(0.5f, sceneWith(MainMenuScene::create()), Color3B(255, 255, 255)));
    GLView::getInstance()->drawFrame(1.0 / 60);

    std::vector<std::string> scenes;
    for (const std::string& l : lines) {
        json_error_t error;
        json_t* j = json_loads(l.c_str(), 0, &error);
        ASSERT_TRUE(j) << l;
        if (std::string(json_string_value(json_object_get(j, "kind"))) == "scene") {
            scenes.push_back(l);
            if (std::string(json_string_value(json_object_get(j, "op"))) == "replace") {
                EXPECT_STREQ(json_string_value(json_object_get(j, "scene")), "MainMenuScene");
                EXPECT_STREQ(json_string_value(json_object_get(j, "transition")), "TransitionFade");
                EXPECT_DOUBLE_EQ(json_number_value(json_object_get(j, "duration")), 0.5);
                EXPECT_NEAR(json_number_value(json_object_get(j, "t")), 1.0 / 60, 1e-6);
            }
        }
        // The strings read above are borrowed from j, so it is released only after the checks.
        json_decref(j);
    }
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes[0].find("\"op\": \"run\""), std::string::npos);
    EXPECT_EQ(scenes[0].find("transition"), std::string::npos);
}

TEST_F(EngineHostTest, FramesDrawAdvanceTheClockAndStopWhenTheDirectorEnds) {
    engineHost_setSurfaceKind(1, 0, 0);
    ASSERT_TRUE(GLView::getInstance()->surfaceCreated(32, 32));
    EXPECT_EQ(engineHost_hasSurface(), 1);
    engineHost_setClockStart(1000);
    Director::getInstance()->runWithScene(sceneWith(Layer::create()));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(GLView::getInstance()->drawFrame(1.0 / 60));
    EXPECT_EQ(engineHost_frameCount(), 30);
    EXPECT_NEAR(engineHost_gameTime(), 0.5, 1e-5);
    // 30 frames of 1/60 s make 500 ms on top of the start at 1000.
    EXPECT_EQ(currentTimeMillis(), 1500);
    Director::getInstance()->end();
    EXPECT_FALSE(GLView::getInstance()->drawFrame(1.0 / 60));
    EXPECT_EQ(currentTimeMillis(), 1500) << "an ended game does not move the clock";
}

TEST(SystemClock, WallClockUntilFixedThenGameTime) {
    resetSystemClock();
    const int64_t wall = currentTimeMillis();
    EXPECT_GT(wall, 1600000000000LL);
    advanceSystemClock(100); // unset: no effect
    // Had the 100 s counted, the difference would be at least 100000 ms; the bound leaves room for
    // a slow run.
    EXPECT_LT(currentTimeMillis() - wall, 50000);
    setSystemClockStart(86400000LL * 3);
    advanceSystemClock(0.0015);
    advanceSystemClock(-5);
    // 1.5 ms reads as 1 whole millisecond, and the negative step takes nothing back.
    EXPECT_EQ(currentTimeMillis(), 86400000LL * 3 + 1);
    advanceSystemClock(86400);
    EXPECT_EQ(currentTimeMillis(), 86400000LL * 4 + 1);
    resetSystemClock();
}
