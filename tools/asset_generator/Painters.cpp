/*
 * Turns one asset recipe into pixels. paintImage looks up the recipe's art in a table and hands
 * canvas and recipe to the matching painter, which draws back to front with sizes taken mostly
 * from the canvas, so one painter serves several image sizes. The painters keep no state between
 * calls; they share small helpers for arcs, stars, ticks, crosses and icons. Vertical coordinates
 * grow downwards, so helpers that take angles subtract the sine to make positive angles turn
 * counter-clockwise on the image.
 */
#include "Painters.h"

#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {
namespace {

constexpr float kPi = 3.14159265f;

struct PainterRow {
    Art art;
    Painter painter;
};

// The link between an art value and the function that draws it. A new art needs a row here, or
// paintImage returns false for it. Row order matters only if an art is listed twice, because the
// first match wins.
const PainterRow kPainters[] = {
    {Art::Background, paintBackground},
    {Art::RoundButton, paintRoundButton},
    {Art::WordButton, paintWordButton},
    {Art::Panel, paintPanel},
    {Art::GridBackdrop, paintGridBackdrop},
    {Art::GatePanel, paintGatePanel},
    {Art::KeypadTray, paintKeypadTray},
    {Art::PrizePanel, paintPrizePanel},
    {Art::PromoScene, paintPromoScene},
    {Art::Transparent, paintTransparent},
    {Art::AppIcon, paintAppIcon},
    {Art::Banner, paintBanner},
    {Art::Face, paintFace},
    {Art::Eyes, paintEyes},
    {Art::Blink, paintBlink},
    {Art::Dress, paintDress},
    {Art::OwnHair, paintOwnHair},
    {Art::Card, paintCard},
    {Art::Blush, paintBlush},
    {Art::EyeShadow, paintEyeShadow},
    {Art::Lipstick, paintLipstick},
    {Art::Lens, paintLens},
    {Art::Earring, paintEarring},
    {Art::Accessory, paintAccessory},
    {Art::Hair, paintHair},
    {Art::Lock, paintLock},
    {Art::Tick, paintTick},
    {Art::Cross, paintCross},
    {Art::Star, paintStar},
    {Art::LoadingCircle, paintLoadingCircle},
    {Art::Arrow, paintArrow},
    {Art::Beads, paintBeads},
    {Art::Title, paintTitle},
    {Art::Frame, paintFrame},
    {Art::Dot, paintDot},
    {Art::Shower, paintShower},
    {Art::Dirt, paintDirt},
    {Art::Mask, paintMask},
    {Art::Cucumber, paintCucumber},
    {Art::Bowl, paintBowl},
    {Art::MaskBrush, paintMaskBrush},
    {Art::Pimple, paintPimple},
    {Art::Popper, paintPopper},
    {Art::CreamBottle, paintCreamBottle},
    {Art::CreamBlob, paintCreamBlob},
    {Art::CreamOnFace, paintCreamOnFace},
    {Art::Steamer, paintSteamer},
    {Art::SteamerSwitch, paintSteamerSwitch},
    {Art::SteamPuff, paintSteamPuff},
    {Art::Table, paintTable},
    {Art::ProgressFrame, paintProgressFrame},
    {Art::ProgressFill, paintProgressFill},
    {Art::ProgressTop, paintProgressTop},
    {Art::BrowHair, paintBrowHair},
    {Art::MakeupBrush, paintMakeupBrush},
    {Art::Plucker, paintPlucker},
    {Art::Sheet, paintSheet},
    {Art::Board, paintBoard},
    {Art::Tile, paintTile},
};

// Deterministic scatter for decorations.
uint32_t nextRandom(uint32_t& state) {
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32, which is well defined and
    // gives the same sequence on each platform.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, and callers reduce the result
    // with %, so the lowest eight are dropped. From state 0 the new state is 1013904223 and the
    // result 3960563.
    return state >> 8;
}

// Draws a circular arc as short straight lines. Angles are in radians, 0 points right and kPi / 2
// points up, so 0 to kPi is the upper half of the circle.
void arc(Canvas& c, float cx, float cy, float r, float from, float to, float thickness,
         Colour col) {
    // The count is fixed whatever the radius: a half circle gets pieces of 7.5 degrees. Very large
    // arcs would need more steps to look round.
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        // The end angle of one piece is computed as the start angle of the next, so neighbouring
        // lines meet without a gap. The product is a float before the division, so no integer
        // division takes place.
        const float a0 = from + (to - from) * i / steps, a1 = from + (to - from) * (i + 1) / steps;
        c.line({cx + r * std::cos(a0), cy - r * std::sin(a0)},
               {cx + r * std::cos(a1), cy - r * std::sin(a1)}, thickness, col);
    }
}

