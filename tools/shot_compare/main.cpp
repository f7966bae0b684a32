// glamzy-compare-shots DIR_A DIR_B: every PNG of DIR_A against the one of the same name in DIR_B
// (the same script drawn by two renderers); one line each, status 1 when one differs or is missing.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ShotComparison.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glamzy-compare-shots DIR_A DIR_B\n");
        return 2;
    }
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], failed))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    if (failed || names.empty()) {
        std::fprintf(stderr, "compare-shots: no PNG in %s\n", argv[1]);
        return 2;
    }
    std::sort(names.begin(), names.end());
    int bad = 0;
    for (const std::string& name : names) {
        std::string error;
        const shots::Image a = shots::loadPng(std::string(argv[1]) + "/" + name, error);
        const shots::Image b = shots::loadPng(std::string(argv[2]) + "/" + name, error);
        if (!error.empty()) {
            std::printf("FAIL %s: %s\n", name.c_str(), error.c_str());
            ++bad;
            continue;
        }
        const shots::Difference d = shots::compare(a, b);
        const bool ok = shots::passes(d);
        bad += !ok;
        std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", name.c_str(), shots::describe(d).c_str());
    }
    std::printf("compare-shots: %zu shots, %d differ\n", names.size(), bad);
    return bad == 0 ? 0 : 1;
}
