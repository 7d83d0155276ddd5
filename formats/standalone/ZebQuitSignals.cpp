#include "formats/standalone/ZebQuitSignals.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace
{
constexpr std::array quitSignals{SIGINT, SIGTERM, SIGHUP};

// The pipe's write end for the handler; a plain int, set before the handler is installed and
// cleared after it is removed.
volatile std::sig_atomic_t signalPipe = -1;

void onQuitSignal(int)
{
    // Only async-signal-safe calls; the byte's value does not matter, and a full pipe already
    // holds a request to quit.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = saved;
}

void handle(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : quitSignals)
        ::sigaction(signal, &action, nullptr);
}
} // namespace

ZebQuitSignals::ZebQuitSignals(std::function<void()> quit_) : quit(std::move(quit_))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the quit signals");
    readEnd = ends[0];
    writeEnd = ends[1];
    signalPipe = writeEnd;
    juce::LinuxEventLoop::registerFdCallback(readEnd, [this](int) { drain(); });
    handle(onQuitSignal);
}

ZebQuitSignals::~ZebQuitSignals()
{
    handle(SIG_DFL);
    signalPipe = -1;
    juce::LinuxEventLoop::unregisterFdCallback(readEnd);
    ::close(readEnd);
    ::close(writeEnd);
}

void ZebQuitSignals::drain()
{
    char bytes[16];
    bool signalled = false;
    for (;;)
    {
        const ssize_t got = ::read(readEnd, bytes, sizeof bytes);
        if (got > 0)
            signalled = true;
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (signalled)
        quit();
}
