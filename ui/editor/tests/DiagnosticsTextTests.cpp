// The diagnostics text: load and latency texts, channel-layout names, the two forms line by line,
// and the map collected from a processor, the preferences and the host.

#include "ui/editor/ZebDiagnosticsInfo.h"
#include "ui/editor/ZebDiagnosticsText.h"
#include "ui/editor/ZebSettingsText.h"
#include "ui/editor/ZebSystemInfo.h"

#include "product/ProductConstants.h"
#include "ui/editor/tests/ServiceTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace diagnostics_text_tests {

namespace
{
using juce::DiagnosticsTextRun;
using juce::String;
using juce::ZebDiagnosticsInfo;

// Only the mean is set here; everything else keeps the state a new meter has. Each call makes a
// separate object, so two meters passed to one text never share a value.
std::shared_ptr<ZebCPUUsage> meterAt(float mean)
{
    auto meter = std::make_shared<ZebCPUUsage>();
    meter->mean = mean;
    return meter;
}

// The value run of the line whose label run is label; "(none)" when no such line.
std::string valueOf(const std::vector<DiagnosticsTextRun>& runs, const std::string& label)
{
    // The bound i + 1 < size guarantees that a matched label has a run after it to return. On an
    // empty vector it is 1 < 0, so the loop is skipped without the wrap-around that size() - 1
    // would give. If a label occurs twice, the first one wins.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        if (runs[i].text.toStdString() == label)
            return runs[i + 1].text.toStdString();
    return "(none)";
}

// Joins the runs of the complete form, not the menu's, into one string. The defaults of -1 stand
// for meters without a measurement, so a caller that passes no loads gets "Loading..." on both
// usage lines.
std::string clipboardText(const ZebDiagnosticsInfo& info, float processing = -1.0f, float rendering = -1.0f)
{
    return juce::joinedText(juce::diagnosticsText(info, meterAt(processing), meterAt(rendering), false)).toStdString();
}

// Taken from the product code so that the expected texts below follow a change of the identifier
// instead of repeating it.
const std::string build = juce::diagnosticsBuildIdentifier;
} // namespace

// The latency line's remark: milliseconds at the sample rate, with the decimals its first
// significant digit needs below 1 ms; whole milliseconds from 1 ms up.
TEST(DiagnosticsText, LatencyRemark)
{
    // The remark is a run of its own after the value, so its text here includes the leading space
    // and the parentheses.
    struct Case
    {
        const char* sampleRate;
        const char* latency;
        const char* remark;
    };
    // The rate is in kHz and the latency in samples, so their quotient is already milliseconds:
    // 1024 / 48 = 21.33 gives 21, 32 / 48 = 0.667 gives 0.7, and 4 / 48 = 0.083 needs two decimals
    // and gives 0.08. 72 / 96 and 36 / 48 are both 0.75 and round to 0.8. Zero has no significant
    // digit to look for and must print plainly as 0, and a negative latency keeps its sign.
    const std::vector<Case> cases = {
        {"48", "1024", " (21 ms)"}, {"48", "64", " (1 ms)"},   {"48", "32", " (0.7 ms)"}, {"48", "4", " (0.08 ms)"},
        {"48", "0", " (0 ms)"},     {"44.1", "0", " (0 ms)"},  {"96", "72", " (0.8 ms)"}, {"44.1", "2205", " (50 ms)"},
        {"48", "36", " (0.8 ms)"},  {"48", "-48", " (-1 ms)"},
    };
    for (const Case& c : cases)
    {
        const ZebDiagnosticsInfo info{{"sampleRate", c.sampleRate}, {"latency", c.latency}};
        for (const bool menu : {true, false})
        {
            // The loads don't matter for this line, so both meters are null. The menu form and the
            // complete form have to give the same remark.
            const auto runs = juce::diagnosticsText(info, nullptr, nullptr, menu);
            EXPECT_EQ(valueOf(runs, "Latency: "), c.latency);
            const auto latency = std::find_if(runs.begin(), runs.end(),
                                              [](const DiagnosticsTextRun& run) { return run.text == "Latency: "; });
            // Label, value, remark and newline must follow one another from here. The assertion
            // stops the test before latency[2] and latency[3] are read; a label that was not found
            // gives a distance of 0 and fails here as well.
            ASSERT_GE(std::distance(latency, runs.end()), 4);
            EXPECT_EQ(latency[2].text.toStdString(), c.remark) << c.sampleRate << " " << c.latency;
            // Font 1 sets the remark apart from the value before it, which is in font 2, and from
            // the label, which is in font 0.
            EXPECT_EQ(latency[2].style.fontId, 1);
            EXPECT_EQ(latency[2].style.alignment, 0);
            EXPECT_EQ(latency[3].text.toStdString(), "\n");
        }
    }
    // Without both values there is no latency line.
    for (const ZebDiagnosticsInfo& info :
         {ZebDiagnosticsInfo{{"latency", "64"}}, ZebDiagnosticsInfo{{"sampleRate", "48"}}})
        EXPECT_EQ(valueOf(juce::diagnosticsText(info, nullptr, nullptr, false), "Latency: "), "(none)");
}

