#pragma once

// A two-state switch whose changes are carried out as timed transitions: it keeps the
// state that is heard, the state asked for most recently, and whether a request waits to be
// taken up. A request that arrives during a transition waits for it to end, so a transition
// always runs from the heard state to the other one. The timing, and the samples (of type
// Sample) that it mixes, are the derived class's.
template <typename Sample, typename State>
class KRNSwitcheroo
{
public:
    explicit KRNSwitcheroo(State initial) : mCurrent(initial), mRequested(initial) {}

    // Requests a state. It waits (pending) when it differs from the state in effect: the
    // requested one during a transition, the current one otherwise. While a request waits,
    // the newest one replaces it.
    void setState(State state)
    {
        const State inEffect = mInTransition ? mRequested : mCurrent;
        if (state != inEffect)
            mPending = true;
        if (mPending)
            mRequested = state;
    }

    // The state heard when no transition runs.
    State current() const { return mCurrent; }
    State requested() const { return mRequested; }
    bool inTransition() const { return mInTransition; }
    bool pending() const { return mPending; }
    float fadeTimeMs() const { return mFadeTimeMs; }

protected:
    // Takes up the waiting request, if any: true when a transition toward it begins. A
    // request that has come back to the current state starts nothing, so a quick change
    // and change back never fades to the other state and then jumps back.
    bool takeUpRequest()
    {
        if (!mPending)
            return false;
        mPending = false;
        mInTransition = mRequested != mCurrent;
        return mInTransition;
    }

    void endTransition(State reached)
    {
        mInTransition = false;
        mCurrent = reached;
    }

    void setFadeTimeMs(float ms) { mFadeTimeMs = ms; }

private:
    State mCurrent;
    State mRequested;
    bool mInTransition = false;
    bool mPending = false;
    float mFadeTimeMs = 0.0f;
};
