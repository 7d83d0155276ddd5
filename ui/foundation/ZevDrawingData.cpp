/*
 * Looks values up in the drawing description by key path and turns its nodes into drawable shapes.
 * A reader takes a document from getDocument, walks it with find or findInLanguage, and passes the
 * node to makeDrawingList, which leaves each element to readDrawingElement. The lookups return
 * references into that document, so its pointer must be held while they are in use.
 */
#include "ui/foundation/ZevDrawingData.h"

#include "product/Languages.h"
#include "ui/foundation/ZevDrawingElementReader.h"

#include <utility>

namespace juce
{
ZevDrawingData::ZevDrawingData() : ZevDrawingData(ZevDrawingJSON::getShared()) {}

ZevDrawingData::ZevDrawingData(std::shared_ptr<ZevDrawingJSON> drawingDescription)
    : description(std::move(drawingDescription))
{
}

ZevDrawingJSON::Document ZevDrawingData::getDocument(int language) const
{
    return description->getDocument(language);
}

const nlohmann::json& ZevDrawingData::find(const nlohmann::json& node, std::initializer_list<std::string_view> keys)
{
    // Static because find returns a reference: the null has to outlive the call.
    static const nlohmann::json nothing;
    const nlohmann::json* value = &node;
    for (const std::string_view key : keys)
    {
        if (!value->is_object())
            return nothing;
        const auto found = value->find(key);
        if (found == value->end())
            return nothing;
        value = &*found;
    }
    return *value;
}

const nlohmann::json& ZevDrawingData::findInLanguage(const nlohmann::json& node,
                                                     std::initializer_list<std::string_view> keys,
                                                     std::int32_t language)
{
    const nlohmann::json& languages = find(node, keys);
    const nlohmann::json& own = find(languages, {languageCode(language)});
    // An entry that is present but null also falls back to English. If the keys led nowhere, both
    // lookups run on the shared null and give it back.
    return own.is_null() ? find(languages, {"en"}) : own;
}

ZevDrawingList ZevDrawingData::makeDrawingList(const nlohmann::json& node, const std::string& styleName,
                                               const std::set<int>& hiddenParameters)
{
    ZevDrawingList list;
    if (!node.is_array() && !node.is_object())
        return list;
    for (const nlohmann::json& element : node)
        if (auto read = readDrawingElement(element, styleName, hiddenParameters))
            list.elements.push_back(std::move(*read));
    return list;
}
} // namespace juce
