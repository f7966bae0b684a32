// Writes the generated lists of docs/android.md from the library's bridge tables:
//   glamzy_android_lists docs/android.md
// The android_tests check that the document matches.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "AndroidLists.h"

// Returns 2 for wrong usage, 1 when reading, filling or writing fails, and 0 when the file was
// written or was already current.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s docs/android.md\n", argv[0]);
        return 2;
    }
    // Binary mode keeps the line endings as they are, so only the generated sections can differ.
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string before = text.str();
    std::string doc = before;
    if (!androidlists::fillSections(doc)) {
        std::fprintf(stderr, "%s: a generated section's markers are missing\n", argv[1]);
        return 1;
    }
    if (doc == before) {
        std::printf("%s is up to date\n", argv[1]);
        return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << doc;
    // Flushing here brings a failed open or write to light; in the destructor it would go
    // unnoticed.
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s updated\n", argv[1]);
    return 0;
}