// Returns the outline of a five-pointed star, ready for fillPolygon: ten corners, 36 degrees
// apart, alternating between the two radii. The ratio of inner to outer sets how slim the arms
// are.
std::vector<Point> starPoints(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Starting at a quarter turn puts the first outer corner straight above the centre, so the
        // star stands upright.
        const float a = kPi / 2 + i * kPi / 5;
        points.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return points;
}

// half is the reach from the centre along each axis, not the length of a stroke; line thickness
// adds a little beyond it.
void drawCross(Canvas& c, float cx, float cy, float half, float thickness, Colour col) {
    c.line({cx - half, cy - half}, {cx + half, cy + half}, thickness, col);
    c.line({cx - half, cy + half}, {cx + half, cy - half}, thickness, col);
}

// The two strokes share the corner at (-0.3 s, +0.7 s) from the centre; move that point in both
// lines or the tick breaks apart. The long stroke ends at (+s, -0.7 s).
void drawTick(Canvas& c, float cx, float cy, float s, float thickness, Colour col) {
    c.line({cx - s, cy}, {cx - s * 0.3f, cy + s * 0.7f}, thickness, col);
    c.line({cx - s * 0.3f, cy + s * 0.7f}, {cx + s, cy - s * 0.7f}, thickness, col);
}

// The shape spans from cx - s to only cx + 0.1 s, so it lies left of the given centre and leaves
// the right side free for sound waves or a cross.
void drawSpeaker(Canvas& c, float cx, float cy, float s, Colour col) {
    c.fillPolygon({{cx - s, cy - s * 0.35f},
                   {cx - s * 0.45f, cy - s * 0.35f},
                   {cx + s * 0.1f, cy - s * 0.85f},
                   {cx + s * 0.1f, cy + s * 0.85f},
                   {cx - s * 0.45f, cy + s * 0.35f},
                   {cx - s, cy + s * 0.35f}},
                  col);
}

