#include "plugin/ZebStateDocument.h"

#include "plugin/ZebNumberText.h"
#include "plugin/ZebStrictXml.h"
#include "product/ParameterRangeSpec.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace juce
{
namespace
{
constexpr const char* rootTag = "MYPLUGINSETTINGS";
constexpr const char* pluginStateTag = "PluginState";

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
std::optional<float> storedValue(const ZebXmlElement& root, int index)
{
    const std::string* text = root.attribute(attributeName(index).toStdString());
    if (text == nullptr)
        text = root.attribute(earlierLv2AttributeName(index).toStdString());
    const auto number = text != nullptr ? parseDecimalNumber(*text) : std::nullopt;
    if (!number)
        return std::nullopt;
    // Beyond the float range the parameter sees the largest float of the sign.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(*number, -largest, largest));
}

// The document, or nothing when the bytes are not one whole framed document. JUCE's XML reader
// is not trusted with a host's bytes (it reads past the end of some and never returns from
// others): the text is read strictly by ours.
std::optional<ZebXmlElement> documentOf(const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;
    constexpr uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= headerSize || ByteOrder::littleEndianInt(data) != magic)
        return std::nullopt;
    const auto declaredLength = static_cast<std::int64_t>(ByteOrder::littleEndianInt(addBytesToPointer(data, 4)));
    if (declaredLength > sizeInBytes - headerSize)
        return std::nullopt;
    return readStrictXml({static_cast<const char*>(data) + headerSize, static_cast<std::size_t>(declaredLength)});
}

// The plug-in state element of a document: only the attributes the element has. No other name
// reaches JUCE, whose identifiers stay in its string pool for good.
XmlElement pluginStateElementOf(const ZebXmlElement& restored)
{
    XmlElement element(pluginStateTag);
    for (const auto& [name, value] : restored.attributes)
    {
        if (isPluginStateAttribute(name))
            element.setAttribute(String(name), String::fromUTF8(value.data(), static_cast<int>(value.size())));
    }
    return element;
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
    const std::optional<ZebXmlElement> root = documentOf(data, sizeInBytes);
    if (!root || root->name != rootTag)
        return false;

    if (const ZebXmlElement* restored = root->child(pluginStateTag))
        state.restore(pluginStateElementOf(*restored));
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
