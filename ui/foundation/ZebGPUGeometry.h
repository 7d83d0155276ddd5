#pragma once

// Positions and sizes of the GPU layer, in window pixels (y downwards) unless said otherwise.
struct ZebGPUPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

struct ZebGPUSize
{
    float width = 0.0f;
    float height = 0.0f;
};
