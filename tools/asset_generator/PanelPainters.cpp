#include "PaintKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace assets {
namespace {

// A wrapped present: a box, its lid, a ribbon and a bow.
void gift(Canvas& c, float cx, float cy, float size, Colour box, Colour ribbon) {
    const float half = size * 0.5f;
    c.fillRoundRect(cx - half * 0.9f, cy - half * 0.35f, size * 0.9f, size * 0.8f, size * 0.08f,
                    box);
    c.fillRoundRect(cx - half, cy - half * 0.6f, size, size * 0.3f, size * 0.08f,
                    darker(box, 0.1f));
    c.fillRoundRect(cx - size * 0.08f, cy - half * 0.6f, size * 0.16f, size * 1.05f, 2.f, ribbon);
    c.fillEllipse(cx - size * 0.17f, cy - half * 0.78f, size * 0.17f, size * 0.11f, ribbon);
    c.fillEllipse(cx + size * 0.17f, cy - half * 0.78f, size * 0.17f, size * 0.11f, ribbon);
}

void sparkle(Canvas& c, float cx, float cy, float r, Colour colour) {
    c.fillPolygon({{cx, cy - r},
                   {cx + r * 0.25f, cy - r * 0.25f},
                   {cx + r, cy},
                   {cx + r * 0.25f, cy + r * 0.25f},
                   {cx, cy + r},
                   {cx - r * 0.25f, cy + r * 0.25f},
                   {cx - r, cy},
                   {cx - r * 0.25f, cy - r * 0.25f}},
                  colour);
}

} // namespace

std::vector<std::string> splitLines(const std::string& label) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = label.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(label.substr(from, at - from));
    out.push_back(label.substr(from));
    return out;
}

void panelShape(Canvas& c, const ImageRecipe& s, float x, float y, float w, float h, float border) {
    const float radius = std::min(28.f, std::min(w, h) * 0.2f);
    if (border <= 0.f) border = std::max(3.f, std::min(w, h) * 0.03f);
    c.fillRoundRect(x, y, w, h, radius, rgb(s.accent));
    c.fillRoundRect(x + border, y + border, w - 2 * border, h - 2 * border, radius - border * 0.5f,
                    rgb(s.colour, 240));
}

void paintPanel(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    panelShape(c, s, 0.f, 0.f, w, h);
    if (!s.label.empty()) {
        const bool banner = h < w * 0.35f;
        c.text(s.label, w * 0.5f, banner ? h * 0.5f : h * 0.12f,
               static_cast<int>(banner ? h * 0.3f : std::min(56.f, h * 0.08f)), rgb(s.accent),
               w * 0.85f);
    }
}

// The make-up grid's backdrop: the scene centres it 12 points right of the cells' column, so the
// panel fills the left of the image, centred on the cells, and the last 24 points stay clear.
void paintGridBackdrop(Canvas& c, const ImageRecipe& s) {
    panelShape(c, s, 0.f, 0.f, c.width() - 24.f, c.height());
}

// A panel with a thin frame and small corners, for content laid out close to its edges.
void paintSheet(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height(), border = 4.f, radius = 10.f;
    c.fillRoundRect(0, 0, w, h, radius, rgb(s.accent));
    c.fillRoundRect(border, border, w - 2 * border, h - 2 * border, radius - border * 0.5f,
                    rgb(s.colour, 245));
}

