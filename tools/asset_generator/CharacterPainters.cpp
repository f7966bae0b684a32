#include "PaintKit.h"

#include <cmath>

namespace assets {
namespace {

using G = FaceGeometry;
constexpr float kPi = 3.14159265f;

const uint32_t kSkin[4] = {0xF9DCC4, 0xE8B894, 0xC68642, 0x8D5524};
const uint32_t kHair[4] = {0x6B3E26, 0xE6B85C, 0x2B1B17, 0x1C1C1C};
const uint32_t kDress[4] = {0xFF6FA8, 0x7FB3FF, 0xFFD166, 0x9BE59B};
const uint32_t kIris[4] = {0x4E7AC7, 0x5D8A3A, 0x6B4226, 0x3B2A20};

int characterOf(const ImageRecipe& s) {
    // The remainder of a negative int is negative in C++, so 4 is added before the second
    // remainder: -1 gives -1, then 3, while 5 gives 1. The result can index the tables and
    // paintOwnHair's styles directly.
    return ((s.variant % 4) + 4) % 4;
}

void ellipseAt(Canvas& c, const FaceFrame& f, float x, float y, float rx, float ry, Colour col) {
    const Point p = f.at(x, y);
    c.fillEllipse(p.x, p.y, rx, ry, col);
}

// Two bunches tied just off the crown of a cap centred at `cap` (rx by ry, canvas points). They
// are not mirror images: the left one stands up above the make-up grid (whose top is at 802
// points), the right one out below the camera and menu buttons (from 815 up), since the head is
// too near both for a matching pair to clear them.
void pigtails(Canvas& c, Point cap, float rx, float ry, Colour hair) {
    const Colour shade = darker(hair, 0.25f), strand = darker(hair, 0.45f);
    const float u = rx / 176.f; // sizes are the face's points, scaled to the cap
    const struct {
        float tie, out; // degrees anticlockwise from the right: where on the cap, which way out
    } sides[] = {{128.f, 150.f}, {22.f, 12.f}};
    for (const auto& side : sides) {
        const float tieAngle = side.tie * kPi / 180.f, out = side.out * kPi / 180.f;
        const Point edge = {cap.x + rx * std::cos(tieAngle), cap.y - ry * std::sin(tieAngle)};
        const Point along = turned(out), across = {-along.y, along.x};
        const Point tie = offset(edge, along, 18.f * u), root = offset(edge, along, -16.f * u);
        // The bunch flares out from the tie, a few darker strands along it.
        fillTurnedEllipse(c, offset(tie, along, 46.f * u), 52.f * u, 27.f * u, out, shade);
        for (float k : {-11.f, 0.f, 11.f})
            c.line(offset(offset(tie, along, 14.f * u), across, k * 0.4f * u),
                   offset(offset(tie, along, 84.f * u), across, k * u), 3.f * u, strand);
        // Hair gathered from the crown into the tie, and the band round it.
        c.fillPolygon({offset(root, across, 28.f * u), offset(root, across, -28.f * u),
                       offset(tie, across, -10.f * u), offset(tie, across, 10.f * u)},
                      hair);
        c.line(offset(tie, across, 14.f * u), offset(tie, across, -14.f * u), 11.f * u,
               rgb(0xE91E63));
    }
}

} // namespace

uint32_t skinColour(int character) {
    // The mask keeps the index inside the table for any int, so 4 reads entry 0 again.
    return kSkin[character & 3];
}
uint32_t characterHairColour(int character) {
    return kHair[character & 3];
}
uint32_t dressColour(int character) {
    return kDress[character & 3];
}
uint32_t irisColour(int character) {
    return kIris[character & 3];
}

void drawHair(Canvas& c, const FaceFrame& f, Colour colour, int style) {
    const Colour shade = darker(colour, 0.25f);
    const float cx = G::headX;
    // Whatever hangs down at the sides stays clear of the ears (x 201-257 and 511-567, y 518-602)
    // and of the earrings below them: the hair lies over the face and its earrings. Below y 806
    // nothing reaches left of x 206, where the make-up grid (up to y 802, x 202) would hide it:
    // locks that stand out at the sides do so above the grid, as bunches. Nothing hangs below
    // y 490 on the right, where the spa scene stands its progress bar.
    switch (style % 5) {
    case 0: // pigtails: drawn over the crown, below
        break;
    case 1: // bob: straight sides down to the top of the ears
        for (float side : {-1.f, 1.f}) {
            const Point top = f.at(cx + side * 150.f, 720.f);
            c.fillRoundRect(top.x - 28.f, top.y, 56.f, 110.f, 26.f, shade);
        }
        break;
    case 2: // two buns on top, the right one left of the camera button (from x 500, y 815)
        ellipseAt(c, f, cx - 78.f, 842.f, 37.f, 37.f, shade);
        ellipseAt(c, f, cx + 78.f, 842.f, 37.f, 37.f, shade);
        break;
    case 3: // curls all around the top of the head
        for (int i = 0; i < 14; ++i) {
            const float a = 3.14159265f * (0.08f + 0.84f * i / 13.f);
            ellipseAt(c, f, cx + 134.f * std::cos(a), 620.f + 215.f * std::sin(a), 42.f, 42.f,
                      i % 2 ? colour : shade);
        }
        break;
    default: // ponytail to one side, tied above the ear; it ends above the spa scene's upright
             // progress bar (x 605-655, its top at y 478)
        // The knot overlaps the cap's side, so the tail hangs from the head, not beside it.
        ellipseAt(c, f, cx + 262.f, 620.f, 50.f, 124.f, shade);
        ellipseAt(c, f, cx + 208.f, 700.f, 44.f, 40.f, shade);
        break;
    }
    ellipseAt(c, f, cx, 690.f, 176.f, 150.f, colour);
    if (style % 5 == 0) pigtails(c, f.at(cx, 690.f), 176.f, 150.f, colour);
    // The face shows through the fringe; the opening stays inside the head's sides.
    const Point opening = f.at(cx, 560.f);
    c.eraseEllipse(opening.x, opening.y, 155.f, 115.f);
    const Point shine = f.at(cx - 60.f, 790.f);
    c.fillEllipse(shine.x, shine.y, 70.f, 18.f, {255, 255, 255, 60});
}

namespace {

// Each character's own cut, the same on her hair image and on her card.
const int kOwnStyle[4] = {0, 1, 3, 4};

// The small head's hair in the shape of the character's own cut (drawPortrait's r units).
void portraitHair(Canvas& c, float cx, float cy, float r, Colour hair, int style) {
    const Colour shade = darker(hair, 0.25f);
    switch (style % 5) {
    case 0: // pigtails: drawn over the crown
        break;
    case 1: // bob
        c.fillRoundRect(cx - r * 0.92f, cy - r * 0.6f, r * 1.84f, r * 0.8f, r * 0.3f, shade);
        break;
    case 3: // curls
        for (int i = 0; i < 9; ++i) {
            const float a = 3.14159265f * (0.05f + 0.9f * i / 8.f);
            c.fillCircle(cx + r * 0.85f * std::cos(a), cy - r * 0.35f - r * 0.6f * std::sin(a),
                         r * 0.24f, i % 2 ? hair : shade);
        }
        break;
    case 2: // two buns on top
        for (float side : {-1.f, 1.f})
            c.fillCircle(cx + side * r * 0.42f, cy - r * 0.98f, r * 0.26f, shade);
        break;
    default: // ponytail to her left
        c.fillEllipse(cx + r * 0.98f, cy - r * 0.15f, r * 0.22f, r * 0.55f, shade);
        break;
    }
}

} // namespace

void drawHairdo(Canvas& c, float cx, float cy, float r, Colour hair, Colour skin, int style) {
    portraitHair(c, cx, cy, r, hair, style);
    c.fillEllipse(cx, cy - r * 0.35f, r * 0.86f, r * 0.7f, hair);
    if (style % 5 == 0) pigtails(c, {cx, cy - r * 0.35f}, r * 0.86f, r * 0.7f, hair);
    c.fillEllipse(cx, cy, r * 0.78f, r * 0.9f, skin);
    c.fillEllipse(cx, cy - r * 0.62f, r * 0.8f, r * 0.35f, hair);
}

void drawPortrait(Canvas& c, float cx, float cy, float r, int character) {
    const Colour skin = rgb(skinColour(character)), hair = rgb(characterHairColour(character));
    drawHairdo(c, cx, cy, r, hair, skin, kOwnStyle[character & 3]);
    for (float side : {-1.f, 1.f}) {
        c.fillEllipse(cx + side * r * 0.3f, cy - r * 0.05f, r * 0.14f, r * 0.1f,
                      {255, 255, 255, 255});
        c.fillCircle(cx + side * r * 0.3f, cy - r * 0.05f, r * 0.07f, rgb(irisColour(character)));
        c.fillEllipse(cx + side * r * 0.42f, cy + r * 0.25f, r * 0.13f, r * 0.07f,
                      rgb(0xFF8FAB, 150));
    }
    c.fillEllipse(cx, cy + r * 0.45f, r * 0.2f, r * 0.08f, rgb(0xD7263D));
}

void paintFace(Canvas& c, const ImageRecipe& s) {
    const FaceFrame f(c, G::width * 0.5f, G::height * 0.5f);
    const Colour skin = rgb(skinColour(characterOf(s)));
    const Colour shadow = darker(skin, 0.12f);
    // The neck starts at y 345, above the chin at 315, so the head drawn later hides its upper
    // edge. The ears also precede the head, which covers their inner halves.
    const Point neck = f.at(330.f, 345.f);
    c.fillRoundRect(neck.x, neck.y, 108.f, 250.f, 20.f, shadow);
    ellipseAt(c, f, G::leftEarX, G::earY, 28.f, 42.f, shadow);
    ellipseAt(c, f, G::rightEarX, G::earY, 28.f, 42.f, shadow);
    ellipseAt(c, f, G::headX, G::headY, G::headRx, G::headRy, skin);
    // Brows, nose and a closed smile; the make-up goes over these.
    const Colour brow = darker(rgb(characterHairColour(characterOf(s))), 0.1f);
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point a = f.at(x - 38.f, G::browY - 4.f), b = f.at(x, G::browY + 6.f),
                    e = f.at(x + 38.f, G::browY - 2.f);
        c.line(a, b, 8.f, brow);
        c.line(b, e, 8.f, brow);
    }
    const Point noseTop = f.at(G::headX, 560.f), noseTip = f.at(G::headX - 8.f, 505.f);
    c.line(noseTop, noseTip, 5.f, darker(skin, 0.2f));
    // The smile is what remains of a dark ellipse (y 432-460) once a skin-coloured one, 6 points
    // higher (y 440-464), covers its upper part: a crescent 8 points thick in the middle.
    ellipseAt(c, f, G::mouthX, G::mouthY, 46.f, 14.f, darker(skin, 0.25f));
    ellipseAt(c, f, G::mouthX, G::mouthY + 6.f, 48.f, 12.f, skin);
}

