/*
 * Finds, opens and caches fonts, and turns text into white pixels with alpha. A name becomes a
 * file path, through the resources, the pack's family table or fontconfig, and the path with the
 * pixel size is the key of a shared Font. Text is first laid out into measured lines, and that
 * layout is then passed to render, which draws it into a new surface. The caches have no lock, so
 * lookups belong on one thread; loading fontconfig's configuration is the one step that may run on
 * another.
 */
#include "assets/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef GLAMZY_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <system_error>

#include "TextMeasure.h"
#include "WordWrap.h"
#include "assets/FontFamilies.h"
#include "assets/ResourcePath.h"
#include "core/Log.h"

namespace engine {
namespace {

using FontKey = std::pair<std::string, int>;

// Owns the fonts. Entries are not removed while the program runs, so the plain pointers Font::get
// returns stay valid until static destruction.
std::map<FontKey, std::unique_ptr<Font>>& cache() {
    static std::map<FontKey, std::unique_ptr<Font>> fonts;
    return fonts;
}

// Compares suffixes from the end and lowers only the name's letters, so the suffixes here must be
// lower case. "Title.TTF" counts as a file, "Title" as a family, and a slash anywhere makes the
// name a file.
bool looksLikeFile(const std::string& name) {
    const auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        if (name.size() < s.size()) return false;
        return std::equal(s.rbegin(), s.rend(), name.rbegin(),
                          [](char a, char b) { return a == std::tolower((unsigned char)b); });
    };
    return name.find('/') != std::string::npos || endsWith(".ttf") || endsWith(".otf") ||
           endsWith(".ttc");
}

#ifdef GLAMZY_HAVE_FONTCONFIG
// The static is initialised once, and a caller arriving during the load waits for it to end. A
// failed load leaves null and is not tried again.
FcConfig* fontconfig() {
    static FcConfig* config = [] {
        FcConfig* loaded = FcInitLoadConfigAndFonts();
        // Fontconfig keeps caches per configuration; hand them back when the process ends.
        std::atexit([] {
            if (FcConfig* config = fontconfig()) FcConfigDestroy(config);
            FcFini();
        });
        return loaded;
    }();
    return config;
}

std::string matchFontconfigFile(const std::string& family) {
    FcConfig* config = fontconfig();
    if (!config) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed
    // below.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

} // namespace

// Calls after the first do nothing. The future must be kept in the static: the destructor of a
// dropped one would wait for the load right here and defeat the purpose.
void Font::loadFontconfigAhead() {
    // Joined when the process ends, before fontconfig's own clean-up at exit.
    static std::future<void> loading = [] {
        try {
            return std::async(std::launch::async, [] { fontconfig(); });
        } catch (const std::system_error&) { // no thread: the first lookup loads it
            return std::future<void>();
        }
    }();
    (void)loading;
}

namespace {

// Matching costs about a millisecond, and every label of a family name asks again.
std::string fontconfigFile(const std::string& family) {
    static std::map<std::string, std::string> files;
    if (auto found = files.find(family); found != files.end()) return found->second;
    // An empty answer is remembered too, so a family without a file is not matched again.
    return files[family] = matchFontconfigFile(family);
}
#else
// No fontconfig (Android): the pack's table alone.
std::string fontconfigFile(const std::string&) {
    return {};
}
#endif

// A family through the pack's table first, then the system's fontconfig where there is one.
std::string familyFile(const std::string& family) {
    const std::string packed = packFontForFamily(family);
    if (!packed.empty()) {
        const std::string path = resourcePath(packed);
        // A family in the table whose file is not found in the resources still goes on to
        // fontconfig.
        if (!path.empty()) return path;
    }
    return fontconfigFile(family);
}

} // namespace

// Takes ownership of the opened font, which the destructor closes; the measurer works on the same
// handle.
Font::Font(TTF_Font* font, std::string file, int pixelSize)
    : font_(font), measure_(std::make_unique<TextMeasure>(font)), file_(std::move(file)),
      pixelSize_(pixelSize) {}

Font::~Font() {
    TTF_CloseFont(font_);
}

std::string Font::resolveFile(const std::string& name) {
    if (name.empty()) return {};
    if (looksLikeFile(name)) return resourcePath(name);
    return familyFile(name);
}

Font* Font::get(const std::string& name, int pixelSize) {
    // Sizes of 0 or less share the cache entry of size 1.
    pixelSize = std::max(1, pixelSize);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Font: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    std::string file = resolveFile(name);
    if (file.empty()) {
        log("Font: %s not found, using the default sans-serif font", name.c_str());
        file = familyFile(kFallbackFontFamily);
    }
    // Keyed by the resolved file, not the requested name, so two names leading to one file share a
    // Font.
    const FontKey key{file, pixelSize};
    if (auto found = cache().find(key); found != cache().end()) return found->second.get();
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        log("Font: cannot open %s: %s", file.c_str(), TTF_GetError());
        const std::string fallback = familyFile(kFallbackFontFamily);
        // Ends the recursion: when the default font itself cannot be opened, the file already
        // equals the fallback, and the caller gets null.
        if (fallback.empty() || fallback == file) return nullptr;
        return get(fallback, pixelSize);
    }
    // The entry is made after the font has opened, so the cache never holds a null font and a
    // failed open is tried again on the next request.
    auto& slot = cache()[key];
    slot = std::make_unique<Font>(font, file, pixelSize);
    return slot.get();
}

