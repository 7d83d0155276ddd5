/*
 * Joins the product's fixed addresses with the caller's parts, appended exactly as given, and
 * picks the preset to select.
 */
#include "product/ProductLinks.h"

#include <algorithm>

std::string manualLink(std::string_view anchor)
{
    std::string link(productManualUrl);
    link += '#';
    link += anchor;
    return link;
}

std::string prereleaseLink(std::string_view key)
{
    std::string link(productPageUrl);
    link += "/prerelease/";
    // The cap keeps substr from throwing on a shorter key; "TPHN" yields "HN".
    link += key.substr(std::min<std::size_t>(2, key.size()));
    return link;
}

std::string settingsText(std::string_view parameterPairs)
{
    std::string text(productPageUrl);
    text += '/';
    text += productVersion;
    if (!parameterPairs.empty())
    {
        text += '?';
        text += parameterPairs;
    }
    return text;
}

std::string_view lastPresetUuid(std::string_view recordedUuid)
{
    // A recorded id is returned as a view of the caller's characters, so it must not outlive them.
    return recordedUuid.empty() ? defaultPresetUuid : recordedUuid;
}
