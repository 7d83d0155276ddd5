/*
 * Checks the resources compiled into BinaryData against the files they were generated from and
 * against two lookups that take a resource name. One table pairs each resource's name, original
 * file name, bytes and size with the path of its generated file, and all three tests walk it. A
 * second name with an equal hash shows where the lookups differ: the one for data accepts it, the
 * one for file names does not.
 */
#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace embedded_resource_tests {

namespace
{
// The lookup's hash: h = 31 h + c over the name's bytes as signed chars, wrapping at 32 bits.
std::uint32_t nameHash(const std::string& name)
{
    // Unsigned, so overflow wraps. A byte of 0xFF counts as -1, which is added as 4294967295 and
    // so takes 1 off modulo 2^32.
    std::uint32_t h = 0;
    for (const char c : name)
        h = 31 * h + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return h;
}

std::string fileBytes(const char* path)
{
    // A file that cannot be opened reads as an empty string, so callers have to check for that.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Resource
{
    const char* name;
    const char* fileName;
    const char* data;
    int size;
    const char* generatedFile;
};

const Resource resources[] = {
    {"ZevDrawing_json_gz", "ZevDrawing.json.gz", BinaryData::ZevDrawing_json_gz, BinaryData::ZevDrawing_json_gzSize,
     ZEB_DRAWING_GZ},
    {"KrnNumbersCompressed_ttf", "KrnNumbersCompressed.ttf", BinaryData::KrnNumbersCompressed_ttf,
     BinaryData::KrnNumbersCompressed_ttfSize, ZEB_FONT_NUMBERS_TTF},
    {"PluginSymbols_otf", "PluginSymbols.otf", BinaryData::PluginSymbols_otf, BinaryData::PluginSymbols_otfSize,
     ZEB_FONT_SYMBOLS_OTF},
    {"CustomEmbedFont_ttf", "CustomEmbedFont.ttf", BinaryData::CustomEmbedFont_ttf, BinaryData::CustomEmbedFont_ttfSize,
     ZEB_FONT_EMBED_TTF},
};

TEST(EmbeddedResources, EachResourceIsItsGeneratedFile)
{
    for (const Resource& r : resources)
    {
        const std::string generated = fileBytes(r.generatedFile);
        ASSERT_FALSE(generated.empty()) << r.name;
        // The sizes must agree before the memcmp, which reads that many bytes from both sides.
        ASSERT_EQ(static_cast<std::size_t>(r.size), generated.size()) << r.name;
        EXPECT_EQ(std::memcmp(r.data, generated.data(), generated.size()), 0) << r.name;
    }
}

// The lookup compares hashes only: another name with the same hash finds the resource, and a
// name of no resource, an empty name or none at all give null and size 0.
TEST(EmbeddedResources, LookupByNameGoesByTheNamesHash)
{
    // Raising one character by 1 and lowering the next by 31 keeps 31 h + c.
    const std::string twin = "[FvDrawing_json_gz";
    // Z and e give 31 * 90 + 101 = 2891, and [ and F give 31 * 91 + 70 = 2891; the rest of the
    // name is the same.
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
        // Starts at a value no case expects, so a lookup that leaves the size unset fails.
        int size = -1;
        EXPECT_EQ(BinaryData::getNamedResource(c.name, size), c.expected) << (c.name ? c.name : "(null)");
        EXPECT_EQ(size, c.size) << (c.name ? c.name : "(null)");
    }
    for (const Resource& r : resources)
    {
        int size = -1;
        EXPECT_EQ(BinaryData::getNamedResource(r.name, size), r.data) << r.name;
        EXPECT_EQ(size, r.size) << r.name;
    }
}

TEST(EmbeddedResources, OriginalFileNamesByResourceName)
{
    for (const Resource& r : resources)
        EXPECT_STREQ(BinaryData::getNamedResourceOriginalFilename(r.name), r.fileName);
    EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename("[FvDrawing_json_gz"), nullptr) << "compared by name";
    EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename("nothing"), nullptr);
}
} // namespace

}  // namespace embedded_resource_tests
