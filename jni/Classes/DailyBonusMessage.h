#pragma once

#include <string>

#include "ClosingPopup.h"

namespace engine {
class LabelTTF;
}

// The congratulation shown when the daily bonus has just unlocked an item, with an okay button.
class DailyBonusMessage : public ClosingPopup {
public:
    // A new message at (0, 0) showing a copy of `text` (its line breaks kept); the opener
    // positions it, adds it and is called back with null once it has closed.
    static DailyBonusMessage* create(engine::Ref* target, const std::string& text,
                                     PopupCallback callback);

    // Okay button: shrinks away, then removeDailyBonusMessage.
    void destroySelf(engine::Ref* sender);
    void removeDailyBonusMessage();

    std::string messageText;
    engine::LabelTTF* messageLabel = nullptr;

protected:
    DailyBonusMessage() = default;

private:
    bool initMessage(engine::Ref* target, const std::string& text, PopupCallback callback);
};
