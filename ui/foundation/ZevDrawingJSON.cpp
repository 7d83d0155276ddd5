#include "ui/foundation/ZevDrawingJSON.h"

#include "BinaryData.h"
#include "ui/foundation/ZebWeakCache.h"

#include <juce_core/juce_core.h>

#include <utility>

namespace juce
{
namespace
{
// Merges overlay into target as the JSON library's update with merging of objects does: an
// object merges into an object (or a null) under the same key, anything else replaces or adds.
// False where an object meets a value that is neither: the overlay does not fit the document.
// Written out instead of calling update() so that a misfit is an answer, not an exception.
bool mergeObjects(nlohmann::json& target, const nlohmann::json& overlay)
{
    if (!overlay.is_object())
        return false;
    if (target.is_null())
        target = nlohmann::json::object();
    if (!target.is_object())
        return false;
    for (const auto& [key, value] : overlay.items())
    {
        const auto existing = target.find(key);
        if (value.is_object() && existing != target.end())
        {
            if (!mergeObjects(*existing, value))
                return false;
        }
        else
        {
            target[key] = value;
        }
    }
    return true;
}
} // namespace

nlohmann::json inflateJSON(const void* bytes, std::size_t size)
{
    GZIPDecompressorInputStream gzip(new MemoryInputStream(bytes, size, true), true,
                                     GZIPDecompressorInputStream::gzipFormat);
    MemoryOutputStream text;
    text.writeFromInputStream(gzip, -1);
    const char* begin = static_cast<const char*>(text.getData());
    nlohmann::json parsed = nlohmann::json::parse(begin, begin + text.getDataSize(), nullptr, false, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

ZevDrawingJSON::ZevDrawingJSON()
    : ZevDrawingJSON(BinaryData::ZevDrawing_json_gz, static_cast<std::size_t>(BinaryData::ZevDrawing_json_gzSize))
{
}

std::shared_ptr<ZevDrawingJSON> ZevDrawingJSON::getShared()
{
    return sharedFromWeakCache<ZevDrawingJSON>();
}

ZevDrawingJSON::ZevDrawingJSON(const void* gzipBytes, std::size_t size)
    : document(std::make_shared<const nlohmann::json>(inflateJSON(gzipBytes, size)))
{
}

ZevDrawingJSON::Document ZevDrawingJSON::getDocument(int language, const std::string& overlayPath)
{
    if (language != 0)
        std::call_once(overlayOnce, [this, &overlayPath] { loadTranslationOverlay(overlayPath); });
    return document.load();
}

void ZevDrawingJSON::storeJSON(Document newDocument)
{
    document.store(std::move(newDocument));
}

void ZevDrawingJSON::loadTranslationOverlay(const std::string& path)
{
    if (path.empty())
        return;
    const File file(path);
    MemoryBlock bytes;
    if (!file.existsAsFile() || !file.loadFileAsData(bytes))
        return;
    const Document current = document.load();
    nlohmann::json merged = current ? *current : nlohmann::json();
    if (mergeObjects(merged, inflateJSON(bytes.getData(), bytes.getSize())))
        document.store(std::make_shared<const nlohmann::json>(std::move(merged)));
}
} // namespace juce
