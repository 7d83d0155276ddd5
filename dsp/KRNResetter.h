#pragma once

#include <memory>
#include <vector>

class KRNResetter;

// Base of every stateful audio object. An object registers with the resetter it is given
// and unregisters when it is destroyed, so resetting a processing unit reaches every object
// without the unit listing its members. A composite object hands its members a resetter of
// its own (childResetter), so each object is reset exactly once, through its owner.
class KRNResettable
{
public:
    // Registers with `resetter` unless it is empty; the reference kept is weak, so an object
    // never keeps its unit's resetter alive.
    explicit KRNResettable(const std::shared_ptr<KRNResetter>& resetter);
    virtual ~KRNResettable();

    KRNResettable(const KRNResettable&) = delete;
    KRNResettable& operator=(const KRNResettable&) = delete;

    // Resets the members registered with the child resetter, in registration order.
    // Overrides clear their own state first, then call this.
    virtual void reset();

protected:
    // The resetter that this object's members register with, made on first use.
    const std::shared_ptr<KRNResetter>& childResetter();

private:
    std::weak_ptr<KRNResetter> mResetter;
    std::shared_ptr<KRNResetter> mChildResetter;
};

// The list of objects registered with one owner, in registration (construction) order.
// Objects are not owned: each removes itself when destroyed. Held only through
// std::shared_ptr. No lock: one thread at a time builds, resets or destroys its objects.
class KRNResetter
{
public:
    // Calls reset on every registered object, in registration order.
    void resetAll();

    const std::vector<KRNResettable*>& objects() const { return mObjects; }

private:
    friend class KRNResettable;
    void add(KRNResettable* object);
    // Removes the first entry equal to object, keeping the order of the others.
    void remove(KRNResettable* object);

    std::vector<KRNResettable*> mObjects;
};
