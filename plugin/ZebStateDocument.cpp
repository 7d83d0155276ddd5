#include "plugin/ZebStateDocument.h"

#include "plugin/ZebNumberText.h"
#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace juce
{
namespace
{
const Identifier rootTag{"MYPLUGINSETTINGS"};
const Identifier pluginStateTag{"PluginState"};

// The parameters that the document holds: the first 24 entries of the list.
int storedCount(const Array<AudioProcessorParameter*>& parameters)
{
    return std::min(parameters.size(), static_cast<int>(parameterCount));
}

String attributeName(int index)
{
    return "_" + String(index);
}

// Where a state saved by an earlier LV2 build keeps the value: "_" and that build's parameter id.
String earlierLv2AttributeName(int index)
{
    return "_p" + String(index);
}

// The value a document gives parameter `index`: its number, or nothing when the document has no
// number for it.
std::optional<float> storedValue(const XmlElement& root, int index)
{
    const String name = root.hasAttribute(attributeName(index)) ? attributeName(index) : earlierLv2AttributeName(index);
    const auto number = parseDecimalNumber(root.getStringAttribute(name).toStdString());
    if (!number)
        return std::nullopt;
    // Beyond the float range the parameter sees the largest float of the sign.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(*number, -largest, largest));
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
    for (int index = 0; index < storedCount(parameters); ++index)
        root.setAttribute(attributeName(index), static_cast<double>(parameters[index]->getValue()));
    AudioProcessor::copyXmlToBinary(root, destination);
}

bool readStateDocument(const void* data, int sizeInBytes, ZebPluginState& state,
                       const Array<AudioProcessorParameter*>& parameters)
{
    const std::unique_ptr<XmlElement> root = documentOf(data, sizeInBytes);
    if (root == nullptr || !root->hasTagName(rootTag))
        return false;

    if (const XmlElement* restored = root->getChildByName(pluginStateTag))
        state.restore(*restored);
    for (int index = 0; index < storedCount(parameters); ++index)
    {
        AudioProcessorParameter* parameter = parameters[index];
        const float value = storedValue(*root, index).value_or(parameter->getValue());
        parameter->setValue(value);
        parameter->sendValueChangedMessageToListeners(value);
    }
    return true;
}
} // namespace juce
