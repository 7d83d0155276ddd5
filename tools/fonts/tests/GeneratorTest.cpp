/*
 * Runs the font generator as a shell command in temporary folders and checks its repeatability and
 * its failure. One test compares fresh output byte for byte with the fonts of the build; the other
 * breaks a copy of the glyph sources and expects an error and no fonts. Both go through
 * runGenerator, whose captured output explains a failed run.
 */
#include "tools/fonts/tests/GeneratedFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace generator_test {

namespace fs = std::filesystem;

namespace
{
// A new, empty folder of its own (test programs run in parallel).
fs::path newFolder()
{
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // name afterwards.
    std::string path = (fs::temp_directory_path() / "zeb-fonts-XXXXXX").string();
    if (::mkdtemp(path.data()) == nullptr)
        throw std::runtime_error("can't create a temporary folder");
    return path;
}

struct GeneratorRun
{
    // The raw result of std::system, not a plain exit code; only its being zero or not is tested.
    int status = -1;
    std::string output;
};

// Runs the generator as the build does, with Python's string hashing seeded differently, reading
// the glyph sources from glyphFolder and writing into outFolder.
GeneratorRun runGenerator(const fs::path& glyphFolder, const fs::path& outFolder)
{
    const fs::path log = outFolder / "generator.log";
    // Standard error joins the log because the failure test looks for the glyph's name there.
    const std::string command = "PYTHONHASHSEED=12345 '" ZEB_FONT_PYTHON "' -B '" ZEB_FONT_GENERATOR
                                "' --inter '" ZEB_FONT_INTER "' --glyphs '" +
                                glyphFolder.string() + "' --out '" + outFolder.string() + "' > '" + log.string() +
                                "' 2>&1";
    GeneratorRun run;
    run.status = std::system(command.c_str());
    const std::vector<char> text = fonttest::fileBytes(log.string());
    run.output.assign(text.begin(), text.end());
    return run;
}

const char* const kFontNames[] = {"KrnNumbersCompressed.ttf", "PluginSymbols.otf", "CustomEmbedFont.ttf"};

TEST(FontGenerator, WritesTheSameBytesAgain)
{
    const fs::path out = newFolder();
    const GeneratorRun run = runGenerator(ZEB_FONT_GLYPHS, out);
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path built = fs::path(fonttest::kNumbersFont).parent_path();
    for (const char* name : kFontNames)
    {
        const auto again = fonttest::fileBytes((out / name).string());
        // Two unreadable files would both come back empty and compare equal.
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == fonttest::fileBytes((built / name).string())) << name;
    }
    fs::remove_all(out);
}

TEST(FontGenerator, FailsNamingAMissingGlyphAndWritesNothing)
{
    const fs::path glyphs = newFolder(), out = newFolder();
    fs::copy(ZEB_FONT_GLYPHS, glyphs, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The undo icon's entry moves to a code point no font lists.
    const fs::path source = glyphs / "symbols.json";
    const std::vector<char> bytes = fonttest::fileBytes(source.string());
    std::string text(bytes.begin(), bytes.end());
    const auto at = text.find("\"U+E110\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 8, "\"U+E10F\"");
    // The temporary stream closes at the end of this statement, so the edit is on disk before the
    // generator reads it.
    std::ofstream(source, std::ios::binary | std::ios::trunc) << text;

    const GeneratorRun run = runGenerator(glyphs, out);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("U+E110"), std::string::npos) << run.output;
    // Checked by name, since the folder does hold generator.log.
    for (const char* name : kFontNames)
        EXPECT_FALSE(fs::exists(out / name)) << name;
    fs::remove_all(glyphs);
    fs::remove_all(out);
}
} // namespace

}  // namespace generator_test
