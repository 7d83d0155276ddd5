#pragma once

// A plug-in's X errors go to the host's error handler, and Xlib's default one ends the process.
// When the server cannot make the OpenGL context the window asks for (no 3.2 context, no such
// framebuffer configuration), its GLX request fails with an X error on the OpenGL thread; the
// window then paints in software, so that error must not end the host.
//
// Installs, once per process, an X error handler that drops errors of GLX requests and hands
// every other error to the handler that was installed before. Message thread, before the window
// attaches its OpenGL context; nothing without an X server.
void ignoreGLXErrors();