// Draws a pictogram around (cx, cy), with s as roughly half its size. col is the main ink; some
// icons add fixed colours of their own, which do not follow the recipe.
void drawIcon(Canvas& c, Icon icon, float cx, float cy, float s, Colour col) {
    // Strokes scale with the icon but stay at least 3 thick, so small icons remain readable: s =
    // 50 gives 9, while s = 10 would give 1.8 and is raised to 3.
    const float t = std::max(3.f, s * 0.18f);
    switch (icon) {
    case Icon::Menu:
        for (int i = -1; i <= 1; ++i)
            c.line({cx - s * 0.7f, cy + i * s * 0.45f}, {cx + s * 0.7f, cy + i * s * 0.45f}, t,
                   col);
        break;
    case Icon::Camera:
        c.fillRoundRect(cx - s * 0.9f, cy - s * 0.5f, s * 1.8f, s * 1.2f, s * 0.2f, col);
        c.fillRoundRect(cx - s * 0.35f, cy - s * 0.75f, s * 0.7f, s * 0.4f, s * 0.1f, col);
        c.fillCircle(cx, cy + s * 0.1f, s * 0.38f, {80, 80, 80, 255});
        c.fillCircle(cx, cy + s * 0.1f, s * 0.22f, col);
        break;
    case Icon::Home:
        c.fillPolygon({{cx - s, cy - s * 0.05f}, {cx, cy - s * 0.95f}, {cx + s, cy - s * 0.05f}},
                      col);
        c.fillRoundRect(cx - s * 0.65f, cy - s * 0.1f, s * 1.3f, s * 0.95f, 2.f, col);
        // The door is cut out of the walls, so it has to follow them; erased earlier, it would be
        // painted over.
        c.eraseRoundRect(cx - s * 0.18f, cy + s * 0.3f, s * 0.36f, s * 0.55f, 2.f);
        break;
    case Icon::Sound:
        drawSpeaker(c, cx - s * 0.2f, cy, s * 0.8f, col);
        // Both waves share one centre and span 0.9 radians either side of 0, so they open to the
        // right, away from the speaker.
        arc(c, cx + s * 0.05f, cy, s * 0.45f, -0.9f, 0.9f, t * 0.7f, col);
        arc(c, cx + s * 0.05f, cy, s * 0.8f, -0.9f, 0.9f, t * 0.7f, col);
        break;
    case Icon::SoundOff:
        drawSpeaker(c, cx - s * 0.35f, cy, s * 0.8f, col);
        drawCross(c, cx + s * 0.55f, cy, s * 0.3f, t * 0.8f, col);
        break;
    case Icon::Replay:
        // The arc leaves a gap of 0.9 radians on the right, from -0.3 to 0.6. The arrowhead below
        // sits on the end at 0.6, so changing that angle means moving its corners too.
        arc(c, cx, cy, s * 0.7f, 0.6f, 2 * kPi - 0.3f, t, col);
        c.fillPolygon({{cx + s * 0.45f, cy - s * 0.75f},
                       {cx + s * 1.0f, cy - s * 0.55f},
                       {cx + s * 0.5f, cy - s * 0.15f}},
                      col);
        break;
    case Icon::Next:
    case Icon::Back: {
        // Mirrors the arrow: multiplying the horizontal offsets by -1 turns Next into Back, so
        // both keep the same proportions.
        const float d = icon == Icon::Next ? 1.f : -1.f;
        c.line({cx - d * s * 0.7f, cy}, {cx + d * s * 0.2f, cy}, t * 1.3f, col);
        c.fillPolygon({{cx + d * s * 0.8f, cy},
                       {cx + d * s * 0.1f, cy - s * 0.65f},
                       {cx + d * s * 0.1f, cy + s * 0.65f}},
                      col);
        break;
    }
    case Icon::Play:
        c.fillPolygon(
            {{cx - s * 0.5f, cy - s * 0.75f}, {cx + s * 0.8f, cy}, {cx - s * 0.5f, cy + s * 0.75f}},
            col);
        break;
    case Icon::Close:
    case Icon::No:
        drawCross(c, cx, cy, s * 0.55f, t, col);
        break;
    case Icon::Yes:
        drawTick(c, cx, cy, s * 0.6f, t, col);
        break;
    case Icon::Share:
        c.line({cx - s * 0.6f, cy}, {cx + s * 0.6f, cy - s * 0.6f}, t * 0.6f, col);
        c.line({cx - s * 0.6f, cy}, {cx + s * 0.6f, cy + s * 0.6f}, t * 0.6f, col);
        c.fillCircle(cx - s * 0.6f, cy, s * 0.25f, col);
        c.fillCircle(cx + s * 0.6f, cy - s * 0.6f, s * 0.25f, col);
        c.fillCircle(cx + s * 0.6f, cy + s * 0.6f, s * 0.25f, col);
        break;
    case Icon::Blush:
        c.fillCircle(cx, cy, s, col);
        c.fillCircle(cx, cy, s * 0.75f, rgb(0xFF8FAB));
        break;
    case Icon::EyeShadow:
        c.fillRoundRect(cx - s, cy - s * 0.6f, s * 2.f, s * 1.2f, s * 0.3f, col);
        c.fillCircle(cx - s * 0.5f, cy, s * 0.35f, rgb(0x7B61FF));
        c.fillCircle(cx + s * 0.5f, cy, s * 0.35f, rgb(0x4CC9F0));
        break;
    case Icon::Lipstick:
        c.fillRoundRect(cx - s * 0.4f, cy + s * 0.1f, s * 0.8f, s * 0.9f, 3.f, col);
        // The top edge slants, from 0.5 s above the centre on the left to a full s on the right,
        // which gives the stick its cut tip.
        c.fillPolygon({{cx - s * 0.3f, cy + s * 0.1f},
                       {cx + s * 0.3f, cy + s * 0.1f},
                       {cx + s * 0.3f, cy - s},
                       {cx - s * 0.3f, cy - s * 0.5f}},
                      rgb(0xD7263D));
        break;
    case Icon::Crown:
        c.fillPolygon({{cx - s, cy + s * 0.6f},
                       {cx - s, cy - s * 0.6f},
                       {cx - s * 0.5f, cy},
                       {cx, cy - s * 0.9f},
                       {cx + s * 0.5f, cy},
                       {cx + s, cy - s * 0.6f},
                       {cx + s, cy + s * 0.6f}},
                      col);
        break;
    case Icon::Earring:
        c.fillCircle(cx, cy - s * 0.8f, s * 0.2f, col);
        c.ring(cx, cy + s * 0.2f, s * 0.6f, s * 0.22f, col);
        break;
    case Icon::HairStyle:
        c.fillEllipse(cx, cy - s * 0.2f, s, s * 0.8f, col);
        c.fillRoundRect(cx - s, cy - s * 0.2f, s * 0.5f, s * 1.2f, s * 0.2f, col);
        c.fillRoundRect(cx + s * 0.5f, cy - s * 0.2f, s * 0.5f, s * 1.2f, s * 0.2f, col);
        // Painted after the hair and the two side locks, so the face covers their inner parts and
        // leaves hair as a border.
        c.fillEllipse(cx, cy + s * 0.15f, s * 0.5f, s * 0.55f, rgb(0xF9DCC4));
        break;
    case Icon::Lens:
        c.fillEllipse(cx, cy, s, s * 0.6f, {255, 255, 255, 255});
        c.fillCircle(cx, cy, s * 0.45f, col);
        c.fillCircle(cx, cy, s * 0.2f, {20, 20, 30, 255});
        break;
    case Icon::Tweezers:
        c.line({cx - s * 0.1f, cy - s}, {cx - s * 0.5f, cy + s}, s * 0.25f, col);
        c.line({cx + s * 0.1f, cy - s}, {cx + s * 0.5f, cy + s}, s * 0.25f, col);
        break;
    case Icon::None:
        break;
    }
}

} // namespace

