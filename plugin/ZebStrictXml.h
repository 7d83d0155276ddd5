#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An element of a document read by readStrictXml: its name, its attributes in document order with
// their references replaced (UTF-8), and its child elements. Text between the children is checked
// and dropped.
struct ZebXmlElement
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<ZebXmlElement> children;

    // The value of the attribute of that name; null when there is none.
    const std::string* attribute(std::string_view attributeName) const;
    // The first child element of that name; null when there is none.
    const ZebXmlElement* child(std::string_view childName) const;
};

// The root element of a whole XML document, read strictly and only in the form JUCE's XmlElement
// writer gives it: an optional XML declaration at the very start (version "1.0", encoding UTF-8,
// standalone), one root element, attributes in either quotes, empty elements, child elements and
// text, the five named entities and numeric character references, blanks between the parts.
// Nothing for anything else: text that is not UTF-8 of XML characters, comments, processing
// instructions, document types, CDATA sections, other entities, a reference to no character, an
// attribute named twice in one element, mismatched or unclosed tags, anything after the root, and
// elements nested deeper than any document of ours.
std::optional<ZebXmlElement> readStrictXml(std::string_view text);
