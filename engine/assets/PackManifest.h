#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The resource pack's list of its own files, written beside them as "pack-manifest.txt" by
// whoever builds the pack: a "glamzy-pack 1" header, then one "<bytes> <width> <height> <name>"
// line per file (names relative to the resource directory; width and height 0 for what is not an
// image). It lets the engine tell a file that an interrupted copy left out or cut short, and keep
// a missing image's size, so the layout and the tap targets built on it stay where they belong.
struct PackFile {
    uint64_t bytes = 0;
    int width = 0, height = 0;
};

class PackManifest {
public:
    static constexpr const char* kFileName = "pack-manifest.txt";

    // Pure parse; a line that does not parse is skipped. Empty when the header is not there.
    static PackManifest parse(const std::string& text);

    // The pack's own manifest, read once from the resource directory (none: empty).
    static const PackManifest& current();
    // Tests: the next current() reads the manifest again.
    static void forget();

    bool empty() const { return files_.empty(); }
    size_t size() const { return files_.size(); }
    // The entry for a resource name ("A/b.png" or "Images/A/b.png"), or null.
    const PackFile* find(const std::string& name) const;
    // Names whose file is missing or not of its listed size, in the manifest's order.
    std::vector<std::string> damagedFiles() const;

private:
    std::map<std::string, PackFile> files_;
};

// Checks the pack once: a start that finds it incomplete says so in one log line. Returns the
// number of files missing or damaged.
size_t reportIncompletePack();

} // namespace engine
