#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assets {
namespace {

using G = FaceGeometry;
constexpr float kPi = 3.14159265f;

// Grid thumbnails share a tile with the item's number in a corner.
void thumbnailTile(Canvas& c, const ImageRecipe& s) {
    const float w = c.width();
    c.fillRoundRect(2, 2, w - 4, w - 4, w * 0.2f, {255, 255, 255, 235});
    c.strokeRoundRect(3, 3, w - 6, w - 6, w * 0.2f, 3.f, lighter(rgb(s.colour), 0.3f));
}

// Large enough to read on the daily bonus board, which shows thumbnails at 0.45: the badge is
// 19 pixels across there and its digit 14 high.
void thumbnailNumber(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), at = w * 0.74f;
    c.fillCircle(at, at, w * 0.23f, {255, 255, 255, 255});
    c.fillCircle(at, at, w * 0.2f, darker(rgb(s.colour), 0.35f));
    c.text(std::to_string(s.variant + 1), at, at, static_cast<int>(w * 0.34f),
           {255, 255, 255, 255});
}

// A blush's glow: deeper rose than the catalog swatch, so it reads rosy on the darkest skin too,
// fading smoothly to nothing (no rings) over the whole radius.
void rosyGlow(Canvas& c, Point p, float rx, float ry, Colour colour) {
    const Colour rose = mix(colour, rgb(0xE8336B), 0.45f);
    c.fillSoftEllipse(p.x, p.y, rx, ry, std::min(rx, ry), {rose.r, rose.g, rose.b, 175});
}

void lips(Canvas& c, Point m, float width, Colour colour) {
    const float h = width * 0.22f;
    c.fillEllipse(m.x - width * 0.22f, m.y - h * 0.35f, width * 0.3f, h * 0.55f, colour);
    c.fillEllipse(m.x + width * 0.22f, m.y - h * 0.35f, width * 0.3f, h * 0.55f, colour);
    c.fillEllipse(m.x, m.y + h * 0.3f, width * 0.45f, h * 0.75f, darker(colour, 0.08f));
    c.line({m.x - width * 0.45f, m.y}, {m.x + width * 0.45f, m.y}, 2.f, darker(colour, 0.35f));
    c.fillEllipse(m.x - width * 0.1f, m.y + h * 0.45f, width * 0.12f, h * 0.18f,
                  {255, 255, 255, 90});
}

void earring(Canvas& c, Point lobe, float scale, Colour colour, int style) {
    switch (style % 3) {
    case 0: // hoop
        c.ring(lobe.x, lobe.y + 24.f * scale, 20.f * scale, 6.f * scale, colour);
        break;
    case 1: // drop
        c.fillCircle(lobe.x, lobe.y, 8.f * scale, colour);
        c.line(lobe, {lobe.x, lobe.y + 30.f * scale}, 3.f * scale, darker(colour, 0.3f));
        c.fillEllipse(lobe.x, lobe.y + 45.f * scale, 14.f * scale, 20.f * scale, colour);
        break;
    default: // stud with a star
        c.fillCircle(lobe.x, lobe.y, 10.f * scale, colour);
        c.fillCircle(lobe.x, lobe.y + 34.f * scale, 16.f * scale, lighter(colour, 0.3f));
        c.fillCircle(lobe.x, lobe.y + 34.f * scale, 8.f * scale, colour);
        break;
    }
    c.fillCircle(lobe.x - 3.f * scale, lobe.y - 3.f * scale, 3.f * scale, {255, 255, 255, 200});
}

