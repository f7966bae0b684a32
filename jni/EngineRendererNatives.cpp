#include <jni.h>

#include "AppDelegate.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"

// The engine renderer's natives: surface created, app to the background and back.

extern "C" {

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    if (engine::Application::getInstance()) {
        // The surface was re-created (back from the background): the scene graph and the game
        // state are kept. Textures keep their decoded images and the renderer uploads them again
        // on first use, so there is nothing to reload here.
        engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground",
                                                                    nullptr);
        return;
    }
    engine::Director::getInstance()->setFrameSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    AppDelegate::launch();
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

} // extern "C"
