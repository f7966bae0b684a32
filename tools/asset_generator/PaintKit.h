#pragma once
// Shared pieces of the painters: the face geometry every character part is drawn against,
// and the painter functions grouped by file.

#include "AssetTable.h"
#include "Canvas.h"

#include <string>
#include <vector>

namespace assets {

// The character image is 768 x 790 points and sits with its bottom edge on the bottom of the
// 768 x 1024 screen, so face coordinates (y up) equal screen coordinates. Parts are drawn in
// face coordinates and mapped into their own image through a FaceFrame.
struct FaceGeometry {
    static constexpr float width = 768.f, height = 790.f;
    // The head is narrow enough that the make-up grid on the left leaves the left earring, eye
    // and cheek in sight.
    static constexpr float headX = 384.f, headY = 540.f, headRx = 155.f, headRy = 225.f;
    static constexpr float eyeY = 585.f, leftEyeX = 302.f, rightEyeX = 462.f;
    static constexpr float eyeRx = 42.f, eyeRy = 24.f, irisR = 16.f;
    static constexpr float browY = 628.f;
    static constexpr float mouthX = 380.f, mouthY = 446.f;
    static constexpr float cheekY = 506.f, leftCheekX = 290.f, rightCheekX = 478.f;
    static constexpr float earY = 560.f, leftEarX = 229.f, rightEarX = 539.f;
    // Where the spa scene centres its mask and cream (0.495 W, 0.565 H).
    static constexpr float spaLayerX = 0.495f * 768.f, spaLayerY = 0.565f * 1024.f;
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

// Turned shapes: the canvas draws upright ones. Angles are radians anticlockwise from the right.
Point offset(Point p, Point direction, float distance);
// The unit vector at `angle`, in canvas coordinates (y down).
Point turned(float angle);
void fillTurnedEllipse(Canvas& canvas, Point centre, float a, float b, float angle, Colour colour);

// Hair in face coordinates; style picks the cut.
void drawHair(Canvas& canvas, const FaceFrame& frame, Colour colour, int style);
// A small head for cards and thumbnails.
void drawPortrait(Canvas& canvas, float cx, float cy, float r, int character);
// Its hair in a cut and a colour on a bare head, without a face: the hair catalog's thumbnails.
void drawHairdo(Canvas& canvas, float cx, float cy, float r, Colour hair, Colour skin, int style);

using Painter = void (*)(Canvas&, const ImageRecipe&);

// Clear pixels round an image a scene turns: filtering fades its edges into them, where a shape
// cut off by the image's own edge would show a stair of whole pixels once turned.
constexpr float kClearEdge = 2.f;

// The lines of a label, split at its line breaks.
std::vector<std::string> splitLines(const std::string& label);

// A rounded panel in the recipe's colours; a border of 0 takes 3 % of the panel's smaller side.
void panelShape(Canvas& c, const ImageRecipe& s, float x, float y, float w, float h,
                float border = 0.f);

// Generic shapes (Painters.cpp)
void paintBackground(Canvas&, const ImageRecipe&);
void paintPromoScene(Canvas&, const ImageRecipe&);
void paintRoundButton(Canvas&, const ImageRecipe&);
void paintWordButton(Canvas&, const ImageRecipe&);
void paintTransparent(Canvas&, const ImageRecipe&);
void paintAppIcon(Canvas&, const ImageRecipe&);
void paintBanner(Canvas&, const ImageRecipe&);
void paintLock(Canvas&, const ImageRecipe&);
void paintTick(Canvas&, const ImageRecipe&);
void paintCross(Canvas&, const ImageRecipe&);
void paintStar(Canvas&, const ImageRecipe&);
void paintLoadingCircle(Canvas&, const ImageRecipe&);
void paintArrow(Canvas&, const ImageRecipe&);
void paintBeads(Canvas&, const ImageRecipe&);
void paintTitle(Canvas&, const ImageRecipe&);
void paintFrame(Canvas&, const ImageRecipe&);
void paintDot(Canvas&, const ImageRecipe&);
// Panels of popups and boards (PanelPainters.cpp)
void paintPanel(Canvas&, const ImageRecipe&);
void paintGridBackdrop(Canvas&, const ImageRecipe&);
void paintSheet(Canvas&, const ImageRecipe&);
void paintBoard(Canvas&, const ImageRecipe&);
void paintTile(Canvas&, const ImageRecipe&);
void paintGatePanel(Canvas&, const ImageRecipe&);
void paintKeypadTray(Canvas&, const ImageRecipe&);
void paintPrizePanel(Canvas&, const ImageRecipe&);
// Characters (CharacterPainters.cpp)
void paintFace(Canvas&, const ImageRecipe&);
void paintEyes(Canvas&, const ImageRecipe&);
void paintBlink(Canvas&, const ImageRecipe&);
void paintDress(Canvas&, const ImageRecipe&);
void paintOwnHair(Canvas&, const ImageRecipe&);
void paintCard(Canvas&, const ImageRecipe&);
// Make-up items, in-game images and grid thumbnails (ItemPainters.cpp)
void paintBlush(Canvas&, const ImageRecipe&);
void paintEyeShadow(Canvas&, const ImageRecipe&);
void paintLipstick(Canvas&, const ImageRecipe&);
void paintLens(Canvas&, const ImageRecipe&);
void paintEarring(Canvas&, const ImageRecipe&);
void paintAccessory(Canvas&, const ImageRecipe&);
void paintHair(Canvas&, const ImageRecipe&);
// Spa and make-up tools (ToolPainters.cpp)
void paintShower(Canvas&, const ImageRecipe&);
void paintDirt(Canvas&, const ImageRecipe&);
void paintMask(Canvas&, const ImageRecipe&);
void paintCucumber(Canvas&, const ImageRecipe&);
void paintBowl(Canvas&, const ImageRecipe&);
void paintMaskBrush(Canvas&, const ImageRecipe&);
void paintPimple(Canvas&, const ImageRecipe&);
void paintPopper(Canvas&, const ImageRecipe&);
void paintCreamBottle(Canvas&, const ImageRecipe&);
void paintCreamBlob(Canvas&, const ImageRecipe&);
void paintCreamOnFace(Canvas&, const ImageRecipe&);
void paintSteamer(Canvas&, const ImageRecipe&);
void paintSteamerSwitch(Canvas&, const ImageRecipe&);
void paintSteamPuff(Canvas&, const ImageRecipe&);
void paintTable(Canvas&, const ImageRecipe&);
void paintProgressFrame(Canvas&, const ImageRecipe&);
void paintProgressFill(Canvas&, const ImageRecipe&);
void paintProgressTop(Canvas&, const ImageRecipe&);
void paintBrowHair(Canvas&, const ImageRecipe&);
void paintMakeupBrush(Canvas&, const ImageRecipe&);
void paintPlucker(Canvas&, const ImageRecipe&);

} // namespace assets
