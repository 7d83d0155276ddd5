#pragma once

// The GPU layer's one way to OpenGL: JUCE's loader (juce::gl), which JUCE fills when its OpenGL
// context is created. Every entry point, the ones past OpenGL 1.1 included, comes through it;
// nothing is looked up in the process image.

#include <juce_opengl/juce_opengl.h>
