#pragma once

#include <string>
#include <string_view>

// The bytes as a gzip member with no file name and a modification time of 0, compressed at the
// highest level: the same input always gives the same output. Throws std::runtime_error when
// zlib fails.
std::string gzipReproducibly(std::string_view bytes);

// The decompressed content of a gzip file; throws std::runtime_error when it cannot be read.
std::string gunzipFile(const std::string& path);
