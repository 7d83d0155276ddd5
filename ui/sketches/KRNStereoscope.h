#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNRingBufferM.h"
#include "dsp/MeterData.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "ui/sketches/ColorHSL.h"
#include "ui/sketches/KRNSketch.h"
#include "ui/sketches/SketchAudioParams.h"
#include "ui/sketches/StereoscopeBins.h"
#include "vector/VectorFFT.h"

#include <vector>

// The stereo-field spectroscope: for every frequency from 40 Hz (bottom) to 20 kHz (top, on a
// logarithmic scale) where it sits between left and right and how wide it is. A band around the
// stereo position, as wide as the stereo width, is filled with a column of colour whose opacity
// follows each frequency's level; the loud bins are dots at their position, sized by level.
// Runs on the OpenGL thread.
class KRNStereoscope : public KRNSketch
{
public:
    // x, y, radius and alpha: drawn as they stand, in one call.
    using Dot = gfx::Circle;

    struct BandRecord
    {
        // x is the band's centre.
        float x, y, halfWidth;
    };

    KRNStereoscope(int id, const ZevSketchAudioParams& audio);

    // Appends one meter message's stereo samples to the sample window (a one-channel message
    // feeds both sides); std::bad_cast for a message of another type.
    void processMeterData(const MeterData& message);

    // Analysis when the window holds a frame's worth of unseen audio, then smoothing, dots,
    // band outline and column.
    void update(float dt) override;
    void resetMeters() override;
    // The band's outline: left edges upwards, right edges back down.
    gfx::Path bandOutline() const;

    const ZevSketchAudioParams audio;
    // FFT length, bins and the bins of 40 Hz and 20 kHz.
    const StereoscopeBins bins;
    // Loudest last; dotCount of them valid.
    std::vector<Dot> dots;
    unsigned dotCount = 0;
    // One per displayed bin (kLo .. kHi), lowest frequency first.
    std::vector<BandRecord> band;
    // One colour per pixel row, from the level of the frequency at that height.
    gfx::Bitmap column;
    SketchRGBA colour;

    // Per bin (K each). Levels in dB, pans -1 (left) .. +1 (right), widths 0 (mono) .. 1 (left
    // = -right), v the level normalised to 0..1.
    KRNArray<float> levelState, v, dotPan, bandPan, alpha, size, bandWidth;
    // Height of each bin's frequency: 0 at 40 Hz .. h at 20 kHz.
    KRNArray<float> rowTable;
    // The bins sorted by v, ascending; the first position whose v exceeds 0.4.
    KRNArray<int> order;
    unsigned firstLoud = 0;
    // Follows minus the loudest smoothed level: the auto-ranging offset in dB.
    float levelReference = 0.0f;
    // This analysis's values per bin.
    KRNArray<float> rawPan, rawWidth, rawLevel;

    // Real and imaginary parts of one transform (2 x K); magnitudes of left, right, mid and side
    // (4 x K); the N samples of left and right analysed (2 x N).
    KRNArrayM<float> spectrum, magnitudes, frame;
    // The latest B + N samples, oldest first.
    KRNRingBufferM<float> sampleWindow;
    KRNArray<float> windowed, window;
    vKRN_FFT::Fwd_RtoC<float> transform;
    // Position in the sample window of the next analysis frame, from the oldest sample.
    int readPosition = 0;

private:
    void analyse(float dt);
    void smooth(float dt);
    void autoRange(float dt);
    void placeDots();
    void traceBand();
    void draw(gfx::Canvas* canvas) const;
    // Whether the dots, the band or its column differ from what the layer was last marked for;
    // takes them as marked. The layer redraws only then: the picture of a settled analysis stays.
    bool takeChangedLook();

    // The column stretched over the area, clipped to the band's outline.
    void drawBand(gfx::Canvas* canvas, const gfx::Paint& paint) const;

    std::vector<Dot> markedDots;
    std::vector<BandRecord> markedBand;
    // The displayed bins' alphas, from which the column's rows are made.
    std::vector<float> markedAlpha;
};
