#pragma once

#include <stdexcept>
#include <utility>

// A value with a valid flag, for lookups that may find nothing and caches that may be empty.
// Reading the value of an invalid one fails, so a missing value is never used by accident.
template <typename T>
class KRNChecked
{
public:
    // Invalid, holding T's default.
    KRNChecked() = default;
    // Valid, holding value; implicit so that a plain value passes where a checked one is expected.
    KRNChecked(T value) : mValue(std::move(value)), mValid(true) {}
    KRNChecked(T value, bool valid) : mValue(std::move(value)), mValid(valid) {}

    bool isValid() const { return mValid; }

    // Fails with std::runtime_error "KRNChecked: value not valid" when invalid.
    const T& value() const
    {
        if (!mValid)
            throw std::runtime_error("KRNChecked: value not valid");
        return mValue;
    }

    // Keeps the held value but marks it invalid.
    void invalidate() { mValid = false; }

    friend bool operator==(const KRNChecked&, const KRNChecked&) = default;

private:
    T mValue{};
    bool mValid = false;
};
