/*
 * Compile-time constants only, with nothing to set up or own; the three InMobi banner slots differ
 * by size, and BrivoAdServiceX::inMobiBannerSlotForHeight answers 0 when none fits the screen, so
 * 0 must stay unused as a slot.
 */
#pragma once

#include <cstdint>

// Identities of the app at each ad network (build-time configuration).
namespace AdConfig {
constexpr const char* chartboostAppId = "5a1f3c9e0b7d2e4f6a8c1b3d";
constexpr const char* chartboostAppSignature = "3e9a1c7f5b2d8e4a6c0f9b1d3a5e7c2f4b6d8a0e";
constexpr const char* adMobPublisherId = "a14f2c9e7b3d5a1";
constexpr const char* adColonyAppId = "app7c2e9f41b6d3";
constexpr const char* vungleAppId = "glamzyVgl7c2e9f4";
constexpr const char* inMobiAppId = "4f2a9c1e7b3d5f8a0c6e2b9d1f4a7c3e";
constexpr int64_t inMobiInterstitialSlot = 412375690;
constexpr int64_t inMobiBannerSlotLarge = 412375691;
constexpr int64_t inMobiBannerSlotMedium = 412375692;
constexpr int64_t inMobiBannerSlotSmall = 412375693;
constexpr int32_t heyzapAppNumber = 318274659;
constexpr const char* leadboltBannerSection = "527194836";
} // namespace AdConfig
