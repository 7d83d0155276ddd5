#include "product/HudRow.h"

// One cell: Safe Gain.
const HudRowConfig hudRowConfig = {
    {466, 126, 46, 26},
    {{false, 17, {466, 126, 46, 26}, {{0.0f, "Off"}, {1.0f, "On"}}}},
};
