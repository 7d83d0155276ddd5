/*
 * Copies JUCE's loaded entry points into the table; an entry already filled stays as it is on
 * later calls.
 */
#include "ui/foundation/ZebGLExtensionFunctions.h"

void loadGLExtensionFunctions(ZebGLExtensionFunctions& table)
{
    if (table.glTexImage2DMultisample == nullptr)
        table.glTexImage2DMultisample = juce::gl::glTexImage2DMultisample;
    if (table.glBlitFramebuffer == nullptr)
        table.glBlitFramebuffer = juce::gl::glBlitFramebuffer;
}
