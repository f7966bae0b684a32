#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/BoundedImage.h"

namespace engine {

// Downloaded images made into PNG files off the main thread: on one worker, each job's bytes go
// through decodeBoundedImage, a picture larger than the fit size is scaled down to fit (keeping
// its proportions), and the PNG replaces the file at the path atomically. The main thread only
// hands the bytes over and, in a later drain of the MainThreadQueue, gets the outcome.
class BoundedImageSaver {
public:
    struct Job {
        std::string bytes;
        int maxWidth = 0, maxHeight = 0; // larger pictures are refused (TooLarge)
        int fitSide = 0;                 // the saved picture fits a square of this side; 0: as is
        std::string path;                // its folder is made when missing
    };
    struct Result {
        BoundedImage::Outcome outcome = BoundedImage::Outcome::NotAccepted;
        int width = 0, height = 0; // as decoded (TooLarge: as declared)
        std::string refusal;       // Refused: why
        bool saved = false;        // Decoded, and the file was written
    };
    using Done = std::function<void(const Result&)>;

    static BoundedImageSaver* getInstance();

    // Main thread. `done` runs on the main thread, in the first drain after the job has finished.
    void save(Job job, Done done);

    // Main thread. Blocks until every job handed over has its outcome queued for the next drain,
    // or `maxSeconds` of real time have passed; true when none is left. A headless host calls it
    // before every frame (with HttpClient::waitForAnswers), so a save started in one frame is
    // picked up in the next, however fast frames are stepped.
    bool waitIdle(double maxSeconds);

    // Drops the jobs not started, finishes the one under way (its outcome is still queued) and
    // joins the worker; a later save starts a new one.
    void shutdown();

    ~BoundedImageSaver();
    BoundedImageSaver(const BoundedImageSaver&) = delete;
    BoundedImageSaver& operator=(const BoundedImageSaver&) = delete;

private:
    struct Worker;
    BoundedImageSaver();
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