void paintEyes(Canvas& c, const ImageRecipe& s) {
    // 0.74 of 790 is about 585, the eye line, so the eyes lie in the vertical middle of their
    // image.
    const FaceFrame f(c, G::width * 0.5f, G::height * 0.74f);
    const Colour iris = rgb(irisColour(characterOf(s)));
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point p = f.at(x, G::eyeY);
        c.fillEllipse(p.x, p.y, G::eyeRx, G::eyeRy, {255, 255, 255, 255});
        c.fillCircle(p.x, p.y, G::irisR, iris);
        c.fillCircle(p.x, p.y, G::irisR * 0.5f, {20, 20, 30, 255});
        c.fillCircle(p.x - 5.f, p.y - 6.f, 4.f, {255, 255, 255, 230});
        for (int i = 0; i < 5; ++i) {
            // Five lashes start at offsets -32, -16, 0, 16 and 32 from the eye's centre. Each tip
            // moves a quarter of its offset further out, so the outermost ends at 40 and the
            // middle one stands upright.
            const float lx = x - 32.f + 16.f * i;
            const Point base = f.at(lx, G::eyeY + 20.f),
                        tip = f.at(lx + (lx - x) * 0.25f, G::eyeY + 32.f);
            c.line(base, tip, 3.f, {30, 20, 20, 255});
        }
    }
}

