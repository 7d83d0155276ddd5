/*
 * Keeps an instance's saved state as the attributes of one XML element, with parsed copies of the
 * MIDI map and the lock states beside it. The setters for these two write the attribute and its
 * copy together. A restore filters the incoming attributes, then parses the lock text at once but
 * only drops the map copy, which getMidiMap rebuilds on demand. Only a restore emits the change
 * signal; the setters stay silent.
 */
#include "plugin/ZebPluginState.h"

#include "product/ProductConstants.h"
#include "product/UserFiles.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace juce
{
namespace
{
using namespace ZebPluginStateAttribute;

// The version of instances saved before the version was recorded.
constexpr const char* unrecordedVersion = "3.6.4";

std::string attributeText(const XmlElement& element, const char* name)
{
    return element.getStringAttribute(name).toStdString();
}

ZebPluginState::LockStates lockStatesFromText(const std::string& text)
{
    ZebPluginState::LockStates locked{};
    if (text.empty())
        return locked;
    const std::optional<nlohmann::json> document = parseUserDocument(text, deepestStoredNesting);
    if (!document || !document->is_object())
        return locked;
    for (std::size_t index = 0; index < locked.size(); ++index)
    {
        const auto found = document->find(std::to_string(index));
        // Stops at the first gap: {"0":true,"2":true} locks only parameter 0, because key "1" is
        // missing and "2" is never looked up.
        if (found == document->end() || !found->is_boolean())
            break;
        locked[index] = found->get<bool>();
    }
    return locked;
}
} // namespace

ZebPluginState::ZebPluginState()
{
    element.setAttribute(lastPresetRecorded, String());
    element.setAttribute(instantiationVersion, String(productVersion.data(), productVersion.size()));
    setParameterLockStates({});
}

void ZebPluginState::restore(const XmlElement& restored)
{
    // Clearing comes first, so the argument must not be this object's own element: its attributes
    // would be gone before the copy.
    element.removeAllAttributes();
    for (int i = 0; i < restored.getNumAttributes(); ++i)
    {
        if (isPluginStateAttribute(restored.getAttributeName(i).toStdString()))
            element.setAttribute(restored.getAttributeName(i), restored.getAttributeValue(i));
    }
    if (element.getStringAttribute(instantiationVersion).isEmpty())
        element.setAttribute(instantiationVersion, unrecordedVersion);
    midiMapCache.reset();
    lockStates = lockStatesFromText(attributeText(element, parameterLockStates));
    // Emitted last, so that a listener reading the state back gets the restored lock states and
    // map.
    changed.emit();
}

void ZebPluginState::setLastPresetRecorded(const String& uuid)
{
    element.setAttribute(lastPresetRecorded, uuid);
}

String ZebPluginState::getLastPresetRecorded() const
{
    return element.getStringAttribute(lastPresetRecorded);
}

void ZebPluginState::setParameterLockStates(const LockStates& locked)
{
    nlohmann::json document = nlohmann::json::object();
    for (std::size_t index = 0; index < locked.size(); ++index)
        document[std::to_string(index)] = locked[index];
    element.setAttribute(parameterLockStates, String(document.dump()));
    lockStates = locked;
}

void ZebPluginState::setMidiMap(const ZebMidiMap& map)
{
    element.setAttribute(midiMap, String(midiMapToText(map)));
    midiMapCache = map;
}

ZebMidiMap ZebPluginState::getMidiMap() const
{
    if (!midiMapCache)
        midiMapCache = midiMapFromText(attributeText(element, midiMap));
    return *midiMapCache;
}

void ZebPluginState::setAdvancedPaneOpen(bool open)
{
    element.setAttribute(advancedPaneOpen, open ? "1" : "0");
    element.setAttribute(advancedPaneIsOpen, open ? "1" : "0");
}

std::optional<bool> ZebPluginState::getAdvancedPaneOpen() const
{
    if (element.hasAttribute(advancedPaneOpen))
        return element.getBoolAttribute(advancedPaneOpen);
    // Reached only when the first attribute is absent. A stored "0" here counts as no answer, just
    // like a missing attribute.
    if (element.getBoolAttribute(advancedPaneIsOpen))
        return true;
    return std::nullopt;
}
} // namespace juce
