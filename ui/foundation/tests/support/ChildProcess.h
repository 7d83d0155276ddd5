#pragma once

// The processes a test starts beside itself (its X server, a window manager, a program under test).

#include <string>
#include <sys/types.h>
#include <vector>

// Starts the program (found on PATH unless a path) with the arguments as a child of the test
// process, with the test's environment and the given variables ("NAME=value") set over it, its
// output to /dev/null when quiet. The child is killed when the test process ends. Throws when it
// can't fork.
pid_t startChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& variables, bool quiet);

// Ends the child (SIGTERM) and waits until it has ended; the id becomes -1. Nothing for -1.
void endChildProcess(pid_t& pid);
