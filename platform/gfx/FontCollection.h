#pragma once

#include "platform/gfx/Typeface.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace gfx
{
// The typefaces paragraphs find by family name: typefaces registered under names of their own
// (fonts that are never installed on the system) and, for any other name, the default typeface.
// Safe to share between threads.
class FontCollection
{
public:
    FontCollection();

    void registerTypeface(std::shared_ptr<const Typeface> typeface, const std::string& family);
    // The typeface registered under the family, else the default typeface.
    std::shared_ptr<const Typeface> matchFamily(const std::string& family) const;
    // matchFamily at the variation coordinates, each distinct clone made once.
    std::shared_ptr<const Typeface> matchFamily(const std::string& family,
                                                const std::vector<VariationCoordinate>& coordinates) const;
    const std::shared_ptr<const Typeface>& defaultTypeface() const { return default_; }

private:
    using CloneKey = std::pair<const Typeface*, std::vector<std::pair<FourByteTag, float>>>;

    std::shared_ptr<const Typeface> default_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Typeface>> families_;
    // The base typeface is held beside its clone, so that its address stays unique in the key.
    mutable std::map<CloneKey, std::pair<std::shared_ptr<const Typeface>, std::shared_ptr<const Typeface>>> clones_;
};
} // namespace gfx
