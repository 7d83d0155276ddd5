#pragma once

// The end of a program whose X server went away (the session ended, an ssh -X link dropped). Xlib
// calls its I/O error handler, on whichever thread met the broken connection, and then exit(1):
// the process's static objects would be destroyed while the audio thread still runs. Here the
// handler runs the program's last words on that thread (stop the audio, keep the state) and ends
// the process with status 1 without destroying anything: the X connection is gone, so nothing can
// be closed in order through it any more.

// Installs the handler; lastWords may run on any thread, once, and must not wait for the message
// thread (it may be the thread that met the error, or blocked in Xlib). Call it once juce has made
// its X connection: juce installs a handler of its own then.
void endInOrderWhenTheDisplayIsLost(void (*lastWords)());
