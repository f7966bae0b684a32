// Generates the stand-in resource pack: glamzy_assets <output directory>.

#include "AssetTable.h"
#include "Canvas.h"
#include "PackWriter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

// Starts SDL_ttf, picks a label font for Canvas, then has writePack fill the directory given as
// the sole argument. Exit status is 2 for wrong usage, 1 if SDL_ttf fails to start or writePack
// reports failures, otherwise 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "asset generator: %s\n", TTF_GetError());
        return 1;
    }
    // Labels use the same rounded face the game's own texts use.
    const assets::AssetEntry* labelFont = assets::findAsset("Fonts/GROBOLD.ttf");
    if (labelFont) {
        // The first source that opens for reading wins; if none does, setFontFile is not called
        // and the pack is still written.
        for (const std::string& source : labelFont->fontSources) {
            if (FILE* probe = std::fopen(source.c_str(), "rb")) {
                std::fclose(probe);
                assets::Canvas::setFontFile(source);
                break;
            }
        }
    }
    const int failures = assets::writePack(argv[1]);
    // SDL_ttf fonts must be closed while the library is still initialised, so this stays ahead of
    // TTF_Quit.
    assets::Canvas::closeFonts();
    TTF_Quit();
    SDL_Quit();
    if (failures)
        std::fprintf(stderr, "asset generator: %d files failed\n", failures);
    else
        std::printf("asset generator: %zu files in %s\n", assets::assetTable().size(), argv[1]);
    return failures ? 1 : 0;
}
