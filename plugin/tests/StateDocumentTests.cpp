// The host state: every parameter, the MIDI map, the lock states and the window's flags saved by
// one instance and restored in another, the document's form, and blobs that must change nothing.
#include "UndoTestSupport.h"

#include "plugin/ZebStateDocument.h"
#include "product/ParameterIndex.h"
#include "product/ProductConstants.h"
#include "testing/WrapperTypeSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace state_document_tests {

namespace
{
namespace Index = ParameterIndex;
using Type = juce::ZebMidiMessageType;

// Counts what each parameter told its listeners.
class ParameterEcho : public juce::AudioProcessorParameter::Listener
{
public:
    // Registers with the processor's parameters; one made just before a restore therefore counts
    // that restore's announcements alone.
    explicit ParameterEcho(undotest::TestProcessor& processor)
    {
        for (auto* parameter : processor.parameters)
            parameter->addListener(this);
    }
    // Counts the announcement, whatever the value, so a parameter that announces an unchanged
    // value shows too.
    void parameterValueChanged(int index, float) override { ++counts[static_cast<std::size_t>(index)]; }
    void parameterGestureChanged(int, bool) override {}
    std::array<int, parameterCount> counts{};
};

// A processor's parameters and a plug-in state, saved and restored together through
// writeStateDocument and readStateDocument. It follows the state's change signal to show how often
// it came and what the parameters were at that moment.
class Instance : public ZebSignals::Trackable
{
public:
    Instance() { state.changed.connect(&Instance::onChanged, this); }

    juce::MemoryBlock save() const
    {
        juce::MemoryBlock block;
        juce::writeStateDocument(block, state, processor.getParameters());
        return block;
    }
    bool restore(const void* data, size_t size)
    {
        return juce::readStateDocument(data, static_cast<int>(size), state, processor.getParameters());
    }
    bool restore(const juce::MemoryBlock& block) { return restore(block.getData(), block.getSize()); }
    // Goes through JUCE's framing, so an edited document takes the same path as a saved block.
    bool restore(const juce::XmlElement& document)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary(document, block);
        return restore(block);
    }

    std::array<float, parameterCount> values() const
    {
        std::array<float, parameterCount> result{};
        for (unsigned index = 0; index < parameterCount; ++index)
            result[index] = processor.parameters[index]->getValue();
        return result;
    }

    // The values are copied while the signal is being sent. If readStateDocument set a parameter
    // first, the copy would hold its new value, which is how the order of the two shows.
    void onChanged()
    {
        ++changes;
        valuesWhenChanged = values();
    }

    undotest::TestProcessor processor;
    juce::ZebPluginState state;
    int changes = 0;
    std::array<float, parameterCount> valuesWhenChanged{};
};

void moveAwayFromDefaults(Instance& instance)
{
    // A default of 0.2 goes to 0.8 and one of 0.5 to 0.1: across the middle and at least 0.3 away,
    // so a value left at its default stands out.
    for (auto* parameter : instance.processor.parameters)
        parameter->setValue(parameter->getDefaultValue() < 0.5f ? 0.8f : 0.1f);
}

// The document of a state as XML, to change before restoring it.
std::unique_ptr<juce::XmlElement> documentOf(const juce::MemoryBlock& block)
{
    // Null when the block is not in JUCE's framing or its text does not parse.
    return juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
}

// A document text in JUCE's framing, as copyXmlToBinary writes it: a magic number, the text's
// length, the text and a zero byte.
juce::MemoryBlock framed(const std::string& text)
{
    juce::MemoryBlock block;
    {
        // The stream trims the block to what was written when it is destroyed, so its scope must
        // end before the block is returned.
        juce::MemoryOutputStream out(block, false);
        out.writeInt(0x21324356);
        // The length leaves out the zero byte: a text of 100 bytes makes a block of 4 + 4 + 100 +
        // 1 = 109.
        out.writeInt(static_cast<int>(text.size()));
        out.write(text.data(), text.size());
        out.writeByte(0);
    }
    return block;
}

