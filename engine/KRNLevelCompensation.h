#pragma once

// The shape of the level compensation at a listening level: the slope and the gain factor
// of its low shelf and an offset in dB, interpolated from a table measured every 5 dB from
// −60 to +20 dB.
struct KRNLevelCompensationShape
{
    double lowShelfSlope;
    double lowShelfGainFactor;
    double offsetDb;
};

// The level is clamped to −60 … 20 dB first.
KRNLevelCompensationShape levelCompensationShape(double levelDb);

// The level range the table covers.
inline constexpr double kLevelCompensationFloorDb = -60.0;
inline constexpr double kLevelCompensationCeilingDb = 20.0;
