#include "HostRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <unistd.h>

#include "FirstFrameClock.h"
#include "FirstScreenShots.h"
#include "FrameChart.h"
#include "FrameStats.h"
#include "GalleryPhotos.h"
#include "GameLibrary.h"
#include "GameLog.h"
#include "InputFile.h"
#include "JavaHost.h"
#include "Monkey.h"
#include "Progress.h"
#include "ReportPage.h"
#include "ResidentMemory.h"
#include "RunRecord.h"
#include "RunReport.h"
#include "ScriptPlayer.h"
#include "WindowInput.h"

namespace host {
namespace {

// The clock never runs backwards but its zero is arbitrary, so only the difference between two
// calls means something.
double wallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `user` is the JavaHost that startGame hands to setTraceSink.
void traceSink(const char* line, void* user) {
    static_cast<JavaHost*>(user)->traceWrite(line);
}

std::string freshDataDir() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array. The returned
    // pointer leads into it, and the std::string result copies the name before the array goes.
    char pattern[] = "/tmp/glamzy-data-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : ".";
}

// The window shows the frame scaled down to fit the usable screen area, never up.
void windowSizeFor(int frameWidth, int frameHeight, int& width, int& height) {
    width = frameWidth;
    height = frameHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double scale =
        std::min({1.0, usable.w / double(frameWidth), (usable.h - 40) / double(frameHeight)});
    // With a usable height of 40 or less nothing would be left of the window; the full frame size
    // set above then stands.
    if (scale <= 0) return;
    // A 1080 x 1920 frame on a usable area of 1600 x 1000 gets the smallest of 1, 1.48 and 960 /
    // 1920 = 0.5, so the window is 540 x 960. The lower bound keeps a very narrow frame at least
    // one pixel wide.
    width = std::max(1, int(frameWidth * scale));
    height = std::max(1, int(frameHeight * scale));
}

class Run {
public:
    explicit Run(const Options& options) : o_(options) {}
    int execute();

private:
    bool checkNamedFiles() const;
    bool startGame();
    bool makeScript();
    // Window events; false when the window was closed.
    bool pollWindow();
    void finish(int status, const std::string& why);
    // Whether the frame starting at `now` is drawn (after the script's input for it).
    bool drawsFrame(double now, bool firstFrame) const;
    // One frame: drawn or not, timed, an arrival line when a scene settled in.
    bool stepFrame(double now, double dt, bool firstFrame);
    // Headless: the HTTP answers in flight are in before the next frame, so what the game has
    // received by a game time does not hang on the machine's speed or the render mode.
    void waitForHttp();
    void arrived(const char* scene);
    // The game's log into game.log in the output folder (or the data directory).
    void startGameLog(const std::string& dataDir);
    void showProgress();
    // After the run: the page, then the summary on the console.
    void writePage();

