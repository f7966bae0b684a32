#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A mono 16-bit PCM WAV of `samples` samples: a square wave between +level and -level (level 0:
// silence), which SDL_mixer accepts.
inline std::string pcmWav(uint32_t samples, uint32_t rate = 22050, uint16_t level = 0x0400) {
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&out](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    const uint32_t dataBytes = samples * 2;
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    const auto low = static_cast<uint16_t>(-level);
    for (uint32_t i = 0; i < samples; ++i)
        u16((i / 50) % 2 ? level : low);
    return out;
}

} // namespace testsupport
