// Writes one value into a preference domain and synchronises it, as another process would.
// Usage: zeb_preference_writer <domain> <key> <integer>

#include "ui/foundation/ZebPreferences.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fputs("usage: zeb_preference_writer <domain> <key> <integer>\n", stderr);
        return 2;
    }
    PrefType preference{argv[2], argv[1]};
    preference.setInt(std::stoi(argv[3]));
    synchronizePreferences(preference.domain);
    return 0;
}
