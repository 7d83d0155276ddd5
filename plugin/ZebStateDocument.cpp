#include "plugin/ZebStateDocument.h"

#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace juce
{
namespace
{
const Identifier rootTag{"MYPLUGINSETTINGS"};
const Identifier pluginStateTag{"PluginState"};

// The parameters that the document holds: the first 24 entries of the list that have an id.
std::vector<AudioProcessorParameterWithID*> storedParameters(const Array<AudioProcessorParameter*>& parameters)
{
    std::vector<AudioProcessorParameterWithID*> stored;
    for (int index = 0; index < parameters.size() && index < static_cast<int>(parameterCount); ++index)
    {
        if (auto* withId = dynamic_cast<AudioProcessorParameterWithID*>(parameters[index]))
            stored.push_back(withId);
    }
    return stored;
}

String attributeName(const AudioProcessorParameterWithID& parameter)
{
    return "_" + parameter.getParameterID();
}

// The whole text as one finite number; nothing for anything else.
std::optional<double> numberOf(const String& text)
{
    const String trimmed = text.trim();
    auto cursor = trimmed.getCharPointer();
    const double number = CharacterFunctions::readDoubleValue(cursor);
    if (trimmed.isEmpty() || !cursor.isEmpty() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The document's XML, or nothing when the bytes are not one whole framed document.
std::unique_ptr<XmlElement> documentOf(const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};
    // JUCE's reader parses whatever part of the text is there; a truncated blob is refused here.
    const auto declaredLength = static_cast<std::int64_t>(ByteOrder::littleEndianInt(addBytesToPointer(data, 4)));
    if (declaredLength > sizeInBytes - headerSize)
        return {};
    return AudioProcessor::getXmlFromBinary(data, sizeInBytes);
}
} // namespace

void writeStateDocument(MemoryBlock& destination, const ZebPluginState& state,
                        const Array<AudioProcessorParameter*>& parameters)
{
    XmlElement root(rootTag);
    root.addChildElement(new XmlElement(state.getElement()));
    for (const AudioProcessorParameterWithID* parameter : storedParameters(parameters))
        root.setAttribute(attributeName(*parameter), static_cast<double>(parameter->getValue()));
    AudioProcessor::copyXmlToBinary(root, destination);
}

bool readStateDocument(const void* data, int sizeInBytes, ZebPluginState& state,
                       const Array<AudioProcessorParameter*>& parameters)
{
    const std::unique_ptr<XmlElement> root = documentOf(data, sizeInBytes);
    if (root == nullptr || !root->hasTagName(rootTag))
        return false;

    const std::vector<AudioProcessorParameterWithID*> stored = storedParameters(parameters);
    std::vector<float> values;
    for (const AudioProcessorParameterWithID* parameter : stored)
    {
        float value = parameter->getValue();
        const String name = attributeName(*parameter);
        if (root->hasAttribute(name))
        {
            const auto number = numberOf(root->getStringAttribute(name));
            if (!number)
                return false;
            // Beyond the float range the parameter sees the largest float of the sign.
            constexpr double largest = std::numeric_limits<float>::max();
            value = static_cast<float>(std::clamp(*number, -largest, largest));
        }
        values.push_back(value);
    }

    if (const XmlElement* restored = root->getChildByName(pluginStateTag))
        state.restore(*restored);
    for (std::size_t index = 0; index < stored.size(); ++index)
    {
        stored[index]->setValue(values[index]);
        stored[index]->sendValueChangedMessageToListeners(values[index]);
    }
    return true;
}
} // namespace juce
