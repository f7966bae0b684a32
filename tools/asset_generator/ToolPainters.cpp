#include "PaintKit.h"

#include <cmath>

namespace assets {
namespace {

// A handle with a rounded end, used by every hand-held tool.
void handle(Canvas& c, float cx, float top, float bottom, float width, Colour colour) {
    // A corner radius of half the width makes the ends semicircles. The pale strip sits left of
    // the centre: for cx 100 and width 40 the body spans 80 to 120 and the strip 88 to 96. It is
    // inset by 6 at both ends, so a handle must be longer than 12.
    c.fillRoundRect(cx - width * 0.5f, top, width, bottom - top, width * 0.5f, colour);
    c.fillRoundRect(cx - width * 0.3f, top + 6.f, width * 0.2f, bottom - top - 12.f, width * 0.1f,
                    {255, 255, 255, 70});
}

} // namespace

void paintShower(Canvas& c, const ImageRecipe& s) {
    // The head is at the top (the scene anchors the image near it) and the spray leaves
    // downward from its face.
    const float w = c.width(), h = c.height();
    const Colour metal = rgb(s.colour), dark = rgb(s.accent);
    // The handle goes first so that the head covers its upper end.
    handle(c, w * 0.5f, h * 0.2f, h * 0.97f, w * 0.2f, dark);
    c.fillEllipse(w * 0.5f, h * 0.1f, w * 0.46f, h * 0.09f, metal);
    c.fillRoundRect(w * 0.1f, h * 0.1f, w * 0.8f, h * 0.08f, 10.f, darker(metal, 0.15f));
    // Six nozzles from 0.2 to 0.8 of the width, in steps of 0.12.
    for (int i = 0; i < 6; ++i)
        c.fillCircle(w * (0.2f + 0.12f * i), h * 0.15f, 4.f, rgb(0x4FC3F7));
}

void paintDirt(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    uint32_t state = 12345u;
    for (int i = 0; i < 26; ++i) {
        state = state * 1664525u + 1013904223u;
        const float x = w * 0.15f + (state >> 8) % static_cast<uint32_t>(w * 0.7f);
        state = state * 1664525u + 1013904223u;
        const float y = h * 0.1f + (state >> 8) % static_cast<uint32_t>(h * 0.8f);
        state = state * 1664525u + 1013904223u;
        const float r = 8.f + (state >> 8) % 22;
        c.fillEllipse(x, y, r, r * 0.8f, rgb(i % 2 ? s.colour : s.accent, 245));
    }
}

void paintMask(Canvas& c, const ImageRecipe& s) {
    // The clay follows the head from under the hair down over the chin, leaving the lips and the
    // eyes (the cucumber slices lie on them) free.
    using G = FaceGeometry;
    // Face positions go through the frame, but radii are passed on unchanged.
    const FaceFrame f(c, G::spaLayerX, G::spaLayerY);
    const Point head = f.at(G::headX, G::headY);
    c.fillSoftEllipse(head.x, head.y, G::headRx - 2.f, G::headRy - 1.f, 4.f, rgb(s.colour, 235));
    for (int i = 0; i < 12; ++i) {
        // Twelve dots, 20 apart from -110 to +110 around the head's centre. Their heights cycle
        // through 470, 484, 498, 512 and 526, which breaks up the row.
        const Point dot = f.at(G::headX - 110.f + 20.f * i, 470.f + 14.f * (i % 5));
        c.fillCircle(dot.x, dot.y, 9.f, rgb(s.accent, 160));
    }
    // Erasing comes after the clay and the dots, otherwise dots could land in the openings.
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point eye = f.at(x, G::eyeY);
        c.eraseSoftEllipse(eye.x, eye.y, G::eyeRx + 6.f, G::eyeRy + 6.f, 4.f);
    }
    const Point mouth = f.at(G::mouthX, G::mouthY + 2.f);
    c.eraseSoftEllipse(mouth.x, mouth.y, 58.f, 24.f, 4.f);
}

