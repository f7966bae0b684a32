#pragma once

#include "nodes/MenuItem.h"

namespace engine {

// An item around a label (any node): it grows a little while selected and turns grey while
// disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback);
    bool initWithLabel(Node* label, Callback callback);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    Node* label_ = nullptr; // a child
    Color3B colour_;        // the label's own colour, while disabled
};

} // namespace engine
