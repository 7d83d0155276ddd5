#pragma once

#include <string>

// What a run killed by a signal removes first: once removeTemporaryFilesWhenInterrupted was
// called, every signal whose default action ends the process (Ctrl-C, kill, a closed terminal,
// SIGQUIT, SIGUSR1, SIGALRM, a fault, ...) removes every registered file, then every registered
// chain of folders, and ends the process by the signal as it would have without us. A signal the
// process was started with ignored stays ignored.

void removeTemporaryFilesWhenInterrupted();

// Registers, from one thread, a file to remove, or a chain of folders made one in another
// ("a/b/c": c, then b, then a, each only while it is empty), named relative to the folder open as
// `folder`, which stays open until the registration is dropped. Gives the registration, or -1 (and
// nothing is registered) when every slot is taken or the path is PATH_MAX bytes or longer.
int registerRemoval(int folder, const std::string& path, bool folders);
// Removes what the registration names, as a signal would, and drops it.
void removeNow(int registration);
void dropRemoval(int registration);
