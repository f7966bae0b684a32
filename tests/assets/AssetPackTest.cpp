// Every row of the asset table is in the pack, and every file decodes with the library the
// engine uses for it.

#include "AssetTable.h"
#include "PackFiles.h"
#include "ParticleFile.h"
#include "platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>

namespace assets_test {
namespace {

using assets::AssetEntry;
using assets::Kind;

// The stream is closed here because IMG_LoadPNG_RW leaves it open. SDL makes no stream from empty
// input, hence false.
bool decodesAsPng(const std::vector<unsigned char>& bytes) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* image = in ? IMG_LoadPNG_RW(in) : nullptr;
    if (in) SDL_RWclose(in);
    const bool ok = image && image->w > 0 && image->h > 0;
    if (image) SDL_FreeSurface(image);
    return ok;
}

// SDL_ttf has to be initialised before a font row can be opened, and once for the suite is enough.
// The image and WAV loaders of the row checks need no such step.
class AssetPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

// A failed ASSERT returns from this helper alone, so the caller's loop goes on to the next row.
// checkSound works the same way.
void checkImage(const AssetEntry& entry, const std::string& file) {
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr) << entry.path << ": " << IMG_GetError();
    EXPECT_EQ(image->w, entry.image.width) << entry.path;
    EXPECT_EQ(image->h, entry.image.height) << entry.path;
    SDL_FreeSurface(image);
}

void checkSound(const AssetEntry& entry, const std::string& file) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &format, &data, &length), nullptr)
        << entry.path << ": " << SDL_GetError();
    EXPECT_EQ(format.freq, engine::AudioEngine::kDeviceRate) << entry.path << ": resampled on load";
    EXPECT_EQ(format.format, AUDIO_S16LSB) << entry.path;
    EXPECT_EQ(format.channels, 1) << entry.path;
    // length counts bytes and a 16-bit mono sample takes two: 88200 bytes at 44100 Hz make one
    // second. A stereo file would measure twice its real length.
    const double seconds = length / 2.0 / format.freq;
    EXPECT_GT(seconds, 0.05) << entry.path;
    EXPECT_LT(seconds, 5.0) << entry.path;
    SDL_FreeWAV(data);
}

// The keys docs/assets.md promises, with their property-list types.
const std::map<std::string, std::string> kParticleKeys = {
    {"maxParticles", "integer"},
    {"duration", "real"},
    {"emitterType", "integer"},
    {"angle", "real"},
    {"angleVariance", "real"},
    {"speed", "real"},
    {"speedVariance", "real"},
    {"particleLifespan", "real"},
    {"particleLifespanVariance", "real"},
    {"startParticleSize", "real"},
    {"finishParticleSize", "real"},
    {"startColorRed", "real"},
    {"startColorGreen", "real"},
    {"startColorBlue", "real"},
    {"startColorAlpha", "real"},
    {"startColorVarianceAlpha", "real"},
    {"finishColorRed", "real"},
    {"finishColorAlpha", "real"},
    {"finishColorVarianceRed", "real"},
    {"gravityx", "real"},
    {"gravityy", "real"},
    {"radialAcceleration", "real"},
    {"tangentialAcceleration", "real"},
    {"sourcePositionVariancex", "real"},
    {"sourcePositionVariancey", "real"},
    {"maxRadius", "real"},
    {"minRadius", "real"},
    {"rotatePerSecond", "real"},
    {"blendFuncSource", "integer"},
    {"blendFuncDestination", "integer"},
    {"textureFileName", "string"},
};

