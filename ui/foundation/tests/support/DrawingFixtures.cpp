/*
 * Builds the compressed JSON drawings that tests feed to the drawing code, and turns premultiplied
 * rasters into straight-alpha images for saveTestImage. File failures are thrown, so a test can't
 * go on with a missing fixture.
 */
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include "ui/foundation/tests/support/TestImages.h"

#include <stdexcept>

std::string gzipped(const std::string& bytes)
{
    juce::MemoryOutputStream compressed;
    {
        // The inner scope matters: destroying the compressor writes the end of the gzip stream,
        // which must be in place before the buffer is copied.
        juce::GZIPCompressorOutputStream gzip(compressed, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        gzip.write(bytes.data(), bytes.size());
    }
    return {static_cast<const char*>(compressed.getData()), compressed.getDataSize()};
}

void writeFileBytes(const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    if (!file.replaceWithData(bytes.data(), bytes.size()))
        throw std::runtime_error("can't write " + file.getFullPathName().toStdString());
}

nlohmann::json squareElement(float x, float y, float size, std::uint32_t colour)
{
    // For (2, 2) and size 4 the corners are (2, 2), (6, 2), (6, 6), (2, 6); bounds hold width and
    // height, not the far corner.
    return {{"default", {{"fill", {"f", colour}}}},
            {"sk_pts", {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}},
            {"sk_verbs", {0, 1, 1, 1, 5}},
            {"bounds", {x, y, size, size}}};
}

void saveRaster(const gfxtest::Raster& raster, const std::string& suffix)
{
    RGBAImage image{raster.width, raster.height, {}};
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
        {
            const std::uint32_t p = raster.at(x, y);
            const unsigned a = p >> 24;
            // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives 16384 / 128 = 128. Zero
            // alpha would divide by zero, so it yields 0.
            const auto unpremultiplied = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            image.pixels.push_back({unpremultiplied(gfxtest::channelR(p)), unpremultiplied(gfxtest::channelG(p)),
                                    unpremultiplied(gfxtest::channelB(p)), static_cast<std::uint8_t>(a)});
        }
    saveTestImage(image, suffix);
}
