#include "ui/foundation/ZebLinkOpener.h"

#include "testing/CapturedLog.h"
#include "testing/ChildProcesses.h"
#include "testing/Deadlines.h"
#include "testing/TemporaryFolder.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace link_opener_tests
{
namespace
{
// An address a shell would split and run: it must reach the opener whole, as one argument.
const std::string address = "https://example.invalid/a?b=1&c='x y';exit 0";

// What each fake opener does: open the address (end with 0 when it came as the one argument),
// fail as xdg-open does without a browser (status 3), or not exist.
enum class Fake
{
    opens,
    fails,
    missing,
};

struct Case
{
    const char* name;
    std::vector<Fake> openers;
    bool opened;
};

const Case cases[] = {
    {"the desktop's opener opens it", {Fake::opens}, true},
    {"xdg-open without a browser", {Fake::fails}, false},
    {"no opener installed", {Fake::missing}, false},
    {"every opener fails", {Fake::missing, Fake::fails, Fake::fails}, false},
    {"a browser after a failing opener", {Fake::fails, Fake::opens}, true},
    {"a browser after a missing opener", {Fake::missing, Fake::opens}, true},
};

std::vector<std::string> writeOpeners(const std::filesystem::path& folder, const std::vector<Fake>& fakes)
{
    std::vector<std::string> openers;
    for (std::size_t i = 0; i < fakes.size(); ++i)
    {
        const std::string name = "opener" + std::to_string(i);
        switch (fakes[i])
        {
        case Fake::opens:
            openers.push_back(writeProgram(folder, name, "[ $# -eq 1 ] && [ \"$1\" = \"" + address + "\" ]").string());
            break;
        case Fake::fails: openers.push_back(writeProgram(folder, name, "exit 3").string()); break;
        case Fake::missing: openers.push_back((folder / "missing" / name).string()); break;
        }
    }
    return openers;
}

// Each case: the openers are reaped once they end, none is left a zombie, and only when none
// opened the address is the caller told, once, with the log's line.
TEST(LinkOpener, ReapsEveryOpenerAndTellsWhenNoneOpenedTheAddress)
{
    const JuceDesktop desktop;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const juce::File folder = newTemporaryFolder("zeb-link-opener");
        CapturedLog log;
        int failures = 0;
        {
            juce::ZebLinkOpener opener(writeOpeners(folder.getFullPathName().toStdString(), c.openers));
            opener.open(address, [&failures] { ++failures; });
            runMessagesUntil([&] { return !opener.hasRunningOpeners(); }, "the openers to end", testDeadline);
        }
        EXPECT_EQ(zombieChildren(), std::vector<pid_t>{});
        EXPECT_EQ(failures, c.opened ? 0 : 1);
        EXPECT_EQ(log.lines(), c.opened ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Links: no browser could open " + address});
        folder.deleteRecursively();
    }
}
} // namespace
} // namespace link_opener_tests
