/*
 * Turns the diagnostics map and two load meters into styled runs, in a short form for the menu or
 * a complete one for the clipboard. diagnosticsText appends line by line to a RunList, whose
 * helpers split a line into a label, a value and a line break, and put "?" where the map lacks a
 * key. joinedText then drops the styles and keeps the characters. channelLayoutName works apart
 * from these, giving the names that go into the map's "channels" entry.
 */
#include "ui/editor/ZebDiagnosticsText.h"

#include "plugin/ZebChannelLayouts.h"
#include "product/ProductConstants.h"

#include <cmath>

namespace juce
{
const char* const diagnosticsBuildIdentifier = "3.15.0-linux-x86_64";

namespace
{
// The values index the looks table in styleFor, so both must be changed together and in the same
// order.
enum class RunStyle
{
    body,
    heading,
    value,
    remark,
};

ZebTextStyle styleFor(RunStyle style)
{
    // Font id, alignment.
    struct Look
    {
        int fontId;
        int alignment;
    };
    // Only the heading has alignment 1. The menu starts a new paragraph, with a separator above
    // it, wherever the alignment changes, so another aligned look would also add a division there.
    constexpr Look looks[] = {{0, 0}, {1, 1}, {2, 0}, {1, 0}};
    const Look look = looks[static_cast<int>(style)];
    return ZebTextStyle(look.fontId, 0xFF000000u, look.alignment, 0xFF111111u, 0, 14.0f);
}

// A meter's mean, or nothing while it has not measured (or is absent).
bool measuredMean(const std::shared_ptr<ZebCPUUsage>& meter, float& mean)
{
    if (meter == nullptr)
        return false;
    // Loaded once, so the value tested is the value handed back even if the meter changes
    // meanwhile. Both NaN and the -1 set when a meter is armed count as not measured, while 0 is a
    // valid mean.
    mean = meter->mean.load();
    return !std::isnan(mean) && mean >= 0.0f;
}

String processingLoadText(const std::shared_ptr<ZebCPUUsage>& meter)
{
    float mean = 0.0f;
    if (!measuredMean(meter, mean))
        return "Loading...";
    return String(static_cast<double>(mean), 1) + "%";
}

String renderingLoadText(const std::shared_ptr<ZebCPUUsage>& meter)
{
    float mean = 0.0f;
    if (!measuredMean(meter, mean))
        return "Loading...";
    // Rounded down, unlike the processing load with its one decimal: 7.8 reads "7%" and 0.9 reads
    // "< 1%".
    const float whole = std::floor(mean);
    return whole < 1.0f ? String("< 1%") : String(static_cast<int>(whole)) + "%";
}

// The latency in milliseconds, with as many decimals as the first significant digit needs below
// 1 ms, rounded to whole milliseconds from 1 ms up.
String latencyRemark(const String& latency, const String& sampleRate)
{
    // Samples divided by kHz are milliseconds.
    const auto milliseconds = static_cast<float>(latency.getDoubleValue() / sampleRate.getDoubleValue());
    int decimals = 0;
    // 2 samples at 48 kHz are 0.0417 ms; -log10 of that is 1.38, rounded up to 2 decimals, which
    // prints "0.04". Zero is kept out because its logarithm is infinite.
    if (milliseconds > 0.0f && milliseconds < 1.0f)
        decimals = static_cast<int>(std::ceil(-std::log10(milliseconds)));
    if (decimals > 0)
        return String(static_cast<double>(milliseconds), decimals);
    constexpr float justBelowHalf = 0.49999997f;
    // The cast cuts towards zero, so almost a half is added away from zero first: 512 samples at
    // 44.1 kHz are 11.61 ms, become 12.11 and print as "12".
    return String(static_cast<int>(milliseconds < 0.0f ? milliseconds - justBelowHalf : milliseconds + justBelowHalf));
}

// Collects the runs in the order they are added. It refers to the map without copying it, so it
// must not outlive the map.
class RunList
{
public:
    RunList(const ZebDiagnosticsInfo& info) : info(info) {}

