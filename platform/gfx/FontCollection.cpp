/*
 * Maps family names to typefaces and caches their variation clones, with one mutex guarding both
 * maps. The default typeface is fixed at construction and needs no lock.
 */
#include "platform/gfx/FontCollection.h"

namespace gfx
{
FontCollection::FontCollection() : default_(Typeface::MakeDefault()) {}

void FontCollection::registerTypeface(std::shared_ptr<const Typeface> typeface, const std::string& family)
{
    const std::lock_guard lock(mutex_);
    // A null typeface removes the family, whose name then finds the default again.
    if (typeface)
        families_[family] = std::move(typeface);
    else
        families_.erase(family);
}

std::shared_ptr<const Typeface> FontCollection::matchFamily(const std::string& family) const
{
    const std::lock_guard lock(mutex_);
    const auto found = families_.find(family);
    return found != families_.end() ? found->second : default_;
}

std::shared_ptr<const Typeface> FontCollection::matchFamily(const std::string& family,
                                                            const std::vector<VariationCoordinate>& coordinates) const
{
    // This call takes and releases the mutex itself, so it must come before the lock below: the
    // mutex is not recursive.
    std::shared_ptr<const Typeface> base = matchFamily(family);
    if (!base || coordinates.empty())
        return base;
    CloneKey key{base.get(), {}};
    // Coordinates enter the key in the order given, so the same ones reordered make a separate
    // clone.
    for (const VariationCoordinate& c : coordinates)
        key.second.emplace_back(c.axis, c.value);
    const std::lock_guard lock(mutex_);
    auto& entry = clones_[key];
    // A clone that came out null is tried again at the next request.
    if (!entry.second)
        entry = {base, base->makeClone(coordinates)};
    return entry.second;
}
} // namespace gfx
