// The demo game library: what the host runs when the real game is not there, and what the host's
// tests and benchmarks run. It has the same entry points as the game.
#include <jni.h>

#include <string>

#include "DemoLayer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "platform/JniHelper.h"
#include "platform/SystemClock.h"
#include "tooling/GameState.h"

using namespace engine;

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return JniHelper::onLoad(vm);
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) return; // surface re-created: the scene graph survives
    director->setFrameSize(Size(float(width), float(height)));
    director->setContentScaleFactor(1024.0f / float(height));
    director->setAnimationInterval(1.0 / 60);
    setGameStateProvider([] {
        return "{\"demo\": true, \"clockMillis\": " + std::to_string(currentTimeMillis()) + "}";
    });
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create());
    director->runWithScene(scene);
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    Director::getInstance()->pause();
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    Director::getInstance()->resume();
}

} // extern "C"
