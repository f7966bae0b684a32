/*
 * Builds the pack on disk: it walks the asset table, produces each row's file by the row's kind,
 * and gathers a manifest line per row from the size found on disk. A failed row is reported and
 * counted but doesn't stop the walk. The manifest is written after the rows because it records
 * their sizes, and the clean-up of leftover files comes last.
 */
#include "PackWriter.h"

#include "AssetTable.h"
#include "Canvas.h"
#include "Painters.h"
#include "ParticleWriter.h"
#include "SampleJson.h"
#include "SoundSynth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assets {
namespace {

namespace fs = std::filesystem;

bool writeImage(const fs::path& target, const ImageRecipe& recipe) {
    Canvas canvas(recipe.width, recipe.height);
    // The chain stops at the first failure, so no PNG is saved from an unusable canvas or a failed
    // painter.
    return canvas.valid() && paintImage(recipe, canvas) && canvas.savePng(target.string());
}

// The steam puff only travels inside its plist.
std::vector<unsigned char> embeddedTexture() {
    ImageRecipe puff;
    puff.art = Art::SteamPuff;
    puff.width = puff.height = 48;
    puff.colour = 0xFFFFFF;
    puff.accent = 0x466EA0;
    Canvas canvas(puff.width, puff.height);
    paintImage(puff, canvas);
    return canvas.encodePng();
}

// Tries the sources in order until one exists and copies; a failed copy moves on to the next, and
// an empty list gives false.
bool copyFont(const fs::path& target, const std::vector<std::string>& sources) {
    for (const std::string& source : sources) {
        std::error_code error;
        if (fs::exists(source, error) &&
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, error))
            return true;
    }
    return false;
}

bool writeText(const fs::path& target, const std::string& text) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool writeEntry(const fs::path& target, const AssetEntry& entry) {
    switch (entry.kind) {
    case Kind::Image:
        return writeImage(target, entry.image);
    case Kind::Sound:
        return writeWav(target.string(), synthesize(entry.sound));
    case Kind::Particles:
        // A row without particle settings counts as failed instead of being dereferenced.
        return entry.particles &&
               writeParticlePlist(target.string(), *entry.particles,
                                  entry.particles->embedTexture ? embeddedTexture()
                                                                : std::vector<unsigned char>{});
    case Kind::Font:
        return copyFont(target, entry.fontSources);
    case Kind::Text:
        return writeText(target, sampleBackendResponse());
    }
    return false;
}

// Files left from rows that no longer exist would hide a stale name from the tests.
void removeStaleFiles(const fs::path& images) {
    std::error_code error;
    // Paths are collected first and removed afterwards, so the tree doesn't change under the
    // iterator.
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(images, error), end; !error && it != end;
         it.increment(error)) {
        // The relative name uses forward slashes on every platform, so a file in a subfolder is
        // looked up alike everywhere.
        const std::string name = fs::relative(it->path(), images).generic_string();
        if (it->is_regular_file() && name != kManifestName && !findAsset(name))
            stale.push_back(it->path());
    }
    for (const fs::path& file : stale)
        fs::remove(file, error);
}

// The list the engine checks the pack against ("<bytes> <width> <height> <name>" lines): a copy
// cut short shows, and a missing image keeps its size.
std::string manifestLine(const fs::path& target, const AssetEntry& entry) {
    std::error_code error;
    const auto bytes = fs::file_size(target, error);
    const bool image = entry.kind == Kind::Image;
    // Dimensions come from the recipe, not the file: a 768 x 790 image whose size can't be read
    // gives "0 768 790 <name>", and a sound has 0 0 after its bytes.
    return std::to_string(error ? 0 : bytes) + " " + std::to_string(image ? entry.image.width : 0) +
           " " + std::to_string(image ? entry.image.height : 0) + " " + entry.path + "\n";
}

} // namespace

int writePack(const std::string& root) {
    int failures = 0;
    const fs::path images = fs::path(root) / "Images";
    std::string manifest = std::string(kManifestHeader) + "\n";
    for (const AssetEntry& entry : assetTable()) {
        const fs::path target = images / entry.path;
        std::error_code error;
        // An error here needs no check of its own: without the folder, the write below fails and
        // is counted.
        fs::create_directories(target.parent_path(), error);
        if (!writeEntry(target, entry)) {
            std::fprintf(stderr, "asset generator: could not write %s\n", target.string().c_str());
            ++failures;
        }
        manifest += manifestLine(target, entry);
    }
    if (!writeText(images / kManifestName, manifest)) {
        std::fprintf(stderr, "asset generator: could not write the manifest\n");
        ++failures;
    }
    removeStaleFiles(images);
    return failures;
}

} // namespace assets