// The processing load with one decimal, the rendering load in whole percent ("< 1%" below 1);
// "Loading..." for a meter that is absent, not measured yet (-1) or not a number.
TEST(DiagnosticsText, LoadTexts)
{
    // One mean with the two texts it gives, since the two loads are formatted by different rules.
    struct Case
    {
        float mean;
        const char* processing;
        const char* rendering;
    };
    // Every ordered comparison with NaN is false, so a plain test for a mean below zero would let
    // it through as a number. Its row makes sure that it ends up as "Loading...".
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The processing load is rounded to one decimal, so 3.44 gives 3.4%. The rendering load drops
    // its fraction instead of rounding: 1.9 gives 1% and 12.7 gives 12%. A mean of exactly 0 is a
    // real measurement and prints as a number, while -1 is the mark for none yet.
    const std::vector<Case> cases = {
        {0.04f, "0.0%", "< 1%"},
        {0.5f, "0.5%", "< 1%"},
        {1.9f, "1.9%", "1%"},
        {3.44f, "3.4%", "3%"},
        {12.7f, "12.7%", "12%"},
        {0.0f, "0.0%", "< 1%"},
        {-1.0f, "Loading...", "Loading..."},
        {nan, "Loading...", "Loading..."},
    };
    for (const Case& c : cases)
    {
        // Both meters get the same mean, so one call checks a row for both formats. The map is
        // empty because the usage lines are made from the meters alone.
        const auto runs = juce::diagnosticsText({}, meterAt(c.mean), meterAt(c.mean), true);
        EXPECT_EQ(valueOf(runs, "DSP Usage: "), c.processing) << c.mean;
        EXPECT_EQ(valueOf(runs, "GPU Usage: "), c.rendering) << c.mean;
    }
    // A null meter must give the same text as an unmeasured one, without being dereferenced.
    const auto runs = juce::diagnosticsText({}, nullptr, nullptr, true);
    EXPECT_EQ(valueOf(runs, "DSP Usage: "), "Loading...");
    EXPECT_EQ(valueOf(runs, "GPU Usage: "), "Loading...");
}