// Draws the recipe with the first table row whose art matches. Without a match the canvas is left
// untouched and the result is false, so the caller can tell a missing painter from an image that
// is meant to be empty.
bool paintImage(const ImageRecipe& recipe, Canvas& canvas) {
    for (const PainterRow& row : kPainters) {
        if (row.art == recipe.art) {
            row.painter(canvas, recipe);
            return true;
        }
    }
    return false;
}

void paintBackground(Canvas& c, const ImageRecipe& s) {
    const Colour top = rgb(s.colour), bottom = rgb(s.accent);
    c.verticalGradient(top, bottom);
    // The seed comes from the recipe alone, so generating the same image again scatters the
    // decorations identically, while another colour or width gives another pattern.
    uint32_t state = s.colour ^ (static_cast<uint32_t>(s.width) << 8) ^ s.accent;
    for (int i = 0; i < 18; ++i) {
        // Each draw has its own statement, which fixes the order of the calls; as arguments of one
        // call their order would be unspecified and the picture could change with the compiler.
        // The canvas must not be zero wide or high, since both sizes are divisors here.
        const float x = nextRandom(state) % static_cast<uint32_t>(c.width());
        const float y = nextRandom(state) % static_cast<uint32_t>(c.height());
        // Radii run from 20 to 109.
        const float r = 20.f + nextRandom(state) % 90;
        c.fillCircle(x, y, r, {255, 255, 255, 40});
    }
    for (int i = 0; i < 10; ++i) {
        const float x = nextRandom(state) % static_cast<uint32_t>(c.width());
        const float y = nextRandom(state) % static_cast<uint32_t>(c.height());
        c.fillPolygon(starPoints(x, y, 14.f, 6.f), {255, 255, 255, 110});
    }
    // A floor band gives the scenes something to stand on.
    c.fillRoundRect(-20.f, c.height() * 0.9f, c.width() + 40.f, c.height() * 0.2f, 40.f,
                    {255, 255, 255, 60});
    if (!s.label.empty())
        c.text(s.label, c.width() * 0.5f, c.height() * 0.45f, 72, darker(bottom, 0.5f),
               c.width() * 0.85f);
}

