// The strict XML reader of host states: everything JUCE's XmlElement writer gives is read back as
// written, and every other text is refused, without reading past its end or recursing without end.
#include "plugin/ZebStrictXml.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace strict_xml_tests {

namespace
{
// The same structure as the reader's, taken from JUCE's element; JUCE's text elements are dropped.
ZebXmlElement structureOf(const juce::XmlElement& element)
{
    // The two empty lists are the attributes and the children, filled below in the element's own
    // order, because expectSame compares them by position.
    ZebXmlElement result{element.getTagName().toStdString(), {}, {}};
    for (int i = 0; i < element.getNumAttributes(); ++i)
        result.attributes.emplace_back(element.getAttributeName(i).toStdString(),
                                       element.getAttributeValue(i).toStdString());
    for (const auto* child : element.getChildIterator())
    {
        // The reader keeps no text between tags, so counting JUCE's text elements as children here
        // would make the sizes differ in expectSame.
        if (!child->isTextElement())
            result.children.push_back(structureOf(*child));
    }
    return result;
}

// Walks both trees in step, depth first. Attributes must agree in order as well as in content. A
// failed ASSERT in here returns from this call only, so the caller goes on with the next child or
// document.
void expectSame(const ZebXmlElement& actual, const ZebXmlElement& expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.attributes, expected.attributes) << expected.name;
    // Has to be fatal: the loop below indexes both lists with the expected size and would run past
    // the end of a shorter actual list.
    ASSERT_EQ(actual.children.size(), expected.children.size()) << expected.name;
    for (std::size_t i = 0; i < expected.children.size(); ++i)
        expectSame(actual.children[i], expected.children[i]);
}

// Texts of every kind of character the writer must escape or may pass through: markup, quotes,
// control characters, characters beyond ASCII up to the last plane.
class RandomText
{
public:
    // The seed fixes the sequence, so a failing document comes up again on the next run with the
    // same standard library.
    explicit RandomText(unsigned seed) : random(seed) {}

    // Gives 0 to 12 characters drawn from the pool with repeats. The empty string is a valid
    // result and covers empty attribute values.
    juce::String operator()()
    {
        // 0x01 and 0xFFFE are refused below when they stand raw in a document, so they can only
        // survive the round trip as character references. 0x1F600 and 0x10FFFF need four bytes in
        // UTF-8.
        static const juce::juce_wchar pool[] = {'a',  'Z',  '0',    ' ',    '"',    '\'',    '&',     '<',
                                                '>',  ';',  '#',    '\t',   '\n',   '\r',    0x01,    0x1F,
                                                0x7F, 0xE9, 0x20AC, 0xFFFD, 0xFFFE, 0x1F600, 0x10FFFF};
        juce::String text;
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < length; ++i)
            text += juce::String::charToString(
                pool[std::uniform_int_distribution<std::size_t>(0, std::size(pool) - 1)(random)]);
        return text;
    }

    // Handed out by reference so that the tree's shape and its texts draw from one sequence; a
    // copy would repeat numbers already used.
    std::mt19937& engine() { return random; }

private:
    std::mt19937 random;
};

// Builds an element with 0 to 4 attributes and, above depth 3, 0 to 3 children. Starting from
// depth 0 the tree has at most four levels, far below the nesting limit tested at the end.
std::unique_ptr<juce::XmlElement> randomTree(RandomText& text, int depth)
{
    // The last name is not ASCII but UTF-8 bytes, which is why the names go through fromUTF8
    // before JUCE gets them.
    static const char* const names[] = {"MYPLUGINSETTINGS", "PluginState", "a", "_0", "_p23", "x.y-z", "n:s",
                                        "\xc3\xa9t\xc3\xa9"};
    auto& random = text.engine();
    // Gives 0 to count - 1, both included, so count must be at least 1.
    auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    auto element = std::make_unique<juce::XmlElement>(
        juce::String::fromUTF8(names[pick(static_cast<int>(std::size(names)))]));
    const int attributes = pick(5);
    // The index at the end keeps the names of one element distinct, as in "a0" and "a1". Without
    // it a second setAttribute with the same name would replace the first value, and fewer
    // attributes would be tested.
    for (int i = 0; i < attributes; ++i)
        element->setAttribute(juce::String::fromUTF8(names[pick(static_cast<int>(std::size(names)))]) + juce::String(i),
                              text());
    const int children = depth < 3 ? pick(4) : 0;
    // addChildElement takes ownership of the raw pointer, hence the release().
    for (int i = 0; i < children; ++i)
        element->addChildElement(randomTree(text, depth + 1).release());
    // Text last: JUCE's single-line writer crashes on an element that follows text.
    if (pick(2) == 0)
        element->addTextElement(text());
    return element;
}