// The ids 0 to 24 run without a gap and have one name each. The last three rows lie just below,
// just above and further below that range, and share the fallback "Discrete #0", which does not
// contain the id.
TEST(DiagnosticsText, ChannelLayoutNames)
{
    const std::vector<std::pair<int, const char*>> names = {
        {0, "Mono"},         {1, "Stereo"},       {2, "LCR"},          {3, "LCRS"},   {4, "Quad"},
        {5, "5.0"},          {6, "5.1"},          {7, "5.1.2"},        {8, "5.1.4"},  {9, "6.0"},
        {10, "6.1"},         {11, "7.0"},         {12, "7.0 SDDS"},    {13, "7.0.2"}, {14, "7.0.4"},
        {15, "7.0.6"},       {16, "7.1"},         {17, "7.1 SDDS"},    {18, "7.1.2"}, {19, "7.1.4"},
        {20, "7.1.6"},       {21, "9.0.4"},       {22, "9.0.6"},       {23, "9.1.4"}, {24, "9.1.6"},
        {-1, "Discrete #0"}, {25, "Discrete #0"}, {-7, "Discrete #0"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(juce::channelLayoutName(id).toStdString(), name) << id;
}

// With an empty map every value prints "?", and there is no latency line.
TEST(DiagnosticsText, EmptyMapPrintsQuestionMarks)
{
    // Units and fixed words stay around a missing value, as in "?x" and "? kHz", and the build
    // line is filled because it doesn't come from the map. The preferences value is followed by
    // one newline of the form itself. With "?" that newline merely ends the line, so no blank line
    // comes before the tests heading here, unlike in the filled form below.
    const std::string expected = "# Tessaphon Studio Info\n"
                                 "Architecture: ?\n"
                                 "Build: " +
                                 build +
                                 "\n"
                                 "Channels: ?\n"
                                 "DSP Usage: Loading...\n"
                                 "GPU Usage: Loading...\n"
                                 "DAW: ?\n"
                                 "Format: ?\n"
                                 "HiDPI: ?x\n"
                                 "Max Buffer Size: ?\n"
                                 "Presets: ? (Factory), ? (User)\n"
                                 "Rendering: ?\n"
                                 "Version: ?\n"
                                 "Sample Rate: ? kHz\n"
                                 "Settings: ?\n"
                                 "\n"
                                 "### System Info\n"
                                 "Model: ?\n"
                                 "OS: ?\n"
                                 "Processor: ?\n"
                                 "Processor Cores: ?\n"
                                 "\n"
                                 "### Preferences\n"
                                 "?\n"
                                 "### Tests\n"
                                 "Prefs Test: ?\n";
    EXPECT_EQ(clipboardText({}), expected);
}

// The complete form line by line, and the menu form's lines with their styles: a heading run,
// three runs per line (label, value, newline), four for the latency line, and the centred click
// hint without a newline.
TEST(DiagnosticsText, BothFormsLineByLine)
{
    // 441 samples at 44.1 kHz make a latency of exactly 10 ms. The preferences value ends with its
    // own newline, which together with the form's newline gives the blank line before the tests
    // heading.
    const ZebDiagnosticsInfo info = {
        {"architecture", "x86_64"},
        {"version", "3.15.0"},
        {"format", "VST3"},
        {"sampleRate", "44.1"},
        {"bufferSize", "512"},
        {"channels", "Stereo -> Stereo"},
        {"latency", "441"},
        {"scale", "1.00"},
        {"rendering", "OpenGL"},
        {"numFactoryPresets", "31"},
        {"numUserPresets", "2"},
        {"prefsTest", "Passed"},
        {"daw", "Ardour"},
        {"setting", "x/3.15.0?amt=80"},
        {"model", "Box"},
        {"os", "Debian GNU/Linux 12 (bookworm)"},
        {"processor", "Some CPU"},
        {"cores", "4"},
        {"preferences", "A: 1\nB: 2\n"},
    };
    // The two loads show both rules again: 3.44 is rounded to 3.4% and 12.5 is cut to 12%.
    EXPECT_EQ(clipboardText(info, 3.44f, 12.5f), "# Tessaphon Studio Info\n"
                                                 "Architecture: x86_64\n"
                                                 "Build: " +
                                                     build +
                                                     "\n"
                                                     "Channels: Stereo -> Stereo\n"
                                                     "DSP Usage: 3.4%\n"
                                                     "GPU Usage: 12%\n"
                                                     "DAW: Ardour\n"
                                                     "Format: VST3\n"
                                                     "HiDPI: 1.00x\n"
                                                     "Latency: 441 (10 ms)\n"
                                                     "Max Buffer Size: 512\n"
                                                     "Presets: 31 (Factory), 2 (User)\n"
                                                     "Rendering: OpenGL\n"
                                                     "Version: 3.15.0\n"
                                                     "Sample Rate: 44.1 kHz\n"
                                                     "Settings: x/3.15.0?amt=80\n"
                                                     "\n"
                                                     "### System Info\n"
                                                     "Model: Box\n"
                                                     "OS: Debian GNU/Linux 12 (bookworm)\n"
                                                     "Processor: Some CPU\n"
                                                     "Processor Cores: 4\n"
                                                     "\n"
                                                     "### Preferences\n"
                                                     "A: 1\nB: 2\n"
                                                     "\n"
                                                     "### Tests\n"
                                                     "Prefs Test: Passed\n");

    // The menu form is made from the same full map but prints less of it: the host, presets,
    // sample rate, settings, system, preferences and test lines are left out even though their
    // values are there. The sample rate still has an effect, through the milliseconds of the
    // latency remark.
    const auto runs = juce::diagnosticsText(info, meterAt(3.44f), meterAt(12.5f), true);
    struct Expected
    {
        const char* text;
        int fontId;
        int alignment;
    };
    // Labels and newlines use font 0, values font 2, and the heading, the latency remark and the
    // click hint font 1. Alignment 1 appears on the heading and the hint alone. Ten lines of three
    // runs, one of four, the heading and the hint make 36 runs, so a new menu line has to add its
    // runs here in the right place.
    const std::vector<Expected> expected = {
        {"Tessaphon Studio Info\n", 1, 1},
        {"Architecture: ", 0, 0},
        {"x86_64", 2, 0},
        {"\n", 0, 0},
        {"Build: ", 0, 0},
        {juce::diagnosticsBuildIdentifier, 2, 0},
        {"\n", 0, 0},
        {"Channels: ", 0, 0},
        {"Stereo -> Stereo", 2, 0},
        {"\n", 0, 0},
        {"DSP Usage: ", 0, 0},
        {"3.4%", 2, 0},
        {"\n", 0, 0},
        {"GPU Usage: ", 0, 0},
        {"12%", 2, 0},
        {"\n", 0, 0},
        {"Format: ", 0, 0},
        {"VST3", 2, 0},
        {"\n", 0, 0},
        {"HiDPI: ", 0, 0},
        {"1.00x", 2, 0},
        {"\n", 0, 0},
        {"Latency: ", 0, 0},
        {"441", 2, 0},
        {" (10 ms)", 1, 0},
        {"\n", 0, 0},
        {"Max Buffer Size: ", 0, 0},
        {"512", 2, 0},
        {"\n", 0, 0},
        {"Rendering: ", 0, 0},
        {"OpenGL", 2, 0},
        {"\n", 0, 0},
        {"Version: ", 0, 0},
        {"3.15.0", 2, 0},
        {"\n", 0, 0},
        {"Click to Copy to Clipboard", 1, 1},
    };
    // Has to stop the test on a mismatch, because the loop indexes expected by the size of runs.
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        // The index is printed on failure, since many runs have the same text and the text alone
        // would not show which one differs.
        EXPECT_EQ(runs[i].text.toStdString(), expected[i].text) << i;
        EXPECT_EQ(runs[i].style.fontId, expected[i].fontId) << i;
        EXPECT_EQ(runs[i].style.alignment, expected[i].alignment) << i;
        // Size and colour are the same for all runs of the menu form, so they are checked here and
        // not stored per row.
        EXPECT_EQ(runs[i].style.size, 14.0f) << i;
        EXPECT_EQ(runs[i].style.fillColour, 0xFF000000u) << i;
    }
}

// The system texts from their files' forms.
TEST(DiagnosticsText, SystemTextsFromTheirFiles)
{
    // The key has to match as a whole: the NAME line comes first and must not be taken for
    // PRETTY_NAME. The quotes around the value are removed.
    EXPECT_EQ(juce::osReleasePrettyName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                        "VERSION_ID=\"12\"\n")
                  .toStdString(),
              "Debian GNU/Linux 12 (bookworm)");
    // Quotes are optional in this file, so a bare value has to come through unchanged.
    EXPECT_EQ(juce::osReleasePrettyName("PRETTY_NAME=Plain Linux\n").toStdString(), "Plain Linux");
    // Without the key the result is empty, which lets a caller tell a missing name from a real
    // one.
    EXPECT_EQ(juce::osReleasePrettyName("NAME=x\n").toStdString(), "");
    // The line "model" before "model name" checks that a key which is merely a prefix is not
    // accepted, as it would give 85. The file repeats the name for each processor, and the first
    // one is used.
    EXPECT_EQ(juce::cpuInfoModelName("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\n"
                                     "model name\t: Intel(R) Xeon(R) CPU @ 2.00GHz\nprocessor\t: 1\n"
                                     "model name\t: Second\n")
                  .toStdString(),
              "Intel(R) Xeon(R) CPU @ 2.00GHz");
    EXPECT_EQ(juce::cpuInfoModelName("processor\t: 0\n").toStdString(), "");
    // This machine has a processor with a name and an operating system with one.
    EXPECT_FALSE(juce::processorBrand().isEmpty());
    // This and the check above read the real machine, so they can ask for no more than a text that
    // is not empty.
    EXPECT_FALSE(juce::operatingSystemName().isEmpty());
}

