#pragma once

// What the editor's window tests share: juce's GUI on the test X server for the whole program,
// and juce images as test images.

#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace editortest
{
// Started once: juce reads the server's events only when its message loop existed before it
// opened its connection.
JuceDesktop& sharedDesktop();

// The image's pixels, unpremultiplied.
RGBAImage toTestImage(const juce::Image& image);

// The component painted into an ARGB image at the scale (its paint only, children included).
juce::Image paintAtScale(juce::Component& component, float scale);
} // namespace editortest
