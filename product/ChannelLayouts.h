#pragma once

#include "product/ProductMap.h"

#include <cstdint>

// The channel count of each channel-layout id; the id -1 stands for no layout and counts -1.
extern const ProductMap<std::int32_t, std::int32_t> channelCountForLayoutId;
