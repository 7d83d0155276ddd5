#pragma once

// The base of the forms of the window's modal layer: a vertical stack of elements, centred
// horizontally and set at the golden section of the form's height. Elements keep their builders'
// sizes and offsets; the form moves them with translations only. An element marked floating sits
// at the stack's current point without taking room in it (a small widget beside a row). Message
// thread.

#include "ui/foundation/ZebComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
class ZebGenericForm : public ZebMetaComponent
{
public:
    class GenericFormFocusTraverser;

    // The named property that marks an element as floating when it converts to true.
    static const Identifier floatingProperty;
    // The share of the free height above the stack: 1 − 1/φ in single precision.
    static constexpr float goldenSection = 0.38196602f;

    ZebGenericForm() = default;
    ~ZebGenericForm() override;

    // Replaces the children by the elements, in stacking order; the drawn ones join the per-frame
    // list. Called once by a form's builder.
    void setElements(const std::vector<std::shared_ptr<Component>>& newElements);
    // Every drawn element, descending into containers, then the form itself.
    void markAllForRepaint();

    std::unique_ptr<ComponentTraverser> createKeyboardFocusTraverser() override;
    // Stacks the elements and places the stack; a function of the elements' bounds and the form's
    // size only, so laying out again changes nothing.
    void resized() override;

    static bool isFloating(const Component& element);

    std::vector<std::shared_ptr<Component>> elements;
    bool goldenSectionPlacement = true;
};

// Tab order over a copy of the elements: the next (or previous) element that wants the focus and
// is not itself disabled, wrapping around once.
class ZebGenericForm::GenericFormFocusTraverser : public KeyboardFocusTraverser
{
public:
    explicit GenericFormFocusTraverser(std::vector<std::shared_ptr<Component>> elements);

    Component* getDefaultComponent(Component* parentComponent) override;
    Component* getNextComponent(Component* current) override;
    Component* getPreviousComponent(Component* current) override;

private:
    Component* search(Component* current, int step) const;

    const std::vector<std::shared_ptr<Component>> elements;
};
} // namespace juce
