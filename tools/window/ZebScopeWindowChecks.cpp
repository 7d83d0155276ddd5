// The window's scopes driven by the host's test signals: the goniometer in the Sidebar (canvas
// 462, 64, 54 x 54; side across, mid up) and the stereoscope band over the stereo field (120, 0,
// 250 x 250; left to right), with mono, left-only and L = -R tones, and the stereoscope running at
// the host's 32 kHz rate. The crossfeed is off (Amount 0), so that the meters see the channels as
// played.

#include "product/ParameterIndex.h"
#include "product/SketchFrames.h"
#include "tools/window/ZebWindowChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
const juce::Rectangle<float> goniometerArea{462.0f, 64.0f, 54.0f, 54.0f};
// How far (canvas units) a drawn point may lie from the line it belongs on: the dots' size and
// their antialiasing.
constexpr float lineTolerance = 2.5f;
// Enough drawn pixels to tell a shape, and the share of them that must fit it.
constexpr std::size_t enoughPoints = 30;
constexpr float fitShare = 0.9f;

using Points = std::vector<juce::Point<float>>;
using PointTest = std::function<bool(juce::Point<float>)>;
using ShapeTest = std::function<bool(const Points&)>;

// Enough points, and nine in ten of them pass the test.
ShapeTest mostlyFit(const PointTest& fits)
{
    return [fits](const Points& points) {
        const auto fitting = std::count_if(points.begin(), points.end(), fits);
        return points.size() >= enoughPoints &&
               static_cast<float>(fitting) >= fitShare * static_cast<float>(points.size());
    };
}

// The silent window with the crossfeed off, settled.
RGBAImage silentWindow(ZebWindowCheckContext& check)
{
    check.setPlainValue(ParameterIndex::amount, 0.0f);
    return check.settledPixels();
}

struct ScopeCase
{
    ZebTestSignal signal;
    // Where the goniometer's points lie, relative to its centre (x right, y down).
    PointTest goniometer;
    const char* goniometerShape;
    // What the stereoscope draws, in canvas units.
    ShapeTest stereoscope;
    const char* stereoscopeShape;
};

// What the signal draws over the silent window takes each scope's shape.
void expectScopes(ZebWindowCheckContext& check, const ScopeCase& c)
{
    const RGBAImage silent = silentWindow(check);
    check.host.getAudio().setSignal(c.signal);
    const juce::Point<float> centre = goniometerArea.getCentre();
    const ShapeTest goniometer = mostlyFit([&](juce::Point<float> p) { return c.goniometer(p - centre); });
    check.waitUntil([&] { return goniometer(check.changedPoints(silent, check.pixels(), goniometerArea)); },
                    std::string("the goniometer's points along ") + c.goniometerShape);
    check.waitUntil([&] { return c.stereoscope(check.changedPoints(silent, check.pixels(), stereoField)); },
                    std::string("the stereoscope band ") + c.stereoscopeShape);
}

bool nearVertical(juce::Point<float> p)
{
    return std::abs(p.x) <= lineTolerance;
}
bool nearHorizontal(juce::Point<float> p)
{
    return std::abs(p.y) <= lineTolerance;
}
bool nearDiagonal(juce::Point<float> p)
{
    return std::abs(std::abs(p.x) - std::abs(p.y)) <= lineTolerance * std::sqrt(2.0f);
}

// The band's place across the stereo field, as a share of its width from the left edge.
float across(juce::Point<float> p)
{
    return (p.x - stereoField.getX()) / stereoField.getWidth();
}

void monoDrawsOnTheCentreLines(ZebWindowCheckContext& check)
{
    expectScopes(check, {ZebTestSignal::mono, nearVertical, "the vertical axis",
                         mostlyFit([](juce::Point<float> p) { return std::abs(across(p) - 0.5f) <= 0.1f; }),
                         "collapsed at the centre"});
}

// Left alone is as much side as mid: the band starts at the left edge and keeps to the left part.
void leftOnlyDrawsOnTheDiagonalAndTheLeftEdge(ZebWindowCheckContext& check)
{
    expectScopes(check, {ZebTestSignal::leftOnly, nearDiagonal, "a diagonal",
                         mostlyFit([](juce::Point<float> p) { return across(p) <= 0.3f; }), "at the left edge"});
}

