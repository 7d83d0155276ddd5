#pragma once

#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/ZebComponent.h"

#include <memory>
#include <vector>

namespace juce
{
// The two buttons side by side at the foot of a form; their builder gives them texts and
// colours. The row itself takes no clicks.
class ZebTextButtonRow : public ZebMetaComponent
{
public:
    static constexpr int buttonCount = 2;
    static constexpr int buttonWidth = 80;
    static constexpr int buttonHeight = 24;
    static constexpr int gap = 6;
    static constexpr int topMargin = 8;

    // Button i has the id i and two states; the row is sized to hold them.
    ZebTextButtonRow();

    std::vector<std::shared_ptr<ZebTextButton>> buttons;
};
} // namespace juce
