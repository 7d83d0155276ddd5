#pragma once

#include <optional>
#include <string_view>

// The number a text holds when the whole text is one finite decimal number: an optional sign,
// digits with at most one decimal point (at least one digit), and an optional exponent; always
// with "." as the point, whatever the process's locale. Nothing for any other text, blanks
// included, and for a number beyond the range of double.
std::optional<double> parseDecimalNumber(std::string_view text);