int Font::textWidth(const std::string& text) const {
    return measure_->width(text);
}

size_t Font::measurements() const {
    return measure_->measurements();
}

// Each line break starts a new paragraph, wrapped on its own. For "ab\ncd" the break is at 2, so
// the pieces are "ab" and, from 3 to the end, "cd". Empty text still passes one empty paragraph
// on.
TextLayout Font::layout(const std::string& text, int maxWidth) const {
    TextLayout out;
    out.lineHeight = TTF_FontLineSkip(font_);
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        wrapParagraph(*measure_, text.substr(start, end == std::string::npos ? end : end - start),
                      maxWidth, out);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (int w : out.lineWidths)
        out.width = std::max(out.width, w);
    out.height = out.lineHeight * int(out.lines.size());
    return out;
}

// A box side of 0 or less takes the layout's own size. The result is null when a side is still not
// positive or the surface cannot be made; otherwise the caller owns it.
SDL_Surface* Font::render(const TextLayout& layout, int boxWidth, int boxHeight,
                          TextHAlignment hAlign, TextVAlignment vAlign, uint32_t sdlFormat) const {
    const int width = boxWidth > 0 ? boxWidth : layout.width;
    const int height = boxHeight > 0 ? boxHeight : layout.height;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, 32, sdlFormat ? sdlFormat : uint32_t(SDL_PIXELFORMAT_RGBA32));
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    // Text taller than the box gives a negative start and the blit clips it: 60 pixels of text in
    // a box of 40 start at -10 when centred, losing 10 at each end, and at -20 when aligned to the
    // bottom.
    int y = 0;
    if (vAlign == TextVAlignment::Center) y = (height - layout.height) / 2;
    if (vAlign == TextVAlignment::Bottom) y = height - layout.height;
    for (size_t i = 0; i < layout.lines.size(); ++i, y += layout.lineHeight) {
        // SDL_ttf renders nothing for empty text; the loop header still moves y down, so blank
        // lines keep their height.
        if (layout.lines[i].empty()) continue;
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(font_, layout.lines[i].c_str(), {255, 255, 255, 255});
        if (!line) continue;
        int x = 0;
        if (hAlign == TextHAlignment::Center) x = (width - line->w) / 2;
        if (hAlign == TextHAlignment::Right) x = width - line->w;
        // Copy coverage as it is: blending onto the transparent surface would darken the edges.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_Rect dest{x, y, line->w, line->h};
        SDL_BlitSurface(line, nullptr, target, &dest);
        SDL_FreeSurface(line);
    }
    return target;
}

} // namespace engine
