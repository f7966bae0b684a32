#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "nodes/Layer.h"

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

// The privacy notice: drops in from the top with a scrollable text, a link to the publisher's
// privacy page and an accept button. Accepting is remembered under kAcceptedKey for good.
class BrivoPrivacyPolicyX : public engine::Layer {
public:
    static constexpr char kAcceptedKey[] = "BrivoPrivacyPolicy";

    // The opener is only recorded; it is never called back.
    static BrivoPrivacyPolicyX* create(engine::Ref* opener);
    ~BrivoPrivacyPolicyX() override;
    bool init() override;
    // Falls into place from above the window over 3 s.
    void onEnter() override;

    // Opens the privacy page through the host; the popup stays.
    void privacyPolicyLinkCallback(engine::Ref* sender);
    // Stores the acceptance, then flies away.
    void okayBtnCallback(engine::Ref* sender);
    // Flies up over 1.5 s, then leaves the parent with clean-up. Only the first call counts.
    void removeFromParentWithAnimation(engine::Ref* sender);
    bool isLeaving() const { return leaving_; }

    // The notice's text, as printed.
    static std::string policyText();
    // The images it shows, for the screen before the one that opens it to preload.
    static std::vector<std::string> images();

    engine::Size winSize;
    engine::Sprite* panel = nullptr;
    engine::MenuItem* acceptButton = nullptr;
    engine::Ref* opener = nullptr; // not owned, not called

protected:
    BrivoPrivacyPolicyX() = default;

private:
    void buildPanel();
    void buildText();

    bool leaving_ = false;
};