void paintCucumber(Canvas& c, const ImageRecipe& s) {
    // Only the width is used, so the canvas is expected to be square.
    const float r = c.width() * 0.5f;
    c.fillCircle(r, r, r * 0.96f, rgb(s.accent));
    c.fillCircle(r, r, r * 0.84f, rgb(s.colour));
    // Eight seeds, 45 degrees apart, on a circle at 0.45 of the radius.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4;
        c.fillEllipse(r + r * 0.45f * std::cos(a), r + r * 0.45f * std::sin(a), 4.f, 6.f,
                      lighter(rgb(s.colour), 0.5f));
    }
}

void paintBowl(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    // The opening is drawn first; the bowl's front starts at the ellipse's centre line and hides
    // its lower half, leaving the far rim visible.
    c.fillEllipse(w * 0.5f, h * 0.3f, w * 0.46f, h * 0.16f, rgb(s.accent));
    c.fillPolygon({{w * 0.04f, h * 0.3f},
                   {w * 0.96f, h * 0.3f},
                   {w * 0.75f, h * 0.95f},
                   {w * 0.25f, h * 0.95f}},
                  rgb(s.colour));
    c.text("MASK", w * 0.5f, h * 0.62f, static_cast<int>(h * 0.2f), darker(rgb(s.accent), 0.3f));
}

void paintMaskBrush(Canvas& c, const ImageRecipe& s) {
    // The head, loaded with clay, is at the bottom left, where the scene puts the brush's
    // painting tip; the handle goes up from it.
    const float w = c.width(), h = c.height();
    handle(c, w * 0.5f, h * 0.02f, h * 0.68f, w * 0.36f, rgb(s.colour));
    c.fillRoundRect(w * 0.2f, h * 0.66f, w * 0.6f, h * 0.1f, 6.f, rgb(0xB0BEC5));
    c.fillEllipse(w * 0.45f, h * 0.83f, w * 0.4f, h * 0.1f, rgb(0xFFF8E1));
    c.fillEllipse(w * 0.38f, h * 0.87f, w * 0.32f, h * 0.065f, rgb(s.accent));
}

void paintPimple(Canvas& c, const ImageRecipe& s) {
    const float r = c.width() * 0.5f;
    c.fillCircle(r, r, r * 0.95f, rgb(s.colour, 235));
    c.fillCircle(r, r, r * 0.58f, rgb(s.accent));
}

void paintPopper(Canvas& c, const ImageRecipe& s) {
    // The tip is at the top left, where the scene puts its invisible tip area.
    // The loop keeps clear of the image's edge: the popper swings.
    const float w = c.width(), h = c.height(), loopX = w * 0.08f + 1.5f + kClearEdge;
    c.line({loopX, h * 0.08f}, {w * 0.5f, h * 0.45f}, w * 0.12f, rgb(s.accent));
    c.ring(loopX, h * 0.08f, w * 0.08f, 3.f, rgb(s.accent));
    handle(c, w * 0.5f, h * 0.42f, h * 0.98f, w * 0.4f, rgb(s.colour));
}

void paintCreamBottle(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(w * 0.3f, h * 0.02f, w * 0.4f, h * 0.16f, 8.f, rgb(0xFFFFFF));
    // The body begins at 0.16, just above the cap's lower edge at 0.18, so the two join.
    c.fillRoundRect(w * 0.1f, h * 0.16f, w * 0.8f, h * 0.82f, w * 0.2f, rgb(s.colour));
    c.fillRoundRect(w * 0.18f, h * 0.4f, w * 0.64f, h * 0.3f, 12.f, rgb(s.accent));
    c.text(s.label, w * 0.5f, h * 0.55f, static_cast<int>(h * 0.1f), darker(rgb(s.colour), 0.4f),
           w * 0.6f);
}

void paintCreamBlob(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    // Three overlapping ellipses, narrowing towards the top, merge into one blob because they
    // share a colour; the accent highlight goes on last.
    c.fillEllipse(w * 0.5f, h * 0.65f, w * 0.46f, h * 0.3f, rgb(s.colour));
    c.fillEllipse(w * 0.5f, h * 0.42f, w * 0.3f, h * 0.25f, rgb(s.colour));
    c.fillEllipse(w * 0.52f, h * 0.2f, w * 0.14f, h * 0.15f, rgb(s.colour));
    c.fillEllipse(w * 0.4f, h * 0.4f, w * 0.08f, h * 0.06f, rgb(s.accent));
}