// Writes each of 300 random trees in five formats and reads it back, 1500 documents in all. The
// expected structure comes from the tree in memory, not from the text.
TEST(StrictXml, ReadsWhatJucesWriterWritesInEveryFormat)
{
    using Format = juce::XmlElement::TextFormat;
    Format wrapped;
    // So short a wrap length makes the writer put line breaks between attributes, so the reader
    // meets more than single spaces there.
    wrapped.lineWrapLength = 10;
    const Format formats[] = {Format(), Format().singleLine(), Format().withoutHeader(),
                              Format().singleLine().withoutHeader(), wrapped};
    RandomText text(29);
    for (int round = 0; round < 300; ++round)
    {
        const auto tree = randomTree(text, 0);
        for (const Format& format : formats)
        {
            const std::string written = tree->toString(format).toStdString();
            SCOPED_TRACE(written);
            const auto read = readStrictXml(written);
            // Must stay fatal, as the next line dereferences the result.
            ASSERT_TRUE(read.has_value());
            expectSame(*read, structureOf(*tree));
        }
    }
}

struct ReadCase
{
    const char* text;
    const char* attribute;
};

// Hand-written documents in forms JUCE's writer does not produce but XML allows, each with what
// the root's attribute "a" reads as.
TEST(StrictXml, ReadsQuotesReferencesAndBlanks)
{
    // The decimal reference 128512 is 0x1F600, which reads back as the bytes F0 9F 98 80. The row
    // with text holds "]] >", which is allowed since the blank keeps it from being "]]>", refused
    // below as CdataEndInText.
    const ReadCase cases[] = {
        {R"(<R a="1"/>)", "1"},
        {"<?xml version=\"1.0\"?>\r\n<R a='1'></R>\n", "1"},
        {R"(<?xml version='1.0' encoding='utf-8' standalone='no'?><R a="1"/>)", "1"},
        {R"(<R a='say "x"' b="it's"/>)", "say \"x\""},
        {R"(<R a="&quot;&amp;&lt;&gt;&apos;"/>)", "\"&<>'"},
        {R"(<R a="&#10;&#x41;&#xE9;&#128512;"/>)", "\nA\xc3\xa9\xf0\x9f\x98\x80"},
        {"<R a=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"/>", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"<R\n a \t=\r\n \"1\"\tb='2' ></R\n>", "1"},
        {"<R a=\"1\">text &amp; more<C x=\"1\"/><D>inner<E/></D> ]] > tail</R>", "1"},
        {"<R a=\"\"/>", ""},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto read = readStrictXml(c.text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->name, "R");
        // attribute() gives a null pointer for a name that is not there, so this check comes
        // before the dereference.
        ASSERT_NE(read->attribute("a"), nullptr);
        EXPECT_EQ(*read->attribute("a"), c.attribute);
    }
}

// The text between the elements takes no place among the children, so D has index 1 and the second
// C index 2. The nested C with n="3" belongs to that second C and does not count for the root's
// size.
TEST(StrictXml, ChildrenInOrderAndTheFirstOfAName)
{
    const auto read = readStrictXml(R"(<R><C n="1"/>text<D/><C n="2"><C n="3"/></C></R>)");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->children.size(), 3u);
    EXPECT_EQ(read->children[1].name, "D");
    ASSERT_NE(read->child("C"), nullptr);
    EXPECT_EQ(*read->child("C")->attribute("n"), "1");
    EXPECT_EQ(read->children[2].children.at(0).attributes.at(0).second, "3");
    EXPECT_EQ(read->child("E"), nullptr);
    EXPECT_EQ(read->attribute("n"), nullptr);
}

struct RefusedCase
{
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Printing the
    // name keeps raw bytes and the 700,000 characters of nested(100000) out of the test listing.
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

    // Also becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores only.
    const char* name;
    std::string text;
};

class Refused : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(Refused, Document)
{
    EXPECT_FALSE(readStrictXml(GetParam().text).has_value()) << GetParam().text;
}

// Gives depth elements, each inside the one before: nested(2) is "<a><a></a></a>". The text is
// well formed at any depth from 1, so only the depth can be a reason to refuse it.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// The byte cases hold forms a lax decoder would accept: C0 AF decodes to 0x2F, a plain slash, ED
// A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000, one past the last character. The
// long decimal reference does not fit in 64 bits, so a reader that let its sum wrap around could
// end on a valid character.
const std::vector<RefusedCase> refusedCases = {
    {"Empty", ""},
    {"OnlyBlanks", " \r\n"},
    {"Text", "abc"},
    {"Unclosed", "<R>"},
    {"UnclosedStartTag", "<R a=\"1\""},
    {"MismatchedEnd", "<R></S>"},
    {"EndTagOnly", "</R>"},
    {"TwoRoots", "<R/><S/>"},
    {"TextAfterTheRoot", "<R/>x"},
    {"TextBeforeTheRoot", "x<R/>"},
    {"CommentBefore", "<!-- c --><R/>"},
    {"CommentInside", "<R><!-- c --></R>"},
    {"ProcessingInstruction", "<R><?pi x?></R>"},
    {"ProcessingInstructionAfter", "<R/><?pi x?>"},
    {"DocumentType", "<!DOCTYPE R><R/>"},
    {"Cdata", "<R><![CDATA[x]]></R>"},
    {"CdataEndInText", "<R>]]></R>"},
    {"UnknownEntity", "<R a=\"&nbsp;\"/>"},
    {"UnknownEntityInText", "<R>&bogus;</R>"},
    {"ReferenceToNoCharacter", "<R a=\"&#0;\"/>"},
    {"ReferenceToASurrogate", "<R a=\"&#xD800;\"/>"},
    {"ReferenceBeyondUnicode", "<R a=\"&#x110000;\"/>"},
    {"ReferenceOverflowing", "<R a=\"&#99999999999999999999999;\"/>"},
    {"ReferenceWithoutDigits", "<R a=\"&#;\"/>"},
    {"HexReferenceWithoutDigits", "<R a=\"&#x;\"/>"},
    {"ReferenceWithUpperCaseX", "<R a=\"&#X41;\"/>"},
    {"NegativeReference", "<R a=\"&#-65;\"/>"},
    {"ReferenceWithoutEnd", "<R a=\"&amp\"/>"},
    {"LoneAmpersand", "<R a=\"&\"/>"},
    {"LessThanInValue", "<R a=\"<\"/>"},
    {"UnquotedValue", "<R a=1/>"},
    {"AttributeWithoutValue", "<R a/>"},
    {"AttributesWithoutBlank", "<R a=\"1\"b=\"2\"/>"},
    {"AttributeNamedTwice", "<R a=\"1\" a=\"2\"/>"},
    {"ValueWithoutEnd", "<R a=\"1/>"},
    {"NameStartingWithADigit", "<1R/>"},
    {"BlankBeforeName", "< R/>"},
    {"DeclarationNotAtTheStart", " <?xml version=\"1.0\"?><R/>"},
    {"DeclarationOtherVersion", "<?xml version=\"1.1\"?><R/>"},
    {"DeclarationWithoutVersion", "<?xml encoding=\"UTF-8\"?><R/>"},
    {"DeclarationOtherEncoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R/>"},
    {"DeclarationOutOfOrder", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><R/>"},
    {"DeclarationUnknownItem", "<?xml version=\"1.0\" foo=\"bar\"?><R/>"},
    {"DeclarationUnclosed", "<?xml version=\"1.0\"><R/>"},
    {"DeclarationOnly", "<?xml version=\"1.0\"?>"},
    {"ByteOrderMark", "\xef\xbb\xbf<R/>"},
    {"NulCharacter", std::string("<R a=\"\0\"/>", 9)},
    {"ControlCharacter", "<R a=\"\x01\"/>"},
    {"NotACharacter", "<R a=\"\xef\xbf\xbe\"/>"},
    {"LoneContinuationByte", "<R a=\"\x80\"/>"},
    {"InvalidByte", "<R a=\"\xff\"/>"},
    {"OverlongTwoBytes", "<R a=\"\xc0\xaf\"/>"},
    {"OverlongThreeBytes", "<R a=\"\xe0\x80\xaf\"/>"},
    {"OverlongFourBytes", "<R a=\"\xf0\x80\x80\xaf\"/>"},
    {"EncodedSurrogate", "<R a=\"\xed\xa0\x80\"/>"},
    {"BeyondUnicode", "<R a=\"\xf4\x90\x80\x80\"/>"},
    {"FiveByteForm", "<R a=\"\xf8\x88\x80\x80\x80\"/>"},
    {"SequenceCutShort", "<R a=\"\xe2\x82\"/>"},
    {"SequenceCutByTheEnd", "<R/>\xe2\x82"},
    {"InvalidByteInText", "<R>\xff</R>"},
    {"InvalidByteInName", "<R\xff/>"},
    {"EndlessLoopOfJuce705", "<A>x<?y?>\x7f"},
    {"NestedTooDeeply", nested(33)},
    {"NestedBeyondTheStack", nested(100000)},
};

INSTANTIATE_TEST_SUITE_P(StrictXml, Refused, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the limit: 32 levels are read, while NestedTooDeeply has 33 and is refused.
// Changing the limit in the reader means changing both.
TEST(StrictXml, ReadsNestingWellBeyondOurDocuments)
{
    EXPECT_TRUE(readStrictXml(nested(32)).has_value());
}
} // namespace

}  // namespace strict_xml_tests
