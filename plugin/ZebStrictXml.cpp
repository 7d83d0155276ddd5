/*
 * Parses a strict subset of XML into a tree of elements. readStrictXml first checks the whole text
 * as UTF-8, so that the Reader can work byte by byte and let bytes from 0x80 up pass in names and
 * values. The Reader's methods descend by recursion and share one position that only moves
 * forward; a false from one of them is handed up and ends the reading without a result, so none
 * has to restore the position. Comments, CDATA sections, document types and processing
 * instructions have no branch and are refused.
 */
#include "plugin/ZebStrictXml.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace
{
// Far deeper than a document of ours; it keeps the reader's recursion off the end of the stack.
constexpr int deepestNesting = 32;

// The forms of a UTF-8 sequence by its lead byte: the lead's marker bits, the bits it carries,
// the sequence's length and the smallest code point it may encode (shorter forms are refused).
struct Utf8Form
{
    unsigned char markerMask;
    unsigned char marker;
    std::size_t length;
    char32_t smallest;
};

// Ordered by length, because appendUtf8 takes the form of length n from index n - 1.
constexpr Utf8Form utf8Forms[] = {
    {0x80, 0x00, 1, 0x0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The named entities of XML and what they stand for.
constexpr std::pair<std::string_view, char> namedEntities[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'},
};

bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Whether the text is UTF-8 in its shortest form, character by character an XML character.
bool isXmlText(std::string_view text)
{
    std::size_t position = 0;
    while (position < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[position]);
        // A continuation byte such as 0x80 matches no form as a lead, nor does a byte from 0xF8
        // up.
        const auto form = std::find_if(std::begin(utf8Forms), std::end(utf8Forms),
                                       [lead](const Utf8Form& f) { return (lead & f.markerMask) == f.marker; });
        if (form == std::end(utf8Forms) || text.size() - position < form->length)
            return false;
        // The inverted mask leaves the lead's own bits. For E2 82 AC that is 0x2; the next two
        // bytes make it 0x82 and then 0x20AC.
        char32_t c = lead & static_cast<unsigned char>(~form->markerMask);
        for (std::size_t k = 1; k < form->length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[position + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < form->smallest || !isXmlCharacter(c))
            return false;
        position += form->length;
    }
    return true;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which reference() checks before the
// call. 0xE9 becomes two bytes: 0xC0 | 0x3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
        return;
    }
    const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    const Utf8Form& form = utf8Forms[length - 1];
    out += static_cast<char>(form.marker | (c >> (6 * (length - 1))));
    for (std::size_t k = length - 1; k > 0; --k)
        out += static_cast<char>(0x80 | ((c >> (6 * (k - 1))) & 0x3F));
}

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Names as XML spells them, with every character beyond ASCII allowed.
bool isNameStart(char c)
{
    // A plain char may be negative beyond ASCII, and the test against 0x80 would then fail.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool isNameCharacter(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

bool namesAnAttributeTwice(const Attributes& attributes)
{
    std::vector<std::string_view> names;
    for (const auto& attribute : attributes)
        names.emplace_back(attribute.first);
    // Sorting puts equal names side by side, so a long attribute list does not need every pair
    // compared.
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// The pseudo-attributes of the XML declaration in their order, and what each may hold.
struct DeclarationItem
{
    std::string_view name;
    bool required;
    bool (*accepts)(std::string_view value);
};

constexpr DeclarationItem declarationItems[] = {
    {"version", true, [](std::string_view value) { return value == "1.0"; }},
    {"encoding", false, [](std::string_view value) { return value == "UTF-8" || value == "utf-8"; }},
    {"standalone", false, [](std::string_view value) { return value == "yes" || value == "no"; }},
};

// Moves `next` only on a match, so an unknown, repeated or misplaced item leaves it short of the
// end. The order version, standalone, encoding stops at `next` = 2 of 3 and is refused; version
// alone passes.
bool isDeclaration(const Attributes& items)
{
    std::size_t next = 0;
    for (const DeclarationItem& expected : declarationItems)
    {
        if (next < items.size() && items[next].first == expected.name)
        {
            if (!expected.accepts(items[next].second))
                return false;
            ++next;
        }
        else if (expected.required)
        {
            return false;
        }
    }
    return next == items.size();
}

class Reader
{
public:
    explicit Reader(std::string_view text) : text(text) {}

    std::optional<ZebXmlElement> document()
    {
        // The blank after "<?xml" keeps a longer name such as "<?xml-stylesheet" from being taken
        // for the declaration.
        if (startsWith("<?xml") && position + 5 < text.size() && isXmlBlank(text[position + 5]))
        {
            // Leaves the blank unread, since attributes() demands one before the first name.
            position += 5;
            Attributes items;
            if (!attributes(items) || !isDeclaration(items) || !skip("?>"))
                return std::nullopt;
        }
        skipBlanks();
        ZebXmlElement root;
        if (!element(root, 0))
            return std::nullopt;
        skipBlanks();
        // Only blanks may follow the root: "<a/><b/>" gives nothing.
        if (position != text.size())
            return std::nullopt;
        return root;
    }

private:
    // substr throws when `position` lies beyond the text's size, so each method must check before
    // it advances; at the size itself the view is just empty.
    bool startsWith(std::string_view wanted) const { return text.substr(position).substr(0, wanted.size()) == wanted; }

    bool skip(std::string_view wanted)
    {
        if (!startsWith(wanted))
            return false;
        position += wanted.size();
        return true;
    }

    bool skipBlanks()
    {
        const std::size_t start = position;
        while (position < text.size() && isXmlBlank(text[position]))
            ++position;
        return position > start;
    }

    bool name(std::string& out)
    {
        if (position == text.size() || !isNameStart(text[position]))
            return false;
        const std::size_t start = position;
        while (position < text.size() && isNameCharacter(text[position]))
            ++position;
        out.assign(text.substr(start, position - start));
        return true;
    }

    // A reference after its "&", its character appended to `out`.
    bool reference(std::string& out)
    {
        // The first ";" ends the body, however far away it is. A bare "&" as in "a & b;" gives the
        // body " b", which is neither a named entity nor a number and fails.
        const std::size_t end = text.find(';', position);
        if (end == std::string_view::npos)
            return false;
        const std::string_view body = text.substr(position, end - position);
        position = end + 1;
        for (const auto& [entity, character] : namedEntities)
        {
            if (body == entity)
            {
                out += character;
                return true;
            }
        }
        if (body.empty() || body[0] != '#')
            return false;
        const bool hexadecimal = body.substr(0, 2) == "#x";
        const std::string_view digits = body.substr(hexadecimal ? 2 : 1);
        std::uint32_t c = 0;
        // from_chars stops at the first character that is no digit of the base, so `last` must
        // also have reached the end. "#x41" and "#65" both give "A"; no digits at all, or a number
        // beyond 32 bits, sets the error.
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), c,
                                                   hexadecimal ? 16 : 10);
        // JUCE's writer gives control characters as references too; only no character is refused.
        if (error != std::errc() || last != digits.data() + digits.size() || c == 0 || c > 0x10FFFF || isSurrogate(c))
            return false;
        appendUtf8(out, c);
        return true;
    }

    bool quotedValue(std::string& out)
    {
        if (position == text.size() || (text[position] != '"' && text[position] != '\''))
            return false;
        // Only the quote that opened the value closes it; the other kind may stand inside.
        const char quote = text[position++];
        while (position < text.size() && text[position] != quote)
        {
            const char c = text[position++];
            if (c == '<' || (c == '&' && !reference(out)))
                return false;
            // For "&", reference() has already appended the character it stands for. Everything
            // else is kept as written, tabs and line breaks included.
            if (c != '&')
                out += c;
        }
        return skip(std::string_view(&quote, 1));
    }

    // The attributes up to the end of a tag, each after a blank; the caller reads the tag's end.
    bool attributes(Attributes& out)
    {
        for (;;)
        {
            const bool blank = skipBlanks();
            if (position == text.size() || !isNameStart(text[position]))
                return true;
            std::string attributeName;
            std::string value;
            // The blank is demanded only once a name follows, so "<a >" passes while a="1"b="2"
            // fails at b.
            if (!blank || !name(attributeName))
                return false;
            skipBlanks();
            if (!skip("="))
                return false;
            skipBlanks();
            if (!quotedValue(value))
                return false;
            out.emplace_back(std::move(attributeName), std::move(value));
        }
    }

    // Text up to the next tag, its references checked.
    bool characterData()
    {
        // reference() needs a string to append to; the tree keeps no text content.
        std::string ignored;
        while (position < text.size() && text[position] != '<')
        {
            if (startsWith("]]>"))
                return false;
            if (text[position++] == '&' && !reference(ignored))
                return false;
        }
        // Also true at the end of the text: an unclosed element then fails in element(), where the
        // next child finds no "<".
        return true;
    }

    bool element(ZebXmlElement& out, int depth)
    {
        // The terms run in reading order, each continuing where the one before stopped. The root
        // has depth 0, so 32 nested elements are read and a 33rd is refused.
        if (depth == deepestNesting || !skip("<") || !name(out.name) || !attributes(out.attributes) ||
            namesAnAttributeTwice(out.attributes))
            return false;
        if (skip("/>"))
            return true;
        if (!skip(">"))
            return false;
        for (;;)
        {
            if (!characterData())
                return false;
            // Tested before a child is tried, because a closing tag begins with "<" as well.
            if (skip("</"))
            {
                std::string closing;
                if (!name(closing) || closing != out.name)
                    return false;
                skipBlanks();
                return skip(">");
            }
            ZebXmlElement child;
            if (!element(child, depth + 1))
                return false;
            out.children.push_back(std::move(child));
        }
    }

    // A view, so the caller's characters must outlive the Reader; the tree holds its own strings.
    std::string_view text;
    std::size_t position = 0;
};
} // namespace

// The pointer leads into this element's own list and is valid only while that list is unchanged
// and the element lives.
const std::string* ZebXmlElement::attribute(std::string_view attributeName) const
{
    const auto found = std::find_if(attributes.begin(), attributes.end(), [attributeName](const auto& attribute) {
        return attribute.first == attributeName;
    });
    return found == attributes.end() ? nullptr : &found->second;
}

// Looks at direct children only and gives the first of that name, since children, unlike
// attributes, may share one.
const ZebXmlElement* ZebXmlElement::child(std::string_view childName) const
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [childName](const ZebXmlElement& element) { return element.name == childName; });
    return found == children.end() ? nullptr : &*found;
}

std::optional<ZebXmlElement> readStrictXml(std::string_view text)
{
    // Judges the raw characters only: a control character such as 0x1 is refused here, but the
    // reference "&#1;" passes and is decoded by the Reader.
    if (!isXmlText(text))
        return std::nullopt;
    return Reader(text).document();
}
