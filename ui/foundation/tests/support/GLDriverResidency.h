#pragma once

// Keeps the GL driver that the test process's contexts loaded (Mesa's GLX vendor library and its
// DRI driver) in memory until the process ends. The driver is otherwise unloaded when the last
// context and display go, before the leak checker of a sanitized build looks at the heap: the
// driver's own allocations would then show as frames of an unknown module, which no suppression
// can name. Calling it again is harmless.
void keepGLDriverLoaded();
