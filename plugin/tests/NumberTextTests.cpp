// Numbers from outside: whole decimal numbers (state attributes, the render tool's settings) and the
// leading number of a typed text, against hand-written values, the C library's reader and JUCE's.
#include "plugin/ZebNumberText.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>

namespace number_text_tests {

namespace
{
constexpr double inf = std::numeric_limits<double>::infinity();

struct NumberCase
{
    const char* text;
    std::optional<double> number;
};

TEST(NumberText, WholeDecimalNumbers)
{
    // clang-format off
    const NumberCase cases[] = {
        {"0.25", 0.25}, {"+0.25", 0.25}, {"-.5", -0.5}, {"5.", 5.0}, {"00.25", 0.25}, {"2.5e-1", 0.25}, {"25E-2", 0.25},
        {"-0", -0.0}, {"1e+3", 1000.0}, {"0e-99999999999", 0.0}, {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9406564584124654e-324", 4.9406564584124654e-324}, {"0.1", 0.1},
        // Beyond the range of double, however the exponent is written.
        {"1e4294967297", std::nullopt}, {"-1e4294967297", std::nullopt}, {"1e999", std::nullopt},
        {"1.8e308", std::nullopt}, {"1e-4294967297", std::nullopt}, {"1e-400", std::nullopt},
        // No number, or more than one.
        {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {".", std::nullopt}, {"+", std::nullopt},
        {"-.", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt}, {"0x1", std::nullopt},
        {"--1", std::nullopt}, {"+-1", std::nullopt}, {"1..2", std::nullopt}, {"1.2.3", std::nullopt},
        {"0,5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-infinity", std::nullopt},
        {"1e5.5", std::nullopt}, {"1 e5", std::nullopt}, {"\xef\xbc\x91", std::nullopt},
    };
    // clang-format on
    for (const NumberCase& c : cases)
    {
        const std::optional<double> number = parseDecimalNumber(c.text);
        ASSERT_EQ(number.has_value(), c.number.has_value()) << c.text;
        if (number)
        {
            EXPECT_EQ(*number, *c.number) << c.text;
            EXPECT_EQ(std::signbit(*number), std::signbit(*c.number)) << c.text;
        }
    }
}

TEST(NumberText, LeadingNumbers)
{
    // clang-format off
    const NumberCase cases[] = {
        {"12 dB", 12.0}, {"  -3.5e1x", -35.0}, {"\t\n7", 7.0}, {"+.5", 0.5}, {"2.00 kHz", 2.0}, {"1e", 1.0},
        {"1e+", 1.0}, {"1e+x", 1.0}, {"1E2dB", 100.0}, {"1.5.3", 1.5}, {"1,5", 1.0}, {"0x10", 0.0},
        // No number: 0.
        {"", 0.0}, {".", 0.0}, {"-", 0.0}, {"- 5", 0.0}, {"dB", 0.0}, {"Off", 0.0}, {"e5", 0.0},
        // The words for the ends of a range, read as JUCE reads them.
        {"-Inf", -inf}, {"inf dB", inf}, {"+INFINITY", inf}, {"-inf", -inf}, {"information", inf},
        // Refused.
        {"nan", std::nullopt}, {"-NaN dB", std::nullopt}, {"1e4294967297", std::nullopt}, {"1e4294967297 dB", std::nullopt},
        {"-1e999 %", std::nullopt}, {"1e-400", std::nullopt},
    };
    // clang-format on
    for (const NumberCase& c : cases)
    {
        const std::optional<double> number = parseLeadingNumber(c.text);
        ASSERT_EQ(number.has_value(), c.number.has_value()) << c.text;
        if (number)
        {
            EXPECT_EQ(*number, *c.number) << c.text;
        }
    }
}

// Random texts of the characters numbers are made of.
std::string randomText(std::mt19937& random, const std::string& alphabet, int longest)
{
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, longest)(random);
    for (int i = 0; i < length; ++i)
        text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return text;
}

// The form of a whole decimal number as a regular expression, and its value as strtod reads it;
// strtod's overflow gives infinity and its underflow zero from digits that are not all zero.
TEST(NumberText, WholeNumbersAgreeWithTheCLibrary)
{
    const std::regex form(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    std::mt19937 random(5);
    int numbers = 0;
    for (int round = 0; round < 20000; ++round)
    {
        const std::string text = randomText(random, "0123456789.eE+-", 8);
        const double reference = std::strtod(text.c_str(), nullptr);
        const std::string digits = text.substr(0, text.find_first_of("eE"));
        const bool representable = std::isfinite(reference) &&
                                   (reference != 0.0 || digits.find_first_of("123456789") == std::string::npos);
        const std::optional<double> number = parseDecimalNumber(text);
        ASSERT_EQ(number.has_value(), std::regex_match(text, form) && representable) << text;
        if (number)
        {
            ++numbers;
            EXPECT_EQ(*number, reference) << text;
        }
    }
    EXPECT_GT(numbers, 1000);
}

// JUCE's reader reads the same leading number, except where the number lies beyond the range of
// double: there JUCE gives an infinity or zero, ours refuses it. JUCE also reads a zero with an
// exponent beyond the range as infinity.
TEST(NumberText, LeadingNumbersAgreeWithJucesReader)
{
    std::mt19937 random(11);
    int refused = 0;
    for (int round = 0; round < 20000; ++round)
    {
        const std::string text = randomText(random, "0123456789.eE+- dBx", 10);
        const std::optional<double> number = parseLeadingNumber(text);
        const double juces = juce::String(text).getDoubleValue();
        if (number)
        {
            EXPECT_EQ(*number, std::isfinite(juces) ? juces : 0.0) << text;
            continue;
        }
        ++refused;
        EXPECT_TRUE(!std::isfinite(juces) || juces == 0.0) << text;
    }
    EXPECT_LT(refused, 1000);
}
} // namespace

}  // namespace number_text_tests
