#pragma once

#include <vector>

#include "backend/BrivoServiceDelegate.h"
#include "backend/CrossPromo.h"
#include "nodes/LayerColor.h"

namespace engine {
class MenuItem;
}

// The thin black strip of promoted games' icons across the top (or bottom) edge of a screen: up
// to four icons of games that are not installed, or the publisher's own banner when none is left.
// It slides into view from beyond its edge.
class HouseIconsBannerLayer : public engine::LayerColor {
public:
    static HouseIconsBannerLayer* create(const CrossPromoList& games);
    bool initWithGames(const CrossPromoList& games);

    // A game's icon: its store page.
    void gameItemCallBack(engine::Ref* sender);
    // The publisher banner: the store's search for the publisher's games.
    void publisherURLCallBack();

    engine::Size windowSize;
    CrossPromoList games;
    std::vector<engine::RefPtr<engine::MenuItem>> iconItems;

private:
    static constexpr size_t kMaxIcons = 4;

    void addStars();
    void addIcons();
    engine::MenuItem* makePublisherButton();
    void slideIn();
};