    void add(const String& text, RunStyle style) { runs.push_back({text, styleFor(style)}); }
    // A map value, "?" when the map lacks it.
    String value(const char* key) const
    {
        const auto found = info.find(key);
        return found != info.end() ? found->second : String("?");
    }
    void textLine(const char* label, const String& text)
    {
        add(label, RunStyle::body);
        add(text, RunStyle::value);
        add("\n", RunStyle::body);
    }
    void line(const char* label, const char* key) { textLine(label, value(key)); }
    // The line break belongs to the heading's own run, so the menu can cut it where the centred
    // stretch ends.
    void heading(const String& text) { add(text + "\n", RunStyle::heading); }
    void emptyLine() { add("\n", RunStyle::body); }
    bool has(const char* key) const { return info.count(key) != 0; }

    const ZebDiagnosticsInfo& info;
    std::vector<DiagnosticsTextRun> runs;
};
} // namespace

std::vector<DiagnosticsTextRun> diagnosticsText(const ZebDiagnosticsInfo& info,
                                                const std::shared_ptr<ZebCPUUsage>& processingLoad,
                                                const std::shared_ptr<ZebCPUUsage>& renderingLoad, bool menuForm)
{
    RunList text(info);
    const String name(productName.data(), productName.size());
    // The complete form ends up as plain text without styles, so its headings carry Markdown marks
    // instead.
    text.heading(menuForm ? name + " Info" : "# " + name + " Info");
    text.line("Architecture: ", "architecture");
    text.textLine("Build: ", String(diagnosticsBuildIdentifier));
    text.line("Channels: ", "channels");
    text.textLine("DSP Usage: ", processingLoadText(processingLoad));
    text.textLine("GPU Usage: ", renderingLoadText(renderingLoad));
    if (!menuForm)
        text.line("DAW: ", "daw");
    text.line("Format: ", "format");
    text.textLine("HiDPI: ", text.value("scale") + "x");
    // Without both values the whole line is dropped rather than shown with "?", as the remark
    // needs two numbers to divide.
    if (text.has("sampleRate") && text.has("latency"))
    {
        text.add("Latency: ", RunStyle::body);
        text.add(text.value("latency"), RunStyle::value);
        text.add(" (" + latencyRemark(text.value("latency"), text.value("sampleRate")) + " ms)", RunStyle::remark);
        text.add("\n", RunStyle::body);
    }
    text.line("Max Buffer Size: ", "bufferSize");
    if (!menuForm)
        text.textLine("Presets: ",
                      text.value("numFactoryPresets") + " (Factory), " + text.value("numUserPresets") + " (User)");
    text.line("Rendering: ", "rendering");
    text.line("Version: ", "version");
    if (menuForm)
    {
        // Added directly, since heading() would append a line break.
        text.add("Click to Copy to Clipboard", RunStyle::heading);
        // The runs are a member of a local object, which a plain return would copy.
        return std::move(text.runs);
    }
    text.textLine("Sample Rate: ", text.value("sampleRate") + " kHz");
    text.line("Settings: ", "setting");
    text.emptyLine();
    text.heading("### System Info");
    text.line("Model: ", "model");
    text.line("OS: ", "os");
    text.line("Processor: ", "processor");
    text.line("Processor Cores: ", "cores");
    text.emptyLine();
    text.heading("### Preferences");
    // The value already holds whole lines, each with its own line break, so it gets no label and
    // no further break.
    text.add(text.value("preferences"), RunStyle::body);
    text.emptyLine();
    text.heading("### Tests");
    text.line("Prefs Test: ", "prefsTest");
    return std::move(text.runs);
}

String joinedText(const std::vector<DiagnosticsTextRun>& runs)
{
    String joined;
    for (const DiagnosticsTextRun& run : runs)
        joined << run.text;
    return joined;
}

String channelLayoutName(std::int32_t layoutId)
{
    // The sets that JUCE 7.0.5 describes only as "Unknown", in the form of its other descriptions.
    static const std::map<std::int32_t, const char*> undescribed = {
        {15, "7.0.6 Surround"}, {21, "9.0.4 Surround"}, {22, "9.0.6 Surround"}, {23, "9.1.4 Surround"}};
    const auto found = undescribed.find(layoutId);
    const String description = found != undescribed.end() ? String(found->second)
                                                          : channelSetForLayoutId(layoutId).getDescription();
    // Names from the table pass through the same replacements as JUCE's, so id 15 comes out as
    // "7.0.6" just as "5.1 Surround" becomes "5.1".
    return description.replace("Quadraphonic", "Quad").replace(" Surround", "");
}
} // namespace juce