void paintBlink(Canvas& c, const ImageRecipe& s) {
    const FaceFrame f(c, G::width * 0.5f, G::height * 0.718f);
    const Colour skin = rgb(skinColour(characterOf(s)));
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point p = f.at(x, G::eyeY);
        // The lid is 5 points larger than the white of the eye on both axes, so no white shows
        // around it when this image lies over the open eyes.
        c.fillEllipse(p.x, p.y, G::eyeRx + 5.f, G::eyeRy + 5.f, darker(skin, 0.05f));
        // The closed lid: a smile-shaped lash line.
        for (int i = 0; i < 8; ++i) {
            // Eight segments cover t from -1 to 1 and share their end points, which keeps the line
            // unbroken. The parabola lowers the middle by 8 points: y 585 at t = -1 and 1, 577 at
            // t = 0.
            const float t0 = -1.f + 2.f * i / 8.f, t1 = -1.f + 2.f * (i + 1) / 8.f;
            const Point a = f.at(x + t0 * G::eyeRx, G::eyeY - 8.f * (1.f - t0 * t0));
            const Point b = f.at(x + t1 * G::eyeRx, G::eyeY - 8.f * (1.f - t1 * t1));
            c.line(a, b, 4.f, {30, 20, 20, 255});
        }
    }
}

