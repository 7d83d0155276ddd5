#pragma once

// Child processes in tests: programs that stand in for the desktop's (a browser opener that fails
// or succeeds) and the test process's children left unreaped.

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// Writes an executable shell script `name` with the body into the folder.
inline std::filesystem::path writeProgram(const std::filesystem::path& folder, const std::string& name,
                                          const std::string& body)
{
    const std::filesystem::path program = folder / name;
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

// The test process's children that have ended and were not reaped (zombies), read from /proc.
inline std::vector<pid_t> zombieChildren()
{
    std::vector<pid_t> zombies;
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (command) state ppid ...": the command may hold blanks and parentheses, so the
        // fields after it are read from the last ')'.
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        std::getline(file, stat);
        const std::size_t end = stat.rfind(')');
        if (end == std::string::npos || end + 4 > stat.size())
            continue;
        const char state = stat[end + 2];
        const pid_t parent = static_cast<pid_t>(std::stol(stat.substr(end + 4)));
        if (state == 'Z' && parent == ::getpid())
            zombies.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return zombies;
}