// The host walk ends at the root: a host at "/" or deep in folders returns and keeps the host
// description; an application inside a bundle is named after the bundle and its version.
TEST(DiagnosticsText, HostNameWalkEndsAtTheRoot)
{
    // The folder is the root of the made-up hosts below and is removed at the end of the test.
    const juce::File home = newTemporaryFolder("zeb-host-walk");
    juce::File deep = home;
    // Forty nested folders give the walk many parents to climb through, none of them named like a
    // bundle.
    for (int level = 0; level < 40; ++level)
        deep = deep.getChildFile("level" + String(level));
    ASSERT_TRUE(deep.createDirectory());
    const juce::File host = deep.getChildFile("host");
    ASSERT_TRUE(host.create());
    // The host file sits three levels below the folder with the .app extension, so the walk has to
    // climb before it finds the bundle. Creating the file creates its parent folders too.
    const juce::File bundled = home.getChildFile("Some Host.app/Contents/Linux/host");
    ASSERT_TRUE(bundled.create());

    // Left as constructed, so the rows that use it expect no bundle to be found.
    const juce::ZebHostBundles none;
    juce::ZebHostBundles apps;
    // Stands in for the platform's own bundle test, so the walk can be checked on a system without
    // application bundles.
    apps.isBundle = [](const juce::File& folder) { return folder.hasFileExtension("app"); };
    apps.version = [](const juce::File&) { return String("2.1"); };
    // bundles is a reference, so none and apps have to be declared before the table and live as
    // long as it does.
    struct Case
    {
        String description;
        juce::File path;
        const juce::ZebHostBundles& bundles;
        const char* name;
    };
    // A usable description wins, even when the path doesn't exist or is the root. An empty one or
    // "Unknown" counts as no description, and the name then comes from the path: the file name
    // "host", or for the bundled file the folder name without its extension plus the version,
    // "Some Host (2.1)". With no path either, the result is empty.
    const std::vector<Case> cases = {
        {"Ardour", juce::File("/"), none, "Ardour"},
        {"Ardour", host, none, "Ardour"},
        {"Ardour", host, apps, "Ardour"},
        {"", host, none, "host"},
        {"Unknown", host, none, "host"},
        {"Unknown", juce::File(), none, ""},
        {"Ardour", home.getChildFile("missing/host"), apps, "Ardour"},
        {"Unknown", bundled, apps, "Some Host (2.1)"},
    };
    for (const Case& c : cases)
    {
        // The lambda may hold c by reference because the future is local to this iteration. The
        // assertion on its state comes before get(), so a name is compared only once the walk has
        // ended.
        auto walk = std::async(std::launch::async, [&c] { return juce::hostName(c.description, c.path, c.bundles); });
        ASSERT_EQ(walk.wait_for(std::chrono::seconds(30)), std::future_status::ready) << c.path.getFullPathName();
        EXPECT_EQ(walk.get().toStdString(), c.name) << c.path.getFullPathName();
    }
    home.deleteRecursively();
}