void accessory(Canvas& c, Point base, float scale, Colour colour, int style) {
    const Colour dark = darker(colour, 0.3f);
    switch (style % 3) {
    case 0: { // crown
        std::vector<Point> crown;
        crown.push_back({base.x - 110.f * scale, base.y});
        for (int i = 0; i <= 4; ++i) {
            const float x = base.x - 110.f * scale + 55.f * scale * i;
            crown.push_back({x, base.y - 90.f * scale});
            if (i < 4) crown.push_back({x + 27.5f * scale, base.y - 40.f * scale});
        }
        crown.push_back({base.x + 110.f * scale, base.y});
        c.fillPolygon(crown, colour);
        c.fillRoundRect(base.x - 115.f * scale, base.y - 20.f * scale, 230.f * scale, 26.f * scale,
                        8.f * scale, dark);
        for (int i = 0; i < 3; ++i)
            c.fillCircle(base.x - 60.f * scale + 60.f * scale * i, base.y - 7.f * scale,
                         8.f * scale, rgb(0xE91E63));
        break;
    }
    case 1: // bow
        c.fillPolygon({{base.x, base.y - 40.f * scale},
                       {base.x - 110.f * scale, base.y - 95.f * scale},
                       {base.x - 110.f * scale, base.y + 10.f * scale}},
                      colour);
        c.fillPolygon({{base.x, base.y - 40.f * scale},
                       {base.x + 110.f * scale, base.y - 95.f * scale},
                       {base.x + 110.f * scale, base.y + 10.f * scale}},
                      colour);
        c.fillCircle(base.x, base.y - 40.f * scale, 24.f * scale, dark);
        break;
    default: // flower
        for (int i = 0; i < 6; ++i) {
            const float a = i * kPi / 3;
            c.fillCircle(base.x + 38.f * scale * std::cos(a),
                         base.y - 45.f * scale - 38.f * scale * std::sin(a), 28.f * scale, colour);
        }
        c.fillCircle(base.x, base.y - 45.f * scale, 24.f * scale, rgb(0xFFEB3B));
        break;
    }
}

void blushIcon(Canvas& c, Colour colour, int) {
    const float w = c.width();
    c.fillCircle(w * 0.45f, w * 0.45f, w * 0.33f, rgb(0xB0BEC5));
    c.fillCircle(w * 0.45f, w * 0.45f, w * 0.27f, colour);
    c.fillEllipse(w * 0.38f, w * 0.36f, w * 0.1f, w * 0.05f, {255, 255, 255, 120});
}

void blushOnFace(Canvas& c, Colour colour, int) {
    const FaceFrame f(c, G::width * 0.5f, G::height * 0.64f);
    rosyGlow(c, f.at(G::leftCheekX, G::cheekY), 52.f, 34.f, colour);
    rosyGlow(c, f.at(G::rightCheekX, G::cheekY), 52.f, 34.f, colour);
}

void eyeShadowIcon(Canvas& c, Colour colour, int) {
    const float w = c.width();
    c.fillRoundRect(w * 0.14f, w * 0.22f, w * 0.6f, w * 0.5f, w * 0.12f, rgb(0x37474F));
    c.fillEllipse(w * 0.44f, w * 0.47f, w * 0.22f, w * 0.16f, colour);
    c.fillEllipse(w * 0.38f, w * 0.42f, w * 0.07f, w * 0.04f, {255, 255, 255, 130});
}

// On the lids only: the upper half of a band round each eye, arched like the brows and kept
// 4 points under them (their ends are lower than their middle), so the brows keep their thickness.
void eyeShadowOnFace(Canvas& c, Colour colour, int) {
    const FaceFrame f(c, G::width * 0.5f, G::height * 0.748f);
    const float lidHeight = 41.f; // the brows' middle is 45 points above the eye's, their ends 35
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point p = f.at(x, G::eyeY);
        c.fillEllipse(p.x, p.y, G::eyeRx + 12.f, lidHeight, {colour.r, colour.g, colour.b, 200});
        const Point below = f.at(x - G::eyeRx - 14.f, G::eyeY - 4.f);
        c.eraseRoundRect(below.x, below.y, 2.f * G::eyeRx + 28.f, G::eyeRy + 40.f, 0.f);
    }
}

void lipstickIcon(Canvas& c, Colour colour, int) {
    const float w = c.width();
    c.fillRoundRect(w * 0.32f, w * 0.5f, w * 0.3f, w * 0.34f, 4.f, rgb(0xFFD54F));
    c.fillRoundRect(w * 0.36f, w * 0.3f, w * 0.22f, w * 0.24f, 3.f, colour);
    c.fillPolygon({{w * 0.36f, w * 0.3f}, {w * 0.58f, w * 0.3f}, {w * 0.58f, w * 0.12f}}, colour);
}

void lipstickOnFace(Canvas& c, Colour colour, int) {
    const FaceFrame f(c, G::width * 0.495f, G::height * 0.564f);
    lips(c, f.at(G::mouthX, G::mouthY), 108.f, colour);
}

