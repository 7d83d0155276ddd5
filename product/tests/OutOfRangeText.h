#pragma once

#include <stdexcept>
#include <string>

// The text of the std::out_of_range failure that lookup raises, or "no failure".
template <typename Lookup>
std::string outOfRangeText(const Lookup& lookup)
{
    try
    {
        lookup();
    }
    catch (const std::out_of_range& failure)
    {
        return failure.what();
    }
    return "no failure";
}
