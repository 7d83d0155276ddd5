#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// The lookup's hash: h = 31 h + c over the name's bytes as signed chars, wrapping at 32 bits.
std::uint32_t nameHash(const std::string& name)
{
    std::uint32_t h = 0;
    for (const char c : name)
        h = 31 * h + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return h;
}

std::string fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedResources, DrawingDescriptionIsTheGeneratedFile)
{
    const std::string generated = fileBytes(ZEB_DRAWING_GZ);
    ASSERT_FALSE(generated.empty());
    ASSERT_EQ(static_cast<std::size_t>(BinaryData::ZevDrawing_json_gzSize), generated.size());
    EXPECT_EQ(std::memcmp(BinaryData::ZevDrawing_json_gz, generated.data(), generated.size()), 0);
}

// The lookup compares hashes only: another name with the same hash finds the resource, and a
// name of no resource, an empty name or none at all give null and size 0.
TEST(EmbeddedResources, LookupByNameGoesByTheNamesHash)
{
    // Raising one character by 1 and lowering the next by 31 keeps 31 h + c.
    const std::string twin = "[FvDrawing_json_gz";
    ASSERT_EQ(nameHash(twin), nameHash("ZevDrawing_json_gz"));

    const struct
    {
        const char* name;
        const char* expected;
        int size;
    } cases[] = {
        {"ZevDrawing_json_gz", BinaryData::ZevDrawing_json_gz, BinaryData::ZevDrawing_json_gzSize},
        {twin.c_str(), BinaryData::ZevDrawing_json_gz, BinaryData::ZevDrawing_json_gzSize},
        {"ZevDrawing.json.gz", nullptr, 0},
        {"zevdrawing_json_gz", nullptr, 0},
        {"", nullptr, 0},
        {nullptr, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        int size = -1;
        EXPECT_EQ(BinaryData::getNamedResource(c.name, size), c.expected) << (c.name ? c.name : "(null)");
        EXPECT_EQ(size, c.size) << (c.name ? c.name : "(null)");
    }
}

TEST(EmbeddedResources, OriginalFileNamesByResourceName)
{
    EXPECT_STREQ(BinaryData::getNamedResourceOriginalFilename("ZevDrawing_json_gz"), "ZevDrawing.json.gz");
    EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename("[FvDrawing_json_gz"), nullptr) << "compared by name";
    EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename("nothing"), nullptr);
}
} // namespace
