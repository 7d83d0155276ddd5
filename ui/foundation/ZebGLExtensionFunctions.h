#pragma once

#include "ui/foundation/ZebGL.h"

#include <type_traits>

// The two entry points past the GPU layer's own that the window's multisampled layers use.
struct ZebGLExtensionFunctions
{
    std::remove_cvref_t<decltype(juce::gl::glTexImage2DMultisample)> glTexImage2DMultisample = nullptr;
    std::remove_cvref_t<decltype(juce::gl::glBlitFramebuffer)> glBlitFramebuffer = nullptr;
};

// Fills each entry that is still empty from JUCE's loader. Called on the OpenGL thread on every
// creation of an OpenGL context, after JUCE has loaded its functions for it.
void loadGLExtensionFunctions(ZebGLExtensionFunctions& table);
