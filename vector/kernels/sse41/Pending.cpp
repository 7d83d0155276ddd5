#include "vector/kernels/KRNSSE41.h"

#include <stdexcept>

// Operations whose reference implementation has not been written yet: they fail loudly
// rather than return a wrong result. Each is removed from here as it is implemented.

namespace
{
[[noreturn]] void unimplemented(const char* name)
{
    throw std::runtime_error(std::string("Unimplemented kernel operation: ") + name);
}
} // namespace