namespace
{
// Adds a preferences object to the processor fixture and bundles what diagnosticsInfo reads, so
// that a test states just the status and the time it cares about.
class DiagnosticsInfo : public editortest::ProcessorTest
{
protected:
    // The clock is a lambda returning a fixed number of seconds, which makes the time written by
    // the preferences test predictable. A null status means that the processing values are not
    // known yet; otherwise the caller keeps the object alive while the map is collected. The host
    // is "Ardour" at the root path, which the host walk returns unchanged. The render mode is left
    // as constructed.
    juce::ZebDiagnosticsSources sources(const ZebAudioParamsForUI* status, std::int64_t seconds = 1765000000)
    {
        juce::ZebDiagnosticsSources result{
            *processor, status, 1.0f, prefs->prefs, [seconds] { return seconds; }, "Ardour", juce::File("/")};
        return result;
    }

    // Opens and parses the file again on each call, so the test sees what has reached the disk and
    // not a value held in memory. A missing or malformed file makes parse throw, which fails the
    // test.
    nlohmann::json makerFile() const
    {
        std::ifstream file(home.getChildFile("config/Kernwald/example.kernwald.json").getFullPathName().toStdString());
        return nlohmann::json::parse(file);
    }

    // The base goes first: the preferences are created once its set-up is complete.
    void SetUp() override
    {
        ProcessorTest::SetUp();
        prefs = std::make_unique<juce::ZebUserPrefs>();
    }
    // The reverse order of SetUp, so that the preferences are gone before the base fixture takes
    // down what they were created in.
    void TearDown() override
    {
        prefs.reset();
        ProcessorTest::TearDown();
    }