    const Options& o_;
    JavaHost java_;
    NativeRenderer natives_;
    GameLibrary game_;
    std::unique_ptr<ScriptPlayer> player_;
    double backgroundSeconds_ = 0; // a script's pauses, on the script's clock
    WindowInput window_{game_, o_.height};
    FrameStats frameStats_;
    FrameChart frameChart_;
    std::string arrivedScene_;
    std::set<std::string> reached_; // scenes already announced on the console
    GameLog gameLog_;
    RunRecord record_;
    std::unique_ptr<GalleryPhotos> photos_;         // the game's own, counted on the page
    std::unique_ptr<FirstScreenShots> screenShots_; // a headless monkey with --shots
    std::unique_ptr<Progress> progress_;
    bool httpWaitGaveUp_ = false;      // said once on the console
    double wallStart_ = wallSeconds(); // the console's end says how long the run took
};

void Run::startGameLog(const std::string& dataDir) {
    // The chosen folder has to exist by now: opening the log creates the file but not its folder.
    const std::string dir = o_.shots.empty() ? dataDir : o_.shots;
    if (!gameLog_.open(dir + "/game.log", o_.verbose)) {
        std::fprintf(stderr, "glamzy: cannot write %s/game.log; the game's log stays here\n",
                     dir.c_str());
        return;
    }
    // The Java host's reports of host calls go beside the game's lines.
    java_.logOutputTo(gameLog_.path(), o_.verbose);
}

// A named file or folder that is not what the run needs ends it before anything starts.
bool Run::checkNamedFiles() const {
    const struct {
        const char* what;
        const std::string& path;
        std::string (*problem)(const std::string& path);
    } checks[] = {
        {"the data folder", o_.dataDir, &directoryProblem},
        {"the shots folder", o_.shots, &directoryProblem},
        {"the trace", o_.trace, &outputFileProblem},
        {"the ads file", o_.ads,
         [](const std::string& path) { return inputFileProblem(path, kMostAdsFileBytes); }},
    };
    for (const auto& check : checks) {
        if (check.path.empty()) continue;
        const std::string problem = check.problem(check.path);
        if (problem.empty()) continue;
        std::fprintf(stderr, "glamzy: cannot use %s %s: %s\n", check.what, check.path.c_str(),
                     problem.c_str());
        return false;
    }
    return true;
}

bool Run::startGame() {
    if (!checkNamedFiles()) return false;
    std::string error;
    // The host's classes: the build's jar, or (to try a host with classes missing) a class path
    // from the environment.
    const char* classPath = std::getenv("GLAMZY_HOST_CLASSPATH");
    if (!java_.start(classPath && *classPath ? classPath : GLAMZY_HOST_JAR, error)) {
        std::fprintf(stderr, "glamzy: %s\n", error.c_str());
        return false;
    }
    // Made before the trace opens, which may lie inside it.
    std::error_code ignored; // a folder that cannot be made fails at the first file written there
    if (!o_.shots.empty()) std::filesystem::create_directories(o_.shots, ignored);
    if (!o_.trace.empty() && !java_.openTrace(o_.trace)) {
        std::fprintf(stderr, "glamzy: cannot write the trace %s\n", o_.trace.c_str());
        return false;
    }
    const std::string dataDir = o_.dataDir.empty() ? freshDataDir() : o_.dataDir;
    record_.dataDir = dataDir;
    // Made before the game's log opens there (without --shots).
    std::filesystem::create_directories(dataDir, ignored);
    startGameLog(dataDir);
    if (!java_.setRuleOverrides(ruleOverrides(o_)) ||
        !java_.configure(dataDir, o_.backend, o_.signedIn, o_.ads))
        return false;
    const std::string library = o_.library.empty() ? GLAMZY_DEFAULT_LIBRARY : o_.library;
    if (!java_.loadLibrary(library) || !game_.attach(library, error) ||
        !natives_.bind(java_.env(), error)) {
        std::fprintf(stderr, "glamzy: cannot load the game %s %s\n", library.c_str(),
                     error.c_str());
        return false;
    }
    game_.useNatives(&natives_, o_.width, o_.height);
    photos_ = std::make_unique<GalleryPhotos>(game_, java_, record_);
    if (!java_.registerScreenshot(&GalleryPhotos::asked)) {
        std::fprintf(stderr, "glamzy: screenshots from the game will not work\n");
    }
    const std::string resources = o_.resources.empty() ? GLAMZY_DEFAULT_RESOURCES : o_.resources;
    natives_.setPaths(resources, dataDir);
    game_.allowNetwork(o_.allowNetwork ? 1 : 0);
    if (!o_.backend.empty() && game_.setBackendUrl) game_.setBackendUrl(o_.backend.c_str());
    if (o_.hasSeed) game_.setRandomSeed(o_.seed);
    if (o_.hasNowMs) game_.setClockStart(o_.nowMs);
    if (o_.unlockAll) {
        if (game_.unlockAll) {
            game_.unlockAll();
        } else {
            std::fprintf(stderr, "glamzy: %s has no daily bonus; --unlock-all is ignored\n",
                         library.c_str());
        }
    }
    if (o_.parentalGate) {
        if (game_.setParentalGate) {
            game_.setParentalGate(1);
        } else {
            std::fprintf(stderr, "glamzy: %s has no parental gate; --parental-gate is ignored\n",
                         library.c_str());
        }
    }
    // The log first: the trace hooks pass every line on to it.
    if (game_.setLogSink) game_.setLogSink(&GameLog::sink, &gameLog_);
    game_.setTraceSink(traceSink, &java_);

    int windowWidth = 0, windowHeight = 0;
    if (!o_.headless) windowSizeFor(o_.width, o_.height, windowWidth, windowHeight);
    game_.setSurfaceKind(o_.gles2      ? ENGINE_HOST_SURFACE_GLES2
                         : o_.headless ? 1
                                       : 0,
                         windowWidth, windowHeight);
    // The surface exists, as a phone's view reports it: the game's application starts and runs
    // its first scene.
    natives_.surfaceCreated(o_.width, o_.height);
    natives_.surfaceChanged(o_.width, o_.height);
    if (game_.hasSurface() != 1) {
        std::fprintf(stderr, "glamzy: cannot create the %s renderer%s\n",
                     o_.gles2      ? "GL ES 2"
                     : o_.headless ? "offscreen"
                                   : "window",
                     o_.gles2 ? " (SDL's opengles2 renderer through EGL: Mesa's libegl1, "
                                "libegl-mesa0, libgles2 and libgl1-mesa-dri; the reason is in "
                                "game.log)"
                              : "");
        return false;
    }
    if (game_.rendererDriver) record_.renderer = game_.rendererDriver();
    return true;
}

bool Run::makeScript() {
    Script script;
    if (!o_.script.empty()) {
        std::string text, why;
        if (!readInputFile(o_.script, kMostScriptBytes, text, why)) {
            std::fprintf(stderr, "glamzy: cannot read the script %s: %s\n", o_.script.c_str(),
                         why.c_str());
            return false;
        }
        script = parseScript(text, scriptFileReader(o_.script, kMostScriptBytes - text.size()));
        if (script.ok()) script.error = checkScriptPoints(script, o_.width, o_.height);
        if (!script.ok()) {
            std::fprintf(stderr, "glamzy: %s: %s\n", o_.script.c_str(), script.error.c_str());
            return false;
        }
    } else if (o_.monkey > 0) {
        script = monkeyScript(o_.monkey, o_.hasSeed ? o_.seed : 1, o_.width, o_.height, o_.guided);
    } else {
        return true;
    }
    player_ = std::make_unique<ScriptPlayer>(std::move(script), game_, o_.shots);
    if (!o_.script.empty()) player_->setScriptName(baseName(o_.script));
    if (o_.monkey > 0 && o_.script.empty()) {
        progress_ = std::make_unique<Progress>("monkey events", player_->commandCount() - 1,
                                               isatty(fileno(stdout)) == 1, wallSeconds());
        if (o_.headless && !o_.shots.empty())
            screenShots_ = std::make_unique<FirstScreenShots>(o_.shots);
    }
    return true;
}

bool Run::pollWindow() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!window_.handle(e)) return false;
    return true;
}

