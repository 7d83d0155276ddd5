#pragma once

// Reading and writing the user's preferences: a value is named by a domain and a key. The maker's
// domain ("example.kernwald") is shared by all of the maker's products; a product's domain adds
// "." and the product's code. Every domain is a file of its own (ZebPreferenceFile.h), shared by
// every instance in a process under one lock. Writes stay in the process until
// synchronizePreferences, which reads the file again, lays this process's writes over it (so the
// last written value of a key wins, across instances and processes), replaces the file and
// refreshes the process's copy. Message thread.

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <string_view>

inline constexpr std::string_view makerApplicationId = "example.kernwald";
// The suffix of this product's own domain: its four-digit code.
inline constexpr std::string_view productPreferencesSuffix = "0001";

// The maker's id, followed by "." and the suffix when there is one.
std::string makePreferencesDomain(const std::string& suffix);

// The two kinds of stored value the preferences use.
enum class PreferenceType
{
    number,
    string,
};

// The stored value of the key, when there is one of the expected type; a value of another type
// counts as absent.
bool copyPreferenceValue(const std::string& domain, const std::string& key, PreferenceType expected,
                         nlohmann::json& value);

// Stores the value in the process's copy of the domain, to be written by the next synchronisation.
void setPreferenceValue(const std::string& domain, const std::string& key, const nlohmann::json& value);

// Merges the domain's file with this process's writes, replaces the file when there were writes,
// and reloads the process's copy. Writes reach the disk only through it.
void synchronizePreferences(const std::string& domain);

// How long reading or synchronising a domain waits while another process holds the lock on the
// preference folder, before it keeps this process's values in memory without touching the file:
// 10 s unless changed. After such a wait the lock is only tried until it is had again.
void setPreferenceLockWait(std::chrono::milliseconds wait);

// One preference's address and whether the last access found a value.
struct PrefType
{
    std::string key;
    std::string domain;
    // After a read: a value of the expected type existed and, for an integer, converted exactly.
    // After a write: true.
    bool found = false;

    // 0 with found false when absent. A number that is not a 32-bit integer (a fraction, or a
    // value outside the range) reads with found false and still returns its conversion: the
    // fraction cut toward zero, the value held to the 32-bit range.
    int getInt();
    // Empty with found false when absent. The text up to its first zero byte; a text longer than
    // 8191 bytes reads as empty, with found true.
    std::string getString();
    void setInt(int value);
    void setString(const std::string& value);
};
