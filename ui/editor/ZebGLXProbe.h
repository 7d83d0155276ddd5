#pragma once

// Whether the window can draw through OpenGL on this X server: the server has GLX, offers a
// framebuffer configuration of the window's kind, and a context of OpenGL 3.2 or later (as juce
// makes it: a 3.2 core context, else a context of the old kind) can be made and made current with
// its version readable. Tried once per process on a connection of its own, its X errors dropped;
// juce's OpenGL thread fails on a null pointer where there is no GLX or no context comes, so the
// window attaches juce's context only where this holds. Message thread.
bool openGLContextCanBeMade();
