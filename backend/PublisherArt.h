#pragma once

// The promotion screens' art comes in a variant per publisher brand and screen orientation.
struct PublisherArt {
    const char* brivoPortrait;
    const char* brivoLandscape;
    const char* fizzwickPortrait;
    const char* fizzwickLandscape;

    // Each screen decides itself which brand and orientation values count as which.
    const char* pick(bool brivo, bool landscape) const {
        if (brivo) return landscape ? brivoLandscape : brivoPortrait;
        return landscape ? fizzwickLandscape : fizzwickPortrait;
    }
};