// The play-game screen: a band behind the strip of promoted games (white names on pale art could
// not be read), a heading over it and the four characters peeking up from the bottom.
void paintPromoScene(Canvas& c, const ImageRecipe& s) {
    // Comes first because the gradient covers the whole canvas. It also writes the recipe's label,
    // if there is one, above the band.
    paintBackground(c, s);
    const float w = c.width(), h = c.height();
    // The accent is darkened and blended with a fixed deep pink so that white text stands out on
    // it; the components are then copied into a new colour to set the opacity to 225.
    const Colour band = mix(darker(rgb(s.accent), 0.5f), rgb(0x880E4F), 0.5f);
    c.fillRoundRect(w * 0.16f, h * 0.56f, w * 0.68f, h * 0.235f, 28.f,
                    {band.r, band.g, band.b, 225});
    c.text("MORE GAMES", w * 0.5f, h * 0.588f, static_cast<int>(h * 0.027f), rgb(0xFFFFFF),
           w * 0.5f);
    // Portraits scale with the shorter side. Their centres stand at 0.2, 0.4, 0.6 and 0.8 of the
    // width, 1.3 radii above the bottom edge.
    const float r = std::min(w, h) * 0.07f;
    for (int i = 0; i < 4; ++i)
        drawPortrait(c, w * (0.2f + 0.2f * i), h - r * 1.3f, r, i);
}

void paintRoundButton(Canvas& c, const ImageRecipe& s) {
    const float r = std::min(c.width(), c.height()) * 0.5f;
    const float cx = c.width() * 0.5f, cy = c.height() * 0.5f;
    const Colour body = rgb(s.colour), ink = rgb(s.accent);
    // The shadow disc is larger than the body and sits lower, so it shows mainly underneath.
    // Offset and radius add up to r (0.06 + 0.94), so it just reaches the edge of a square image
    // without being cut off.
    c.fillCircle(cx, cy + r * 0.06f, r * 0.94f, darker(body, 0.35f));
    c.fillCircle(cx, cy, r * 0.9f, body);
    c.fillEllipse(cx, cy - r * 0.45f, r * 0.6f, r * 0.3f, {255, 255, 255, 70});
    c.ring(cx, cy, r * 0.82f, std::max(2.f, r * 0.06f), {255, 255, 255, 180});
    if (s.label.empty()) {
        drawIcon(c, s.icon, cx, cy, r * 0.45f, ink);
    } else {
        // With a label the icon shrinks from 0.45 to 0.38 of the radius and moves up, which clears
        // the lower half for the word.
        drawIcon(c, s.icon, cx + r * 0.05f, cy - r * 0.15f, r * 0.38f, ink);
        c.text(s.label, cx, cy + r * 0.5f, static_cast<int>(r * 0.3f), ink, r * 1.3f);
    }
}

void paintWordButton(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height(), radius = std::min(w, h) * 0.3f;
    const Colour body = rgb(s.colour), ink = rgb(s.accent);
    // Same size as the body drawn next but 4 lower, so a strip of shadow shows along the bottom
    // edge. Both stay 2 or more inside the image.
    c.fillRoundRect(2, 6, w - 4, h - 8, radius, darker(body, 0.35f));
    c.fillRoundRect(2, 2, w - 4, h - 8, radius, body);
    c.fillRoundRect(8, 6, w - 16, (h - 8) * 0.4f, radius * 0.7f, {255, 255, 255, 60});
    // Picks the layout by proportion: at a height of 100, a width of 130 stacks icon over word,
    // while 150 places the icon left of the text.
    const bool square = w < h * 1.4f;
    if (square && !s.label.empty()) {
        // Category tiles: a pictogram in a light disc above the word.
        c.fillCircle(w * 0.5f, h * 0.38f, h * 0.25f, lighter(body, 0.6f));
        drawIcon(c, s.icon, w * 0.5f, h * 0.38f, h * 0.2f, darker(body, 0.3f));
        c.text(s.label, w * 0.5f, h * 0.76f, static_cast<int>(h * 0.17f), ink, w * 0.9f);
    } else {
        // An icon takes the left end, so the text moves right and narrows: centred at 0.58 with a
        // width of 0.7, it runs from 0.23 to 0.93 of the button.
        const float textCx = s.icon == Icon::None ? w * 0.5f : w * 0.58f;
        const float maxWidth = s.icon == Icon::None ? w * 0.85f : w * 0.7f;
        if (s.icon != Icon::None) drawIcon(c, s.icon, w * 0.18f, h * 0.47f, h * 0.25f, ink);
        // Every line at one size, the largest at which the longest fits.
        const std::vector<std::string> rows = splitLines(s.label);
        // Only an upper limit; several rows start smaller because they share the height. The loop
        // below can lower it but not raise it.
        int size = static_cast<int>(h * (rows.size() > 1 ? 0.3f : 0.42f));
        for (const std::string& row : rows)
            size = std::min(size, Canvas::fittingSize(row, size, maxWidth));
        // Centres the block of rows on 0.47 of the height. With h = 100 and two rows at size 30,
        // the step is 33 and the rows sit at 30.5 and 63.5. splitLines returns at least one row,
        // even for an empty label, so the unsigned size() - 1 cannot wrap.
        const float step = size * 1.1f, first = h * 0.47f - step * (rows.size() - 1) * 0.5f;
        for (size_t i = 0; i < rows.size(); ++i)
            c.text(rows[i], textCx, first + step * i, size, ink, maxWidth);
    }
}

