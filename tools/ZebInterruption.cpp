#include "tools/ZebInterruption.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
// A run writes its output and its state.
constexpr int slotCount = 4;

// A path, read by the handler only while `held` says it is whole: the handler may run on any
// thread, at any moment of a change.
struct Slot
{
    std::array<char, PATH_MAX> path{};
    std::atomic<bool> held{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

std::array<Slot, slotCount> slots;

constexpr std::array<int, 3> interruptions{SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe: lock-free atomics, unlink, signal and raise alone.
extern "C" void removeAndEnd(int signal)
{
    for (const Slot& slot : slots)
    {
        if (slot.held.load(std::memory_order_acquire))
            ::unlink(slot.path.data());
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

void removeTemporaryFilesWhenInterrupted()
{
    for (const int signal : interruptions)
    {
        struct sigaction current
        {
        };
        sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction handler
        {
        };
        handler.sa_handler = removeAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : interruptions)
            sigaddset(&handler.sa_mask, other);
        sigaction(signal, &handler, nullptr);
    }
}

bool registerTemporaryFile(const std::filesystem::path& file)
{
    const std::string& text = file.native();
    if (text.size() >= PATH_MAX)
        return false;
    for (Slot& slot : slots)
    {
        if (!slot.held.load(std::memory_order_relaxed))
        {
            std::memcpy(slot.path.data(), text.c_str(), text.size() + 1);
            slot.held.store(true, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void unregisterTemporaryFile(const std::filesystem::path& file)
{
    for (Slot& slot : slots)
    {
        if (slot.held.load(std::memory_order_relaxed) && file.native() == slot.path.data())
            slot.held.store(false, std::memory_order_release);
    }
}
