// Writes one value into a preference domain and synchronises it, as another process would: one
// of an ordinary user, whom file permissions bind also when the tests run as root.
// Usage: zeb_preference_writer <domain> <key> <integer>

#include "ui/foundation/ZebPreferences.h"

#include <cstdio>
#include <linux/capability.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Clears the capabilities that let a process read and write files whatever their permissions.
bool dropFilePermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fputs("usage: zeb_preference_writer <domain> <key> <integer>\n", stderr);
        return 2;
    }
    if (!dropFilePermissionOverride())
        return 1;
    PrefType preference{argv[2], argv[1]};
    preference.setInt(std::stoi(argv[3]));
    synchronizePreferences(preference.domain);
    return 0;
}
