#pragma once

// Opens the window's web links in the desktop's browser. juce's own way starts a shell that nobody
// waits for (a zombie until the process ends) and reports success whatever happens. Here each
// opener is started without a shell, in a session of its own, with the address as its one
// argument; the message thread's timer reaps it once it ends. An opener that cannot be started or
// ends in failure (xdg-open without a browser ends with status 3) gives way to the next; when none
// opened the address, the log says so (as it says the window's other failures) and the caller is
// told. Message thread.

#include <juce_events/juce_events.h>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace juce
{
class ZebLinkOpener : private Timer
{
public:
    // The programs tried, in order, each looked up on PATH: the desktop's opener, then Debian's
    // default browser and the browsers juce tries.
    static const std::vector<std::string> desktopOpeners;

    explicit ZebLinkOpener(std::vector<std::string> openers = desktopOpeners);
    // Reaps what has ended; an opener still running then (a browser it waits for) is left to run.
    ~ZebLinkOpener() override;
    ZebLinkOpener(const ZebLinkOpener&) = delete;
    ZebLinkOpener& operator=(const ZebLinkOpener&) = delete;

    // The process's opener, until juce shuts down.
    static ZebLinkOpener& shared();

    // Starts the first opener; when none opened the address, the log line and then `failed`.
    void open(const std::string& address, std::function<void()> failed = {});

    // The log line of an address that nothing opened.
    static std::string failureText(const std::string& address);
    // What the window says of a link that nothing opened.
    static constexpr const char* failureNotice = "No browser could open the link";

    // Whether an opener started here has not been reaped yet.
    bool hasRunningOpeners() const { return !running.empty(); }

private:
    struct Attempt
    {
        std::string address;
        std::size_t next = 0;
        pid_t process = -1;
        std::function<void()> failed;
    };

    // Starts the attempt's next opener that can be started; false when none is left.
    bool startNext(Attempt& attempt) const;
    void timerCallback() override;
    static void tellFailure(const Attempt& attempt);

    const std::vector<std::string> openers;
    std::vector<Attempt> running;
};

// The target opened by the process's opener.
void openInBrowser(const URL& target, std::function<void()> failed = {});
} // namespace juce
