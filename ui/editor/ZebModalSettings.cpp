/*
 * Builds, fills and compares the requests that open modal forms; the comparison lets
 * ZebModalHistory ignore a transition to the state and request it already has.
 */
#include "ui/editor/ZebModalViewer.h"

namespace juce
{
ZebModalViewer::ModalSettings ZebModalViewer::ModalSettings::forAction(int action)
{
    ModalSettings request;
    request.dismissable = true;
    request.values[actionKey] = action;
    return request;
}

void ZebModalViewer::ModalSettings::set(int key, const String& text)
{
    values[key] = text;
}

bool ZebModalViewer::ModalSettings::operator==(const ModalSettings& other) const
{
    return dismissable == other.dismissable && values == other.values;
}
} // namespace juce
