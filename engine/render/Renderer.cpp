/*
 * Looks up a drawing backend by name and passes it each frame's draws, while keeping the clip
 * stack, the draw count and the screenshot queue itself. A frame runs from beginFrame through the
 * draws to endFrame, which completes it, hands over the shots asked for meanwhile, presents it and
 * then gives new textures their turn to upload. Screenshots take two paths: those asked for inside
 * a frame wait for its end, the others read the last complete frame at once. All state lives in
 * one Impl, which the texture cache's observer also points to.
 */
#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>

#include "AheadUploads.h"
#include "RenderBackend.h"
#include "ShotWriter.h"
#include "assets/PngWriter.h"
#include "assets/TextureCache.h"
#include "core/Log.h"

namespace engine {

namespace {

// Every backend, by the name a caller asks for: a new backend is a file of its own and a row here.
struct BackendRow {
    const char* name;
    std::unique_ptr<RenderBackend> (*make)(const FrameRequest&);
};
constexpr BackendRow kBackends[] = {
    {"window", makeWindowBackend},
    {"offscreen", makeOffscreenBackend},
    {"gles2", makeGles2Backend},
};

} // namespace

struct Renderer::Impl {
    std::unique_ptr<RenderBackend> backend;
    std::string backendName;
    int width = 0, height = 0;
    bool inFrame = false;
    int drawCalls = 0;
    // Taken from drawCalls when a frame ends, so a reader in mid-frame sees the previous frame's
    // total and not a partial one.
    int lastDrawCalls = 0;
    // Each entry is already cut to the one below it, so the last alone is the clip in force.
    std::vector<Rect> clips;
    std::vector<ShotWriter::Request> pendingShots;
    uint64_t completedFrames = 0;
    std::vector<unsigned char> lastPng; // the PNG of the frame completedFrames was at pngFrame
    // Equal to completedFrames while lastPng still shows the newest frame. Both start at 0, so
    // before the first encoding it is the empty lastPng that tells there is nothing to reuse.
    uint64_t pngFrame = 0;
    std::unique_ptr<ShotWriter> shotWriter = std::make_unique<ShotWriter>();
    AheadUploads ahead;

    ~Impl() {
        shotWriter.reset(); // the queued shots are written before the backend goes
        backend.reset();
    }

    void count(bool drew) {
        if (drew) ++drawCalls;
    }

    // The last complete frame's pixels, to the shot writer for these files.
    void writeShots(std::vector<ShotWriter::Request> shots) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        // The pixel format is the backend's choice and has to travel with the pixels to the
        // writer.
        const uint32_t format = backend->copyFrame(pixels);
        shotWriter->write(std::move(pixels), format, width, height, std::move(shots));
    }

    // The frames asked for during the frame that just ended.
    void flushPendingShots() {
        if (pendingShots.empty()) return;
        std::vector<ShotWriter::Request> shots;
        // The swap empties the queue before writing starts, so no request is written twice; all of
        // them share one copy of the frame.
        shots.swap(pendingShots);
        writeShots(std::move(shots));
    }
};