// Leaves the canvas as it was handed over. It still has its row in kPainters, so that paintImage
// reports success.
void paintTransparent(Canvas&, const ImageRecipe&) {}

void paintAppIcon(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(0, 0, w, h, w * 0.22f, darker(rgb(s.colour), 0.25f));
    // The top margin uses the width as well, so it equals the side margins. On a square icon the
    // darker base shows 4 % at the top and sides and 6 % at the bottom, like a raised key.
    c.fillRoundRect(w * 0.04f, w * 0.04f, w * 0.92f, h * 0.9f, w * 0.2f, rgb(s.colour));
    c.fillPolygon(starPoints(w * 0.8f, h * 0.2f, w * 0.1f, w * 0.045f), {255, 255, 255, 200});
    c.text(s.label, w * 0.5f, h * 0.52f, static_cast<int>(h * 0.55f), rgb(s.accent), w * 0.8f);
}

void paintBanner(Canvas& c, const ImageRecipe& s) {
    // A tall banner keeps the stars and title of a 120-point one.
    const float w = c.width(), h = c.height(), band = std::min(h, 120.f);
    // Sizes taken from band stop growing at a height of 120: a banner 200 high still gets stars of
    // radius 36 and text of size 48, centred in the taller shape.
    c.fillRoundRect(0, 0, w, h, band * 0.2f, rgb(s.colour));
    c.fillRoundRect(4, 4, w - 8, h * 0.45f, band * 0.18f, {255, 255, 255, 45});
    c.fillPolygon(starPoints(band * 0.6f, h * 0.5f, band * 0.3f, band * 0.13f), rgb(0xFFEB3B));
    c.fillPolygon(starPoints(w - band * 0.6f, h * 0.5f, band * 0.3f, band * 0.13f), rgb(0xFFEB3B));
    // Each star reaches 0.9 of band in from its side and the text stays 1.3 away, which leaves a
    // gap of 0.4. The width must exceed 2.6 times band, or nothing remains for the title.
    c.text(s.label, w * 0.5f, h * 0.5f, static_cast<int>(band * 0.4f), rgb(s.accent),
           w - band * 2.6f);
}

void paintLock(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    const Colour body = rgb(s.colour), dark = rgb(s.accent);
    // The upper half circle ends at 0.24 and 0.76 of the width, where the two straight legs take
    // over. The legs run down to 0.5 of the height, past the body's top at 0.45, so the body has
    // to be drawn after them to hide their ends.
    arc(c, w * 0.5f, h * 0.4f, w * 0.26f, 0.f, kPi, w * 0.12f, darker(body, 0.4f));
    c.line({w * 0.24f, h * 0.4f}, {w * 0.24f, h * 0.5f}, w * 0.12f, darker(body, 0.4f));
    c.line({w * 0.76f, h * 0.4f}, {w * 0.76f, h * 0.5f}, w * 0.12f, darker(body, 0.4f));
    c.fillRoundRect(w * 0.08f, h * 0.45f, w * 0.84f, h * 0.53f, w * 0.12f, body);
    c.fillCircle(w * 0.5f, h * 0.66f, w * 0.09f, dark);
    c.line({w * 0.5f, h * 0.66f}, {w * 0.5f, h * 0.84f}, w * 0.08f, dark);
}

