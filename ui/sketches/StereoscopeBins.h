#pragma once

// The stereoscope's analysis size for a sample rate: the FFT length N (4096 up to 48 kHz,
// doubled per octave above), K = N/2 bins, and the bins of 40 Hz and 20 kHz.
struct StereoscopeBins
{
    unsigned n = 0;
    unsigned k = 0;
    unsigned kLo = 0;
    // Never past the last bin: at 40 kHz and below 20 kHz lies above the Nyquist frequency.
    unsigned kHi = 0;
};

StereoscopeBins stereoscopeBins(double sampleRate);
