/*
 * Stores and runs a cascade of second-order filter sections, with coefficients and delays in two
 * flat arrays indexed by section. The capacity fixes the array sizes, while the active count
 * decides how many sections run. Coefficients are set first, then blocks go through the active
 * kernel or single samples through a local loop, and both use the same delays. Copying moves the
 * delays through getDelays, whose output length depends on the active count, so the target's
 * capacity must allow for it.
 */
#include "vector/VectorBiquad.h"

#include "vector/KRNActiveSIMD.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <new>

namespace vKRN_biquad
{
namespace
{
// The stored stride is six because a0 has its own slot, while callers supply five values per
// section without it.
constexpr unsigned int kCoefficientsPerSection = 6;
constexpr unsigned int kStatesPerSection = 2;
constexpr unsigned int kValuesPerSectionGiven = 5;
} // namespace

template <typename T>
Biquad<T>::Biquad(unsigned int sections)
{
    allocate(sections);
}

template <typename T>
Biquad<T>::Biquad(const Biquad& other)
    : maxSections(other.maxSections), numSections(other.numSections), coefficients(other.coefficients),
      state(kStatesPerSection * other.maxSections, true)
{
    // The state starts zeroed at the other's capacity, so either form of getDelays fits: the
    // active delays, or zeros for the full capacity.
    other.getDelays(state.data());
}

template <typename T>
Biquad<T>& Biquad<T>::operator=(const Biquad& other)
{
    if (this == &other)
        return *this;
    // If this allocation throws, the cascade is left empty, not holding its old contents, because
    // the old arrays are released first.
    if (maxSections != other.maxSections)
        allocate(other.maxSections);
    numSections = other.numSections;
    coefficients = other.coefficients; // equal sizes now: copied in place
    // Clears first, so an equal-capacity target keeps no stale state beyond the copied
    // sections, which would otherwise click in when the section count is raised.
    copyDelays(other);
    return *this;
}

template <typename T>
void Biquad<T>::clear()
{
    state.clear();
}

template <typename T>
void Biquad<T>::copyDelays(const Biquad& other)
{
    // With no active section the other writes zeros for its whole capacity. A source with room for
    // 4 sections and none active writes 8 values, which would overrun a target with room for 3,
    // whose state holds 6.
    assert((other.numSections != 0 ? other.getDelayLength() : other.getMaxDelayLength()) <= getMaxDelayLength());
    clear();
    other.getDelays(state.data());
}

template <typename T>
void Biquad<T>::getDelays(T* dst) const
{
    // The destination needs room for the length of the branch taken, so callers must size it by
    // the maximum when no section is active.
    if (numSections != 0)
        std::copy_n(state.data(), getDelayLength(), dst);
    else
        std::fill_n(dst, getMaxDelayLength(), T(0));
}

template <typename T>
void Biquad<T>::process(T* data, unsigned int n)
{
    if (numSections != 0)
        vKRN_activeSIMD->vBiquadProcess(data, n, coefficients.data(), state.data(), numSections);
}

template <typename T>
void Biquad<T>::setCoefficients(unsigned int n, const double* c)
{
    // The capacity does not grow here, so n must fit the sections allocated earlier; the loops
    // below write without further checks.
    assert(n <= maxSections);
    if (n != numSections)
    {
        numSections = n;
        // Clears from the first state of section n to the end. With room for 4 sections, going
        // from 3 to 2 zeroes values 4 to 7, while sections 0 and 1 keep their delays.
        std::fill(state.begin() + kStatesPerSection * n, state.end(), T(0));
    }
    for (unsigned int s = 0; s < n; ++s)
    {
        const double* given = c + kValuesPerSectionGiven * s;
        T* section = coefficients.data() + kCoefficientsPerSection * s;
        section[0] = static_cast<T>(given[0]);
        section[1] = static_cast<T>(given[1]);
        section[2] = static_cast<T>(given[2]);
        // The fixed 1 fills the a0 slot, which shifts the remaining two given values by one:
        // given[3] lands in slot 4 and given[4] in slot 5.
        section[3] = T(1);
        section[4] = static_cast<T>(given[3]);
        section[5] = static_cast<T>(given[4]);
    }
}

template <typename T>
void Biquad<T>::processSample(T* x)
{
    T v = *x;
    for (unsigned int s = 0; s < numSections; ++s)
    {
        const T* k = coefficients.data() + kCoefficientsPerSection * s;
        T* z = state.data() + kStatesPerSection * s;
        // The order of these updates matters: z[0] needs the old z[1], so z[1] is overwritten
        // last. With b0 = b1 = 0.5, the other terms 0 and empty delays, an input of 1 gives 0.5
        // and leaves z[0] = 0.5, and a second 1 then gives 1.
        const T y = k[0] * v + z[0];
        z[0] = (k[1] * v + z[1]) - k[4] * y;
        z[1] = k[2] * v - k[5] * y;
        // The section's output becomes the next section's input; with no active section the sample
        // stays unchanged.
        v = y;
    }
    *x = v;
}

template <typename T>
void Biquad<T>::allocate(unsigned int sections)
{
    try
    {
        // Keeps the products below within 32 bits: the limit is 715827882 sections, and a larger
        // count would wrap and allocate arrays that are too small. The smaller state product is
        // covered by the same test.
        if (sections > std::numeric_limits<unsigned int>::max() / kCoefficientsPerSection)
            throw std::bad_alloc();
        coefficients.allocateArray(kCoefficientsPerSection * sections);
        state.allocateArray(kStatesPerSection * sections);
    }
    catch (...)
    {
        // Either allocation may have failed, so both arrays are released to keep their sizes in
        // step with the zeroed counts.
        coefficients.freeArray();
        state.freeArray();
        maxSections = 0;
        numSections = 0;
        throw;
    }
    // The capacity is recorded only once both arrays exist. The active count is left to the
    // caller: it is 0 during construction, and assignment sets it afterwards.
    maxSections = sections;
    state.clear();
    coefficients.clear();
    // With b0 = 1 and the other terms 0, each section returns its input and its delays stay zero.
    for (unsigned int s = 0; s < sections; ++s)
    {
        coefficients[kCoefficientsPerSection * s] = T(1);     // b0
        coefficients[kCoefficientsPerSection * s + 3] = T(1); // a0
    }
}

// These match the extern declarations in the header. Since the member definitions are in this
// source, another sample type needs its own instantiation here.
template class Biquad<float>;
template class Biquad<double>;
} // namespace vKRN_biquad
