#include "ui/foundation/tests/support/GLDriverResidency.h"

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// glvnd's Mesa vendor library, and the DRI driver (swrast_dri.so and its kind) it opens.
bool isGLDriver(std::string_view path)
{
    const auto file = path.substr(path.find_last_of('/') + 1);
    return file.starts_with("libGLX_mesa.so") || file.ends_with("_dri.so");
}

int collectGLDriver(dl_phdr_info* info, std::size_t, void* found)
{
    if (info->dlpi_name != nullptr && isGLDriver(info->dlpi_name))
        static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
    return 0;
}
} // namespace

void keepGLDriverLoaded()
{
    // Collected first: the loader's list is locked while it is walked.
    std::vector<std::string> drivers;
    dl_iterate_phdr(collectGLDriver, &drivers);
    // RTLD_NOLOAD takes only what is loaded already; RTLD_NODELETE makes every later dlclose keep
    // it (and, with it, the libraries it needs). The handle is never closed on purpose.
    for (const auto& driver : drivers)
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
