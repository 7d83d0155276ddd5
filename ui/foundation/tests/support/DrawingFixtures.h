#pragma once

// Small drawing-description fixtures written by the tests themselves, and rasters of what the
// drawing code draws, saved for people to look at.

#include "platform/gfx/tests/Raster.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// The bytes gzip-compressed, in the gzip format (not zlib's).
std::string gzipped(const std::string& bytes);
void writeFileBytes(const juce::File& file, const std::string& bytes);

// An element of the description: a closed square filled in one colour, with its bounds.
nlohmann::json squareElement(float x, float y, float size, std::uint32_t colour);

// Saves the raster (unpremultiplied) as "<running test>[-suffix].png" in the test output folder.
void saveRaster(const gfxtest::Raster& raster, const std::string& suffix = {});
