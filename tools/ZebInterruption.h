#pragma once

#include <filesystem>

// Temporary files that an interrupted run removes: a process ended by SIGINT, SIGTERM or SIGHUP
// (Ctrl-C, kill, a closed terminal) once removeTemporaryFilesWhenInterrupted was called unlinks
// every file registered at that moment, then ends by the signal as it would have without us. A
// signal the process was started with ignored stays ignored.

void removeTemporaryFilesWhenInterrupted();

// Registers `file` (absolute) for removal, from one thread; false, and an interruption leaves the
// file, when every slot is taken or the path is longer than PATH_MAX.
bool registerTemporaryFile(const std::filesystem::path& file);
void unregisterTemporaryFile(const std::filesystem::path& file);
