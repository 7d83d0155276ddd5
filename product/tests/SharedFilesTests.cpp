// Where the shared files are looked for, and the paths below the root.

#include "product/ProductConstants.h"
#include "product/SharedFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shared_files_tests {

namespace
{
namespace fs = std::filesystem;

// A scratch folder with a home, a personal data folder and two system data folders; the
// folders of `existing` get a "Kernwald" folder.
class SharedFilesRoot : public testing::Test
{
protected:
    // Runs before each test, so each starts with the data folders present but without a root
    // folder in any of them. The process id keeps test processes that run at the same time apart,
    // and the removal clears what an aborted run with the same id may have left.
    void SetUp() override
    {
        mBase = fs::temp_directory_path() / ("zeb-shared-files-" + std::to_string(::getpid()));
        fs::remove_all(mBase);
        for (const char* folder : {"home/.local/share", "data", "system1", "system2"})
            fs::create_directories(mBase / folder);
    }
    void TearDown() override { fs::remove_all(mBase); }

    std::string at(const std::string& folder) const { return (mBase / folder).string(); }
    // Makes a data folder count as a hit for the search.
    void provide(const std::string& folder) { fs::create_directories(mBase / folder / "Kernwald"); }
    // Only builds the expected path; it creates nothing, so it can also name a root that does not
    // exist.
    std::string rootIn(const std::string& folder) const { return (mBase / folder / "Kernwald").string(); }

    fs::path mBase;
};

TEST_F(SharedFilesRoot, ThePersonalDataFolderComesFirst)
{
    provide("data");
    provide("system1");
    const std::string dirs = at("system1") + ":" + at("system2");
    // The arguments are the personal data folder, the colon-separated system folders and the home
    // folder. The temporary strings live until the end of the full expression, so their c_str()
    // pointers stay valid during the call.
    EXPECT_EQ(findSharedFilesRoot(at("data").c_str(), dirs.c_str(), at("home").c_str()), rootIn("data"));
}

TEST_F(SharedFilesRoot, TheSystemDataFoldersAreTriedInOrder)
{
    provide("system2");
    // The trailing slash must not show up as a double slash in the result.
    const std::string dirs = at("system1") + ":" + at("system2") + "/";
    EXPECT_EQ(findSharedFilesRoot(at("data").c_str(), dirs.c_str(), at("home").c_str()), rootIn("system2"));
    // The second search sees the new folder, so the result may not be remembered between calls,
    // and the earlier entry now wins.
    provide("system1");
    EXPECT_EQ(findSharedFilesRoot(at("data").c_str(), dirs.c_str(), at("home").c_str()), rootIn("system1"));
}

TEST_F(SharedFilesRoot, WithoutXdgDataHomeTheHomesLocalShareIsUsed)
{
    provide("home/.local/share");
    provide("system1");
    const std::string dirs = at("system1");
    // A null, an empty and a relative data folder are all treated as not set.
    EXPECT_EQ(findSharedFilesRoot(nullptr, dirs.c_str(), at("home").c_str()), rootIn("home/.local/share"));
    EXPECT_EQ(findSharedFilesRoot("", dirs.c_str(), at("home").c_str()), rootIn("home/.local/share"));
    EXPECT_EQ(findSharedFilesRoot("relative/data", dirs.c_str(), at("home").c_str()), rootIn("home/.local/share"));
}

TEST_F(SharedFilesRoot, EmptyAndRelativeEntriesOfTheDataFoldersAreSkipped)
{
    provide("system2");
    // Splits into two empty entries, one relative entry and the usable one. With both personal
    // arguments null, only that last one remains.
    const std::string dirs = "::relative:" + at("system2");
    EXPECT_EQ(findSharedFilesRoot(nullptr, dirs.c_str(), nullptr), rootIn("system2"));
}

TEST_F(SharedFilesRoot, WhenNoneExistsTheFirstCandidateStandsForTheMissingFiles)
{
    // No root folder is provided here, so the results name folders that do not exist. The caller
    // gets a path in any case and not an error.
    const std::string dirs = at("system1");
    EXPECT_EQ(findSharedFilesRoot(at("data").c_str(), dirs.c_str(), at("home").c_str()), rootIn("data"));
    EXPECT_EQ(findSharedFilesRoot(nullptr, dirs.c_str(), nullptr), rootIn("system1"));
}

TEST_F(SharedFilesRoot, WithoutUsableDataFoldersTheSystemDefaultsAreUsed)
{
    // The cast gives all three entries the type const char*; a bare nullptr would keep the list's
    // element type from being deduced.
    for (const char* dirs : {static_cast<const char*>(nullptr), "", "relative"})
    {
        const std::string root = findSharedFilesRoot(nullptr, dirs, nullptr);
        // Which of the two is found depends on the machine that runs the test, so both are
        // accepted.
        EXPECT_TRUE(root == "/usr/local/share/Kernwald" || root == "/usr/share/Kernwald") << root;
    }
}

TEST(SharedFiles, TheFilesLieBelowTheRootAsTheProductNamesThem)
{
    // The expected root is looked up from the same environment variables, so the test does not
    // depend on where, or whether, the files are installed.
    const std::string expectedRoot = findSharedFilesRoot(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                                                         std::getenv("HOME"));
    EXPECT_EQ(sharedFilesRoot, expectedRoot);
    EXPECT_EQ(textFontPaths[0], expectedRoot + "/.assets/.textv.1");
    EXPECT_EQ(textFontPaths[1], expectedRoot + "/.assets/.text2v.1");
    EXPECT_EQ(i18nArchivePath, expectedRoot + "/v" + std::string(productVersion) + "/0001_i18n.gz");
}
} // namespace

}  // namespace shared_files_tests