// A source instance with every parameter away from its default and every kind of extra state.
class StateDocument : public ::testing::Test
{
protected:
    StateDocument()
    {
        // The constructor fills source and leaves destination as it was built, so what a test
        // finds there later came from a restore.
        moveAwayFromDefaults(source);
        source.state.setLastPresetRecorded("2f1e7a52-0c4d-4a8e-9d55-3b8f1c6e9a10");
        source.state.setMidiMap(midiMap);
        locked[3] = locked[17] = true;
        source.state.setParameterLockStates(locked);
        source.state.setAdvancedPaneOpen(true);
    }

    const juce::ZebMidiMap midiMap{{{Type::controller, 7}, 12}, {{Type::note, 60}, 5}, {{Type::pitchBend, -1}, 3}};
    juce::ZebPluginState::LockStates locked{};
    Instance source;
    Instance destination;
};

TEST_F(StateDocument, RoundTripRestoresEverything)
{
    const std::array<float, parameterCount> before = destination.values();
    ParameterEcho echo(destination.processor);
    ASSERT_TRUE(destination.restore(source.save()));

    EXPECT_EQ(destination.values(), source.values());
    EXPECT_NE(destination.values(), before);
    // One announcement for each of the 24: a parameter must be told neither twice nor not at all.
    EXPECT_EQ(echo.counts, (std::array<int, parameterCount>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(destination.state.getMidiMap(), midiMap);
    EXPECT_EQ(destination.state.getParameterLockStates(), locked);
    EXPECT_EQ(destination.state.getAdvancedPaneOpen(), true);
    EXPECT_EQ(destination.state.getLastPresetRecorded(), "2f1e7a52-0c4d-4a8e-9d55-3b8f1c6e9a10");
    EXPECT_EQ(destination.state.getElement().getStringAttribute("InstantiationVersion"),
              juce::String(std::string(productVersion)));
    // The element comes back as it was written, its attributes in their order.
    EXPECT_TRUE(destination.state.getElement().isEquivalentTo(&source.state.getElement(), false));
    // The plug-in state is announced once, before any parameter takes its value.
    EXPECT_EQ(destination.changes, 1);
    EXPECT_EQ(destination.valuesWhenChanged, before);
}

TEST_F(StateDocument, DocumentForm)
{
    const auto document = documentOf(source.save());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getTagName(), "MYPLUGINSETTINGS");
    // Nothing but the parameters may sit on the root; the rest of the state belongs in the one
    // child checked below.
    EXPECT_EQ(document->getNumAttributes(), static_cast<int>(parameterCount));
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const juce::String name = "_" + juce::String(index);
        ASSERT_TRUE(document->hasAttribute(name)) << name;
        // The text is read as a double and narrowed, so the comparison allows for float rounding.
        EXPECT_FLOAT_EQ(static_cast<float>(document->getDoubleAttribute(name)), source.values()[index]);
    }
    ASSERT_EQ(document->getNumChildElements(), 1);
    EXPECT_TRUE(document->getFirstChildElement()->isEquivalentTo(&source.state.getElement(), false));
}

TEST_F(StateDocument, MissingVersionReadsAsTheFirstRecordedOne)
{
    auto document = documentOf(source.save());
    document->getChildByName("PluginState")->removeAttribute("InstantiationVersion");
    ASSERT_TRUE(destination.restore(*document));
    EXPECT_EQ(destination.state.getElement().getStringAttribute("InstantiationVersion"), "3.6.4");
}

TEST_F(StateDocument, MissingParameterKeepsItsValueButIsAnnounced)
{
    auto document = documentOf(source.save());
    // This is the key of Index::mono, the number being the parameter's index.
    document->removeAttribute("_5");
    const float before = destination.processor.parameters[Index::mono]->getValue();
    ParameterEcho echo(destination.processor);
    ASSERT_TRUE(destination.restore(*document));
    EXPECT_EQ(destination.processor.parameters[Index::mono]->getValue(), before);
    // The restore announces the parameter even though the document had no value for it, so its
    // listeners are told as the others are.
    EXPECT_EQ(echo.counts[Index::mono], 1);
    EXPECT_EQ(destination.values()[Index::amount], source.values()[Index::amount]);
}

TEST_F(StateDocument, WithoutPluginStateOnlyTheParametersChange)
{
    auto document = documentOf(source.save());
    document->deleteAllChildElements();
    ASSERT_TRUE(destination.restore(*document));
    EXPECT_EQ(destination.values(), source.values());
    // Without the child the signal stays out, and the map and locks keep what a new instance has.
    EXPECT_EQ(destination.changes, 0);
    EXPECT_TRUE(destination.state.getMidiMap().empty());
    EXPECT_EQ(destination.state.getParameterLockStates(), juce::ZebPluginState::LockStates{});
}

