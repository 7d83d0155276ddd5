#pragma once

// 20 / ln 10: decibels from a natural logarithm of an amplitude.
inline constexpr float decibelsPerNeper = 8.68588924407959f;