void lensIcon(Canvas& c, Colour colour, int) {
    const float w = c.width();
    c.fillEllipse(w * 0.45f, w * 0.45f, w * 0.36f, w * 0.22f, {255, 255, 255, 255});
    c.fillCircle(w * 0.45f, w * 0.45f, w * 0.19f, colour);
    c.fillCircle(w * 0.45f, w * 0.45f, w * 0.08f, {20, 20, 30, 255});
    c.fillCircle(w * 0.4f, w * 0.39f, w * 0.04f, {255, 255, 255, 230});
}

void lensOnFace(Canvas& c, Colour colour, int) {
    const FaceFrame f(c, G::width * 0.4987f, G::height * 0.712f);
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point p = f.at(x, G::eyeY);
        c.fillCircle(p.x, p.y, G::irisR, colour);
        c.ring(p.x, p.y, G::irisR - 1.f, 2.f, darker(colour, 0.4f));
        c.fillCircle(p.x, p.y, G::irisR * 0.45f, {20, 20, 30, 255});
        c.fillCircle(p.x - 5.f, p.y - 6.f, 4.f, {255, 255, 255, 230});
    }
}

void earringIcon(Canvas& c, Colour colour, int variant) {
    const float w = c.width();
    earring(c, {w * 0.45f, w * 0.22f}, w / 110.f, colour, variant);
}

void earringOnFace(Canvas& c, Colour colour, int variant) {
    // On the lobes, at the inner lower end of each ear.
    const FaceFrame f(c, G::width * 0.495f, G::height * 0.57f);
    earring(c, f.at(G::leftEarX + 4.f, G::earY - 35.f), 1.f, colour, variant);
    earring(c, f.at(G::rightEarX - 4.f, G::earY - 35.f), 1.f, colour, variant);
}

void accessoryIcon(Canvas& c, Colour colour, int variant) {
    const float w = c.width();
    accessory(c, {w * 0.45f, w * 0.68f}, w / 300.f, colour, variant);
}

void accessoryOnFace(Canvas& c, Colour colour, int variant) {
    // Sits on the hair: the scene centres the image at 870 points up, so its base at 0.9 of the
    // height lies at 806, inside the crown of every cut (which reaches 840-862), and its top stays
    // well under the icon banner (922).
    const float w = c.width(), h = c.height();
    accessory(c, {w * 0.5f, h * 0.9f}, 0.72f, colour, variant);
}

void hairIcon(Canvas& c, Colour colour, int variant) {
    const float w = c.width();
    c.fillEllipse(w * 0.45f, w * 0.42f, w * 0.3f, w * 0.28f, colour);
    if (variant % 5 == 0 || variant % 5 == 4)
        c.fillRoundRect(w * 0.15f, w * 0.42f, w * 0.6f, w * 0.4f, w * 0.12f, colour);
    if (variant % 5 == 2) {
        c.fillCircle(w * 0.22f, w * 0.2f, w * 0.12f, colour);
        c.fillCircle(w * 0.68f, w * 0.2f, w * 0.12f, colour);
    }
    c.fillEllipse(w * 0.45f, w * 0.55f, w * 0.18f, w * 0.2f, rgb(0xF9DCC4));
}

void hairOnFace(Canvas& c, Colour colour, int variant) {
    const FaceFrame f(c, G::width * 0.47f, G::height * 0.713f);
    drawHair(c, f, colour, variant);
}

// An item's image: its grid thumbnail (the tile, the item's icon, the number) or the layer it
// lays over the face.
using ItemPart = void (*)(Canvas&, Colour, int variant);
void paintItem(Canvas& c, const ImageRecipe& s, ItemPart icon, ItemPart onFace) {
    const Colour colour = rgb(s.colour);
    if (!s.thumbnail) {
        onFace(c, colour, s.variant);
        return;
    }
    thumbnailTile(c, s);
    icon(c, colour, s.variant);
    thumbnailNumber(c, s);
}

} // namespace

void paintBlush(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, blushIcon, blushOnFace);
}

void paintEyeShadow(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, eyeShadowIcon, eyeShadowOnFace);
}

void paintLipstick(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, lipstickIcon, lipstickOnFace);
}

void paintLens(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, lensIcon, lensOnFace);
}

void paintEarring(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, earringIcon, earringOnFace);
}

void paintAccessory(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, accessoryIcon, accessoryOnFace);
}

void paintHair(Canvas& c, const ImageRecipe& s) {
    paintItem(c, s, hairIcon, hairOnFace);
}

} // namespace assets
