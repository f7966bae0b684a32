#include "assets/FontFamilies.h"

#include <strings.h>

namespace engine {
namespace {

struct FamilyFile {
    const char* family;
    const char* file; // under the resource directory
};

// Liberation Sans is metric-compatible with Arial, so texts laid out for one fit the other.
constexpr FamilyFile kFamilies[] = {
    {"Arial", "fonts/LiberationSans-Regular.ttf"},
    {"Helvetica", "fonts/LiberationSans-Regular.ttf"},
    {kFallbackFontFamily, "fonts/DejaVuSans.ttf"},
};

} // namespace

std::string packFontForFamily(const std::string& family) {
    for (const FamilyFile& f : kFamilies)
        if (strcasecmp(f.family, family.c_str()) == 0) return f.file;
    return {};
}

} // namespace engine
