#pragma once

// The labelled rows of the preset forms: a caption on the left and one control, a single-line
// text field or a check-box toggle, on the right. The row never takes the keyboard focus; its
// control does. Message thread; the painter draws the caption on the OpenGL thread.

#include "ui/controls/ZebTextButton.h"
#include "ui/controls/ZebTextEditor.h"
#include "ui/foundation/ZebComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
template <typename T>
class ZebComponentWithLabel : public ZebComponent
{
public:
    // Draws the caption, and the "Optional" marker when asked, in the caption box; fixed once built.
    class Painter : public ZebSkiaComponent::PainterBase
    {
    public:
        Painter(std::string caption, bool isOptional, Rectangle<int> captionBounds)
            : label(std::move(caption)), optional(isOptional), labelBounds(captionBounds)
        {
        }

        void paint(gfx::Canvas* canvas) override;

        const std::string label;
        const bool optional;
        const Rectangle<int> labelBounds;
    };

    // The control's answer; false without one.
    bool updateFrame(bool force) override { return control != nullptr && control->updateFrame(force); }

    std::shared_ptr<T> control;
    std::shared_ptr<Painter> painter;
};

class ZebTextEditorWithLabel : public ZebComponentWithLabel<ZebTextEditor>
{
public:
    ~ZebTextEditorWithLabel() override { editor.reset(); }

    // The same field as control, for the forms to read and write its text.
    std::shared_ptr<ZebTextEditor> editor;
};

// A 296 × 34 row with a 192 × 26 field at (104, 4) whose background is fieldColour; Return and
// Escape travel on to the form. The field joins focusList.
std::shared_ptr<ZebTextEditorWithLabel> makeTextEditorRow(const std::string& label, bool optional,
                                                          std::uint32_t fieldColour,
                                                          std::vector<std::shared_ptr<Component>>& focusList);
// A 300 × 34 row with a two-state check box of 192 × 26 at (108, 4) that takes the focus when
// clicked. The box joins focusList.
std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> makeToggleRow(const std::string& label,
                                                                    std::vector<std::shared_ptr<Component>>& focusList);

extern template class ZebComponentWithLabel<ZebTextEditor>;
extern template class ZebComponentWithLabel<ZebTextButton>;
} // namespace juce
