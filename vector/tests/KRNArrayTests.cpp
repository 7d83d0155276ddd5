// The aligned array.
#include "testing/KernelTestSupport.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNArray.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace krn_array_tests {

// Under the sanitizers a failed allocation must come back as a failure, not end the program.
// The sanitizer runtimes look these hooks up by their reserved names.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}
// NOLINTEND(bugprone-reserved-identifier)

namespace
{
// A temporary never hands out its buffer; a named array converts to the pointer kinds.
static_assert(!std::is_convertible_v<KRNArray<float>, float*>);
static_assert(!std::is_convertible_v<KRNArray<float>, const float*>);
static_assert(std::is_convertible_v<KRNArray<float>&, float*>);
static_assert(std::is_convertible_v<const KRNArray<float>&, const float*>);
// A const array converts only to a pointer to const, so the conversion cannot be used to drop
// constness.
static_assert(!std::is_convertible_v<const KRNArray<float>&, float*>);

// Takes the address modulo the alignment: 0x1010 is 4112, which passes for 16 but leaves 16 for
// 32. A null buffer passes for every alignment, so a check that must prove an allocation also
// needs the size.
template <typename T>
bool onAlignment(const KRNArray<T>& a, unsigned int alignment)
{
    return reinterpret_cast<std::uintptr_t>(a.data()) % alignment == 0;
}

// Empty means a null buffer as well as a zero count; an array that kept a block for zero elements
// would fail here.
template <typename T>
void expectEmpty(const KRNArray<T>& a)
{
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.begin(), a.end());
}

// T is deduced from both the array and the value, so callers must pass the exact element type,
// hence 7u and short{7}. The size assertion returns before the loop could index past a shorter
// array, but it leaves only this helper, not the calling test.
template <typename T>
void expectAllEqual(const KRNArray<T>& a, unsigned int n, T value)
{
    ASSERT_EQ(a.size(), n);
    for (unsigned int i = 0; i < n; ++i)
        EXPECT_EQ(a[i], value) << "element " << i;
}

TEST(KRNArray, ConstructionZeroingAndAlignment)
{
    expectEmpty(KRNArray<float>());
    expectEmpty(KRNArray<float>(0, true));
    expectEmpty(KRNArray<double>(0, 2.5));

    const KRNArray<double> zeros(5, true);
    ASSERT_EQ(zeros.size(), 5u);
    // -0.0 == 0.0 holds, so the sign bit is tested separately to show that the elements are
    // positive zeros.
    for (double v : zeros)
        EXPECT_TRUE(v == 0.0 && !std::signbit(v));
    EXPECT_TRUE(onAlignment(zeros, vKRN_alignment()));
    EXPECT_EQ(zeros.front(), 0.0);
    EXPECT_EQ(zeros.back(), 0.0);
    EXPECT_EQ(KRNArray<char>(3).size(), 3u);
}

TEST(KRNArray, ValueConstructorAndFillForEveryElementType)
{
    // float and double go through the kernel, int through the platform fill, char through
    // memset, unsigned int and short through a loop: each must give three 7s.
    expectAllEqual(KRNArray<float>(3, 7), 3, 7.0f);
    expectAllEqual(KRNArray<double>(3, 7), 3, 7.0);
    expectAllEqual(KRNArray<int>(3, 7), 3, 7);
    expectAllEqual(KRNArray<unsigned int>(3, 7), 3, 7u);
    expectAllEqual(KRNArray<short>(3, 7), 3, short{7});
    expectAllEqual(KRNArray<char>(3, 7), 3, char{7});

    // Nine is one more than a multiple of 2, 4 and 8, so a fill working in blocks of those sizes
    // has a last element left over.
    KRNArray<float> a(9, true);
    a.fill(-0.0f);
    for (float v : a)
        EXPECT_TRUE(v == 0.0f && std::signbit(v));
    // The elements hold -0 at this point, so the sign test below fails unless clear() really
    // rewrites them.
    a.clear();
    for (float v : a)
        EXPECT_TRUE(v == 0.0f && !std::signbit(v));
    KRNArray<short> s(4, short{-3});
    s.fill(short{12});
    expectAllEqual(s, 4, short{12});
}

TEST(KRNArray, CopyAndAssignment)
{
    KRNArray<int> four(4, 0);
    for (unsigned int i = 0; i < 4; ++i)
        four[i] = static_cast<int>(i) * 10;

    const KRNArray<int> copy(four);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_NE(copy.data(), four.data());
    EXPECT_EQ(copy.at(3), 30);
    expectEmpty(KRNArray<int>(KRNArray<int>()));

    KRNArray<int> sameSize(4, 1);
    // Taken before the assignment, so the comparison shows that pointers into the array survive an
    // assignment of equal count.
    const int* const kept = sameSize.data();
    sameSize = four;
    EXPECT_EQ(sameSize.data(), kept) << "equal counts copy in place";
    EXPECT_EQ(sameSize[2], 20);

    // Counts 3 and 4 differ, so this assignment has to resize; element 3 exists only afterwards.
    KRNArray<int> smaller(3, 1);
    smaller = four;
    ASSERT_EQ(smaller.size(), 4u);
    EXPECT_EQ(smaller[3], 30);
    EXPECT_TRUE(onAlignment(smaller, vKRN_alignment()));

    smaller = KRNArray<int>();
    expectEmpty(smaller);

    // Source and destination are one object here; an assignment that released its buffer before
    // reading it would lose the 10 in element 1.
    KRNArray<int>& alias = four;
    four = alias;
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[1], 10) << "self-assignment keeps the contents";
}

