#pragma once

// The processes a test starts beside itself (its X server, a window manager).

#include <sys/types.h>

// Ends the child (SIGTERM) and waits until it has ended; the id becomes -1. Nothing for -1.
void endChildProcess(pid_t& pid);
