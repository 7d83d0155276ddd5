#include "tools/ZebInterruption.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// A run writes its output and its state, each with a temporary file and the folders made for it;
// the rest is room to spare.
constexpr int slotCount = 8;

// A removal, read by the handler only while `held` says it is whole: the handler may run on any
// thread, at any moment of a change.
struct Slot
{
    int folder = -1;
    bool folders = false;
    std::array<char, PATH_MAX> path{};
    std::atomic<bool> held{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

std::array<Slot, slotCount> slots;

// The signals whose default action ends the process and that a handler can catch, but SIGPIPE and
// SIGXFSZ, which the tool ignores to report them as failed writes; the real-time ones follow.
constexpr int endingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                 SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// Async-signal-safe: a copy on the stack and unlinkat alone. The folders go deepest first, each
// after what it held.
void remove(const Slot& slot)
{
    if (!slot.folders)
    {
        ::unlinkat(slot.folder, slot.path.data(), 0);
        return;
    }
    std::array<char, PATH_MAX> path = slot.path;
    for (std::size_t end = std::strlen(path.data()); end > 0;)
    {
        path[end] = '\0';
        ::unlinkat(slot.folder, path.data(), AT_REMOVEDIR);
        while (end > 0 && path[end - 1] != '/')
            --end;
        if (end > 0)
            --end;
    }
}

// Async-signal-safe: lock-free atomics, unlinkat, sigaction and raise alone.
extern "C" void removeAndEnd(int signal)
{
    for (const bool folders : {false, true})
    {
        for (std::size_t i = slots.size(); i-- > 0;)
        {
            if (slots[i].held.load(std::memory_order_acquire) && slots[i].folders == folders)
                remove(slots[i]);
        }
    }
    struct sigaction byDefault
    {
    };
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    // Blocked until the handler returns, then the default action.
    std::raise(signal);
}

void handle(int signal)
{
    struct sigaction current
    {
    };
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == SIG_IGN)
        return;
    struct sigaction handler
    {
    };
    handler.sa_handler = removeAndEnd;
    // No other signal runs the handler again while it removes.
    sigfillset(&handler.sa_mask);
    sigaction(signal, &handler, nullptr);
}
} // namespace

void removeTemporaryFilesWhenInterrupted()
{
    for (const int signal : endingSignals)
        handle(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        handle(signal);
}

int registerRemoval(int folder, const std::string& path, bool folders)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        Slot& slot = slots[i];
        if (!slot.held.load(std::memory_order_relaxed))
        {
            slot.folder = folder;
            slot.folders = folders;
            std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
            slot.held.store(true, std::memory_order_release);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void removeNow(int registration)
{
    if (registration < 0)
        return;
    remove(slots[static_cast<std::size_t>(registration)]);
    dropRemoval(registration);
}

void dropRemoval(int registration)
{
    if (registration >= 0)
        slots[static_cast<std::size_t>(registration)].held.store(false, std::memory_order_release);
}