TEST(KRNArray, AllocateFreeAndRangeChecks)
{
    KRNArray<float> a(6, 1.0f);
    // The return value is not a success flag: a request for 0 gives true, while a successful
    // request for 8 gives false. Failure arrives as std::bad_alloc.
    EXPECT_TRUE(a.allocateArray(0));
    expectEmpty(a);
    EXPECT_FALSE(a.allocateArray(8));
    EXPECT_EQ(a.size(), 8u);
    EXPECT_TRUE(onAlignment(a, vKRN_alignment()));
    a.fill(2.0f);
    EXPECT_EQ(a.at(7), 2.0f);
    // Written out instead of EXPECT_THROW because the message is compared too. Index 8 is the
    // first one past the end.
    try
    {
        a.at(8);
        ADD_FAILURE() << "at(count) did not throw";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "KRNArray::at() : index is out of range");
    }
    const KRNArray<float>& constant = a;
    EXPECT_THROW(constant.at(100), std::out_of_range);
    a.freeArray();
    expectEmpty(a);
    a.freeArray();
    expectEmpty(a);
    EXPECT_THROW(a.at(0), std::out_of_range);
}

TEST(KRNArray, BufferFollowsTheActiveVariantsAlignment)
{
    for (const krn_test::Variant& v : krn_test::runnableVariants())
    {
        SCOPED_TRACE(v.name);
        // Must precede the arrays, whose buffers are expected to follow the installed variant.
        // They are scoped to the inner loop, so they are destroyed before the variant is switched
        // back.
        krn_test::ScopedVariant scoped(v);
        ASSERT_TRUE(scoped.installed());
        for (unsigned int n : {1u, 3u, 17u})
        {
            const KRNArray<char> bytes(n, true);
            EXPECT_TRUE(onAlignment(bytes, v.alignment));
            const KRNArray<double> doubles(n, 1.5);
            EXPECT_TRUE(onAlignment(doubles, v.alignment));
        }
    }
}

// Lowers the address-space limit so that a large allocation fails, for the test's scope.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_AS, &mSaved);
        rlimit lowered = mSaved;
        // Only the soft limit moves; the hard limit stays as it was, so the destructor may raise
        // the soft one again.
        lowered.rlim_cur = bytes;
        mApplied = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &mSaved); }
    bool applied() const { return mApplied; }

private:
    rlimit mSaved{};
    bool mApplied = false;
};

// The first field of statm is the total program size in pages, counted here as 4096 bytes each:
// 1000 pages give 4,096,000. If the file cannot be read the result is 0.
rlim_t currentAddressSpace()
{
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm != nullptr)
    {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * 4096;
}

TEST(KRNArray, FailedAllocationThrowsAndLeavesTheArrayEmpty)
{
    // The largest unsigned count: just under 4 GiB as char and just under 32 GiB as double, both
    // far beyond the 1 GiB of headroom left below.
    constexpr unsigned int kHuge = 0xFFFFFFFFu;
    // 4 GiB of address space, never touched, as the source of failing copies.
    const KRNArray<char> source(kHuge, false);
    ASSERT_EQ(source.size(), kHuge);
    // Both arrays start with elements, so finding them empty later shows that the failed call
    // released the old contents.
    KRNArray<double> target(16, 1.0);
    KRNArray<char> assigned(3, true);
    {
        // Measured after source is allocated, so its 4 GiB are already included and only 1 GiB
        // more can be mapped.
        AddressSpaceLimit limit(currentAddressSpace() + (rlim_t{1} << 30));
        if (!limit.applied())
            GTEST_SKIP() << "cannot lower the address-space limit";
        EXPECT_THROW(KRNArray<double>(kHuge, false), std::bad_alloc);
        EXPECT_THROW(KRNArray<double>(kHuge, 0.0), std::bad_alloc);
        // The braces matter: with parentheses this statement would declare a new, empty array
        // named source, and nothing would be copied or thrown.
        EXPECT_THROW(KRNArray<char>{source}, std::bad_alloc);

        // A failed reallocation does not keep the previous 16 elements; callers that catch the
        // exception hold an empty array.
        EXPECT_THROW(target.allocateArray(kHuge), std::bad_alloc);
        expectEmpty(target);
        EXPECT_THROW(assigned = source, std::bad_alloc);
        expectEmpty(assigned);
    }
    // Without the limit the same arrays allocate again.
    EXPECT_FALSE(target.allocateArray(4));
    EXPECT_EQ(target.size(), 4u);
    assigned = KRNArray<char>(2, char{5});
    EXPECT_EQ(assigned.size(), 2u);
}
} // namespace

}  // namespace krn_array_tests
