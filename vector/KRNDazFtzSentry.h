#pragma once

// Scope guard that treats denormal inputs as zero and flushes denormal results to zero on
// the calling thread for its lifetime, then restores the thread's previous mode. Writes the
// control register only when the mode must change, so guards nest freely.
class vKRN_dazftzSentry
{
public:
    vKRN_dazftzSentry();
    ~vKRN_dazftzSentry();

    vKRN_dazftzSentry(const vKRN_dazftzSentry&) = delete;
    vKRN_dazftzSentry& operator=(const vKRN_dazftzSentry&) = delete;

private:
    long mSaved;
    long mWanted;
};
