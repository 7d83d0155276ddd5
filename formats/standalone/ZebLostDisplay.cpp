#include "formats/standalone/ZebLostDisplay.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
std::atomic<void (*)()> programsLastWords{nullptr};

int onConnectionLost(Display*)
{
    // Every thread that talks to the server meets the broken connection; the first one ends the
    // process, the others wait for it.
    static std::atomic_flag ending;
    if (ending.test_and_set())
        for (;;)
            ::pause();
    if (auto* lastWords = programsLastWords.load())
        lastWords();
    std::fflush(nullptr);
    std::_Exit(1);
}
} // namespace

void endInOrderWhenTheDisplayIsLost(void (*lastWords)())
{
    programsLastWords = lastWords;
    XSetIOErrorHandler(onConnectionLost);
}
