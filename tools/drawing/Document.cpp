/*
 * Assembles the whole drawing from three JSON sources and then divides it into an English
 * description and an overlay with the other languages. buildDrawing reads the palette first,
 * because both the labels and the artwork look up their colours in it. splitByLanguage works on
 * the finished drawing and walks just the label keys.
 */
#include "tools/drawing/Document.h"

#include "product/Languages.h"
#include "tools/drawing/Artwork.h"
#include "tools/drawing/Labels.h"
#include "tools/drawing/Md5.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace
{
using nlohmann::json;

json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

bool isLanguageCode(const std::string& key)
{
    return std::find(languageCodes.begin(), languageCodes.end(), key) != languageCodes.end();
}

// The parts of the node under language keys whose code passes keep, with the objects that lead
// to them; null when there are none.
template <typename Keep>
json selectLanguages(const json& node, Keep&& keep)
{
    // Lists, strings and numbers that are not under a language key lead to no language and are
    // dropped.
    if (!node.is_object())
        return nullptr;
    json selected = json::object();
    for (const auto& [key, value] : node.items())
    {
        if (isLanguageCode(key))
        {
            // What lies under a language key is copied whole. Even an empty list counts as
            // content, so its parents are kept too.
            if (keep(key))
                selected[key] = value;
        }
        else if (json inner = selectLanguages(value, keep); !inner.is_null())
            selected[key] = std::move(inner);
    }
    return selected.empty() ? json(nullptr) : selected;
}
} // namespace

json buildDrawing(const std::filesystem::path& sources)
{
    const Palette palette(readJson(sources / "palette.json"));
    const json artwork = readJson(sources / "artwork.json");
    const LabelShaper shaper;
    // The label keys form the object to which the lines below add the artwork.
    json drawing = labelKeys(readJson(sources / "labels.json"), palette, shaper);
    drawing["bg"] = panelArtwork(artwork.at("bg"), palette);
    drawing["bg-adv"] = panelArtwork(artwork.at("bg-adv"), palette);
    drawing["param-bgs"] = parameterArtwork(artwork.at("param-bgs"), palette, shaper);
    drawing["flags"] = {{"arm", json::array()}};
    return drawing;
}

DrawingTexts splitByLanguage(const json& drawing)
{
    // Starting from a full copy carries the artwork and flags over unchanged; the loop then
    // narrows the label keys to English.
    json description = drawing, overlay = json::object();
    const auto english = [](const std::string& code) { return code == "en"; };
    const auto others = [](const std::string& code) { return code != "en"; };
    for (const char* key : kLabelKeys)
    {
        // An English map may be empty (the advanced pane has no English group labels); the key
        // stays so that readers find "en".
        json kept = selectLanguages(drawing.at(key), english);
        description[key] = kept.is_null() ? json::object() : std::move(kept);
        if (json added = selectLanguages(drawing.at(key), others); !added.is_null())
            overlay[key] = std::move(added);
    }
    description.erase("md5");
    // The text is hashed while the key is absent, so any later change to the description would
    // make the sum stale.
    description["md5"] = md5Hex(description.dump());
    return {description.dump(), overlay.dump()};
}
