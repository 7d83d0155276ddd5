// How the shaper hands a line's runs to a run handler: the order of the calls, what each run's
// information says, and how the glyphs are written into the arrays the handler gives.

#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace run_hand_over_test {

namespace
{
using namespace gfx;
using gfxtest::inter;
using gfxtest::interAt;

const FontStyle kBold{700, 5, FontSlant::Upright};

// One run as the handler saw it: the facts from runInfo, and arrays that are sized there and
// filled later by the shaper.
struct RecordedRun
{
    Font font;
    std::uint8_t level;
    Point advance;
    RunHandler::Range range;
    std::vector<GlyphID> glyphs;
    std::vector<Point> positions, offsets;
    std::vector<std::uint32_t> clusters;
};

struct Record
{
    std::vector<std::string> calls;
    std::vector<RecordedRun> runs;
};

// Records every call and keeps each run's arrays as the shaper filled them.
class Recorder final : public RunHandler
{
public:
    Recorder(Point point, bool withOffsets) : point_(point), withOffsets_(withOffsets) {}

    Record out;

private:
    void beginLine() override { out.calls.emplace_back("beginLine"); }
    void runInfo(const RunInfo& info) override
    {
        out.calls.emplace_back("runInfo");
        RecordedRun& run = out.runs.emplace_back(
            RecordedRun{info.font, info.bidiLevel, info.advance, info.utf8Range, {}, {}, {}, {}});
        // The glyph count is known here, so the arrays get their final size before runBuffer hands
        // out pointers to them. Offsets stay empty when they were not requested.
        run.glyphs.resize(info.glyphCount);
        run.positions.resize(info.glyphCount);
        run.offsets.resize(withOffsets_ ? info.glyphCount : 0);
        run.clusters.resize(info.glyphCount);
    }
    void commitRunInfo() override { out.calls.emplace_back("commitRunInfo"); }
    Buffer runBuffer(const RunInfo& info) override
    {
        out.calls.emplace_back("runBuffer");
        // next_ moves on in commitRunBuffer, so this finds the right record only if the buffers
        // are requested in the order the runs were announced. The check below compares the first
        // bytes to confirm it.
        RecordedRun& run = out.runs[next_];
        EXPECT_EQ(info.utf8Range.begin, run.range.begin) << "the same runs in the same order";
        // The pointers remain good while the shaper writes because every runInfo call comes before
        // the first runBuffer, so the list of runs no longer grows. A null offsets pointer asks
        // for offsets to be folded into the positions. Each run is given the same starting point.
        return {run.glyphs.data(), run.positions.data(), withOffsets_ ? run.offsets.data() : nullptr,
                run.clusters.data(), point_};
    }
    void commitRunBuffer(const RunInfo&) override
    {
        out.calls.emplace_back("commitRunBuffer");
        ++next_;
    }
    void commitLine() override { out.calls.emplace_back("commitLine"); }

    Point point_;
    bool withOffsets_;
    std::size_t next_ = 0;
};

Record shapedInto(std::string_view text, Point point, bool withOffsets)
{
    Recorder recorder(point, withOffsets);
    shape(text, interAt(24), {}, kBidiDefaultLeftToRight, {{}, "Times", kBold}, recorder);
    // A member of a local object is not moved on return by itself, so without the explicit move
    // the whole record would be copied.
    return std::move(recorder.out);
}
} // namespace

