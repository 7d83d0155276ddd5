/*
 * Switches the calling thread's denormal handling through the active kernel's control-register
 * operations, and undoes the switch when the scope ends.
 */
#include "vector/KRNDazFtzSentry.h"

#include "vector/KRNActiveSIMD.h"

// mSaved is declared before mWanted, so it is initialised first and can be used to compute it.
// OR-ing the mask in leaves the other control bits as they were.
vKRN_dazftzSentry::vKRN_dazftzSentry()
    : mSaved(vKRN_activeSIMD->getCSR()), mWanted(mSaved | vKRN_activeSIMD->getDAZFTZMask())
{
    if (mWanted != mSaved)
        vKRN_activeSIMD->setCSR(mWanted);
}

vKRN_dazftzSentry::~vKRN_dazftzSentry()
{
    // An inner guard finds the mask bits already set, so its two values are equal and it leaves
    // the outer guard's mode alone. Otherwise the whole saved value is written back, which also
    // drops other changes made to the register meanwhile.
    if (mWanted != mSaved)
        vKRN_activeSIMD->setCSR(mSaved);
}
