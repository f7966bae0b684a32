#pragma once

#include "core/Node.h"
#include "core/RefPtr.h"

class BrivoHouseAdsBGX;

// The game's own ads for the publisher's store page: a banner on top of every scene and a
// full-screen card. While the banner is shown this node is the director's overlay node, and its
// per-frame visit puts the banner back on whichever scene is running.
class BrivoHouseAdsX : public engine::Node {
public:
    static constexpr const char* kStoreLink = "market://search?q=pub:Brivo Apps";

    static BrivoHouseAdsX* sharedBrivoHouseAdsX();

    void NHA_showHouseBannerAd();
    void NHA_hideHouseBannerAd();
    // A request while a card is up replaces it, so one background at most catches touches.
    void NHA_showHouseInterstitialAd();
    void NHA_hideHouseInterstitialAd();

    void NHA_BannerClicked(engine::Ref* sender);
    void NHA_InterstitialClicked(engine::Ref* sender);
    void NHA_CrossClicked(engine::Ref* sender);
    void NHA_GotoStore();

    void visit(engine::Renderer* renderer) override;

    // The two menus, held as nodes: Menu's own release(bool) hides Ref::release from RefPtr<Menu>.
    engine::RefPtr<engine::Node> bannerMenu;       // null when no banner is shown
    engine::RefPtr<engine::Node> interstitialMenu; // null when no card is shown
    BrivoHouseAdsBGX* backgroundLayer = nullptr;   // the scene holds it; null when none

private:
    BrivoHouseAdsX() = default;
};