// The order of the tests is the rule. Windowed runs and RenderMode::All draw every frame. Pending
// first-screen shots come before the None test, so they get a drawn frame even in that mode. What
// remains draws only a reported first frame and the frames the script will take a shot of.
bool Run::drawsFrame(double now, bool firstFrame) const {
    if (!o_.headless || o_.render == RenderMode::All) return true;
    if (screenShots_ && screenShots_->pending()) return true;
    if (o_.render == RenderMode::None) return false;
    return (firstFrame && o_.firstFrameReport) || (player_ && player_->shotAfterStep(now));
}

bool Run::stepFrame(double now, double dt, bool firstFrame) {
    using Clock = std::chrono::steady_clock;
    game_.setDrawing(drawsFrame(now, firstFrame) ? 1 : 0);
    const auto start = Clock::now();
    const bool running = natives_.render(dt);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const char* scene = game_.runningSceneName();
    frameChart_.add(scene, ms, game_.frameCount(), game_.gameTime());
    if (o_.stats) frameStats_.add(scene, ms, game_.frameCount());
    if (!game_.transitionRunning() && arrivedScene_ != scene) arrived(scene);
    return running;
}

void Run::waitForHttp() {
    // The game's own requests end within their 15 s total timeouts; this only keeps a request
    // without one from holding the run for ever.
    constexpr double kLongestWaitSeconds = 60;
    // After one timeout the rest of the run no longer waits. Otherwise a single stuck request
    // could cost 60 s on every frame.
    if (!game_.waitForHttp || httpWaitGaveUp_) return;
    if (game_.waitForHttp(kLongestWaitSeconds) == 1) return;
    httpWaitGaveUp_ = true;
    std::fprintf(stderr,
                 "glamzy: an HTTP request is still in flight after %.0f s; the rest of the run "
                 "does not wait for answers\n",
                 kLongestWaitSeconds);
}

