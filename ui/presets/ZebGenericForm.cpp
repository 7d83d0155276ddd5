/*
 * Stacks a form's elements and gives them a cyclic Tab order. The layout never touches an
 * element's bounds: it reads them and writes only transforms, in one pass that stacks and a second
 * that shifts the whole stack into place. The focus traverser gets its own copy of the shared
 * pointers, so the elements it searches stay alive even if the form's list changes.
 */
#include "ui/presets/ZebGenericForm.h"

#include "ui/foundation/ZebMarkAllForRepaint.h"

#include <cmath>

namespace juce
{
namespace
{
// The nearest whole number, halves away from zero, in single precision.
float nearest(float value)
{
    return std::round(value);
}
} // namespace

const Identifier ZebGenericForm::floatingProperty{"floating"};

ZebGenericForm::~ZebGenericForm()
{
    elements.clear();
}

bool ZebGenericForm::isFloating(const Component& element)
{
    // An absent property reads as a void value, which converts to false, so elements take room in
    // the stack unless marked.
    return static_cast<bool>(element.getProperties()[floatingProperty]);
}

void ZebGenericForm::setElements(const std::vector<std::shared_ptr<Component>>& newElements)
{
    // Going from the back keeps the remaining indices valid while children are removed.
    for (int index = getNumChildComponents() - 1; index >= 0; --index)
        removeChildComponent(index);
    elements = newElements;
    for (const auto& element : elements)
    {
        if (auto drawn = std::dynamic_pointer_cast<ZebComponent>(element))
            children.push_back(std::move(drawn));
        addAndMakeVisible(*element);
    }
    markAllForRepaint();
}

void ZebGenericForm::markAllForRepaint()
{
    juce::markAllForRepaint(*this);
}

std::unique_ptr<ComponentTraverser> ZebGenericForm::createKeyboardFocusTraverser()
{
    return std::make_unique<GenericFormFocusTraverser>(elements);
}

void ZebGenericForm::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // Floating elements are left out, so a wide widget beside a row can't push the column off
    // centre.
    int columnWidth = 0;
    for (const auto& element : elements)
        if (!isFloating(*element))
            columnWidth = std::max(columnWidth, element->getRight());

    float stackHeight = 0;
    for (const auto& element : elements)
    {
        // The right edge includes the element's own x offset. In a column 300 wide, a row ending
        // at 296 moves by 2; a floating element that reaches beyond the column gets a negative
        // shift.
        const float dx = nearest(static_cast<float>(columnWidth - element->getRight()) * 0.5f);
        element->setTransform(AffineTransform::translation(dx, stackHeight));
        // The bottom edge counts the element's y offset as a gap above it: an element at y 10 with
        // height 34 adds 44.
        if (!isFloating(*element))
            stackHeight += static_cast<float>(element->getBottom());
    }

    // The stack's height is known only now, which is why placement needs a second pass. A form 500
    // high with a stack of 300 gives 200 * 0.38196602, rounded to 76. A stack taller than the form
    // gives a negative value and moves up past the top edge.
    const float dy = goldenSectionPlacement ? nearest((static_cast<float>(getHeight()) - stackHeight) * goldenSection)
                                            : 0.0f;
    const float dx = nearest(static_cast<float>(getWidth() - columnWidth) * 0.5f);
    for (const auto& element : elements)
        element->setTransform(element->getTransform().translated(dx, dy));
}

ZebGenericForm::GenericFormFocusTraverser::GenericFormFocusTraverser(std::vector<std::shared_ptr<Component>> list)
    : elements(std::move(list))
{
}

Component* ZebGenericForm::GenericFormFocusTraverser::getDefaultComponent(Component*)
{
    return nullptr;
}

Component* ZebGenericForm::GenericFormFocusTraverser::getNextComponent(Component* current)
{
    return search(current, 1);
}

Component* ZebGenericForm::GenericFormFocusTraverser::getPreviousComponent(Component* current)
{
    return search(current, -1);
}

Component* ZebGenericForm::GenericFormFocusTraverser::search(Component* current, int step) const
{
    const auto count = static_cast<int>(elements.size());
    if (count == 0)
        return nullptr;
    int position = -1;
    for (int index = 0; index < count; ++index)
        if (elements[static_cast<std::size_t>(index)].get() == current)
            position = index;
    // Not in the list: the search starts just before the first (or after the last) element.
    if (position < 0)
        position = step > 0 ? -1 : count;
    // One full cycle at most, so a list where nothing qualifies ends.
    for (int tried = 0; tried < count; ++tried)
    {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: from 0 backwards among 4 elements, -1 becomes 3. The last step of a full
        // cycle reaches the current element again, so a sole candidate keeps the focus.
        position = ((position + step) % count + count) % count;
        Component* candidate = elements[static_cast<std::size_t>(position)].get();
        // juce keeps the element's own disabled flag private; while the form is enabled the
        // element's enablement is that flag.
        if (candidate->getWantsKeyboardFocus() && candidate->isEnabled())
            return candidate;
    }
    return nullptr;
}
} // namespace juce
