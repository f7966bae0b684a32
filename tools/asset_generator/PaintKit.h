#pragma once
// Shared pieces of the painters: the face geometry every character part is drawn against,
// and the painter functions grouped by file.

#include "AssetTable.h"
#include "Canvas.h"

namespace assets {

// The character image is 768 x 790 points and sits with its bottom edge on the bottom of the
// 768 x 1024 screen, so face coordinates (y up) equal screen coordinates. Parts are drawn in
// face coordinates and mapped into their own image through a FaceFrame.
struct FaceGeometry {
    static constexpr float width = 768.f, height = 790.f;
    static constexpr float headX = 384.f, headY = 540.f, headRx = 175.f, headRy = 225.f;
    static constexpr float eyeY = 585.f, leftEyeX = 302.f, rightEyeX = 462.f;
    static constexpr float eyeRx = 42.f, eyeRy = 24.f, irisR = 16.f;
    static constexpr float browY = 628.f;
    static constexpr float mouthX = 380.f, mouthY = 446.f;
    static constexpr float cheekY = 506.f, leftCheekX = 290.f, rightCheekX = 478.f;
    static constexpr float earY = 560.f, leftEarX = 209.f, rightEarX = 559.f;
};

// Maps face coordinates into an image whose centre lies at (centreX, centreY) of the face.
struct FaceFrame {
    float left, top;
    FaceFrame(const Canvas& canvas, float centreX, float centreY)
        : left(centreX - canvas.width() * 0.5f), top(centreY + canvas.height() * 0.5f) {}
    Point at(float x, float y) const { return {x - left, top - y}; }
};

// Per character (0-3).
uint32_t skinColour(int character);
uint32_t characterHairColour(int character);
uint32_t dressColour(int character);
uint32_t irisColour(int character);

// Hair in face coordinates; style picks the cut.
void drawHair(Canvas& canvas, const FaceFrame& frame, Colour colour, int style);
// A small head for cards and thumbnails.
void drawPortrait(Canvas& canvas, float cx, float cy, float r, int character);

using Painter = void (*)(Canvas&, const ImageSpec&);

// Generic shapes (Painters.cpp)
void paintBackground(Canvas&, const ImageSpec&);
void paintRoundButton(Canvas&, const ImageSpec&);
void paintWordButton(Canvas&, const ImageSpec&);
void paintPanel(Canvas&, const ImageSpec&);
void paintTransparent(Canvas&, const ImageSpec&);
void paintAppIcon(Canvas&, const ImageSpec&);
void paintBanner(Canvas&, const ImageSpec&);
void paintLock(Canvas&, const ImageSpec&);
void paintTick(Canvas&, const ImageSpec&);
void paintCross(Canvas&, const ImageSpec&);
void paintStar(Canvas&, const ImageSpec&);
void paintLoadingCircle(Canvas&, const ImageSpec&);
void paintArrow(Canvas&, const ImageSpec&);
void paintBeads(Canvas&, const ImageSpec&);
void paintTitle(Canvas&, const ImageSpec&);
void paintFrame(Canvas&, const ImageSpec&);
void paintDot(Canvas&, const ImageSpec&);
// Characters (CharacterPainters.cpp)
void paintFace(Canvas&, const ImageSpec&);
void paintEyes(Canvas&, const ImageSpec&);
void paintBlink(Canvas&, const ImageSpec&);
void paintDress(Canvas&, const ImageSpec&);
void paintOwnHair(Canvas&, const ImageSpec&);
void paintCard(Canvas&, const ImageSpec&);
// Make-up items, in-game images and grid thumbnails (ItemPainters.cpp)
void paintBlush(Canvas&, const ImageSpec&);
void paintEyeShadow(Canvas&, const ImageSpec&);
void paintLipstick(Canvas&, const ImageSpec&);
void paintLens(Canvas&, const ImageSpec&);
void paintEarring(Canvas&, const ImageSpec&);
void paintAccessory(Canvas&, const ImageSpec&);
void paintHair(Canvas&, const ImageSpec&);
// Spa and make-up tools (ToolPainters.cpp)
void paintShower(Canvas&, const ImageSpec&);
void paintDirt(Canvas&, const ImageSpec&);
void paintMask(Canvas&, const ImageSpec&);
void paintCucumber(Canvas&, const ImageSpec&);
void paintBowl(Canvas&, const ImageSpec&);
void paintMaskBrush(Canvas&, const ImageSpec&);
void paintPimple(Canvas&, const ImageSpec&);
void paintPopper(Canvas&, const ImageSpec&);
void paintCreamBottle(Canvas&, const ImageSpec&);
void paintCreamBlob(Canvas&, const ImageSpec&);
void paintCreamOnFace(Canvas&, const ImageSpec&);
void paintSteamer(Canvas&, const ImageSpec&);
void paintSteamerSwitch(Canvas&, const ImageSpec&);
void paintTable(Canvas&, const ImageSpec&);
void paintProgressFrame(Canvas&, const ImageSpec&);
void paintProgressFill(Canvas&, const ImageSpec&);
void paintProgressTop(Canvas&, const ImageSpec&);
void paintBrowHair(Canvas&, const ImageSpec&);
void paintMakeupBrush(Canvas&, const ImageSpec&);
void paintPlucker(Canvas&, const ImageSpec&);

} // namespace assets
