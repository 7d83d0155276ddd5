// The product's fixed texts, the links built from them and the invariants their readers rely on.

#include "product/ProductConstants.h"
#include "product/ProductLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace product_constants_tests {

namespace
{
// Held as a string so that the tests can append path parts with +.
const std::string page(productPageUrl);

TEST(ProductConstants, TheProductPageEndsInTheProductsPathWithoutASlash)
{
    EXPECT_NE(page.find("://"), std::string::npos);
    // The links put their own slash after the page, so a trailing one here would be doubled.
    EXPECT_TRUE(page.ends_with("/tessaphon-studio"));
    EXPECT_EQ(productManualUrl, page + "/manual/3.15");
}

TEST(ProductConstants, EverySettingsTextCarriesAMarker)
{
    const std::string text = settingsText("amt=8");
    // One marker found anywhere in the text is enough; which one it is does not matter.
    EXPECT_TRUE(std::any_of(settingsTextMarkers.begin(), settingsTextMarkers.end(),
                            [&](std::string_view marker) { return text.find(marker) != std::string::npos; }));
}

TEST(ProductConstants, TheManualPathCarriesTheVersionsMajorAndMinor)
{
    const std::string version(productVersion);
    // Cuts at the last dot, so "3.15.0" gives "3.15". The manual path has to follow when either of
    // these two numbers changes.
    const std::string majorMinor = version.substr(0, version.rfind('.'));
    EXPECT_EQ(version, "3.15.0");
    EXPECT_TRUE(std::string(productManualUrl).ends_with("/manual/" + majorMinor));
}

TEST(ProductLinks, TheManualLinkAppendsTheAnchorAfterAHash)
{
    EXPECT_EQ(manualLink("CrossfeedAmount"), page + "/manual/3.15#CrossfeedAmount");
    EXPECT_EQ(manualLink("viz-stereo-spectroscope"), page + "/manual/3.15#viz-stereo-spectroscope");
}

TEST(ProductLinks, ThePrereleaseLinkDropsTheKeysFirstTwoCharacters)
{
    EXPECT_EQ(prereleaseLink(), page + "/prerelease/HN");
    // A key of exactly two characters leaves nothing after the slash. A one-character key gives
    // the same link, although taking a substring from position 2 would throw for it.
    EXPECT_EQ(prereleaseLink("AB"), page + "/prerelease/");
    EXPECT_EQ(prereleaseLink("A"), page + "/prerelease/");
}

TEST(ProductLinks, TheSettingsTextIsPageVersionAndTheQueryWhenThereIsOne)
{
    const std::string versionPage = (page + '/').append(productVersion);
    // Without a query the question mark is left out too.
    EXPECT_EQ(settingsText(""), versionPage);
    EXPECT_EQ(settingsText("amt=8"), versionPage + "?amt=8");
    EXPECT_EQ(settingsText("amt=8&ang=30"), versionPage + "?amt=8&ang=30");
}

TEST(ProductLinks, WithoutARecordedPresetTheDefaultPresetIsSelected)
{
    // An empty text stands for no recorded preset; a recorded one is returned unchanged.
    EXPECT_EQ(lastPresetUuid(""), "eabca876-da7e-4781-a6cf-933abebdcaed");
    EXPECT_EQ(lastPresetUuid("0a1b2c3d-0000-4000-8000-000000000001"), "0a1b2c3d-0000-4000-8000-000000000001");
}

TEST(ProductConstants, AlternateNamesGetShorterInTheGivenLengths)
{
    // The first two lengths follow from the product name's 16 characters: 4 + 16 + 2 = 22 with the
    // prefix and 16 + 2 = 18 without it.
    const std::array<std::size_t, 11> lengths = {22, 18, 15, 13, 11, 9, 6, 4, 3, 2, 1};
    for (std::size_t i = 0; i < lengths.size(); ++i)
    {
        const std::string_view name = alternateProductNames[i];
        EXPECT_EQ(name.size(), lengths[i]) << name;
        // Only printable ASCII is allowed, so the byte count checked above is also the number of
        // characters.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; })) << name;
    }
    EXPECT_EQ(alternateProductNames[0], "Krn " + std::string(productName) + " 3");
    EXPECT_EQ(alternateProductNames[1], std::string(productName) + " 3");
    // The cast is needed because std::isupper is undefined for negative values other than EOF, and
    // plain char may be signed.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(alternateProductNames[10][0])));
}
} // namespace

}  // namespace product_constants_tests
