/*
 * Opens an address by starting one program after another until one succeeds. open starts the first
 * that can be started and stores the attempt; the timer then polls its process, drops the attempt
 * on success and starts the next program on failure. When the list is used up, the failure is
 * logged and the caller's callback runs. The timer runs while attempts are stored.
 */
#include "ui/foundation/ZebLinkOpener.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace juce
{
namespace
{
// Often enough that an opener's end is noticed soon; the timer runs only while one runs.
constexpr int reapIntervalMs = 100;

pid_t spawn(const std::string& program, const std::string& address)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, as a program the user started; signals as a fresh process has them.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    // The argument array takes pointers to non-const char, so the strings are copied rather than
    // cast.
    std::string programArgument = program;
    std::string addressArgument = address;
    char* const arguments[] = {programArgument.data(), addressArgument.data(), nullptr};
    pid_t process = -1;
    // A program that is not found may be reported here or by a child that exits with 127; either
    // way the next opener gets its turn.
    const int failure = posix_spawnp(&process, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return failure == 0 ? process : -1;
}

class SharedOpener final : public ZebLinkOpener, public DeletedAtShutdown
{
public:
    // Clears the singleton pointer, which would otherwise dangle once juce has deleted the object
    // at shutdown.
    ~SharedOpener() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(SharedOpener)
};

JUCE_IMPLEMENT_SINGLETON(SharedOpener)
} // namespace

const std::vector<std::string> ZebLinkOpener::desktopOpeners{
    "xdg-open", "x-www-browser", "firefox", "mozilla", "google-chrome", "chromium-browser", "opera", "konqueror"};

ZebLinkOpener::ZebLinkOpener(std::vector<std::string> openers_) : openers(std::move(openers_)) {}

ZebLinkOpener::~ZebLinkOpener()
{
    stopTimer();
    for (const Attempt& attempt : running)
    {
        int status = 0;
        // WNOHANG keeps the destructor from waiting for a browser that is still open.
        waitpid(attempt.process, &status, WNOHANG);
    }
}

ZebLinkOpener& ZebLinkOpener::shared()
{
    return *SharedOpener::getInstance();
}

std::string ZebLinkOpener::failureText(const std::string& address)
{
    return "Links: no browser could open " + address;
}

void ZebLinkOpener::open(const std::string& address, std::function<void()> failed)
{
    Attempt attempt{address, 0, -1, std::move(failed)};
    // When no program can be started at all, the callback runs before open returns.
    if (!startNext(attempt))
    {
        tellFailure(attempt);
        return;
    }
    running.push_back(std::move(attempt));
    startTimer(reapIntervalMs);
}

bool ZebLinkOpener::startNext(Attempt& attempt) const
{
    while (attempt.next < openers.size())
    {
        // The index moves on before the result is known, so each opener is tried at most once per
        // address. If xdg-open (index 0) ends with status 3, next is already 1 and x-www-browser
        // follows.
        attempt.process = spawn(openers[attempt.next++], attempt.address);
        if (attempt.process > 0)
            return true;
    }
    return false;
}

void ZebLinkOpener::timerCallback()
{
    // Failures are collected first: a callback that calls open adds to running, which would
    // invalidate the loop's iterator.
    std::vector<Attempt> failures;
    for (auto attempt = running.begin(); attempt != running.end();)
    {
        int status = 0;
        const pid_t ended = waitpid(attempt->process, &status, WNOHANG);
        if (ended == 0)
        {
            ++attempt;
            continue;
        }
        // Opened; or reaped by someone else (a host that ignores SIGCHLD), which tells nothing.
        const bool opened = ended < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The attempt keeps its place with the new process id and is polled again on the next
        // tick.
        if (!opened && startNext(*attempt))
        {
            ++attempt;
            continue;
        }
        if (!opened)
            failures.push_back(std::move(*attempt));
        attempt = running.erase(attempt);
    }
    if (running.empty())
        stopTimer();
    // Last: a caller may open another link from there.
    for (const Attempt& failure : failures)
        tellFailure(failure);
}

void ZebLinkOpener::tellFailure(const Attempt& attempt)
{
    Logger::writeToLog(failureText(attempt.address));
    if (attempt.failed)
        attempt.failed();
}

void openInBrowser(const URL& target, std::function<void()> failed)
{
    // The argument true keeps the URL's query parameters in the address.
    ZebLinkOpener::shared().open(target.toString(true).toStdString(), std::move(failed));
}
} // namespace juce