TEST_F(StateDocument, ValueThatIsNoNumberKeepsOnlyThatParameter)
{
    // Numbers with something around them or missing, other notations, names, and sizes a double
    // cannot hold. The exponent 4294967297 is 2^32 + 1, which a 32-bit count would wrap to 1 and
    // so read as 10; 1e-400 would come out as zero.
    for (const char* text : {"",    " ",    "abc",   "0.5x",         "0,5",           " 0.5",  "0.5 ", ".",
                             "+",   "-.",   "1e",    "1e+",          "0x1",           "--1",   "1..2", "nan",
                             "inf", "-inf", "1e999", "1e4294967297", "-1e4294967297", "1e-400"})
    {
        SCOPED_TRACE(text);
        auto document = documentOf(source.save());
        document->setAttribute("_23", text);
        Instance fresh;
        const float before = fresh.processor.parameters[Index::postprocessOutputGain]->getValue();
        ParameterEcho echo(fresh.processor);
        ASSERT_TRUE(fresh.restore(*document));

        // All of the source's values but one: the bad text costs its own parameter alone and the
        // rest of the document counts.
        std::array<float, parameterCount> expected = source.values();
        expected[Index::postprocessOutputGain] = before;
        EXPECT_EQ(fresh.values(), expected);
        EXPECT_EQ(echo.counts[Index::postprocessOutputGain], 1);
        EXPECT_EQ(fresh.state.getMidiMap(), midiMap);
        EXPECT_EQ(fresh.state.getParameterLockStates(), locked);
        EXPECT_EQ(fresh.changes, 1);
    }
}

TEST_F(StateDocument, DecimalNumbersInEveryForm)
{
    // All of these are 0.25, such as 25E-2 or 0.025e+1. That number is exact in binary, so the
    // floats can be compared for equality.
    for (const char* text : {"0.25", "+0.25", ".25", "0.250", "2.5e-1", "25E-2", "0.025e+1", "00.25"})
    {
        SCOPED_TRACE(text);
        auto document = documentOf(source.save());
        document->setAttribute("_23", text);
        ASSERT_TRUE(destination.restore(*document));
        EXPECT_EQ(destination.processor.parameters[Index::postprocessOutputGain]->getValue(), 0.25f);
    }
}

// JUCE's writer in every format it has, as a host or an earlier build may have kept the document.
TEST_F(StateDocument, DocumentInEveryFormOfJucesWriterIsRead)
{
    using Format = juce::XmlElement::TextFormat;
    Format wrapped;
    wrapped.lineWrapLength = 0;
    const auto document = documentOf(source.save());
    for (const Format& format : {Format(), Format().withoutHeader(), Format().singleLine().withoutHeader(), wrapped})
    {
        const std::string text = document->toString(format).toStdString();
        SCOPED_TRACE(text);
        Instance fresh;
        // framed keeps this exact text, where copyXmlToBinary would write the document in a format
        // of its own choice.
        ASSERT_TRUE(fresh.restore(framed(text)));
        EXPECT_EQ(fresh.values(), source.values());
        EXPECT_EQ(fresh.state.getMidiMap(), midiMap);
        EXPECT_EQ(fresh.state.getParameterLockStates(), locked);
    }
}

