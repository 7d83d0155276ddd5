#pragma once

#include "ui/foundation/ZevDrawingElement.h"
#include "ui/foundation/ZevDrawingJSON.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace juce
{
// A holder of the drawing description, and the reading of its lists.
class ZevDrawingData
{
public:
    // Holds the shared description.
    ZevDrawingData();
    explicit ZevDrawingData(std::shared_ptr<ZevDrawingJSON> description);

    // The document as a reader of the language sees it, the translation overlay merged first when
    // the language needs it.
    ZevDrawingJSON::Document getDocument(int language) const;

    // The value under the keys, one level each, found with read-only lookups only; a shared null
    // when a key is missing or a level is no object.
    static const nlohmann::json& find(const nlohmann::json& node, std::initializer_list<std::string_view> keys);
    // The language's entry of the object under the keys (an index of the language preference), or
    // its English entry where it has none: a language whose overlay could not be read shows the
    // English labels, never none.
    static const nlohmann::json& findInLanguage(const nlohmann::json& node,
                                                std::initializer_list<std::string_view> keys, std::int32_t language);

    // The shapes of a node: an array of elements, or an object whose values are elements in key
    // order; empty for anything else. styleName is "dark" or "default"; elements that ask to be
    // hidden unless all of their parameters are hidden are left out.
    static ZevDrawingList makeDrawingList(const nlohmann::json& node, const std::string& styleName,
                                          const std::set<int>& hiddenParameters);

    const std::shared_ptr<ZevDrawingJSON> description;
};
} // namespace juce
