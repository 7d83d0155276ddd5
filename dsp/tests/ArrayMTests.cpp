// Multichannel aligned arrays: strides per kernel alignment, zeroing, copies and views.
#include "dsp/KRNArrayM.h"
#include "testing/KernelTestSupport.h"
#include "vector/KRNActiveSIMD.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace array_m_tests {

namespace
{
// Channel 0 gets 100, 101, ... and channel 1 gets 200, 201, ..., so a mixed-up channel or sample
// shows in the value. This holds for up to 100 frames.
template <typename T>
void fillDistinct(KRNArrayM<T>& a)
{
    for (unsigned int c = 0; c < a.numChannels(); ++c)
        for (unsigned int i = 0; i < a.numFrames(); ++i)
            a[c][i] = static_cast<T>(100 * (c + 1) + i);
}

// Checks that the channels lie one stride apart, counted from channel 0, and that each starts on
// an alignment boundary. Views need not meet this, as their pointers may be set freely.
template <typename T>
void expectOwningLayout(const KRNArrayM<T>& a, unsigned int alignment)
{
    for (unsigned int c = 0; c < a.numChannels(); ++c)
    {
        EXPECT_EQ(a[c], a[0] + std::size_t{c} * a.stride()) << "channel " << c;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a[c]) % alignment, 0u) << "channel " << c;
    }
}

// Strides are in samples, not bytes, so one alignment in bytes gives different values for float
// and double.
struct StrideCase
{
    unsigned int alignment;
    unsigned int frames;
    unsigned int floatStride;
    unsigned int doubleStride;
};

TEST(KRNArrayM, StrideIsFrameCountRoundedToTheAlignmentUnit)
{
    // An alignment of 16 bytes holds 4 floats or 2 doubles, so 5 frames round up to 8 and 6. With
    // 64 bytes the units are 16 and 8, so 17 frames give 32 and 24.
    const StrideCase cases[] = {
        {16, 1, 4, 2}, {16, 3, 4, 4},   {16, 4, 4, 4},  {16, 5, 8, 6},    {32, 3, 8, 4},
        {32, 8, 8, 8}, {32, 9, 16, 12}, {64, 3, 16, 8}, {64, 17, 32, 24}, {64, 64, 64, 64},
    };
    for (const krn_test::Variant& variant : krn_test::runnableVariants())
    {
        // Must be in place before the arrays are constructed, since their strides are expected to
        // follow the installed variant's alignment.
        krn_test::ScopedVariant scoped(variant);
        ASSERT_TRUE(scoped.installed());
        for (const StrideCase& k : cases)
        {
            // Each variant takes just the cases of its own alignment, so cases for an alignment
            // that no runnable variant has are not checked on this machine.
            if (k.alignment != variant.alignment)
                continue;
            SCOPED_TRACE(std::string(variant.name) + " frames " + std::to_string(k.frames));
            const KRNArrayM<float> f(3, k.frames);
            const KRNArrayM<double> d(3, k.frames);
            EXPECT_EQ(f.stride(), k.floatStride);
            EXPECT_EQ(d.stride(), k.doubleStride);
            EXPECT_EQ(f.numFrames(), k.frames);
            EXPECT_EQ(f.numChannels(), 3u);
            expectOwningLayout(f, variant.alignment);
            expectOwningLayout(d, variant.alignment);
        }
    }
}

TEST(KRNArrayM, SetSizeLeavesEverySampleZero)
{
    KRNArrayM<float> a(2, 5);
    // Covers the unchanged size, growth and shrinking. The array is refilled before each call, so
    // zeros cannot be left over from the round before.
    for (const unsigned int frames : {5u, 5u, 13u, 2u})
    {
        fillDistinct(a);
        a.setSize(frames);
        ASSERT_EQ(a.numFrames(), frames);
        // Runs to the stride rather than the frame count, so the padding behind the last frame
        // must be zero as well.
        for (unsigned int c = 0; c < 2; ++c)
            for (unsigned int i = 0; i < a.stride(); ++i)
                EXPECT_EQ(a[c][i], 0.0f) << "frames " << frames << " channel " << c << " sample " << i;
        expectOwningLayout(a, vKRN_alignment());
    }
}

TEST(KRNArrayM, ZeroFramesWithChannelsThrowsAndLeavesNoPointers)
{
    KRNArrayM<double> a(2, 4);
    // Caught by hand because the message is compared too, which EXPECT_THROW does not do.
    try
    {
        a.setSize(0);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_EQ(std::string(e.what()), "KRNArray::at() : index is out of range");
    }
    // The failed call does not restore the old size of 4 frames: the array keeps its two channels,
    // with null pointers and no frames or stride.
    EXPECT_EQ(a.numFrames(), 0u);
    EXPECT_EQ(a.stride(), 0u);
    EXPECT_EQ(a[0], nullptr);
    EXPECT_EQ(a[1], nullptr);
    EXPECT_THROW(KRNArrayM<float>(1, 0), std::out_of_range);
    // Without channels, zero frames are allowed.
    EXPECT_NO_THROW(KRNArrayM<float>(0, 0));
}

