#pragma once

// Keeps the GL driver loaded now (Mesa's GLX vendor library and its DRI driver) in memory until
// the process ends. The driver is otherwise unloaded when the last context and display go, before
// the leak checker of a sanitized build looks at the heap: what the driver's globals still hold
// would then show as leaks of an unknown module, which no suppression can name. Calling it again
// is harmless.
void keepGLDriverLoaded();