// Returns true when the emitter carries its texture inside the file.
bool checkParticles(const AssetEntry& entry, const std::string& file) {
    // The ASSERT macros need a void function, so this one uses EXPECT and runs on after a parse
    // failure. pugixml then hands out empty nodes, and the key checks below fail in turn.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    EXPECT_TRUE(parsed) << entry.path << ": " << parsed.description();
    const pugi::xml_node dict = doc.child("plist").child("dict");
    EXPECT_TRUE(dict) << entry.path;
    std::map<std::string, pugi::xml_node> values;
    // A key and its value are neighbouring siblings in a property list, so the node after the key
    // "angle" is its real element. pugixml's default parsing drops the white space between them.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        values[key.text().get()] = key.next_sibling();
    for (const auto& [key, type] : kParticleKeys) {
        auto it = values.find(key);
        if (it == values.end()) {
            ADD_FAILURE() << entry.path << " lacks " << key;
            continue;
        }
        // The element's name is the value's type: a speed written as an integer element fails even
        // though its number would read the same.
        EXPECT_EQ(it->second.name(), type) << entry.path << " " << key;
    }
    EXPECT_GT(values["maxParticles"].text().as_int(), 0) << entry.path;
    // The default of -1 keeps a missing or empty emitterType from passing as 0, which is one of
    // the two accepted values.
    const int emitter = values["emitterType"].text().as_int(-1);
    EXPECT_TRUE(emitter == 0 || emitter == 1) << entry.path;

    const std::string texture = values["textureFileName"].text().get();
    const std::filesystem::path beside = std::filesystem::path(file).parent_path() / texture;
    // Looked up with find because operator[] would insert an empty entry and make every emitter
    // look as if it carried its texture.
    auto embedded = values.find("textureImageData");
    if (embedded != values.end()) {
        // The layers come off from the outside in: base64 text, gzip bytes, PNG. A bad picture is
        // recorded as a failure, yet the result is still true, since it only says that the key is
        // there.
        EXPECT_TRUE(decodesAsPng(gunzip(decodeBase64(embedded->second.text().get()))))
            << entry.path << ": textureImageData is not gzip + base64 of a PNG";
        return true;
    }
    SDL_Surface* image = IMG_Load(beside.string().c_str());
    EXPECT_NE(image, nullptr) << entry.path << ": texture " << beside;
    if (image) SDL_FreeSurface(image);
    return false;
}

TEST_F(AssetPack, EveryRowIsInThePackAndDecodes) {
    int embeddedTextures = 0;
    std::map<Kind, int> kinds;
    for (const AssetEntry& entry : assets::assetTable()) {
        const std::string file = resolve(entry.path);
        if (file.empty()) {
            ADD_FAILURE() << entry.path << " is missing from " << packRoot();
            continue;
        }
        // Counted only once the file is found, so a missing font or emitter also lowers the totals
        // checked at the end.
        ++kinds[entry.kind];
        switch (entry.kind) {
        case Kind::Image:
            checkImage(entry, file);
            break;
        case Kind::Sound:
            checkSound(entry, file);
            break;
        case Kind::Particles:
            embeddedTextures += checkParticles(entry, file);
            break;
        case Kind::Font: {
            TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
            EXPECT_NE(font, nullptr) << entry.path;
            if (font) TTF_CloseFont(font);
            break;
        }
        case Kind::Text: {
            json_error_t error;
            json_t* root = json_loads(readFile(file).c_str(), 0, &error);
            EXPECT_NE(root, nullptr) << entry.path << ": line " << error.line << ": " << error.text;
            // json_decref ignores null, so a failed parse needs no branch here.
            json_decref(root);
            break;
        }
        }
    }
    // Without such an emitter the decoding branch of checkParticles would never run, and the test
    // could pass without covering it.
    EXPECT_GE(embeddedTextures, 1) << "no emitter carries textureImageData";
    EXPECT_EQ(kinds[Kind::Font], 5); // three the game names by file, two by family
    EXPECT_EQ(kinds[Kind::Particles], 5);
    EXPECT_EQ(kinds[Kind::Text], 1);
}

TEST_F(AssetPack, TableNamesAreUnique) {
    std::set<std::string> seen;
    for (const AssetEntry& entry : assets::assetTable())
        EXPECT_TRUE(seen.insert(entry.path).second) << entry.path << " twice";
    EXPECT_EQ(assets::findAsset("Grid/lock.png")->path, "Grid/lock.png");
    EXPECT_EQ(assets::findAsset("Grid/nothing.png"), nullptr);
}

// The audio engine loads effects by content and music by file name; every sound of the pack is a
// ".wav" and must load both ways.
TEST_F(AssetPack, SoundsLoadThroughTheMixer) {
    // No sound card needed: the silent driver still runs the decoders.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The driver is chosen during this call, so the variable has to be set before it. The 0 above
    // keeps a driver already named in the environment.
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Has to come before the loads: Mix_LoadWAV converts each chunk to the format of the opened
    // device.
    ASSERT_EQ(Mix_OpenAudio(engine::AudioEngine::kDeviceRate, AUDIO_S16SYS, 2, 1024), 0)
        << Mix_GetError();
    int sounds = 0;
    for (const AssetEntry& entry : assets::assetTable()) {
        if (entry.kind != Kind::Sound) continue;
        ++sounds;
        const std::string file = resolve(entry.path);
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        EXPECT_NE(chunk, nullptr) << entry.path << ": " << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        EXPECT_NE(music, nullptr) << entry.path << ": " << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
    EXPECT_EQ(sounds, 28);
    // The loop has already freed its chunks and music, which must not outlive the mixer. Shutdown
    // runs in the reverse order of opening.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace
} // namespace assets_test
