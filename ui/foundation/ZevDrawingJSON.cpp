#include "ui/foundation/ZevDrawingJSON.h"

#include "BinaryData.h"
#include "product/BundledFiles.h"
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

const std::vector<std::string>& translationOverlayPaths()
{
    // JUCE is linked into the plug-in's module, so its executable file is the module.
    static const std::vector<std::string> paths{
        i18nArchivePath,
        bundledFilePath(File::getSpecialLocation(File::currentExecutableFile).getFullPathName().toStdString(),
                        i18nArchiveName)
            .string(),
    };
    return paths;
}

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

ZevDrawingJSON::Document ZevDrawingJSON::getDocument(int language, const std::vector<std::string>& overlayPaths)
{
    if (language != 0)
        std::call_once(overlayOnce, [this, &overlayPaths] {
            for (const std::string& path : overlayPaths)
                if (loadTranslationOverlay(path))
                    return;
        });
    return document.load();
}

void ZevDrawingJSON::storeJSON(Document newDocument)
{
    document.store(std::move(newDocument));
}

bool ZevDrawingJSON::loadTranslationOverlay(const std::string& path)
{
    if (path.empty())
        return false;
    const File file(path);
    MemoryBlock bytes;
    if (!file.existsAsFile() || !file.loadFileAsData(bytes))
        return false;
    const Document current = document.load();
    nlohmann::json merged = current ? *current : nlohmann::json();
    if (!mergeObjects(merged, inflateJSON(bytes.getData(), bytes.getSize())))
        return false;
    document.store(std::make_shared<const nlohmann::json>(std::move(merged)));
    return true;
}
} // namespace juce
