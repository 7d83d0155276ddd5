#pragma once

// An OpenGL 3.3 core context on Mesa's software rasteriser on its surfaceless platform (no
// display needed), made current on the first benchmark thread that asks, with JUCE's GL entry
// points loaded for it; it lives until the program ends. Throws when no context can be made.
void makeSurfacelessContextCurrent();