void paintCreamOnFace(Canvas& c, const ImageRecipe& s) {
    // A light sheen: the scene keeps the layer almost opaque, so the art itself stays mostly
    // transparent and every skin tone reads through it. It lies above the hair, so it keeps
    // below the fringe, and it leaves the eyes free.
    using G = FaceGeometry;
    const FaceFrame f(c, G::spaLayerX, G::spaLayerY);
    // In face coordinates y grows upwards: the nose stroke at 525 lies above the chin stroke at
    // 372.
    const Point face = f.at(G::headX, 505.f);
    // Alpha 30 of 255 is about 12%, and the strokes below use 80, so they stand out from the
    // sheen.
    c.fillSoftEllipse(face.x, face.y, 140.f, 168.f, 40.f, rgb(s.colour, 30));
    // Glossy strokes where the cream was rubbed in: cheeks, nose and chin.
    const struct {
        float x, y, rx, ry;
    } gloss[] = {{G::leftCheekX, G::cheekY, 30.f, 14.f},
                 {G::rightCheekX, G::cheekY, 30.f, 14.f},
                 {G::headX - 4.f, 525.f, 10.f, 22.f},
                 {G::mouthX, 372.f, 24.f, 10.f}};
    for (const auto& g : gloss) {
        const Point p = f.at(g.x, g.y);
        c.fillSoftEllipse(p.x, p.y, g.rx, g.ry, g.ry, rgb(s.accent, 80));
    }
    // The eyes are cleared last, with a margin of 10 against the mask's 6, so neither sheen nor
    // strokes remain on them.
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point eye = f.at(x, G::eyeY);
        c.eraseSoftEllipse(eye.x, eye.y, G::eyeRx + 10.f, G::eyeRy + 10.f, 8.f);
    }
}

void paintSteamer(Canvas& c, const ImageRecipe& s) {
    // The scene puts the ON switch low on the steamer's left: the foot stands out to the right
    // of the column only, so the switch sits clear of it.
    const float w = c.width(), h = c.height();
    const Colour body = rgb(s.colour), dark = rgb(s.accent);
    c.fillRoundRect(w * 0.42f, h * 0.35f, w * 0.16f, h * 0.53f, 8.f, dark);
    c.fillRoundRect(w * 0.4f, h * 0.85f, w * 0.54f, h * 0.13f, 16.f, dark);
    c.fillEllipse(w * 0.5f, h * 0.22f, w * 0.45f, h * 0.2f, body);
    c.fillEllipse(w * 0.5f, h * 0.08f, w * 0.3f, h * 0.06f, lighter(body, 0.5f));
    c.text("STEAM", w * 0.5f, h * 0.24f, static_cast<int>(h * 0.07f), darker(dark, 0.3f), w * 0.7f);
}

void paintSteamerSwitch(Canvas& c, const ImageRecipe& s) {
    // The power sign in the upper half, the word below it with a gap between them.
    const float r = c.width() * 0.5f;
    c.fillCircle(r, r, r * 0.95f, darker(rgb(s.colour), 0.3f));
    // This disc is smaller and slightly higher than the dark one, so the rim is 0.05 r at the top
    // and 0.15 r at the bottom, like a raised button.
    c.fillCircle(r, r * 0.95f, r * 0.85f, rgb(s.colour));
    // The ring ends near 1.07 r and the word is placed at 1.38 r with a size of 0.3 r, which keeps
    // the gap.
    c.ring(r, r * 0.72f, r * 0.3f, r * 0.09f, rgb(s.accent));
    c.line({r, r * 0.3f}, {r, r * 0.72f}, r * 0.1f, rgb(s.accent));
    c.text(s.label, r, r * 1.38f, static_cast<int>(r * 0.3f), rgb(s.accent));
}

