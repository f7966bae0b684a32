/*
 * Turns resource names into files of the generated pack and reads them whole for the tests.
 * Lookups start from the root fixed at build time, and failures come back as empty strings, so
 * callers check for emptiness.
 */
#include "PackFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace assets_test {

namespace fs = std::filesystem;

std::string packRoot() {
    return GLAMZY_RESOURCE_DIR;
}

std::string resolve(const std::string& name) {
    for (const fs::path& candidate :
         {fs::path(packRoot()) / "Images" / name, fs::path(packRoot()) / name}) {
        // The error_code overload reports a failed lookup as false instead of throwing, so the
        // next candidate is tried.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

const std::vector<std::string>& packNames() {
    // Built on the first call and then kept; files added later do not appear.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        const fs::path images = fs::path(packRoot()) / "Images";
        std::error_code error;
        for (fs::recursive_directory_iterator it(images, error), end; !error && it != end;
             it.increment(error)) {
            if (!it->is_regular_file()) continue;
            const std::string relative = fs::relative(it->path(), images).generic_string();
            list.push_back(relative);
            list.push_back("Images/" + relative);
        }
        return list;
    }();
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace assets_test
