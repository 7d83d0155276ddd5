#pragma once

// An ordered map of product data with unique keys, fixed when it is built. Readers walk it in
// ascending key order or look a key up with at(), which fails for an absent key with
// std::out_of_range "map::at:  key not found".

#include <cstddef>
#include <initializer_list>
#include <map>
#include <stdexcept>

template <typename Key, typename Value>
class ProductMap
{
    using Entries = std::map<Key, Value>;

public:
    using const_iterator = typename Entries::const_iterator;

    ProductMap(std::initializer_list<typename Entries::value_type> entries) : mEntries(entries) {}

    const Value& at(const Key& key) const
    {
        const auto found = mEntries.find(key);
        if (found == mEntries.end())
            throw std::out_of_range("map::at:  key not found");
        return found->second;
    }

    bool contains(const Key& key) const { return mEntries.contains(key); }
    std::size_t size() const { return mEntries.size(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

private:
    Entries mEntries;
};
