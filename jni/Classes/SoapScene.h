#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "CharacterParts.h"
#include "core/Geometry.h"
#include "input/TouchHold.h"

namespace engine {
class LayerColor;
class MenuItem;
class ParticleSystemQuad;
class Scene;
class Sprite;
class Touch;
} // namespace engine

// The treatments of the facial scene, in the order they run; the values are the stored ones.
enum SpaMode : int32_t {
    ModeStart = 0,
    ModeShower = 22,
    ModeMaskApply = 33,
    ModeMaskWash = 34,
    ModePimples = 44,
    ModeCream = 55,
    ModeSteamer = 66,
};

// The spa scene: shower, face mask, mask wash, pimple popper, cream and steamer, one after the
// other. Every object is a child of the background, so positions and hit tests are in its space.
// Node members are not owned; a member is null until its node exists and after it is removed.
class SoapScene : public BaseScene {
public:
    static constexpr int kPimpleCount = 6;
    static constexpr int kBrowHairCount = CharacterParts::kBrowHairCount;

    static engine::Scene* scene();
    static SoapScene* create();
    // The images building it uses, for the screen before it to preload (the character's parts only
    // with a character).
    static std::vector<std::string> images(const Customer* customer);

    ~SoapScene() override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void nextBtnPressed(engine::Ref* sender) override;
    void prevBtnPressed(engine::Ref* sender) override;

    void setContent();
    void getMode();
    void addProgressBar();
    void startupCallback();
    void creamBottleCallBack(engine::Ref* sender);
    void removePipmple();
    void steamParticals();
    void removeSteammer();

    void describeState(json_t* state) const override;

    int32_t mode = ModeStart;
    bool touchActive = false;
    int32_t maskStrokes = 0;
    int32_t creamStrokes = 0;
    bool pimplePopped[kPimpleCount] = {};
    engine::ParticleSystemQuad* showerSpray = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* pimples[kPimpleCount] = {};
    engine::Sprite* shower = nullptr;
    engine::LayerColor* washZone = nullptr;
    engine::Sprite* cucumberLeft = nullptr;
    engine::Sprite* cucumberRight = nullptr;
    engine::Sprite* mask = nullptr;
    engine::Sprite* maskBowl = nullptr;
    engine::Sprite* maskBrush = nullptr;
    engine::LayerColor* brushTip = nullptr;
    engine::Sprite* popper = nullptr;
    engine::LayerColor* popperTip = nullptr;
    engine::MenuItem* creamBottle = nullptr;
    engine::Sprite* creamBlob = nullptr;
    engine::Sprite* creamOnFace = nullptr;
    engine::Sprite* steamer = nullptr;
    engine::Sprite* steamerButton = nullptr;
    engine::Sprite* arrow = nullptr;

private:
    // A point of the background given as fractions of the scene size.
    engine::Vec2 at(float fx, float fy) const;
    void addFaceParts();
    void addTools();
    void setTouchInput(bool on);

    // Per-mode set-up of getMode.
    void beginShower();
    void beginMaskApply();
    void beginPimples();
    void beginCream();
    void beginSteamer();
    // The shower grows in, wobbles, sparkles and takes touches again.
    void bringInShower();

    // Drag handlers, by mode.
    void washWith(engine::Sprite* layer, engine::Vec2 point);
    void paintMask(engine::Vec2 point);
    void popPimples(engine::Vec2 point);
    void rubCream(engine::Vec2 point);
    // Mode exits.
    void finishDirtWash();
    void finishMaskWash();
    void finishMask();
    void finishPimples();
    void finishCream();
    void stopShowerSpray();

    // The tool that the current mode moves, or null.
    engine::Node* activeTool() const;
    // A tip area's box in the background's space.
    engine::Rect tipBox(engine::Node* tip) const;
    engine::Vec2 touchPoint(const engine::Touch* touch) const;
    // A touch began on the tool: the shower sprays, the brush sounds.
    void armTool();
    // Of these touches, the one of the finger working the tool.
    engine::Touch* toolTouch(const std::vector<engine::Touch*>& touches) const;

    // The finger working the tool; others neither move it nor end its work.
    engine::TouchHold<engine::Node> toolFinger;
};
