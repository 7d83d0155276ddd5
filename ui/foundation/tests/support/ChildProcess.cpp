/*
 * Launches helper programs for tests by fork and exec, and reaps them. startChildProcess prepares
 * the argument and environment arrays in the parent and returns the pid, which endChildProcess
 * later signals, waits for and resets. A failed exec reaches the caller only as a child that
 * exited with 127, not as an exception.
 */
#include "ui/foundation/tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

pid_t startChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& variables, bool quiet)
{
    // Built before the fork: the child may only make calls that are safe after it.
    std::vector<std::string> environment = variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        // The name keeps its "=", so a given "HOMEPAGE=x" doesn't displace an inherited
        // "HOME=/root".
        const std::string_view name = std::string_view(*entry).substr(0, std::string_view(*entry).find('=') + 1);
        bool overridden = false;
        for (const std::string& variable : variables)
            overridden = overridden || std::string_view(variable).substr(0, name.size()) == name;
        if (!overridden)
            environment.emplace_back(*entry);
    }
    // Points into the strings of environment, which must not grow from here on.
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    std::vector<std::string> words = command;
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("can't fork for " + command.front());
    if (pid == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent pid reveals that.
        if (::getppid() != parent)
            ::_exit(127);
        if (quiet)
        {
            const int silence = ::open("/dev/null", O_WRONLY);
            if (silence >= 0)
            {
                ::dup2(silence, 1);
                ::dup2(silence, 2);
            }
        }
        ::execvpe(arguments.front(), arguments.data(), environmentPointers.data());
        ::_exit(127);
    }
    return pid;
}

void endChildProcess(pid_t& pid)
{
    // kill() with 0 or a negative pid would signal whole process groups.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    pid = -1;
}