TEST(KRNArrayM, CopyOfAnOwningArrayIsIndependent)
{
    KRNArrayM<float> source(3, 7);
    fillDistinct(source);
    // Starts with another shape, so the assignment has to take over the channel count and the
    // frame count as well as the samples.
    KRNArrayM<float> copy(1, 2);
    copy = source;
    ASSERT_EQ(copy.numChannels(), 3u);
    EXPECT_EQ(copy.numFrames(), 7u);
    EXPECT_EQ(copy.stride(), source.stride());
    EXPECT_FALSE(copy.isView());
    expectOwningLayout(copy, vKRN_alignment());
    // Written after the copy, which must still hold 202 at this place.
    source[1][2] = -1.0f;
    for (unsigned int c = 0; c < 3; ++c)
    {
        EXPECT_NE(copy[c], source[c]);
        for (unsigned int i = 0; i < 7; ++i)
            EXPECT_EQ(copy[c][i], static_cast<float>(100 * (c + 1) + i));
    }
    const KRNArrayM<double> constructed(KRNArrayM<double>(2, 3));
    expectOwningLayout(constructed, vKRN_alignment());
}

TEST(KRNArrayM, ViewsShareTheSamplesOfTheirSource)
{
    KRNArrayM<float> source(4, 10);
    // The channel range is half open: 1 to 3 takes channels 1 and 2 of the source.
    const KRNArrayM<float> view(source, 1, 3);
    EXPECT_TRUE(view.isView());
    EXPECT_EQ(view.numChannels(), 2u);
    // A view made this way reports no frames, so loops over it need a length from elsewhere.
    EXPECT_EQ(view.numFrames(), 0u);
    EXPECT_EQ(view.stride(), source.stride());
    EXPECT_EQ(view[0], source[1]);
    EXPECT_EQ(view[1], source[2]);

    // Copying a view, also over an owning array, gives a view on the same samples.
    KRNArrayM<float> owner(1, 4);
    owner = view;
    EXPECT_TRUE(owner.isView());
    EXPECT_EQ(owner[0], source[1]);
    EXPECT_EQ(owner[1], source[2]);
    // Assigned to itself, through a reference, which the compiler does not take for a slip.
    KRNArrayM<float>& same = owner;
    owner = same;
    EXPECT_EQ(owner[1], source[2]);

    // A view made by count alone starts with null pointers, and each channel must be set before
    // its samples are used.
    KRNArrayM<double> byHand = KRNArrayM<double>::view(2);
    KRNArrayM<double> target(2, 8);
    EXPECT_EQ(byHand[0], nullptr);
    // A channel may start inside another array's channel and in any order, so sample 0 here is
    // sample 4 of target channel 1.
    byHand.setChannel(0, target[1] + 4);
    byHand.setChannel(1, target[0]);
    byHand[0][0] = 5.0;
    EXPECT_EQ(target[1][4], 5.0);
    EXPECT_EQ(byHand.channels()[1], target[0]);
}

struct CopyCase
{
    unsigned int from;
    unsigned int to;
    std::vector<unsigned int> sourceOf; // the source channel each target channel ends up with; -1u untouched
};

TEST(KRNArrayM, CopyFromMatchesOrSpreadsChannels)
{
    const unsigned int untouched = ~0u;
    // A single source channel goes to every target channel. Otherwise channels are matched by
    // index: surplus source channels are ignored and surplus target channels keep their samples.
    const CopyCase cases[] = {
        {2, 2, {0, 1}}, {1, 2, {0, 0}}, {1, 1, {0}}, {3, 2, {0, 1}}, {2, 3, {0, 1, untouched}},
    };
    for (const CopyCase& k : cases)
    {
        SCOPED_TRACE(std::to_string(k.from) + " into " + std::to_string(k.to));
        KRNArrayM<float> source(k.from, 6);
        fillDistinct(source);
        KRNArrayM<float> target(k.to, 6);
        // A marker just past the 5 samples to be copied, which shows a copy that runs too far.
        for (unsigned int c = 0; c < k.to; ++c)
            target[c][5] = -7.0f;
        target.copyFrom(source, 5);
        for (unsigned int c = 0; c < k.to; ++c)
        {
            for (unsigned int i = 0; i < 5; ++i)
            {
                // An untouched channel still holds the zeros from its construction.
                const float expected = k.sourceOf[c] == untouched ? 0.0f : source[k.sourceOf[c]][i];
                EXPECT_EQ(target[c][i], expected) << "channel " << c << " sample " << i;
            }
            EXPECT_EQ(target[c][5], -7.0f) << "sample past n in channel " << c;
        }
    }
}
} // namespace

}  // namespace array_m_tests
