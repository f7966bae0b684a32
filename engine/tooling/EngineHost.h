#pragma once

// The desktop host's entry points into the engine, exported from the desktop build of the game
// library alone (C linkage so the host finds them with dlsym): what a phone has no part in. The
// surface, frames, touches, keys and paths go through the renderer's natives as on a phone.
// Main thread only. Coordinates are window points, origin at the bottom left; times are seconds
// of game time.

extern "C" {

// Receives the engine's trace lines: one JSON object each, without the line break.
typedef void (*EngineHostTraceSink)(const char* jsonLine, void* user);

// How the renderer natives make a renderer for each surface (nativeInit): a window scaled to
// windowWidth x windowHeight (0: the frame size), an offscreen frame drawn by SDL's software
// renderer (1), or one drawn by SDL's GL ES 2 renderer on a hidden window, as a phone draws
// (ENGINE_HOST_SURFACE_GLES2; no display needed under SDL's offscreen video driver). Before the
// first surface.
enum { ENGINE_HOST_SURFACE_GLES2 = 2 };
void engineHost_setSurfaceKind(int offscreen, int windowWidth, int windowHeight);
// The SDL render driver of the renderer in use ("software", "opengles2", ...; "" without one).
const char* engineHost_rendererDriver(void);
// The GL context goes, as on a phone in the background: the renderer is dropped; the next
// nativeInit makes a new one and every texture is uploaded again.
void engineHost_loseSurface(void);
// 1 while there is a renderer to draw into (the last surface got one).
int engineHost_hasSurface(void);

// Whether the following frames (nativeRender) draw (default 1). Undrawn frames run the same
// logic; the renderer keeps the last drawn frame for screenshots.
void engineHost_setDrawing(int on);
double engineHost_gameTime(void);
long long engineHost_frameCount(void);
double engineHost_animationInterval(void);

// Writes the last frame as PNG. 1 on success.
int engineHost_saveScreenshot(const char* path);
// What became of a photo: `failure` is null when the file was written, else why not.
typedef void (*EngineHostShotDone)(const char* path, const char* failure, void* user);
// A photo of the last frame, encoded and written off the main thread (the file replaced
// atomically); `done` runs on the main thread in the drain of a later step, once the file is
// written or has failed. 0, and `done` never runs, without a renderer or a path.
int engineHost_saveScreenshotThen(const char* path, EngineHostShotDone done, void* user);
// Writes the running scene as JSON (see docs/host.md). 1 on success.
int engineHost_dump(const char* path);
// World centre of the first visible node of that name (depth first in the running scene). 1 if
// found.
int engineHost_findNode(const char* name, float* x, float* y);
// The same node's world bounding box: box[0..3] = x, y, width, height. 1 if found.
int engineHost_findNodeBox(const char* name, float* box);

enum EngineHostTargetKind {
    ENGINE_HOST_TARGET_ITEM = 0,  // an enabled menu item of an enabled menu
    ENGINE_HOST_TARGET_TOOL = 1,  // a node marked as answering touch (a tool)
    ENGINE_HOST_TARGET_OTHER = 2, // any other named node
};

typedef struct EngineHostTarget {
    float x, y, width, height; // world box
    int kind;                  // EngineHostTargetKind
    const char* name;          // valid until the next engineHost_touchTargets call
} EngineHostTarget;

// What a finger could aim at in the running scene and the overlay (visible, with an area inside
// the frame), in drawing order. Writes at most `capacity`; returns how many there are.
int engineHost_touchTargets(EngineHostTarget* out, int capacity);
// The screens showing: the running scene's main layer and its visible popups by type, separated
// by spaces; valid until the next call.
const char* engineHost_screens(void);
// The main layer's type of the running scene (as in dumps, looking through a transition); valid
// until the next call.
const char* engineHost_sceneName(void);
// 1 while the running scene is a transition.
int engineHost_transitionRunning(void);
// Reference-counted objects alive now.
int engineHost_liveObjects(void);

// Whether HTTP requests may go to hosts off this machine (default 0 on the desktop: every other
// host fails at once as "no network", without a name lookup).
void engineHost_allowNetwork(int allowed);
// Blocks until every HTTP request sent has its answer queued for the next step, every image
// save started (BoundedImageSaver) and every photo handed to the renderer's writer its outcome,
// or maxSeconds of real time have passed for each; 1 when none is left in flight. A headless host
// calls it before each step so answers, saved icons and photos arrive on the same frames however
// fast it steps.
int engineHost_waitForHttp(double maxSeconds);
// Makes the engine's random numbers deterministic from this seed.
void engineHost_setRandomSeed(unsigned seed);
// Fixes the millisecond system clock at `millis` from now on (advancing with game time).
void engineHost_setClockStart(long long millis);
// Where the engine's log lines go instead of stderr (one line each, without the line break; any
// thread); null: stderr again. Set it before the trace hooks: they pass every line on to it.
typedef void (*EngineHostLogSink)(const char* text, void* user);
void engineHost_setLogSink(EngineHostLogSink sink, void* user);
// Installs the trace hooks (log, audio, HTTP, message boxes, scenes); a null sink removes them.
void engineHost_setTraceSink(EngineHostTraceSink sink, void* user);
// Ends the director, drops the surface and removes the hooks.
void engineHost_shutdown(void);

} // extern "C"
