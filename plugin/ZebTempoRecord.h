#pragma once

// The host tempo as the window knows it: the latest tempo, the one before it, and which way it
// moved. The window reads the flags and clears them; the transport jobs update it.
struct ZebTempoRecord
{
    double tempo = 0.0;
    double previousTempo = 0.0;
    bool changed = true;
    bool first = true;
    bool wentUp = false;
    bool wentDown = false;

    // The first tempo is taken as it is; later ones only when they differ, raising wentUp or
    // wentDown (both stay raised until the window clears them).
    void update(double newTempo);
};
