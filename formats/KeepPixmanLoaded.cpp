#include "formats/KeepPixmanLoaded.h"

#include <dlfcn.h>

void keepPixmanLoaded()
{
    // Only marks the loaded library as never to be unloaded; the reference stays held on purpose.
    dlopen("libpixman-1.so.0", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
