#pragma once

#include "product/SharedFiles.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace juce
{
// Where the translation overlay is looked for, in this order: among the shared files, then in the
// bundle of the loaded plug-in (or beside the program).
const std::vector<std::string>& translationOverlayPaths();

// The JSON value of gzip-compressed JSON bytes (copied first); null when they are not gzip or not
// JSON. Reports nothing and never throws.
nlohmann::json inflateJSON(const void* bytes, std::size_t size);

// The drawing description: the window's static artwork and pre-rendered labels as one JSON
// document, shared by every reader in the process. The message thread and the OpenGL thread read
// it without locks: a reader loads the document pointer once and keeps that document for as long
// as it reads, and the document is never changed in place. The only change is the translation
// overlay, merged into a copy that then replaces the document, once, when the first reader needs
// a language other than English.
class ZevDrawingJSON
{
public:
    using Document = std::shared_ptr<const nlohmann::json>;

    // From the embedded description.
    ZevDrawingJSON();
    // From gzip JSON bytes; damaged bytes give a null document, in which every lookup finds nothing.
    ZevDrawingJSON(const void* gzipBytes, std::size_t size);

    // The description every holder shares: parsed when the first holder asks and released with
    // the last holder; a later holder parses it again.
    static std::shared_ptr<ZevDrawingJSON> getShared();

    ZevDrawingJSON(const ZevDrawingJSON&) = delete;
    ZevDrawingJSON& operator=(const ZevDrawingJSON&) = delete;

    // The document for a reader about to look up the given language (an index of the language
    // preference). For any language but English the first overlay file of overlayPaths that can be
    // read and fits is merged first, by the first such reader of this description; the others wait
    // until it has finished.
    Document getDocument(int language, const std::vector<std::string>& overlayPaths = translationOverlayPaths());

    // Replaces the document for every later reader.
    void storeJSON(Document newDocument);

private:
    // Merges the overlay file into a copy of the document and stores the copy. A missing or
    // damaged file, or one whose objects do not fit the document's, leaves the document as it is:
    // false.
    bool loadTranslationOverlay(const std::string& path);

    std::once_flag overlayOnce;
    std::atomic<Document> document;
};
} // namespace juce
