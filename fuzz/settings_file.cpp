// libFuzzer target: arbitrary bytes as the settings file. Reading never fails and names a
// handful of problems at most; what it keeps writes back to a file that reads again to the same
// entries without a single problem.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/SettingsFile.h"

namespace sf = engine::settings_file;

static bool same(const sf::Entries& a, const sf::Entries& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.type != j->second.type ||
            i->second.text != j->second.text)
            return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sf::Parsed first = sf::parse(std::string(reinterpret_cast<const char*>(data), size));
    // However bad the file, its problems stay a handful of log lines.
    if (first.problems.size() > sf::kMostProblemsNamed + 1) std::abort();
    const std::string written = sf::format(first.entries);
    const sf::Parsed again = sf::parse(written);
    if (!again.problems.empty() || !same(first.entries, again.entries)) std::abort();
    if (sf::format(again.entries) != written) std::abort();
    return 0;
}