std::unique_ptr<Renderer> Renderer::create(const std::string& backend, const std::string& title,
                                           int frameWidth, int frameHeight, int windowWidth,
                                           int windowHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return nullptr;
    const auto row = std::find_if(std::begin(kBackends), std::end(kBackends),
                                  [&](const BackendRow& r) { return backend == r.name; });
    if (row == std::end(kBackends)) {
        log("Renderer: no backend named \"%s\"", backend.c_str());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->backend = row->make({title, frameWidth, frameHeight, windowWidth, windowHeight});
    if (!impl->backend) return nullptr;
    impl->backendName = row->name;
    impl->width = frameWidth;
    impl->height = frameHeight;
    // Every image the game makes from now on is uploaded over the frames after it is made.
    Impl* uploads = impl.get();
    // Set only once the backend exists, so a failed create leaves the observer as it was. The raw
    // pointer stays good when impl is moved below, since the move hands over ownership and not the
    // object; ~Renderer removes the observer before Impl goes.
    TextureCache::getInstance()->setTextureObserver(
        [uploads](Texture2D* texture) { uploads->ahead.add(texture, uploads->completedFrames); });
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int frameWidth,
                                                 int frameHeight, int windowWidth,
                                                 int windowHeight) {
    return create("window", title, frameWidth, frameHeight, windowWidth, windowHeight);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int frameWidth, int frameHeight) {
    return create("offscreen", "", frameWidth, frameHeight);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() {
    // The observer holds a bare pointer to Impl, and impl_ is destroyed only after this body, so
    // no texture can be reported to a dead Impl.
    TextureCache::getInstance()->setTextureObserver(nullptr);
}

const std::string& Renderer::backendName() const {
    return impl_->backendName;
}

std::string Renderer::driverName() const {
    return impl_->backend->driver();
}

int Renderer::frameWidth() const {
    return impl_->width;
}

int Renderer::frameHeight() const {
    return impl_->height;
}

int Renderer::drawCallCount() const {
    return impl_->lastDrawCalls;
}

void Renderer::finishShots() {
    impl_->shotWriter->finish();
}

bool Renderer::waitForShots(double maxSeconds) {
    return impl_->shotWriter->finish(maxSeconds);
}

SDL_Window* Renderer::window() const {
    return impl_->backend->window();
}

void Renderer::beginFrame(Color4B clear) {
    impl_->clips.clear();
    impl_->backend->beginFrame(clear);
    impl_->drawCalls = 0;
    impl_->inFrame = true;
}

void Renderer::endFrame() {
    if (!impl_->inFrame) return;
    impl_->inFrame = false;
    impl_->clips.clear();
    impl_->backend->setClip(nullptr);
    impl_->lastDrawCalls = impl_->drawCalls;
    // The number from before the increment is the one textures made while drawing this frame were
    // added with, so run below compares like with like.
    const uint64_t frame = impl_->completedFrames++;
    // The order matters from here: the backend completes the drawing before the shots copy it, and
    // the copy is taken before present hands the frame on.
    impl_->backend->finishFrame();
    impl_->flushPendingShots();
    impl_->backend->present();
    impl_->ahead.run(frame, [this](Texture2D* texture) { impl_->backend->uploadAhead(texture); });
}

void Renderer::drawTexture(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                           const AffineTransform& world, Color4B tint, BlendMode blend) {
    if (tint.a == 0) return;
    impl_->count(impl_->backend->drawTexture(texture, sourcePixels, localRect, world, tint, blend));
}

void Renderer::drawRect(const Rect& localRect, const AffineTransform& world, Color4B colour) {
    if (colour.a == 0) return;
    impl_->count(impl_->backend->drawRect(localRect, world, colour));
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                             const int* indices, int indexCount, BlendMode blend) {
    // No early exit on alpha as in the other draws: colours belong to the vertices here, so there
    // is no single one to test.
    impl_->count(
        impl_->backend->drawTriangles(texture, vertices, count, indices, indexCount, blend));
}

void Renderer::pushClip(const Rect& worldRect) {
    Rect clip = worldRect;
    if (!impl_->clips.empty()) {
        const Rect& outer = impl_->clips.back();
        const float x0 = std::max(clip.minX(), outer.minX());
        const float y0 = std::max(clip.minY(), outer.minY());
        const float x1 = std::min(clip.maxX(), outer.maxX());
        const float y1 = std::min(clip.maxY(), outer.maxY());
        // With an outer clip over x 0 to 100, a rectangle over 80 to 150 leaves 80 to 100. One
        // over 150 to 200 gives x0 = 150 and x1 = 100, and the width of -50 is raised to 0, an
        // empty clip instead of a negative one.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    impl_->clips.push_back(clip);
    // The pointer leads into the vector, so it is good only until the next push or pop.
    impl_->backend->setClip(&impl_->clips.back());
}

void Renderer::popClip() {
    if (impl_->clips.empty()) return;
    impl_->clips.pop_back();
    // The entry below was cut to its own outer clips when pushed, so it is restored as it stands;
    // null lifts clipping altogether.
    impl_->backend->setClip(impl_->clips.empty() ? nullptr : &impl_->clips.back());
}

std::vector<Color4B> Renderer::readFrame() {
    std::vector<Color4B> pixels(static_cast<size_t>(impl_->width) *
                                static_cast<size_t>(impl_->height));
    impl_->backend->readFrame(pixels);
    return pixels;
}

Color4B Renderer::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {0, 0, 0, 0};
    const std::vector<Color4B> frame = readFrame();
    // y counts up from the bottom while rows are stored from the top: in a frame 720 high, y = 0
    // reads row 719. Each call reads back the whole frame, so for many pixels call readFrame once.
    return frame[static_cast<size_t>(impl_->height - 1 - y) * impl_->width + x];
}

void Renderer::saveScreenshotThen(const std::string& path, ShotDone done) {
    if (path.empty()) {
        if (done) done("no file name");
        return;
    }
    if (impl_->inFrame) {
        impl_->pendingShots.push_back({path, std::move(done)});
        return;
    }
    impl_->writeShots({{path, std::move(done)}});
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    if (impl_->inFrame) {
        // True here means only queued: the file is written after endFrame, and a later failure
        // does not reach this caller.
        impl_->pendingShots.push_back({path, nullptr});
        return true;
    }
    // Shots with no frame between them (the game's own, while frames are not drawn) share one
    // encoding.
    if (impl_->pngFrame != impl_->completedFrames || impl_->lastPng.empty()) {
        std::vector<Color4B> pixels = readFrame();
        // The surface borrows the memory of pixels, which must outlive it; freeing the surface
        // leaves that memory to the vector.
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), impl_->width, impl_->height, 32,
                                               impl_->width * 4, SDL_PIXELFORMAT_RGBA32);
        const bool encoded = encodePng(shot, impl_->lastPng);
        if (shot) SDL_FreeSurface(shot);
        if (!encoded) return false;
        impl_->pngFrame = impl_->completedFrames;
    }
    // Replaced atomically, as the frames' shots are: a full disk leaves no empty photo behind.
    return writePngBytes(impl_->lastPng, path);
}

} // namespace engine
