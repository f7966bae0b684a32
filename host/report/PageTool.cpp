// glamzy-page DATA.json PAGE.html: a report page for data written elsewhere (scripts/soak's).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ReportPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glamzy-page DATA.json PAGE.html\n");
        return 1;
    }
    // Binary mode hands the JSON on byte for byte.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "glamzy-page: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream data;
    data << in.rdbuf();
    // The data has been read whole by now, so an unreadable file leaves an existing page
    // untouched. Each failure returns 1.
    if (!host::page::writeFile(argv[2], host::page::html(data.str()))) {
        std::fprintf(stderr, "glamzy-page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
