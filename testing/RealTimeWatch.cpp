#include "testing/RealTimeWatch.h"

#include "testing/AllocationProbe.h"

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)

// The sanitizers bring their own allocator and lock interceptors; nothing is watched.
namespace AllocationProbe
{
RealTimeScope::RealTimeScope() = default;
RealTimeScope::~RealTimeScope() = default;
bool RealTimeScope::violated() const
{
    return false;
}
bool canWatchRealTime()
{
    return false;
}
} // namespace AllocationProbe

namespace RealTimeWatch
{
void note(const char*, std::size_t) {}
} // namespace RealTimeWatch

#else

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <linux/futex.h>
#include <memory>
#include <pthread.h>
#include <semaphore.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Constant-initialised thread-locals of the program itself: reading them allocates nothing.
thread_local bool watched = false;
// Set while note records, so that what recording does itself is not recorded.
thread_local bool recording = false;

struct Violation
{
    const char* what = nullptr;
    std::size_t bytes = 0;
    std::array<void*, 48> frames{};
    int depth = 0;
};

// Written only by the watched thread, read after its scope has ended.
Violation first;
std::atomic<std::size_t> violations{0};

// The function that an address of the form "+0x1f" in module belongs to, from the module's
// symbol table; the program itself exports none of its own names.
std::string functionAt(const std::string& module, const std::string& address)
{
    const std::string command = "addr2line -Cf -e '" + module + "' " + address + " 2>/dev/null";
    const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    std::array<char, 512> line{};
    if (!pipe || std::fgets(line.data(), static_cast<int>(line.size()), pipe.get()) == nullptr)
        return "?";
    std::string name(line.data());
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

// "module(mangled+0x1f) [0x...]" or "module(+0x1f) [0x...]" as "function (module)".
std::string readableFrame(const std::string& symbol)
{
    const auto open = symbol.find('(');
    const auto plus = symbol.find('+', open);
    const auto close = symbol.find(')', plus);
    if (open == std::string::npos || plus == std::string::npos || close == std::string::npos)
        return symbol;
    const std::string module = symbol.substr(0, open);
    if (plus == open + 1)
        return functionAt(module, symbol.substr(plus + 1, close - plus - 1)) + " (" + module + ")";
    const std::string mangled = symbol.substr(open + 1, plus - open - 1);
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return (status == 0 ? std::string(name.get()) : mangled) + " (" + module + ")";
}

std::string report()
{
    std::string text = first.what;
    if (first.bytes != 0)
        text += " of " + std::to_string(first.bytes) + " bytes";
    text += " on the real-time thread (" + std::to_string(violations.load()) +
            " allocations, releases or locks in all); first at:";
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(first.frames.data(), first.depth),
                                                               &std::free);
    for (int i = 0; i < first.depth; ++i)
        text += "\n  " + (symbols ? readableFrame(symbols.get()[i]) : std::string("?"));
    return text;
}

// The C library's function behind one of the replacements below, looked up at its first call.
template <typename Function>
class NextFunction
{
public:
    explicit constexpr NextFunction(const char* symbolName) : name(symbolName) {}

    template <typename... Args>
    auto operator()(Args... args)
    {
        Function* function = resolved.load(std::memory_order_acquire);
        if (function == nullptr)
        {
            function = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
            resolved.store(function, std::memory_order_release);
        }
        return function(args...);
    }

private:
    const char* name;
    std::atomic<Function*> resolved{nullptr};
};

bool isFutexWait(long operation)
{
    switch (operation & FUTEX_CMD_MASK)
    {
    case FUTEX_WAIT:
    case FUTEX_WAIT_BITSET:
    case FUTEX_LOCK_PI:
    case FUTEX_LOCK_PI2:
    case FUTEX_WAIT_REQUEUE_PI: return true;
    default: return false;
    }
}
} // namespace

// Every entry point of the C library through which a thread can take a lock or go to sleep
// waiting for another: forwarded unchanged after the watch has seen the call. Condition
// variables count on both sides, since signalling takes the variable's internal lock.
#define ZEB_WATCHED(name, parameters, arguments, ...) \
    int name parameters __VA_ARGS__ \
    { \
        static NextFunction<int parameters> next(#name); \
        RealTimeWatch::note(#name, 0); \
        return next arguments; \
    }

extern "C"
{
ZEB_WATCHED(pthread_mutex_lock, (pthread_mutex_t * m), (m), noexcept)
ZEB_WATCHED(pthread_mutex_trylock, (pthread_mutex_t * m), (m), noexcept)
ZEB_WATCHED(pthread_mutex_timedlock, (pthread_mutex_t * m, const timespec* t), (m, t), noexcept)
ZEB_WATCHED(pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l), noexcept)
ZEB_WATCHED(pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l), noexcept)
ZEB_WATCHED(pthread_rwlock_tryrdlock, (pthread_rwlock_t * l), (l), noexcept)
ZEB_WATCHED(pthread_rwlock_trywrlock, (pthread_rwlock_t * l), (l), noexcept)
ZEB_WATCHED(pthread_spin_lock, (pthread_spinlock_t * l), (l), noexcept)
ZEB_WATCHED(pthread_cond_wait, (pthread_cond_t * c, pthread_mutex_t* m), (c, m))
ZEB_WATCHED(pthread_cond_timedwait, (pthread_cond_t * c, pthread_mutex_t* m, const timespec* t), (c, m, t))
ZEB_WATCHED(pthread_cond_signal, (pthread_cond_t * c), (c), noexcept)
ZEB_WATCHED(pthread_cond_broadcast, (pthread_cond_t * c), (c), noexcept)
ZEB_WATCHED(sem_wait, (sem_t * s), (s))
ZEB_WATCHED(sem_timedwait, (sem_t * s, const timespec* t), (s, t))

// What std::atomic::wait, the semaphores and latches of the C++ library sleep in.
long syscall(long number, ...) noexcept
{
    static NextFunction<long(long, long, long, long, long, long, long)> next("syscall");
    std::array<long, 6> a{};
    va_list list;
    va_start(list, number);
    for (long& argument : a)
        argument = va_arg(list, long);
    va_end(list);
    if (number == SYS_futex && isFutexWait(a[1]))
        RealTimeWatch::note("futex wait", 0);
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
}

#undef ZEB_WATCHED

namespace RealTimeWatch
{
void note(const char* what, std::size_t bytes)
{
    if (!watched || recording)
        return;
    recording = true;
    if (violations.fetch_add(1, std::memory_order_relaxed) == 0)
    {
        first.what = what;
        first.bytes = bytes;
        first.depth = backtrace(first.frames.data(), static_cast<int>(first.frames.size()));
    }
    recording = false;
}
} // namespace RealTimeWatch

namespace AllocationProbe
{
RealTimeScope::RealTimeScope()
{
    // The first stack walk loads the unwinder, which allocates and locks: done here, unwatched.
    void* frame = nullptr;
    backtrace(&frame, 1);
    violations.store(0);
    first = {};
    watched = true;
}

RealTimeScope::~RealTimeScope()
{
    watched = false;
    if (violated())
        ADD_FAILURE() << report();
}

bool RealTimeScope::violated() const
{
    return violations.load() != 0;
}

bool canWatchRealTime()
{
    return true;
}
} // namespace AllocationProbe

#endif
