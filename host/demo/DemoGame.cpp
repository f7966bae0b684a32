// The demo game library: what the host runs when the real game is not there, and what the host's
// tests and benchmarks run. It has the same entry points as the game: the engine's renderer
// natives, which launch it.
#include <jni.h>

#include <string>

#include "DemoLayer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "platform/JniHelper.h"
#include "platform/SystemClock.h"
#include "tooling/GameState.h"
#include "view/GLView.h"

using namespace engine;

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return JniHelper::onLoad(vm);
}

} // extern "C"

// The first surface starts the demo's one scene; a later one finds the scene graph kept.
void engine::launchApplication() {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) return;
    const float height = director->getFrameSize().height;
    if (height > 0) director->setContentScaleFactor(1024.0f / height);
    director->setAnimationInterval(1.0 / 60);
    setGameStateProvider([] {
        return "{\"demo\": true, \"clockMillis\": " + std::to_string(currentTimeMillis()) + "}";
    });
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create());
    director->runWithScene(scene);
}