    // A pointer and not a plain member, because a member would be constructed with the fixture,
    // before SetUp has run.
    std::unique_ptr<juce::ZebUserPrefs> prefs;
};

// Comparing sets ignores the order of the map and shows a missing key as well as an unexpected
// one.
std::set<std::string> keysOf(const ZebDiagnosticsInfo& info)
{
    std::set<std::string> keys;
    for (const auto& entry : info)
        keys.insert(entry.first);
    return keys;
}
} // namespace

// The preferences test writes the time under "Diagnostic" in the maker-wide domain, as text,
// and reads it back.
TEST_F(DiagnosticsInfo, PreferencesTestWritesAndReadsBack)
{
    // The second time doesn't fit a signed 32-bit integer, so a narrowing on the way to the file
    // would show. Two different times also prove that the second run replaces the value left by
    // the first.
    for (const std::int64_t seconds : {std::int64_t{1765000000}, std::int64_t{4102444800}})
    {
        // The brief map is enough, because it includes the preferences test. Collecting it
        // therefore writes to the preferences file and is not a pure read.
        const ZebDiagnosticsInfo info = juce::diagnosticsInfo(sources(nullptr, seconds), true);
        EXPECT_EQ(info.at("prefsTest").toStdString(), "Passed");
        // The expected value is a JSON string; the same digits stored as a JSON number would not
        // compare equal.
        EXPECT_EQ(makerFile().at("Diagnostic"), nlohmann::json(std::to_string(seconds)));
    }
    EXPECT_TRUE(juce::preferencesTest(7));
}

// The brief map holds the submenu's keys (the processing status's four only once it is known);
// the complete one adds the host, settings, system and preferences.
TEST_F(DiagnosticsInfo, BriefAndCompleteMaps)
{
    // "rendering" is in none of the three sets, because sources() leaves the render mode
    // undecided. A new key in the map has to be added to the set that matches when it appears.
    const std::set<std::string> brief = {"architecture", "format", "numFactoryPresets", "numUserPresets", "prefsTest",
                                         "scale",        "version"};
    const std::set<std::string> status = {"bufferSize", "channels", "latency", "sampleRate"};
    const std::set<std::string> complete = {"cores", "daw", "model", "os", "preferences", "processor", "setting"};
    EXPECT_EQ(keysOf(juce::diagnosticsInfo(sources(nullptr), true)), brief);

    // Gives every status key a value to print. The two layout ids differ, so input and output
    // swapped by mistake would show as "Mono -> Stereo".
    ZebAudioParamsForUI known;
    known.outerSampleRate = 44100.0;
    known.outerBlockSize = 512;
    known.latency = 441;
    known.inputLayoutId = 1;
    known.outputLayoutId = 0;
    const ZebDiagnosticsInfo info = juce::diagnosticsInfo(sources(&known), false);
    // The complete map is the union of the three sets: it extends the brief one and doesn't
    // replace any of its keys.
    std::set<std::string> all = brief;
    all.insert(status.begin(), status.end());
    all.insert(complete.begin(), complete.end());
    EXPECT_EQ(keysOf(info), all);
    // The rate is held in Hz and shown in kHz, 44100 as 44.1, which is the form that the latency
    // remark divides by.
    EXPECT_EQ(info.at("sampleRate").toStdString(), "44.1");
    EXPECT_EQ(info.at("bufferSize").toStdString(), "512");
    EXPECT_EQ(info.at("channels").toStdString(), "Stereo -> Mono");
    EXPECT_EQ(info.at("latency").toStdString(), "441");
    EXPECT_EQ(info.at("scale").toStdString(), "1.00");
    // The architecture here and the version below are literals, so a build for another processor
    // or a change of the product version has to update them.
    EXPECT_EQ(info.at("architecture").toStdString(), "x86_64");
    EXPECT_EQ(info.at("version").toStdString(), "3.15.0");
    EXPECT_EQ(info.at("daw").toStdString(), "Ardour");
    EXPECT_EQ(info.at("setting"), juce::currentSettingsURL(*processor));
}

