#pragma once

// Counts the operator-new allocations made on the current thread while an instance lives,
// so a test can prove that a real-time path allocates nothing.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const;

private:
    long mStart;
};