void Run::arrived(const char* scene) {
    arrivedScene_ = scene;
    // Comes before residentMemory is read below, so the figure is taken after free heap pages are
    // handed back.
    releaseFreeHeapPages();
    RunRecord::Arrival a{game_.gameTime(), scene, game_.frameCount(), game_.liveObjects(),
                         residentMemory()};
    java_.traceWrite(
        report::arrivalLine(a.time, a.frame, a.scene, a.liveObjects, a.memory).c_str());
    // A long monkey run arrives thousands of times; the page's table keeps the first ones.
    constexpr size_t kArrivalsKept = 2000;
    // Only the table stops at the limit; the trace line above is written for every arrival.
    if (record_.arrivals.size() < kArrivalsKept) record_.arrivals.push_back(a);
    // insert reports true only for a scene not seen before, so the visits A, B, A print two lines.
    if (reached_.insert(scene).second) {
        std::printf("glamzy: %8.2f s  %s\n", a.time, scene);
        std::fflush(stdout);
    }
}

void Run::showProgress() {
    const std::string line = progress_->update(player_->commandsRun(), wallSeconds());
    // An empty line means there is nothing to show this time.
    if (line.empty()) return;
    std::printf("glamzy: %s\n", line.c_str());
    std::fflush(stdout);
}

void Run::finish(int status, const std::string& why) {
    // Only a started game gets here, so its entry points are bound.
    if (player_) player_->coverage().sawScreens(game_.screens(), player_->commandsRun());
    record_.status = status;
    record_.why = why;
    record_.time = game_.gameTime();
    record_.frames = game_.frameCount();
    record_.liveObjects = game_.liveObjects();
    record_.memory = residentMemory();
    // Headless runs that draw only their shots time no real frame.
    record_.framesDrawn = !o_.headless || o_.render == RenderMode::All;
    record_.wallSeconds = wallSeconds() - wallStart_;
    if (player_) {
        const std::set<std::string>& seen = player_->coverage().screens();
        record_.screens.assign(seen.begin(), seen.end());
        const std::vector<RunRecord::Output>& scripted = player_->outputs();
        record_.outputs.insert(record_.outputs.end(), scripted.begin(), scripted.end());
    } else {
        record_.screens.assign(reached_.begin(), reached_.end());
    }
    record_.title = !o_.script.empty() ? o_.script
                    : o_.monkey > 0    ? std::string(o_.guided ? "guided " : "") + "monkey, " +
                                          std::to_string(o_.monkey) + " events, seed " +
                                          std::to_string(o_.hasSeed ? o_.seed : 1)
                                    : "free run";
    record_.trace = o_.trace;
    record_.gameLog = gameLog_.path();
    if (o_.headless && !o_.shots.empty()) record_.outputDir = o_.shots;
    const std::string line = report::endLine(record_.time, status, record_.frames,
                                             player_ ? &player_->coverage() : nullptr,
                                             record_.liveObjects, record_.memory);
    if (!why.empty())
        std::fprintf(status == kExitClean ? stdout : stderr, "glamzy: %s\n", why.c_str());
    if (player_ && o_.monkey > 0 && o_.script.empty()) {
        const Coverage& c = player_->coverage();
        std::string screens;
        for (const std::string& s : c.screens())
            screens += " " + s;
        std::printf("glamzy: monkey reached%s; %zu nodes touched\n", screens.c_str(),
                    c.nodesTouched().size());
    }
    if (o_.stats) report::printStats(frameStats_, stdout);
    photos_.reset();
    if (game_.shutdown) game_.shutdown();
    // The simulator answers from its own thread: stopped first, nothing can follow the end line.
    java_.stopSimulator();
    java_.traceWrite(line.c_str());
    java_.stop();
    if (game_.setLogSink) game_.setLogSink(nullptr, nullptr);
    gameLog_.close();
    writePage();
    report::printEnd(record_, frameChart_, stdout);
}

void Run::writePage() {
    if (record_.outputDir.empty()) return;
    std::string trace, why;
    if (!o_.trace.empty() && !readInputFile(o_.trace, kMostTraceBytes, trace, why)) {
        std::fprintf(stderr, "glamzy: cannot read the trace %s for the page: %s\n",
                     o_.trace.c_str(), why.c_str());
    }
    const std::string path = record_.outputDir + "/report.html";
    if (!page::writeFile(path, page::html(page::runData(record_, frameChart_, trace)))) {
        std::fprintf(stderr, "glamzy: cannot write %s\n", path.c_str());
        return;
    }
    record_.page = path;
}