void paintSteamPuff(Canvas& c, const ImageRecipe& s) {
    // A white ball shaded cool blue on its lower side, as a drawn cloud is: the white shows on
    // deep skin, the shade on fair skin, and the blue keeps it reading as vapour, not dirt.
    const float r = c.width() * 0.5f;
    c.fillCircle(r, r, r * 0.94f, rgb(s.accent));
    c.fillSoftEllipse(r * 0.86f, r * 0.84f, r * 0.8f, r * 0.8f, r * 0.3f, rgb(s.colour));
}

void paintTable(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(0, h * 0.12f, w, h * 0.88f, 24.f, rgb(s.colour));
    // The table top overlaps the front, from 0.12 to 0.2 of the height, and must be drawn after
    // it.
    c.fillRoundRect(0, 0, w, h * 0.2f, 16.f, rgb(s.accent));
    c.fillRoundRect(w * 0.02f, h * 0.04f, w * 0.96f, h * 0.06f, 8.f, {255, 255, 255, 70});
}

void paintProgressFrame(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(0, 0, w, h, w * 0.5f, rgb(s.accent));
    // The inset is 0.12 of the width on all four sides, also vertically, so the border is even.
    // For a width of 50 it is 6, leaving 38 inside with a corner radius of 19.
    c.fillRoundRect(w * 0.12f, w * 0.12f, w * 0.76f, h - w * 0.24f, w * 0.38f, rgb(s.colour, 230));
}

void paintProgressFill(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(0, 0, w, h, w * 0.5f, rgb(s.colour));
    // Twelve dots from 0.06 to 0.94 of the height, equally far from both ends.
    for (int i = 0; i < 12; ++i)
        c.fillCircle(w * 0.5f, h * (0.06f + 0.08f * i), w * 0.15f, rgb(s.accent));
}

void paintProgressTop(Canvas& c, const ImageRecipe& s) {
    // Only a rim and a shine, so the filling shows through.
    const float w = c.width(), h = c.height();
    // Margins again come from the width, so the rim keeps the same distance on all sides whatever
    // the height.
    c.strokeRoundRect(w * 0.1f, w * 0.1f, w * 0.8f, h - w * 0.2f, w * 0.4f, 4.f, rgb(s.accent));
    c.fillRoundRect(w * 0.22f, w * 0.3f, w * 0.14f, h * 0.7f, w * 0.07f, {255, 255, 255, 90});
    c.fillCircle(w * 0.5f, w * 0.5f, w * 0.2f, rgb(0xFFD54F));
}

void paintBrowHair(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    // A single thick stroke, stopping 5% short of the top and bottom edges.
    c.line({w * 0.5f, h * 0.05f}, {w * 0.5f, h * 0.95f}, w * 0.6f, rgb(s.colour));
}

void paintMakeupBrush(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    // Handle, band and bristles overlap in that order: the band covers 0.3 to 0.4, the handle
    // starts at 0.38 and the bristles end at 0.33.
    handle(c, w * 0.5f, h * 0.38f, h * 0.98f, w * 0.34f, rgb(s.accent));
    c.fillRoundRect(w * 0.25f, h * 0.3f, w * 0.5f, h * 0.1f, 6.f, rgb(0xFFD54F));
    c.fillEllipse(w * 0.5f, h * 0.17f, w * 0.45f, h * 0.16f, rgb(s.colour));
    c.fillEllipse(w * 0.42f, h * 0.12f, w * 0.12f, h * 0.05f, {255, 255, 255, 90});
}

void paintPlucker(Canvas& c, const ImageRecipe& s) {
    // Open tweezers: two arms meeting at the top, tips apart at the bottom.
    const float w = c.width(), h = c.height();
    c.line({w * 0.45f, h * 0.05f}, {w * 0.2f, h * 0.95f}, w * 0.12f, rgb(s.colour));
    c.line({w * 0.55f, h * 0.05f}, {w * 0.8f, h * 0.95f}, w * 0.12f, rgb(s.colour));
    // The hinge keeps clear of the top edge: the tweezers swing.
    c.fillRoundRect(w * 0.35f, kClearEdge, w * 0.3f, h * 0.12f - kClearEdge, 8.f, rgb(s.accent));
}

} // namespace assets
