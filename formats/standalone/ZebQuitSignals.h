#pragma once

// The signals that ask a program to end (SIGINT from Ctrl+C, SIGTERM from a logout or a service
// manager, SIGHUP when its terminal goes away), heard on the message thread: the handler only writes
// a byte to a pipe, which the message loop watches, so whatever the program does to end runs there
// and not inside a signal handler.

#include <functional>

class ZebQuitSignals
{
public:
    // Calls quit on the message thread for each signal; one object at a time.
    explicit ZebQuitSignals(std::function<void()> quit);
    // The signals end the program again as they did before.
    ~ZebQuitSignals();
    ZebQuitSignals(const ZebQuitSignals&) = delete;
    ZebQuitSignals& operator=(const ZebQuitSignals&) = delete;

private:
    void drain();

    std::function<void()> quit;
    int readEnd = -1;
    int writeEnd = -1;
};