// The daily bonus board: a panel whose label holds the title and, after a line break, the line
// written across its lower part; a calendar fills the corner left of the strip, whose row lies
// 0.4 of the height plus 7 points from the top, on a band that runs the board's width; presents
// flank the last day's box (centred at 0.58 of the height).
void paintBoard(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    const std::vector<std::string> text = splitLines(s.label);
    ImageRecipe panel = s;
    panel.label = text[0];
    paintPanel(c, panel);
    const Colour accent = rgb(s.accent);
    const float row = h * 0.4f + 7;
    c.fillRoundRect(w * 0.03f, row - 62.f, w * 0.94f, 124.f, 24.f, rgb(s.accent, 45));
    if (text.size() > 1)
        c.text(text[1], w * 0.5f, h * 0.8f, static_cast<int>(h * 0.05f), darker(accent, 0.2f),
               w * 0.8f);
    const float cx = w * 0.12f, size = std::min(w * 0.13f, 90.f);
    const float x = cx - size * 0.5f, y = row - size * 0.5f;
    c.fillRoundRect(x, y, size, size, size * 0.15f, rgb(0xFFFFFF));
    c.strokeRoundRect(x, y, size, size, size * 0.15f, 3.f, accent);
    c.fillRoundRect(x, y, size, size * 0.28f, size * 0.15f, accent);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            c.fillCircle(x + size * (0.25f + 0.25f * col), y + size * (0.45f + 0.17f * r),
                         size * 0.05f, accent);
    // Chevrons at the strip's right end, beyond its scroll view: more days lie that way.
    for (int i = 0; i < 2; ++i) {
        const float cx0 = w * 0.925f + 11.f * i;
        c.line({cx0 - 6.f, row - 16.f}, {cx0 + 6.f, row}, 5.f, accent);
        c.line({cx0 + 6.f, row}, {cx0 - 6.f, row + 16.f}, 5.f, accent);
    }
    const float prizeY = h * 0.58f;
    gift(c, w * 0.27f, prizeY, 80.f, rgb(0xEC407A), rgb(0xFFD54F));
    gift(c, w * 0.73f, prizeY, 80.f, rgb(0x7E57C2), rgb(0xFFD54F));
    for (float sx : {0.15f, 0.39f, 0.61f, 0.85f})
        sparkle(c, w * sx, prizeY - 30.f, 12.f, rgb(0xFFC107));
}

// A panel drawn inside a transparent side margin of 6 % each side: boxes that a layout places at
// a fixed step show a gap between them, and a clip falls in the margin.
void paintTile(Canvas& c, const ImageRecipe& s) {
    const float inset = c.width() * 0.06f;
    panelShape(c, s, inset, 0.f, c.width() - 2 * inset, c.height());
}

// The parental gate's panel: a thin border, since the keypad rests on its bottom edge, and its
// label (a title, then a line) across the top third, right of the application icon.
void paintGatePanel(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    panelShape(c, s, 0.f, 0.f, w, h, 8.f);
    const std::vector<std::string> text = splitLines(s.label);
    c.text(text[0], w * 0.56f, h * 0.12f, static_cast<int>(h * 0.055f), rgb(s.accent), w * 0.68f);
    if (text.size() > 1)
        c.text(text[1], w * 0.56f, h * 0.19f, static_cast<int>(h * 0.032f),
               darker(rgb(s.accent), 0.2f), w * 0.68f);
}

// The keypad base: it rests on the gate panel's bottom edge, so the panel is drawn above a clear
// band of 12 points that keeps it off the panel's border; the keys start 24 points up.
void paintKeypadTray(Canvas& c, const ImageRecipe& s) {
    panelShape(c, s, 0.f, 0.f, c.width(), c.height() - 12.f, 5.f);
}

// The congratulation's panel: its text and okay button fill the middle (0.54 and 0.39 of the
// height, centred), so the top holds a present and a ribbon with the label, the bottom sparkles.
void paintPrizePanel(Canvas& c, const ImageRecipe& s) {
    const float w = c.width(), h = c.height();
    panelShape(c, s, 0.f, 0.f, w, h);
    gift(c, w * 0.5f, h * 0.16f, h * 0.22f, rgb(0xEC407A), rgb(0xFFD54F));
    for (float sx : {0.22f, 0.78f})
        sparkle(c, w * sx, h * 0.14f, h * 0.05f, rgb(0xFFC107));
    const float ribbonY = h * 0.33f, ribbonH = h * 0.075f;
    c.fillRoundRect(w * 0.22f, ribbonY - ribbonH * 0.5f, w * 0.56f, ribbonH, ribbonH * 0.3f,
                    rgb(s.accent));
    c.text(s.label, w * 0.5f, ribbonY, static_cast<int>(ribbonH * 0.7f), rgb(0xFFFFFF), w * 0.5f);
    for (int i = 0; i < 7; ++i)
        sparkle(c, w * (0.14f + 0.12f * i), h * (i % 2 ? 0.76f : 0.82f), h * 0.035f,
                rgb(i % 2 ? 0xEC407A : 0xFFC107));
    for (int i = 0; i < 3; ++i)
        gift(c, w * (0.3f + 0.2f * i), h * 0.91f, h * 0.1f, rgb(i == 1 ? 0x7E57C2 : 0x26A69A),
             rgb(0xFFD54F));
}

} // namespace assets
