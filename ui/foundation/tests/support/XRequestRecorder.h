#pragma once

// What a window asks of the test's X server, as the server itself sees it: its record extension
// (RECORD) copies every request the window's client sends to a connection of the test's own.

#include <map>
#include <string>

// Xlib's types, without Xlib's macros (None, Bool ...) in every file that includes this.
struct _XDisplay;
using XWindowHandle = unsigned long;

class XRequestRecorder
{
public:
    // Records from now on the requests of the client that made the window. Throws when the
    // server lacks the extension, refuses the recording or does not start it in time.
    explicit XRequestRecorder(XWindowHandle window);
    ~XRequestRecorder();
    XRequestRecorder(const XRequestRecorder&) = delete;
    XRequestRecorder& operator=(const XRequestRecorder&) = delete;

    // Ends the recording: the requests the client sent since the start, counted by name
    // ("GetProperty"; "extension <major opcode>" for an extension's request). Throws when the
    // server does not end the recording in time.
    std::map<std::string, int> stop();

    // What the server has sent on the recording connection so far.
    struct Tally
    {
        std::map<int, int> opcodes;
        bool started = false;
        bool ended = false;
    };

private:
    // Reads the recording connection until the flag holds.
    void readUntil(const bool& flag, const char* what);

    _XDisplay* const control;
    _XDisplay* const data;
    unsigned long context = 0;
    Tally tally;
};
