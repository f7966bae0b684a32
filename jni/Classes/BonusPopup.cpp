/*
 * Sets up a clear popup layer that remembers its opener, and closes it by a single shrink
 * animation followed by the caller's function.
 */
#include "BonusPopup.h"

#include "core/Actions.h"
#include "core/Director.h"
#include "core/RefPtr.h"

namespace {
constexpr float kCloseSeconds = 0.25f;
}

bool BonusPopup::initPopup(engine::Ref* opener, PopupCallback callback) {
    winSize = engine::Director::getInstance()->getWinSize();
    // A failure here leaves touches off and no opener recorded.
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), winSize.width, winSize.height)) return false;
    setTouchEnabled(true);
    target = opener;
    closeCallback = callback;
    return true;
}

void BonusPopup::closeWithAnimation(std::function<void()> finished) {
    if (closing_) return;
    closing_ = true;
    runAction(engine::Sequence::create(
        {engine::EaseBounceInOut::create(engine::ScaleTo::create(kCloseSeconds, 0.0f)),
         engine::CallFunc::create(std::move(finished))}));
}

void BonusPopup::callBackAndRemove() {
    // The opener may drop its last hold on the popup from inside the callback.
    engine::RefPtr<BonusPopup> self(this);
    // The opener is called before the removal, so the popup still has its parent during the
    // callback.
    callPopupCallback(target, closeCallback, nullptr);
    removeFromParent(true);
}
