#include "tools/ZebInterruption.h"

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
// A run writes its output and its state.
constexpr int slotCount = 4;

// Written with the signals blocked, read by the handler: a slot is either empty or a whole path.
std::array<std::array<char, PATH_MAX>, slotCount> slots{};

constexpr std::array<int, 3> interruptions{SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe: unlink, signal and raise alone.
extern "C" void removeAndEnd(int signal)
{
    for (const auto& slot : slots)
    {
        if (slot[0] != '\0')
            ::unlink(slot.data());
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Keeps the handler away from the slots while they change.
class BlockedInterruptions
{
public:
    BlockedInterruptions()
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : interruptions)
            sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    }
    ~BlockedInterruptions() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    BlockedInterruptions(const BlockedInterruptions&) = delete;
    BlockedInterruptions& operator=(const BlockedInterruptions&) = delete;

private:
    sigset_t previous{};
};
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
    const BlockedInterruptions blocked;
    for (auto& slot : slots)
    {
        if (slot[0] == '\0')
        {
            std::memcpy(slot.data(), text.c_str(), text.size() + 1);
            return true;
        }
    }
    return false;
}

void unregisterTemporaryFile(const std::filesystem::path& file)
{
    const BlockedInterruptions blocked;
    for (auto& slot : slots)
    {
        if (file.native() == slot.data())
            slot[0] = '\0';
    }
}
