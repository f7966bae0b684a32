/*
 * Turns newly seen screens into one pending screenshot. saw() joins the new names into pending_,
 * the frame is drawn, then take() clears pending_ before shooting, so a failed shot is not tried
 * again.
 */
#include "FirstScreenShots.h"

#include <cctype>
#include <cstdio>

namespace host {

void FirstScreenShots::saw(const std::set<std::string>& screens) {
    std::string fresh;
    for (const std::string& s : screens) {
        if (shot_.insert(s).second) fresh += (fresh.empty() ? "" : "+") + s;
    }
    if (!fresh.empty()) pending_ = fresh;
}

void FirstScreenShots::take(EngineControl& engine, size_t event, double time,
                            std::vector<RunRecord::Output>& outputs) {
    char name[64];
    std::snprintf(name, sizeof name, "monkey-%02zu-", outputs.size() + 1);
    // Screen names are class names; keep the file name plain all the same.
    std::string file = name;
    // "Menu+Shop" becomes "Menu-Shop"; at most 80 characters are used, which bounds the file
    // name's length.
    for (const char c : pending_.substr(0, 80))
        file += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    file += ".png";
    pending_.clear();
    if (!engine.screenshot(folder_ + "/" + file)) {
        std::fprintf(stderr, "glamzy: could not write %s/%s\n", folder_.c_str(), file.c_str());
        return;
    }
    outputs.push_back(
        {true, file, "monkey event " + std::to_string(event), time, engine.sceneName()});
}

} // namespace host
