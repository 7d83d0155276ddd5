#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace drawingtest
{
// The generated description and overlay, read with zlib's gzip reader and parsed.
const nlohmann::json& description();
const nlohmann::json& overlay();
std::string fileBytes(const std::string& path);

// Calls f for every element (an object with a "default" style) anywhere below node.
template <typename F>
void forEachElement(const nlohmann::json& node, F&& f)
{
    if (node.is_object() && node.contains("default"))
        f(node);
    else if (node.is_structured())
        for (const auto& child : node)
            forEachElement(child, f);
}
} // namespace drawingtest
