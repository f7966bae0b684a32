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
    // The height is not read here or in the icons: a thumbnail is laid out as a square with the
    // width as its side.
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
    // The mix leans a little towards the item's own colour. Its alpha is dropped for a fixed 175,
    // and the feather is the smaller radius, 34 for the 52 by 34 cheeks.
    const Colour rose = mix(colour, rgb(0xE8336B), 0.45f);
    c.fillSoftEllipse(p.x, p.y, rx, ry, std::min(rx, ry), {rose.r, rose.g, rose.b, 175});
}

void lips(Canvas& c, Point m, float width, Colour colour) {
    // Heights follow from the width: 108 gives h of about 23.8. The two upper lobes reach 0.52 of
    // the width to either side of m, so the lips come out slightly wider than asked. The lower lip
    // is drawn over them, and the dark line then marks the parting.
    const float h = width * 0.22f;
    c.fillEllipse(m.x - width * 0.22f, m.y - h * 0.35f, width * 0.3f, h * 0.55f, colour);
    c.fillEllipse(m.x + width * 0.22f, m.y - h * 0.35f, width * 0.3f, h * 0.55f, colour);
    c.fillEllipse(m.x, m.y + h * 0.3f, width * 0.45f, h * 0.75f, darker(colour, 0.08f));
    c.line({m.x - width * 0.45f, m.y}, {m.x + width * 0.45f, m.y}, 2.f, darker(colour, 0.35f));
    c.fillEllipse(m.x - width * 0.1f, m.y + h * 0.45f, width * 0.12f, h * 0.18f,
                  {255, 255, 255, 90});
}

void earring(Canvas& c, Point lobe, float scale, Colour colour, int style) {
    // The jewel hangs down from the lobe point, which is in pixels, y down. At scale 1 the drop is
    // the longest and ends 65 pixels below it, so the canvas needs that room.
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
    // The shapes grow upwards from base, their bottom centre, and reach about 110 units to either
    // side at most, or 115 for the crown's band.
    switch (style % 3) {
    case 0: { // crown
        std::vector<Point> crown;
        crown.push_back({base.x - 110.f * scale, base.y});
        // The outline is traced from the lower left corner to the lower right one: five peaks 55
        // units apart with four valleys between them. Without the i < 4 test a fifth valley would
        // stick out at 137.5, beyond the right edge at 110.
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
            // Petals sit 60 degrees apart on a circle of radius 38. With a radius of 28 they leave
            // a gap of about 10 around the middle, which the yellow disc of 24 covers.
            const float a = i * kPi / 3;
            c.fillCircle(base.x + 38.f * scale * std::cos(a),
                         base.y - 45.f * scale - 38.f * scale * std::sin(a), 28.f * scale, colour);
        }
        c.fillCircle(base.x, base.y - 45.f * scale, 24.f * scale, rgb(0xFFEB3B));
        break;
    }
}

// Each icon fills most of its tile (the daily bonus board shows it at 0.45), centred a little up
// and left of the tile's middle since the number badge takes the lower right corner.
constexpr float kIconX = 0.47f, kIconY = 0.47f;

// A compact: its case and the powder.
void blushIcon(Canvas& c, Colour colour, int) {
    const float w = c.width(), x = w * kIconX, y = w * kIconY;
    c.fillCircle(x, y, w * 0.41f, rgb(0x90A4AE));
    c.fillCircle(x, y, w * 0.37f, rgb(0xCFD8DC));
    c.fillCircle(x, y, w * 0.31f, colour);
    c.fillEllipse(x - w * 0.1f, y - w * 0.12f, w * 0.13f, w * 0.06f, {255, 255, 255, 120});
}

void blushOnFace(Canvas& c, Colour colour, int) {
    // The frame's centre decides which face point falls in the middle of the image; 0.64 of 790 is
    // about 506, the cheek line. It must agree with where the scene places the layer, or the blush
    // slides off the cheeks.
    const FaceFrame f(c, G::width * 0.5f, G::height * 0.64f);
    rosyGlow(c, f.at(G::leftCheekX, G::cheekY), 52.f, 34.f, colour);
    rosyGlow(c, f.at(G::rightCheekX, G::cheekY), 52.f, 34.f, colour);
}

