/*
 * Supplies a fixed backend answer as JSON text, with ad networks grouped by placement and a list
 * of promoted games. The text is one literal copied into a new string on each call, so callers can
 * change their copy freely. Nothing here parses it, so a missing comma or bracket still compiles
 * and shows up when the text is read.
 */
#include "SampleJson.h"

namespace assets {

// Ad networks per placement tag and five promoted games. The games are listed out of priority
// order on purpose: the client sorts them.
std::string sampleBackendResponse() {
    // A raw string needs no escapes for its quotes, but anything typed before the closing
    // delimiter, even a comment, becomes part of the JSON. In at_launch the priorities restart for
    // each adTypeTag, so Interstitial and Banner both have a 1, while in at_end they run on from
    // Interstitial to Video as 1, 2, 3. The game priorities stand as 3, 1, 2, 5, 4, which uses 1
    // to 5 once each; a new game needs a number of its own to keep the order unambiguous. In each
    // game the id in link equals packageName, so change the two together.
    return R"({
  "crossPromoMode": false,
  "adPlacementPriorities": [
    {
      "adPlacementTag": "at_launch",
      "adPriorities": [
        {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},
        {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 2},
        {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 3},
        {"adNetworkName": "ADMOB", "adTypeTag": "Banner", "priority": 1},
        {"adNetworkName": "LEADBOLT", "adTypeTag": "Banner", "priority": 2}
      ]
    },
    {
      "adPlacementTag": "at_mid",
      "adPriorities": [
        {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 1},
        {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 2}
      ]
    },
    {
      "adPlacementTag": "at_end",
      "adPriorities": [
        {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 1},
        {"adNetworkName": "ADCOLONY", "adTypeTag": "Video", "priority": 2},
        {"adNetworkName": "VUNGLE", "adTypeTag": "Video", "priority": 3}
      ]
    }
  ],
  "crossPromo": {
    "crossPromoDetails": [
      {
        "priority": 3,
        "gameImpl": {
          "gameImplementationName": "PetSalon",
          "icon": "https://cdn.fizzwick.example/icons/pet_salon.png",
          "link": "market://details?id=com.fizzwick.petsalon",
          "gameImplementationKey": "3f2b8c1e-5a47-4d09-9e61-0b7c2d4e8a13",
          "packageName": "com.fizzwick.petsalon"
        }
      },
      {
        "priority": 1,
        "gameImpl": {
          "gameImplementationName": "CupcakeMaker",
          "icon": "https://cdn.fizzwick.example/icons/cupcake_maker.png",
          "link": "market://details?id=com.fizzwick.cupcakemaker",
          "gameImplementationKey": "8d41a7f0-2c3e-4b5a-a6d7-91e0f3b2c4d5",
          "packageName": "com.fizzwick.cupcakemaker"
        }
      },
      {
        "priority": 2,
        "gameImpl": {
          "gameImplementationName": "PrincessDressUp",
          "icon": "https://cdn.fizzwick.example/icons/princess_dress_up.png",
          "link": "market://details?id=com.fizzwick.princessdressup",
          "gameImplementationKey": "c6e9d2b4-7f18-4a3c-8b5e-2d0a9f4c7e61",
          "packageName": "com.fizzwick.princessdressup"
        }
      },
      {
        "priority": 5,
        "gameImpl": {
          "gameImplementationName": "NailStudio",
          "icon": "https://cdn.fizzwick.example/icons/nail_studio.png",
          "link": "market://details?id=com.fizzwick.nailstudio",
          "gameImplementationKey": "1a7c3e5b-9d2f-4e6a-b8c0-4f1e7a3d9b25",
          "packageName": "com.fizzwick.nailstudio"
        }
      },
      {
        "priority": 4,
        "gameImpl": {
          "gameImplementationName": "BabyCare",
          "icon": "https://cdn.fizzwick.example/icons/baby_care.png",
          "link": "market://details?id=com.fizzwick.babycare",
          "gameImplementationKey": "e2b5f8a1-4c7d-4f0e-9a3b-6d8c1e5f2a47",
          "packageName": "com.fizzwick.babycare"
        }
      }
    ]
  }
}
)";
}

} // namespace assets