// The road the window draws on, in the brief map too, once the window has decided it.
TEST_F(DiagnosticsInfo, RenderingNamesTheRoad)
{
    // A null rendering means that the key must be absent, not that its value is empty.
    struct Case
    {
        std::int32_t renderMode;
        const char* rendering;
    };
    // Mode 0 is the state before a decision. Without the key the text prints "?" for the
    // rendering.
    const Case cases[] = {{0, nullptr}, {1, "Software"}, {2, "OpenGL"}};
    for (const Case& c : cases)
        for (const bool brief : {true, false})
        {
            // Built anew for each combination, so a mode never carries over from the row before.
            juce::ZebDiagnosticsSources withMode = sources(nullptr);
            withMode.renderMode = c.renderMode;
            const ZebDiagnosticsInfo info = juce::diagnosticsInfo(withMode, brief);
            if (c.rendering == nullptr)
                EXPECT_EQ(info.count("rendering"), 0u) << c.renderMode;
            else
                EXPECT_EQ(info.at("rendering").toStdString(), c.rendering) << c.renderMode << " brief " << brief;
        }
}

// Every preference as "label: value", ordered by label byte by byte.
TEST_F(DiagnosticsInfo, PreferenceLinesInByteOrder)
{
    // The number of lines is compared with this list, so a new preference has to be added here at
    // its place in byte order, where capitals sort before small letters.
    const std::vector<std::string> labels = {
        "Advanced Pane",       "Control Granularity", "Dark Mode",        "Enable Hover Markers", "Enable Metering",
        "Enable Scroll Input", "Enable Tooltips",     "GPU Acceleration", "Keyboard Focus",       "Language",
        "Window Size"};
    // The text ends with a newline, which is trimmed so that it cannot count as one more, empty
    // line.
    const juce::StringArray lines = juce::StringArray::fromLines(
        juce::diagnosticsInfo(sources(nullptr), false).at("preferences").trimEnd());
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_TRUE(lines[static_cast<int>(i)].startsWith(labels[i] + ": ")) << lines[static_cast<int>(i)];
    // The loop above checks labels alone; this line shows a complete entry with its value.
    EXPECT_TRUE(lines.contains("Window Size: Standard (1.0x)"));
}

// The number 9 has no name and gives an empty text, which is different from wrapperType_Undefined
// with its own name "Undefined".
TEST(DiagnosticsFormat, NamesOfTheWrapperTypes)
{
    using juce::AudioProcessor;
    EXPECT_EQ(juce::formatName(AudioProcessor::wrapperType_VST3).toStdString(), "VST3");
    EXPECT_EQ(juce::formatName(AudioProcessor::wrapperType_LV2).toStdString(), "LV2");
    EXPECT_EQ(juce::formatName(AudioProcessor::wrapperType_Standalone).toStdString(), "Standalone");
    EXPECT_EQ(juce::formatName(AudioProcessor::wrapperType_Undefined).toStdString(), "Undefined");
    EXPECT_EQ(juce::formatName(static_cast<AudioProcessor::WrapperType>(9)).toStdString(), "");
}

}  // namespace diagnostics_text_tests
