// Runs the engine tests under the kernel variant that ZEB_KERNEL_VARIANT names (its folder name,
// e.g. "avx2fma"), installed as the process-wide kernel object before the first test: CTest runs
// the whole suite once per variant that way. A variant the processor lacks skips its run; without
// the variable the processor's own variant runs.
#include "testing/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
class ForcedKernelVariant : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const char* folder = std::getenv("ZEB_KERNEL_VARIANT");
        if (folder == nullptr)
            return;
        std::string name = "KRN";
        for (const char* c = folder; *c != '\0'; ++c)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        for (const krn_test::Variant& v : krn_test::allVariants())
        {
            if (name != v.name)
                continue;
            if (!krn_test::runnableHere(v))
                GTEST_SKIP() << "this processor cannot run " << name;
            mScope.emplace(v);
            ASSERT_TRUE(mScope->installed()) << name << " not installed";
            return;
        }
        FAIL() << "no kernel variant " << name;
    }

    void TearDown() override { mScope.reset(); }

private:
    std::optional<krn_test::ScopedVariant> mScope;
};

const auto* const kForced = ::testing::AddGlobalTestEnvironment(new ForcedKernelVariant);
} // namespace
