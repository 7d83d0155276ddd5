/*
 * Unpacks and parses each generated file once, on the first call, and returns the same constant
 * document from then on.
 */
#include "tools/drawing/tests/DrawingTestSupport.h"

#include "tools/drawing/Gzip.h"

#include <fstream>
#include <iterator>

namespace drawingtest
{
const nlohmann::json& description()
{
    static const nlohmann::json parsed = nlohmann::json::parse(gunzipFile(ZEB_DRAWING_GZ));
    return parsed;
}

const nlohmann::json& overlay()
{
    static const nlohmann::json parsed = nlohmann::json::parse(gunzipFile(ZEB_I18N_GZ));
    return parsed;
}

std::string fileBytes(const std::string& path)
{
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace drawingtest