// The board centres the tick on an item's picture and shrinks both to 0.45: a large badge in the
// upper-right corner reads at that size and leaves the picture and its number (lower right) in
// sight.
// The board centres it on a day's picture, 20 points smaller than the tick: the disc sits on the
// picture's top right corner and leaves the item in sight.
void paintTick(Canvas& c, const ImageRecipe& s) {
    // Everything derives from the width, the vertical position too, so the image is expected to be
    // square. The disc ends 0.02 of the width short of the top and right edges.
    const float w = c.width(), cx = w * 0.8f, cy = w * 0.2f, r = w * 0.18f;
    c.fillCircle(cx, cy, r, rgb(0xFFFFFF));
    c.fillCircle(cx, cy, r * 0.84f, rgb(s.colour));
    drawTick(c, cx, cy, r * 0.48f, r * 0.22f, rgb(s.accent));
}

void paintCross(Canvas& c, const ImageRecipe& s) {
    // r serves as both horizontal and vertical centre, which presumes a square image.
    const float r = c.width() * 0.5f;
    c.fillCircle(r, r, r * 0.95f, darker(rgb(s.colour), 0.3f));
    // The face is smaller and slightly higher than the dark disc, so the rim is 0.03 r wide at the
    // top and 0.11 r at the bottom and reads as depth.
    c.fillCircle(r, r * 0.96f, r * 0.88f, rgb(s.colour));
    drawCross(c, r, r, r * 0.38f, r * 0.2f, rgb(s.accent));
}

void paintStar(Canvas& c, const ImageRecipe& s) {
    const float r = c.width() * 0.5f;
    // A faint glow: its radius lies between the star's inner and outer radii, so it shows only in
    // the notches between the arms.
    c.fillCircle(r, r, r * 0.7f, rgb(s.accent, 70));
    c.fillPolygon(starPoints(r, r, r * 0.95f, r * 0.42f), rgb(s.colour));
}

void paintLoadingCircle(Canvas& c, const ImageRecipe& s) {
    const float r = c.width() * 0.5f;
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        // Twelve dots, 30 degrees apart, change colour step by step, which makes the ring look
        // like a trail. Dividing by 11 rather than 12 lets the blend weight reach exactly 1 at the
        // last dot.
        c.fillCircle(r + r * 0.72f * std::cos(a), r - r * 0.72f * std::sin(a), r * 0.16f,
                     mix(rgb(s.colour, 90), rgb(s.accent), i / 11.f));
    }
}

void paintArrow(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    const Colour fill = rgb(s.colour), edgeColour = rgb(s.accent);
    const std::vector<Point> shape = {{w * 0.05f, h * 0.35f}, {w * 0.55f, h * 0.35f},
                                      {w * 0.55f, h * 0.08f}, {w * 0.97f, h * 0.5f},
                                      {w * 0.55f, h * 0.92f}, {w * 0.55f, h * 0.65f},
                                      {w * 0.05f, h * 0.65f}};
    // The full shape is the border; a smaller copy in the fill colour goes on top.
    c.fillPolygon(shape, edgeColour);
    // Shrinks the outline towards the image centre, by 0.86 across and 0.8 down. The tip moves
    // from 0.97 to about 0.904 of the width, the upper wing from 0.08 to 0.164 of the height.
    std::vector<Point> inner;
    for (const Point& p : shape)
        inner.push_back({w * 0.5f + (p.x - w * 0.5f) * 0.86f, h * 0.5f + (p.y - h * 0.5f) * 0.8f});
    c.fillPolygon(inner, fill);
}

void paintBeads(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    for (int i = 0; i < 9; ++i) {
        // Nine beads from 18 to 162 degrees. The sine is added here, unlike in arc, so the string
        // hangs down: the middle bead is lowest, at 0.8 of the height.
        const float a = kPi * (0.1f + 0.8f * i / 8.f);
        const float x = w * 0.5f + w * 0.4f * std::cos(a), y = h * 0.2f + h * 0.6f * std::sin(a);
        c.fillCircle(x, y, w * 0.08f, i % 2 ? rgb(s.accent) : rgb(s.colour));
        c.fillCircle(x - w * 0.02f, y - w * 0.02f, w * 0.025f, {255, 255, 255, 200});
    }
}

