/*
 * Passes photo requests from Java threads to the main thread and the outcomes back to Java. The
 * static callbacks reach the current run through one global pointer, guarded by the same mutex as
 * the queue. A request waits in the queue until take hands it to the game library, and its outcome
 * ends in report.
 */
#include "GalleryPhotos.h"

#include "GameLibrary.h"
#include "JavaHost.h"
#include "RunRecord.h"

namespace host {
namespace {

std::mutex gMutex;
GalleryPhotos* gPhotos = nullptr; // the run's, while it lasts

} // namespace

GalleryPhotos::GalleryPhotos(GameLibrary& game, JavaHost& java, RunRecord& record)
    : game_(game), java_(java), record_(record) {
    std::lock_guard<std::mutex> lock(gMutex);
    gPhotos = this;
}

GalleryPhotos::~GalleryPhotos() {
    std::lock_guard<std::mutex> lock(gMutex);
    // A newer instance may have taken the pointer over, and it must stay registered.
    if (gPhotos == this) gPhotos = nullptr;
}

jboolean JNICALL GalleryPhotos::asked(JNIEnv* env, jclass, jstring path) {
    if (!path) return JNI_FALSE;
    const char* chars = env->GetStringUTFChars(path, nullptr);
    if (!chars) return JNI_FALSE;
    std::string file = chars;
    env->ReleaseStringUTFChars(path, chars);
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gPhotos || file.empty()) return JNI_FALSE;
    gPhotos->asked_.push_back(std::move(file));
    return JNI_TRUE;
}

void GalleryPhotos::take() {
    std::vector<std::string> asked;
    {
        // Swapped out so the lock is free during the calls below: written takes the same mutex,
        // which is not recursive.
        std::lock_guard<std::mutex> lock(gMutex);
        asked.swap(asked_);
    }
    for (const std::string& path : asked) {
        if (game_.saveScreenshotThen) {
            if (!game_.saveScreenshotThen(path.c_str(), &GalleryPhotos::written, this))
                report(path, "no frame to take");
            continue;
        }
        // A library built before the engine wrote photos off the main thread: written now.
        report(path, game_.screenshot(path) ? nullptr : "the file could not be written");
    }
}

void GalleryPhotos::written(const char* path, const char* failure, void* user) {
    // Held until report returns, so the destructor waits for it. The user pointer is only compared
    // until it proves to be the live instance.
    std::lock_guard<std::mutex> lock(gMutex);
    // An outcome that comes after the run's end has no one to tell.
    if (gPhotos != user || !path) return;
    gPhotos->report(path, failure);
}

void GalleryPhotos::report(const std::string& path, const char* failure) {
    // A null failure means success. The count goes on past kPhotosKept, while the list stops
    // there.
    if (!failure && ++record_.photoCount <= RunRecord::kPhotosKept)
        record_.photos.push_back({path, game_.gameTime()});
    java_.screenshotDone(path.c_str(), failure);
}

} // namespace host
