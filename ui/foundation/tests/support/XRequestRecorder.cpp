/*
 * Counts the requests of one X client through two connections: control creates, ends and frees the
 * recording, while data receives it. The record library passes what arrives on data to a callback,
 * which fills the tally by opcode and sets its start and end flags. The constructor returns once
 * the start flag is set, and stopping waits for the end flag before it turns the opcodes into
 * names.
 */
#include "ui/foundation/tests/support/XRequestRecorder.h"

#include "testing/Deadlines.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <array>
#include <chrono>
#include <poll.h>
#include <stdexcept>

namespace
{
constexpr auto recordingDeadline = testDeadline;

Display* openDisplay()
{
    Display* display = XOpenDisplay(testDisplay().c_str());
    if (display == nullptr)
        throw std::runtime_error("XRequestRecorder: can't connect to " + testDisplay());
    return display;
}

// Xlib's name of a core request ("X_GetProperty" in its error database) without the prefix.
std::string requestName(Display* display, int opcode)
{
    // Major opcodes from 128 up belong to extensions and are assigned by the server, so the number
    // alone has no fixed name.
    if (opcode >= 128)
        return "extension " + std::to_string(opcode);
    std::array<char, 64> name{};
    const std::string number = std::to_string(opcode);
    // The number is also the default text, so an opcode without an entry comes back as its number.
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), number.c_str(), name.data(),
                          static_cast<int>(name.size()));
    const std::string text = name.data();
    return text.rfind("X_", 0) == 0 ? text.substr(2) : text;
}

// Runs inside XRecordProcessReplies, on the thread that called readUntil. The first byte of a
// request is its major opcode, so a GetProperty request adds one to the count under 20.
void intercepted(XPointer closure, XRecordInterceptData* intercept)
{
    auto& tally = *reinterpret_cast<XRequestRecorder::Tally*>(closure);
    if (intercept->category == XRecordStartOfData)
        tally.started = true;
    else if (intercept->category == XRecordEndOfData)
        tally.ended = true;
    else if (intercept->category == XRecordFromClient && intercept->data_len > 0)
        ++tally.opcodes[intercept->data[0]];
    XRecordFreeData(intercept);
}

void closeBoth(Display* control, Display* data)
{
    XCloseDisplay(data);
    XCloseDisplay(control);
}
} // namespace

XRequestRecorder::XRequestRecorder(XWindowHandle window) : control(openDisplay()), data(openDisplay())
{
    int major = 0;
    int minor = 0;
    if (!XRecordQueryVersion(control, &major, &minor))
    {
        closeBoth(control, data);
        throw std::runtime_error("XRequestRecorder: the X server has no record extension");
    }
    // Every core and extension request.
    XRecordRange* range = XRecordAllocRange();
    range->core_requests = {X_CreateWindow, X_NoOperation};
    range->ext_requests.ext_major = {128, 255};
    range->ext_requests.ext_minor = {0, 65535};
    XRecordClientSpec client = window;
    context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
    XFree(range);
    // The context must exist before the other connection names it: the server keeps no order
    // between requests of two connections.
    XSync(control, False);
    // The data connection carries the recording alone: the server reads nothing else from it
    // until the recording ends.
    if (context == 0 || !XRecordEnableContextAsync(data, context, intercepted, reinterpret_cast<XPointer>(&tally)))
    {
        closeBoth(control, data);
        throw std::runtime_error("XRequestRecorder: the X server refused the recording");
    }
    // The destructor will not run if this throws, so both connections are closed here.
    try
    {
        readUntil(tally.started, "start");
    }
    catch (...)
    {
        closeBoth(control, data);
        throw;
    }
}

XRequestRecorder::~XRequestRecorder()
{
    // The recording still runs unless stop() saw its end.
    if (!tally.ended)
    {
        XRecordDisableContext(control, context);
        XSync(control, False);
    }
    XRecordFreeContext(control, context);
    closeBoth(control, data);
}

std::map<std::string, int> XRequestRecorder::stop()
{
    // The server hands over what it still holds of the recording, then its end.
    XRecordDisableContext(control, context);
    XSync(control, False);
    readUntil(tally.ended, "end");
    std::map<std::string, int> requests;
    for (const auto& [opcode, count] : tally.opcodes)
        requests[requestName(control, opcode)] += count;
    return requests;
}

void XRequestRecorder::readUntil(const bool& flag, const char* what)
{
    const auto end = std::chrono::steady_clock::now() + recordingDeadline;
    XFlush(data);
    // Data already read into Xlib's buffer does not make the socket readable, so it is processed
    // before the first poll.
    XRecordProcessReplies(data);
    while (!flag)
    {
        if (std::chrono::steady_clock::now() >= end)
            throw std::runtime_error(std::string("XRequestRecorder: the recording did not ") + what + " in time");
        // Waits at most 100 ms a turn, so the deadline is checked even when nothing arrives.
        pollfd readable{ConnectionNumber(data), POLLIN, 0};
        ::poll(&readable, 1, 100);
        XRecordProcessReplies(data);
    }
}
