#pragma once

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

namespace host {

class GameLibrary;
class JavaHost;
struct RunRecord;

// The game's photos into the gallery. The Java side asks for one from whatever thread it saves on
// (nativeSaveScreenshot); the main thread takes the last frame between frames (take) and hands it
// to the renderer's writer; once the file is written or has failed, the trace says so
// (DesktopHost.screenshotDone) and only a written photo is counted. One run at a time.
class GalleryPhotos {
public:
    GalleryPhotos(GameLibrary& game, JavaHost& java, RunRecord& record);
    // Photos still asked for are dropped; outcomes still to come are no longer reported.
    ~GalleryPhotos();
    GalleryPhotos(const GalleryPhotos&) = delete;
    GalleryPhotos& operator=(const GalleryPhotos&) = delete;

    // DesktopHost.nativeSaveScreenshot, any thread: true when the photo is taken in hand.
    static jboolean JNICALL asked(JNIEnv* env, jclass, jstring path);
    // Main thread, between frames: the photos asked for since the last call, of the last frame.
    void take();

private:
    static void written(const char* path, const char* failure, void* user);
    void report(const std::string& path, const char* failure);

    GameLibrary& game_;
    JavaHost& java_;
    RunRecord& record_;
    std::vector<std::string> asked_; // guarded by the mutex: the Java side may ask from any thread
};

} // namespace host
