#pragma once

// pixman, which cairo draws with, allocates its implementations (some 12 KB) when it is loaded
// and has nothing that frees them. Where nothing else in the process holds it (a host without a
// GUI toolkit, a scanner), it is loaded and unloaded with the plug-in, and every unload lost them.
// Keeping pixman loaded once it came in makes that one allocation in the process's life.
void keepPixmanLoaded();
