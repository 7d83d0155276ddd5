#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The JSON document of a text from outside, or nothing when the text is not JSON (comments are
// not allowed), holds a number beyond the range of double, or nests arrays and objects more than
// `deepestNesting` levels deep: a document's values are copied, compared and written by
// recursion, which a deeper one could take beyond the stack.
std::optional<nlohmann::json> parseNestedJson(const std::string& text, int deepestNesting);
