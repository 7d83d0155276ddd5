// The main of the test programs. CTest runs a suite of tests in one process; a run whose every test
// skipped (a kernel variant this processor lacks, a script no installed font has) reports so with
// the exit status CTest takes for a skipped test, which a failure never does.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    constexpr int skippedStatus = 77;
    if (result == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        return skippedStatus;
    return result;
}
