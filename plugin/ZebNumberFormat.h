#pragma once

#include <string>
#include <string_view>

// printf's rules for a format with one floating-point conversion "%[+][width][.precision]f"
// between literal texts, always with "." as the decimal point: a host that switched the process
// to another locale must not change the value texts. A format without such a conversion is
// returned as it is.
std::string formatNumber(std::string_view format, double number);