void paintTitle(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    const int size = static_cast<int>(h * 0.6f);
    // Nine copies of the label, shifted by -4, 0 and 4 both ways, form an outline under the real
    // text. They need the same size and width limit as the final copy, or the outline would not
    // follow the letters.
    for (int dx = -4; dx <= 4; dx += 4)
        for (int dy = -4; dy <= 4; dy += 4)
            c.text(s.label, w * 0.5f + dx, h * 0.5f + dy, size, rgb(s.accent), w * 0.9f);
    c.text(s.label, w * 0.5f, h * 0.5f, size, rgb(s.colour), w * 0.9f);
    c.fillPolygon(starPoints(w * 0.08f, h * 0.25f, h * 0.12f, h * 0.05f), rgb(0xFFD54F));
    c.fillPolygon(starPoints(w * 0.92f, h * 0.75f, h * 0.12f, h * 0.05f), rgb(0xFFD54F));
}

// The end game's picture frame. A thin top and bottom keep the window tall enough for the head with
// an accessory on top while the whole frame fits between the icon banner and the bottom edge; a
// plate in the lower-left corner carries the share and replay buttons, which the scene puts at
// (0.2, 0.2) and (0.185, 0.32) of the frame, over her shoulder: they sit on the frame, not on her.
void paintFrame(Canvas& c, const ImageRecipe& s) {
    // The sides are broader than the top and bottom; the window still holds the widest hair.
    const float w = c.width(), h = c.height(), border = 22.f, side = 44.f;
    const Colour rim = rgb(s.accent), body = rgb(s.colour);
    // It turns as it comes in.
    const float e = kClearEdge;
    c.fillRoundRect(e, e, w - 2 * e, h - 2 * e, 30.f, rim);
    c.fillRoundRect(6, 6, w - 12, h - 12, 26.f, body);
    // Cuts the window through rim and body. It has to come before the plate, which reaches into
    // the window and would otherwise lose that part.
    c.eraseRoundRect(side, border, w - 2 * side, h - 2 * border, 20.f);
    // The plate: round the share button (180 x 80) and, above it, the replay button (100).
    const Point share = {0.2f * w, 0.8f * h}, replay = {0.185f * w, 0.68f * h};
    // The scene's positions count from the bottom, so 0.2 and 0.32 became 0.8 and 0.68 above. Each
    // offset is half a button plus a margin: 40 + 14 for share, 50 + 14 for replay.
    const float shareTop = share.y - 54.f, replayTop = replay.y - 64.f;
    const float shareRight = share.x + 104.f, replayRight = replay.x + 62.f;
    // Both rims come before both bodies, so that each body covers the other's rim where they
    // overlap and the two parts read as one stepped plate.
    c.fillRoundRect(e, shareTop, shareRight - e, h - e - shareTop, 26.f, rim);
    c.fillRoundRect(e, replayTop, replayRight - e, h - e - replayTop, 26.f, rim);
    // The inset is 6 on the right and at the bottom as well: the width is shortened by 12 because
    // it starts at x = 6.
    c.fillRoundRect(6, shareTop + 6.f, shareRight - 12.f, h - shareTop - 12.f, 22.f, body);
    c.fillRoundRect(6, replayTop + 6.f, replayRight - 12.f, h - replayTop - 12.f, 22.f, body);
    // Studs along the middle of the top and bottom borders, from 30 to w - 30. They come last
    // because the plate covers the lower left border.
    for (int i = 0; i < 9; ++i) {
        const float x = 30.f + (w - 60.f) * i / 8.f;
        c.fillCircle(x, border * 0.5f, 5.f, {255, 255, 255, 220});
        c.fillCircle(x, h - border * 0.5f, 5.f, {255, 255, 255, 220});
    }
}

void paintDot(Canvas& c, const ImageRecipe& s) {
    const float r = c.width() * 0.5f;
    // Goes from the largest disc to the smallest, so each one lies on the centre of those before
    // it. The blend weight falls from 1 at the rim to 0.1 in the middle, giving a soft edge around
    // a stronger core.
    for (int i = 10; i >= 1; --i)
        c.fillCircle(r, r, r * i / 10.f, mix(rgb(s.colour, 255), rgb(s.accent, 40), i / 10.f));
}

} // namespace assets
