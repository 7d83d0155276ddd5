/*
 * Ties the named parameter indices to the keys stored in the parameter table, so that reordering
 * one without the other fails here. Code that subscripts the table with a named index relies on
 * this match.
 */
#include "product/ParameterIndex.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <string>

namespace parameter_index_tests {

namespace
{
TEST(ParameterIndex, NamesMatchTheTablesKeys)
{
    // The keys are spelled out by hand as an independent expectation; reading them from the table
    // would compare it with itself.
    const std::pair<unsigned, const char*> names[] = {
        {ParameterIndex::masterOnOff, "MasterOnOff"},
        {ParameterIndex::amount, "Amount"},
        {ParameterIndex::angle, "Angle"},
        {ParameterIndex::bassGain, "BassGain"},
        {ParameterIndex::trebleGain, "TrebleGain"},
        {ParameterIndex::mono, "Mono"},
        {ParameterIndex::flipLR, "FlipLR"},
        {ParameterIndex::polarity, "Polarity"},
        {ParameterIndex::dim, "Dim"},
        {ParameterIndex::lrBalance, "LRBalance"},
        {ParameterIndex::outputGain, "OutputGain"},
        {ParameterIndex::crossfeedRealism, "CrossfeedRealism"},
        {ParameterIndex::bassFreq, "BassFreq"},
        {ParameterIndex::trebleFreq, "TrebleFreq"},
        {ParameterIndex::softStartTime, "SoftStartTime"},
        {ParameterIndex::dimLevel, "DimLevel"},
        {ParameterIndex::compensation, "Compensation"},
        {ParameterIndex::safeGain, "SafeGain"},
        {ParameterIndex::dither, "Dither"},
        {ParameterIndex::hqMode, "HQMode"},
        {ParameterIndex::midGain, "MidGain"},
        {ParameterIndex::sideGain, "SideGain"},
        {ParameterIndex::preprocessInputGain, "PreprocessInputGain"},
        {ParameterIndex::postprocessOutputGain, "PostprocessOutputGain"},
    };
    // A parameter added to the table without a row here stops the test at this point.
    ASSERT_EQ(std::size(names), parameterCount);
    // Converting to std::string compares the characters, where two char pointers would compare
    // addresses.
    for (const auto& [index, key] : names)
        EXPECT_EQ(std::string(parameterSpecs[index].key), key) << index;
}
} // namespace

}  // namespace parameter_index_tests