// L = -R has no mid: the goniometer's points lie across; the band is as wide as the stereo field:
// as its width settles, its drawn points reach into the outer sixths on both sides.
void antiphaseDrawsAcrossAndSpansTheField(ZebWindowCheckContext& check)
{
    const auto spans = [](const Points& points) {
        const auto reaches = [&](auto edge) { return std::any_of(points.begin(), points.end(), edge); };
        return reaches([](juce::Point<float> p) { return across(p) <= 0.15f; }) &&
               reaches([](juce::Point<float> p) { return across(p) >= 0.85f; });
    };
    expectScopes(check,
                 {ZebTestSignal::antiphase, nearHorizontal, "the horizontal axis", spans, "across the full width"});
}

// At 32 kHz the analysis works on other bin ranges: a few seconds of a sine, and the stereoscope
// still draws (an assertion would have ended the program).
void stereoscopeRunsAt32kHz(ZebWindowCheckContext& check)
{
    const RGBAImage silent = silentWindow(check);
    check.host.getAudio().setSignal(ZebTestSignal::sine);
    const std::uint64_t start = check.host.getAudio().blocksRun();
    // Three seconds of 256-sample blocks at 32 kHz.
    constexpr std::uint64_t threeSeconds = 375;
    // The audio thread plays in real time: the deadline leaves room beyond the three seconds.
    check.waitUntil([&] { return check.host.getAudio().blocksRun() >= start + threeSeconds; }, "three seconds of audio",
                    2 * testDeadline);
    check.waitUntil([&] { return check.changedPixels(silent, check.pixels(), stereoField) >= 30; },
                    "the stereoscope drawing the sine");
}
// A signal as wide as the field: the stereo field's widgets draw inside the screen's frame, and
// nothing around it, on the card or beyond it, changes.
void theStereoFieldDrawsInsideItsFrame(ZebWindowCheckContext& check)
{
    const RGBAImage silent = check.settledPixels();
    check.host.getAudio().setSignal(ZebTestSignal::antiphase);
    const juce::Rectangle<float> frame = canvasRect(sketchFrame(0)->rect);
    Points changed;
    check.waitUntil(
        [&] {
            changed = check.changedPoints(silent, check.pixels(), stereoField);
            return std::count_if(changed.begin(), changed.end(), [&](juce::Point<float> p) {
                       return p.x < frame.getX() + 0.1f * frame.getWidth() ||
                              p.x > frame.getRight() - 0.1f * frame.getWidth();
                   }) >= 30;
        },
        // At 200 % the stereoscope's frame can exceed its render budget, and the throttle then
        // draws only every few frames.
        "the stereoscope reaching the screen's sides");
    check.screenshot("playing");
    const Points outside = check.changedPoints(silent, check.pixels(), stereoField);
    const auto beyond = std::count_if(outside.begin(), outside.end(),
                                      [&](juce::Point<float> p) { return !frame.contains(p); });
    EXPECT_EQ(beyond, 0) << "of " << outside.size() << " changed pixels";
}
} // namespace

const std::vector<ZebWindowCheck>& scopeWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"MonoDrawsOnTheCentreLines", monoDrawsOnTheCentreLines},
        {"LeftOnlyDrawsOnTheDiagonalAndTheLeftEdge", leftOnlyDrawsOnTheDiagonalAndTheLeftEdge},
        {"AntiphaseDrawsAcrossAndSpansTheField", antiphaseDrawsAcrossAndSpansTheField},
        {"StereoscopeRunsAt32kHz", stereoscopeRunsAt32kHz, {}, {.sampleRate = 32000.0}},
        {"TheStereoFieldDrawsInsideItsFrame", theStereoFieldDrawsInsideItsFrame},
        {"TheStereoFieldDrawsInsideItsFrameAt200Percent", theStereoFieldDrawsInsideItsFrame, {200}},
    };
    return checks;
}