TEST(RunHandOver, CallsInOrderWithEachRunsBytesLevelAndTravel)
{
    ASSERT_TRUE(inter());
    if (!gfxtest::installedFontHas(0x0627))
        GTEST_SKIP() << "no installed font has Arabic (fonts-dejavu-core)";
    // "Preset الصوت test": the Arabic word, bytes 7-16, is a run of its own, right to left.
    const std::string text = "Preset \xD8\xA7\xD9\x84\xD8\xB5\xD9\x88\xD8\xAA test";
    const Record recorder = shapedInto(text, {}, false);
    const std::size_t n = recorder.runs.size();
    ASSERT_GE(n, 3u);
    // The list is built from the number of runs found, so a line cut into more than three is held
    // to the same order. Three runs make twelve calls: the begin, three infos, their commit, three
    // pairs for the buffers and the final commit.
    std::vector<std::string> expected{"beginLine"};
    expected.insert(expected.end(), n, "runInfo");
    expected.emplace_back("commitRunInfo");
    for (std::size_t i = 0; i < n; ++i)
    {
        expected.emplace_back("runBuffer");
        expected.emplace_back("commitRunBuffer");
    }
    expected.emplace_back("commitLine");
    EXPECT_EQ(recorder.calls, expected);

    // Left to right the runs cover the bytes in order; each one's travel is its width alone.
    std::size_t nextByte = 0;
    for (const RecordedRun& run : recorder.runs)
    {
        // Each run must begin where the last one ended. With three runs that is 0, 7 and 17, and
        // the sum after the loop must reach all 22 bytes, which catches a lost tail.
        EXPECT_EQ(run.range.begin, nextByte);
        nextByte += run.range.size;
        // "Preset " fills bytes 0 to 6. An odd level means right to left, so the Arabic run has
        // level 1 and the others 0.
        const bool arabic = run.range.begin == 7;
        EXPECT_EQ(run.level, arabic ? 1 : 0) << run.range.begin;
        // Shaped again with the run's own font and level, so the width can be compared without any
        // travel from its neighbours.
        const auto alone = shapeLine(text.substr(run.range.begin, run.range.size), run.font, {}, run.level, "", {});
        ASSERT_TRUE(alone);
        EXPECT_NEAR(run.advance.x, alone->advance(), 1e-3f) << run.range.begin;
        EXPECT_EQ(run.advance.y, 0.0f);
        for (const std::uint32_t cluster : run.clusters)
        {
            EXPECT_GE(cluster, run.range.begin) << "clusters count bytes of the whole text";
            EXPECT_LT(cluster, run.range.begin + run.range.size);
        }
    }
    EXPECT_EQ(nextByte, text.size());

    // Without anything to shape not even beginLine is called. The second text starts with a zero
    // byte and needs its length given, since a view made from the bare literal would end at that
    // byte and repeat the empty case.
    EXPECT_TRUE(shapedInto("", {}, false).calls.empty());
    EXPECT_TRUE(shapedInto(std::string_view("\0abc", 4), {}, false).calls.empty());
}

TEST(RunHandOver, GlyphsStartAtTheGivenPointWithOffsetsApartWhenAskedFor)
{
    ASSERT_TRUE(inter());
    if (!gfxtest::installedFontHas(0x0628))
        GTEST_SKIP() << "no installed font has Arabic (fonts-dejavu-core)";
    // "بَ": the fatha sits on the beh by an offset.
    const std::string text = "\xD8\xA8\xD9\x8E";
    // Neither coordinate is zero, so a shaper that ignored the point would be noticed.
    const Point point{100, 7};
    const Record folded = shapedInto(text, point, false);
    const Record apart = shapedInto(text, point, true);
    ASSERT_EQ(folded.runs.size(), 1u);
    ASSERT_EQ(apart.runs.size(), 1u);
    const RecordedRun& f = folded.runs.front();
    const RecordedRun& a = apart.runs.front();
    // The comparison below goes index by index, so it makes sense only if both shapings gave the
    // same glyphs.
    ASSERT_EQ(f.glyphs, a.glyphs);
    // With offsets kept apart, the first position is the bare starting point, so it can be
    // compared exactly.
    EXPECT_EQ(a.positions.front(), point);
    bool anyOffset = false;
    for (std::size_t i = 0; i < f.glyphs.size(); ++i)
    {
        EXPECT_EQ(f.positions[i], (Point{a.positions[i].x + a.offsets[i].x, a.positions[i].y + a.offsets[i].y})) << i;
        // If every offset were zero, the folded and separate positions would agree without showing
        // anything, so at least one must differ from zero.
        anyOffset = anyOffset || a.offsets[i] != Point{};
    }
    EXPECT_TRUE(anyOffset) << "the mark is placed by an offset";
}

}  // namespace run_hand_over_test
