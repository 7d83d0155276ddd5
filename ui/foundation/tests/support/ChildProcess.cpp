#include "ui/foundation/tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>

void endChildProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    pid = -1;
}
