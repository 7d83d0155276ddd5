#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program started as a second process, its standard input and output connected to pipes. It is
// killed when the object goes while it still runs.
class ChildProcess
{
public:
    explicit ChildProcess(std::vector<std::string> arguments)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("can't create pipes");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int failure = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        toChild = input[1];
        fromChild = output[0];
        if (failure != 0)
            throw std::runtime_error("can't start " + arguments[0]);
    }

    ~ChildProcess()
    {
        closeInput();
        ::close(fromChild);
        if (!exited)
            kill();
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Ends the child's standard input.
    void closeInput()
    {
        if (toChild >= 0)
            ::close(toChild);
        toChild = -1;
    }

    // The next line the child writes, without its line feed; what there is when its output ends.
    std::string readLine()
    {
        std::string line;
        char c = 0;
        while (::read(fromChild, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // The exit code, or -1 when the child did not exit normally before the deadline (it is then
    // killed).
    int waitForExit(std::chrono::seconds deadline)
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() >= end)
            {
                kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Ends the child at once, as a crash would, and waits until it is gone.
    void kill()
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        exited = true;
    }

private:
    pid_t pid = 0;
    int toChild = -1;
    int fromChild = -1;
    bool exited = false;
};