// A palette: one large pan of the shade, two small ones of its lighter and deeper tones.
void eyeShadowIcon(Canvas& c, Colour colour, int) {
    const float w = c.width(), x = w * kIconX, y = w * kIconY;
    c.fillRoundRect(x - w * 0.4f, y - w * 0.36f, w * 0.8f, w * 0.72f, w * 0.12f, rgb(0x37474F));
    c.fillEllipse(x - w * 0.09f, y + w * 0.03f, w * 0.24f, w * 0.25f, colour);
    c.fillCircle(x + w * 0.24f, y - w * 0.16f, w * 0.1f, lighter(colour, 0.35f));
    c.fillCircle(x + w * 0.24f, y + w * 0.08f, w * 0.1f, darker(colour, 0.25f));
    c.fillEllipse(x - w * 0.16f, y - w * 0.09f, w * 0.08f, w * 0.04f, {255, 255, 255, 130});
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

// A lipstick lying from the lower left to the upper right: its tube, its collar, its slanted tip.
void lipstickIcon(Canvas& c, Colour colour, int) {
    const float w = c.width();
    const Point centre = {w * 0.48f, w * 0.46f}, along = turned(50.f * kPi / 180.f),
                across = {-along.y, along.x};
    auto at = [&](float t, float s) { return offset(offset(centre, along, t * w), across, s * w); };
    auto box = [&](float t0, float t1, float half, Colour fill) {
        c.fillPolygon({at(t0, -half), at(t1, -half), at(t1, half), at(t0, half)}, fill);
    };
    box(-0.46f, -0.04f, 0.16f, rgb(0xFFD54F));
    box(-0.1f, 0.f, 0.17f, rgb(0xFFB300));
    c.fillPolygon({at(0.f, -0.12f), at(0.3f, -0.12f), at(0.46f, 0.12f), at(0.f, 0.12f)}, colour);
    c.line(at(0.04f, -0.06f), at(0.22f, -0.06f), w * 0.03f, {255, 255, 255, 110});
}

void lipstickOnFace(Canvas& c, Colour colour, int) {
    const FaceFrame f(c, G::width * 0.495f, G::height * 0.564f);
    lips(c, f.at(G::mouthX, G::mouthY), 108.f, colour);
}

// A lens seen face on: the tinted rim, the iris with its streaks, the pupil, a shine.
void lensIcon(Canvas& c, Colour colour, int) {
    const float w = c.width(), x = w * kIconX, y = w * kIconY;
    c.fillCircle(x, y, w * 0.41f, lighter(colour, 0.55f));
    c.fillCircle(x, y, w * 0.32f, colour);
    for (int i = 0; i < 12; ++i) {
        const Point d = turned(static_cast<float>(i) * kPi / 6.f);
        c.line(offset({x, y}, d, w * 0.15f), offset({x, y}, d, w * 0.3f), w * 0.025f,
               darker(colour, 0.3f));
    }
    c.ring(x, y, w * 0.32f, w * 0.03f, darker(colour, 0.4f));
    c.fillCircle(x, y, w * 0.13f, {20, 20, 30, 255});
    c.fillCircle(x - w * 0.12f, y - w * 0.13f, w * 0.06f, {255, 255, 255, 220});
}

void lensOnFace(Canvas& c, Colour colour, int) {
    const FaceFrame f(c, G::width * 0.4987f, G::height * 0.712f);
    for (float x : {G::leftEyeX, G::rightEyeX}) {
        const Point p = f.at(x, G::eyeY);
        // The radius equals the iris in paintEyes, so the lens hides it completely. That also
        // hides the pupil and the glint, which are therefore drawn again, the glint at the same
        // offset.
        c.fillCircle(p.x, p.y, G::irisR, colour);
        c.ring(p.x, p.y, G::irisR - 1.f, 2.f, darker(colour, 0.4f));
        c.fillCircle(p.x, p.y, G::irisR * 0.45f, {20, 20, 30, 255});
        c.fillCircle(p.x - 5.f, p.y - 6.f, 4.f, {255, 255, 255, 230});
    }
}

// A pair, as large as the tile allows: each style's height and width in its own points (from
// the lobe's top to the drop's bottom) and how far above the lobe it starts.
void earringIcon(Canvas& c, Colour colour, int variant) {
    const struct {
        float height, width, above;
    } kSizes[3] = {{53.f, 46.f, 6.f}, {73.f, 28.f, 8.f}, {60.f, 32.f, 10.f}};
    const auto& size = kSizes[variant % 3];
    const float w = c.width(), apart = w * 0.36f;
    const float scale = std::min(w * 0.78f / size.height, (w * 0.84f - apart) / size.width);
    const float top = w * kIconY - size.height * scale * 0.5f + size.above * scale;
    for (float side : {-0.5f, 0.5f})
        earring(c, {w * kIconX + side * apart, top}, scale, colour, variant);
}

void earringOnFace(Canvas& c, Colour colour, int variant) {
    // On the lobes, at the inner lower end of each ear.
    const FaceFrame f(c, G::width * 0.495f, G::height * 0.57f);
    // Both hooks sit 4 points inwards from the ear's centre at y 525, 7 points above the ear's
    // lower end at 518.
    earring(c, f.at(G::leftEarX + 4.f, G::earY - 35.f), 1.f, colour, variant);
    earring(c, f.at(G::rightEarX - 4.f, G::earY - 35.f), 1.f, colour, variant);
}

// As large as the tile allows: each style's extent in its own points around its base (left and
// right, then up and down, y down).
void accessoryIcon(Canvas& c, Colour colour, int variant) {
    const struct {
        float half, top, bottom;
    } kSizes[3] = {{115.f, -90.f, 6.f}, {110.f, -95.f, 10.f}, {66.f, -111.f, 21.f}};
    const auto& size = kSizes[variant % 3];
    const float w = c.width();
    const float scale = std::min(w * 0.4f / size.half, w * 0.8f / (size.bottom - size.top));
    const float baseY = w * kIconY - (size.top + size.bottom) * 0.5f * scale;
    accessory(c, {w * kIconX, baseY}, scale, colour, variant);
}

void accessoryOnFace(Canvas& c, Colour colour, int variant) {
    // Sits on the hair: the scene centres the image at 870 points up, so its base at 0.9 of the
    // height lies at 806, inside the crown of every cut (which reaches 840-862), and its top stays
    // well under the icon banner (922).
    const float w = c.width(), h = c.height();
    // The flower is the tallest at about 106 units; at 0.72 that is 76 points, so it ends near
    // 882.
    accessory(c, {w * 0.5f, h * 0.9f}, 0.72f, colour, variant);
}

// The cut on a bare head, sized per cut so that it fills the tile: the pigtails stand out widest.
void hairIcon(Canvas& c, Colour colour, int variant) {
    const struct {
        float r, x, y;
    } kPlaces[5] = {{0.33f, 0.44f, 0.5f},
                    {0.41f, 0.47f, 0.5f},
                    {0.37f, 0.47f, 0.53f},
                    {0.38f, 0.47f, 0.5f},
                    {0.4f, 0.42f, 0.5f}};
    const auto& place = kPlaces[variant % 5];
    const float w = c.width();
    drawHairdo(c, w * place.x, w * place.y, w * place.r, colour, rgb(0xF9DCC4), variant % 5);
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
    // A layer starts from an empty canvas and gets no tile; hairOnFace relies on this, since
    // drawHair erases.
    if (!s.thumbnail) {
        onFace(c, colour, s.variant);
        return;
    }
    // The tile is almost opaque and has to come first; the number goes on top of whatever the icon
    // leaves in its corner.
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
