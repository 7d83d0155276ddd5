#include "plugin/ZebJsonText.h"

namespace
{
// Thrown by the parser's callback at a container nested too deep; it never leaves this file.
struct NestedTooDeep
{
};
} // namespace

std::optional<nlohmann::json> parseNestedJson(const std::string& text, int deepestNesting)
{
    using nlohmann::json;
    const json::parser_callback_t limitDepth = [deepestNesting](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= deepestNesting)
            throw NestedTooDeep{};
        return true;
    };
    try
    {
        return json::parse(text, limitDepth, true, false);
    }
    catch (const json::exception&)
    {
        // Not JSON, or a number too large for a double.
    }
    catch (const NestedTooDeep&)
    {
    }
    return std::nullopt;
}