// Only the attributes of the plug-in state come back: unknown ones, text and child elements stay
// behind, so that saving again writes the document of ours it always writes.
TEST_F(StateDocument, RestoredPluginStateHasOnlyItsAttributes)
{
    // The first has no parameters at all and puts text and nested elements in the plug-in state.
    // The second mixes a known attribute with an unknown one and one whose name is not ASCII, and
    // adds a second plug-in state with a MIDI map that must not be read.
    for (const char* text :
         {"<MYPLUGINSETTINGS><PluginState>x<a><b/></a></PluginState></MYPLUGINSETTINGS>",
          "<MYPLUGINSETTINGS _1=\"0.5\"><PluginState LastPresetRecorded=\"u\" Unknown=\"v\" \xc3\xa9t\xc3\xa9=\"w\">"
          "<a/>text</PluginState><PluginState MidiMap=\"[[[1,7],12]]\"/></MYPLUGINSETTINGS>"})
    {
        SCOPED_TRACE(text);
        Instance instance;
        ASSERT_TRUE(instance.restore(framed(text)));
        const juce::XmlElement& element = instance.state.getElement();
        EXPECT_EQ(element.getNumChildElements(), 0);
        for (int i = 0; i < element.getNumAttributes(); ++i)
            EXPECT_TRUE(juce::isPluginStateAttribute(element.getAttributeName(i).toStdString()))
                << element.getAttributeName(i);
        // Only the first plug-in state element counts.
        EXPECT_TRUE(instance.state.getMidiMap().empty());

        const juce::MemoryBlock saved = instance.save();
        Instance other;
        ASSERT_TRUE(other.restore(saved));
        EXPECT_EQ(other.values(), instance.values());
        EXPECT_EQ(other.state.getLastPresetRecorded(), instance.state.getLastPresetRecorded());
    }
}

// A state saved by earlier LV2 builds, which named each value "_" and their id "p0" … "p23".
TEST_F(StateDocument, EarlierLv2KeysAreRead)
{
    auto document = documentOf(source.save());
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const juce::String key = "_" + juce::String(index);
        // The value is read from the index key before that key goes; _5 becomes _p5.
        document->setAttribute("_p" + juce::String(index), document->getStringAttribute(key));
        document->removeAttribute(key);
    }
    ASSERT_TRUE(destination.restore(*document));
    EXPECT_EQ(destination.values(), source.values());
    EXPECT_EQ(destination.state.getMidiMap(), midiMap);
}

TEST_F(StateDocument, IndexKeyWinsOverTheEarlierLv2Key)
{
    auto document = documentOf(source.save());
    // Gives the earlier key the opposite value and, below, another value for _1, so a reader that
    // preferred the earlier keys would end with different values.
    document->setAttribute("_p5", document->getStringAttribute("_5") == "1.0" ? "0.0" : "1.0");
    document->setAttribute("_p1", "0.5");
    ASSERT_TRUE(destination.restore(*document));
    EXPECT_EQ(destination.values(), source.values());
}

// Whatever ids a format gives the parameters, the document names them by index, so a state moves
// between formats.
TEST_F(StateDocument, KeysAreTheIndicesInEveryFormat)
{
    using Processor = juce::AudioProcessor;
    for (const auto format :
         {Processor::wrapperType_LV2, Processor::wrapperType_VST3, Processor::wrapperType_Standalone})
    {
        SCOPED_TRACE(Processor::getWrapperTypeDescription(format));
        // Built inside the call, so that the format is in force while the parameters are made.
        const auto built = zebtest::builtUnder(format, [] { return std::make_unique<Instance>(); });
        moveAwayFromDefaults(*built);
        const auto document = documentOf(built->save());
        ASSERT_EQ(document->getNumAttributes(), static_cast<int>(parameterCount));
        // The order is checked as well as the names: attribute 0 is _0, attribute 23 is _23.
        for (unsigned index = 0; index < parameterCount; ++index)
            EXPECT_EQ(document->getAttributeName(static_cast<int>(index)), "_" + juce::String(index));

        // LV2 is paired with VST3, and the other two with LV2, so the state crosses formats in
        // each round.
        const auto other = zebtest::builtUnder(format == Processor::wrapperType_LV2 ? Processor::wrapperType_VST3
                                                                                    : Processor::wrapperType_LV2,
                                               [] { return std::make_unique<Instance>(); });
        ASSERT_TRUE(other->restore(built->save()));
        EXPECT_EQ(other->values(), built->values());
        ASSERT_TRUE(built->restore(source.save()));
        EXPECT_EQ(built->values(), source.values());
    }
}

// Restoring the blob must change nothing: no value, no plug-in state, no announcement.
class IgnoredState : public StateDocument
{
protected:
    // Takes its picture of destination at each call, so one test can try many blocks in turn. The
    // count of changes is compared with 0 and not with a picture, so no restore with a plug-in
    // state may have succeeded earlier in the test.
    void expectIgnored(const void* data, size_t size)
    {
        const std::array<float, parameterCount> before = destination.values();
        const juce::String elementBefore = destination.state.getElement().toString();
        EXPECT_FALSE(destination.restore(data, size)) << size;
        EXPECT_EQ(destination.values(), before);
        EXPECT_EQ(destination.state.getElement().toString(), elementBefore);
        EXPECT_EQ(destination.changes, 0);
    }
    void expectIgnored(const juce::MemoryBlock& block) { expectIgnored(block.getData(), block.getSize()); }
};

