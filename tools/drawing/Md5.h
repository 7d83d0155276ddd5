#pragma once

#include <string>
#include <string_view>

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits. The drawing description
// carries it as a checksum of its own text.
std::string md5Hex(std::string_view bytes);
