/*
 * Reads the pack's list of files once, keeps it for the process and compares it with what is on
 * disk. The first call to current() parses the manifest into a map keyed by name; lookups and the
 * damage check work from that map. A manifest that is absent, too large or has another header
 * gives an empty list, which then reports no damage.
 */
#include "assets/PackManifest.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <sstream>

#include "assets/ResourcePath.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

constexpr char kHeader[] = "glamzy-pack 1";
// Far above the stand-in pack's few hundred lines; a manifest bigger than this is not one.
constexpr size_t kLargestManifest = 1 << 20;

std::unique_ptr<PackManifest>& loaded() {
    static std::unique_ptr<PackManifest> manifest;
    return manifest;
}

std::string withoutResourceDirectory(const std::string& name) {
    const std::string prefix = FileUtils::getInstance()->getResourceDirectory() + "/";
    // With no resource directory the prefix is a bare "/", and stripping that would turn an
    // absolute path into a relative name; hence the size test.
    return prefix.size() > 1 && name.compare(0, prefix.size(), prefix) == 0
               ? name.substr(prefix.size())
               : name;
}

} // namespace

PackManifest PackManifest::parse(const std::string& text) {
    PackManifest manifest;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return manifest;
    while (std::getline(in, line)) {
        PackFile file;
        int consumed = 0;
        // %n stores how many characters were consumed, which is where the name starts. For "2048
        // 64 32 a b.png" that is 11, so the name is "a b.png", inner spaces kept. A line without a
        // name is consumed whole and skipped.
        if (std::sscanf(line.c_str(), "%" SCNu64 " %d %d %n", &file.bytes, &file.width,
                        &file.height, &consumed) != 3 ||
            consumed <= 0 || size_t(consumed) >= line.size() || file.width < 0 || file.height < 0)
            continue;
        // A name listed twice keeps its last line.
        manifest.files_[line.substr(size_t(consumed))] = file;
    }
    return manifest;
}

const PackManifest& PackManifest::current() {
    std::unique_ptr<PackManifest>& manifest = loaded();
    if (!manifest) {
        // Stored before the file is looked for, so a missing manifest is also remembered and
        // logged once, not searched for at each call.
        manifest = std::make_unique<PackManifest>();
        const std::string path = resourcePath(kFileName);
        struct stat info {};
        if (!path.empty() && ::stat(path.c_str(), &info) == 0 &&
            size_t(info.st_size) <= kLargestManifest)
            *manifest = parse(FileUtils::getInstance()->getStringFromFile(path));
        if (manifest->empty()) log("PackManifest: no %s in the resource pack", kFileName);
    }
    return *manifest;
}

void PackManifest::forget() {
    // References from current() and pointers from find() dangle after this.
    loaded().reset();
}

const PackFile* PackManifest::find(const std::string& name) const {
    const auto found = files_.find(withoutResourceDirectory(name));
    return found == files_.end() ? nullptr : &found->second;
}

std::vector<std::string> PackManifest::damagedFiles() const {
    // One summary line says what is missing, not a line per file.
    FileUtils* files = FileUtils::getInstance();
    // The previous setting is saved and put back at the end, so a caller that had it off keeps it
    // off.
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    std::vector<std::string> damaged;
    // The map is sorted by name, so the result is too, whatever the order of the manifest's lines.
    // Only presence and byte size are compared; nothing is opened or decoded.
    for (const auto& [name, file] : files_) {
        const std::string path = resourcePath(name);
        struct stat info {};
        if (path.empty() || ::stat(path.c_str(), &info) != 0 ||
            uint64_t(info.st_size) != file.bytes)
            damaged.push_back(name);
    }
    files->setPopupNotify(notify);
    return damaged;
}

size_t reportIncompletePack() {
    const PackManifest& manifest = PackManifest::current();
    const std::vector<std::string> damaged = manifest.damagedFiles();
    if (!damaged.empty())
        log("PackManifest: the resource pack is incomplete: %zu of %zu files missing or damaged, "
            "first %s",
            damaged.size(), manifest.size(), damaged.front().c_str());
    return damaged.size();
}

} // namespace engine