void paintDress(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    const Colour body = rgb(dressColour(characterOf(s)));
    // The body runs to 1.05 h, past the lower edge of the canvas. It is filled before the neckline
    // is erased, or the fill would close the neck opening.
    c.fillRoundRect(0, h * 0.25f, w, h * 0.8f, 120.f, body);
    // Neckline: the neck shows through a V.
    c.eraseEllipse(w * 0.513f, h * 0.2f, 70.f, 80.f);
    // Both trims end at the same point, 0.513 w, and start 0.123 w to either side of it, so they
    // stay symmetric about the neckline's centre.
    c.line({w * 0.39f, h * 0.27f}, {w * 0.513f, h * 0.52f}, 10.f, lighter(body, 0.5f));
    c.line({w * 0.636f, h * 0.27f}, {w * 0.513f, h * 0.52f}, 10.f, lighter(body, 0.5f));
    for (int i = 0; i < 3; ++i)
        c.fillCircle(w * 0.513f, h * (0.62f + 0.12f * i), 8.f, lighter(body, 0.6f));
}

void paintOwnHair(Canvas& c, const ImageRecipe& s) {
    const FaceFrame f(c, 0.47f * kDesignWidth, 0.713f * kDesignHeight);
    const int character = characterOf(s);
    drawHair(c, f, rgb(characterHairColour(character)), kOwnStyle[character]);
}

void paintCard(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    const int character = characterOf(s);
    const Colour base = lighter(rgb(dressColour(character)), 0.55f);
    // The selection's cards swing.
    const float e = kClearEdge;
    c.fillRoundRect(e, e, w - 2 * e, h - 2 * e, w * 0.12f, darker(base, 0.3f));
    c.fillRoundRect(w * 0.04f, w * 0.04f, w * 0.92f, h - w * 0.08f, w * 0.1f, base);
    const float r = std::min(w, h) * 0.32f;
    drawPortrait(c, w * 0.5f, h * 0.45f, r, character);
    if (!s.thumbnail) {
        c.fillRoundRect(w * 0.2f, h * 0.8f, w * 0.6f, h * 0.13f, h * 0.06f,
                        rgb(dressColour(character)));
        c.text(std::to_string(character + 1), w * 0.5f, h * 0.865f, static_cast<int>(h * 0.1f),
               {255, 255, 255, 255});
    }
}

} // namespace assets