TEST_F(IgnoredState, AnotherRootTag)
{
    auto document = documentOf(source.save());
    // The rest of the document stays valid, so the tag alone must cause the refusal.
    document->setTagName("OTHERPLUGINSETTINGS");
    juce::MemoryBlock foreign;
    juce::AudioProcessor::copyXmlToBinary(*document, foreign);
    expectIgnored(foreign);
}

TEST_F(IgnoredState, EveryTruncation)
{
    // Of a block of 100 bytes the sizes 0 to 98 are tried. Size 99 would drop just the final zero
    // byte, so the loop stops short of it.
    const juce::MemoryBlock block = source.save();
    // The text's terminating zero byte follows the document; cutting it off loses nothing.
    for (size_t size = 0; size + 1 < block.getSize(); ++size)
        expectIgnored(block.getData(), size);
    expectIgnored(nullptr, 0);
}

// Our own document with one change to its text, each of which JUCE's reader lets through.
TEST_F(IgnoredState, TextBeyondTheWrittenForm)
{
    // The text keeps its header, which the edit at ?> needs, and stays on one line.
    const std::string text =
        documentOf(source.save())->toString(juce::XmlElement::TextFormat().singleLine()).toStdString();
    // Each pair names a piece of the text and what takes its place. The replacement repeats the
    // piece and adds to it, so the text is otherwise the valid document.
    const std::pair<const char*, const char*> edits[] = {
        {"LastPresetRecorded=\"", "LastPresetRecorded=\"\xff"},         // not UTF-8
        {"LastPresetRecorded=\"", "LastPresetRecorded=\"\xc0\xaf"},     // overlong
        {"LastPresetRecorded=\"", "LastPresetRecorded=\"\xed\xa0\x80"}, // a surrogate
        {"LastPresetRecorded=\"", "LastPresetRecorded=\"\x01"},         // no XML character
        {"LastPresetRecorded=\"", "LastPresetRecorded=\"&nbsp;"},
        {"LastPresetRecorded=\"", "LastPresetRecorded=\"&#0;"},
        {"<PluginState", "<!-- note --><PluginState"},
        {"<PluginState", "<?pi x?><PluginState"},
        {"<PluginState", "<![CDATA[x]]><PluginState"},
        {"?>", "?><!DOCTYPE MYPLUGINSETTINGS>"},
        {"</MYPLUGINSETTINGS>", "</MYPLUGINSETTINGS><X/>"},
        {" _1=", " _1=\"0\" _1="},
    };
    for (const auto& [found, replacement] : edits)
    {
        SCOPED_TRACE(replacement);
        std::string changed = text;
        // Finds the first occurrence. The equals sign in the last pair keeps it from matching _10
        // to _19.
        const std::size_t at = changed.find(found);
        // A piece that is not in the text must stop the test here, as replace throws when given
        // npos.
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, std::strlen(found), replacement);
        expectIgnored(framed(changed));
    }
}

TEST_F(IgnoredState, Garbage)
{
    // A fixed seed, so a failing block comes back in the next run.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> byte(0, 255);
    // The sizes sit around the 8-byte header: too small for it, just as large, one byte more, and
    // well beyond.
    for (const size_t size : {1u, 8u, 9u, 64u, 4096u})
    {
        std::vector<unsigned char> garbage(size);
        for (auto& value : garbage)
            value = static_cast<unsigned char>(byte(random));
        expectIgnored(garbage.data(), garbage.size());
        // JUCE's header in front of garbage text.
        if (size > 8)
        {
            const juce::uint32 magic = 0x21324356;
            // The length matches what follows the header, 56 for a block of 64, so the framing
            // holds and the text itself has to be refused.
            const auto length = static_cast<juce::uint32>(size - 8);
            std::memcpy(garbage.data(), &magic, 4);
            std::memcpy(garbage.data() + 4, &length, 4);
            expectIgnored(garbage.data(), garbage.size());
        }
    }
}
} // namespace

}  // namespace state_document_tests