int Run::execute() {
    if (!makeScript()) return kExitScriptError;
    if (!startGame()) {
        java_.stop();
        return kExitFailure;
    }
    using Clock = std::chrono::steady_clock;
    const double headlessStep = 1.0 / 60.0;
    auto last = Clock::now();
    bool firstFrame = true;
    for (;;) {
        if (!o_.headless && !pollWindow()) {
            finish(kExitClean, "");
            return kExitClean;
        }
        if (window_.paused()) {
            // In the background no frames are drawn, as on the device; wait for the restore.
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            continue;
        }
        // Script time: game time and the time the script kept the app in the background.
        const double now = game_.gameTime() + backgroundSeconds_;
        if (player_ && player_->beforeStep(now) == ScriptPlayer::Status::Failed) {
            finish(kExitScriptError, player_->error());
            return kExitScriptError;
        }
        if (screenShots_) screenShots_->saw(player_->coverage().screens());
        double dt = headlessStep;
        if (!o_.headless) {
            const auto t = Clock::now();
            dt = std::min(0.25, std::chrono::duration<double>(t - last).count());
            last = t;
        }
        // A script's pause: no frames are stepped, as on a phone, while the script's clock goes
        // on to its resume.
        const bool background = player_ && player_->paused();
        if (background) backgroundSeconds_ += dt;
        if (o_.headless && !background) waitForHttp();
        const bool running = background || stepFrame(now, dt, firstFrame);
        if (screenShots_ && screenShots_->pending())
            screenShots_->take(game_, player_->commandsRun(), game_.gameTime(), record_.outputs);
        if (!java_.setGameSeconds(game_.gameTime())) {
            finish(kExitFailure, "the Java host failed (its exception is above); the run ends");
            return kExitFailure;
        }
        // The gallery saves the simulator ran just now take the frame that was stepped.
        photos_->take();
        if (!background && firstFrame && o_.firstFrameReport) {
            std::printf("glamzy: first frame %.1f ms after process start\n",
                        millisSinceProcessStart());
            std::fflush(stdout);
        }
        if (!background) firstFrame = false;
        if (!running) {
            // The game may end itself (a script tapping yes in the exit dialog, say).
            std::string why = "the game ended";
            if (player_ && o_.script.empty()) {
                why += " after " + std::to_string(player_->commandsRun()) + " of " +
                       std::to_string(player_->commandCount() - 1) + " monkey events";
            }
            finish(kExitClean, why);
            return kExitClean;
        }
        if (player_) {
            const ScriptPlayer::Status s = player_->afterStep(now);
            if (s == ScriptPlayer::Status::Failed) {
                finish(kExitScriptError, player_->error());
                return kExitScriptError;
            }
            if (s == ScriptPlayer::Status::Finished) {
                finish(kExitClean, "");
                return kExitClean;
            }
            if (progress_) showProgress();
        }
        if (o_.seconds > 0 && game_.gameTime() >= o_.seconds) {
            finish(kExitClean, "");
            return kExitClean;
        }
        if (!o_.headless) {
            // Hold the frame rate at the animation interval.
            const double interval = std::max(1.0 / 240, game_.animationInterval());
            const auto next = last + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(interval));
            std::this_thread::sleep_until(next);
        }
    }
}

} // namespace

// Returns the exit status for the process: kExitFailure when SDL cannot start, otherwise what
// execute gives.
int runHost(const Options& options) {
    if (options.headless) {
        // No display, no sound card: SDL's offscreen video and dummy audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Both variables have to be set before SDL reads them, and the final 1 replaces values the
        // user's environment may hold.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Only a windowed run starts the video part here; events are needed in both cases.
    if (SDL_Init(SDL_INIT_EVENTS | (options.headless ? 0 : SDL_INIT_VIDEO)) != 0) {
        std::fprintf(stderr, "glamzy: SDL: %s\n", SDL_GetError());
        return kExitFailure;
    }
    Run run(options);
    const int status = run.execute();
    SDL_Quit();
    return status;
}

} // namespace host
