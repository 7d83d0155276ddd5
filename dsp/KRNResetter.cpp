/*
 * Passes a reset from an owner to its registered objects, and through each object's child resetter
 * on to that object's members. Objects join the list on construction and leave it on destruction.
 */
#include "dsp/KRNResetter.h"

#include <algorithm>

KRNResettable::KRNResettable(const std::shared_ptr<KRNResetter>& resetter) : mResetter(resetter)
{
    if (resetter)
        resetter->add(this);
}

KRNResettable::~KRNResettable()
{
    // A resetter that is already gone has nothing left to remove.
    if (const std::shared_ptr<KRNResetter> resetter = mResetter.lock())
        resetter->remove(this);
}

void KRNResettable::reset()
{
    if (mChildResetter)
        mChildResetter->resetAll();
}

const std::shared_ptr<KRNResetter>& KRNResettable::childResetter()
{
    if (!mChildResetter)
        mChildResetter = std::make_shared<KRNResetter>();
    return mChildResetter;
}

void KRNResetter::resetAll()
{
    // Iterates the live list, so a reset must not create or destroy objects registered here.
    for (KRNResettable* object : mObjects)
        object->reset();
}

void KRNResetter::add(KRNResettable* object)
{
    mObjects.push_back(object);
}

void KRNResetter::remove(KRNResettable* object)
{
    const auto found = std::find(mObjects.begin(), mObjects.end(), object);
    if (found != mObjects.end())
        mObjects.erase(found);
}
