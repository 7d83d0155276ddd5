#pragma once

#include <cstdint>
#include <random>

// A source of uniformly distributed doubles.
class KRNRandomGeneric
{
public:
    virtual ~KRNRandomGeneric() = default;

    // A value in [lo, hi]; hi itself can occur.
    virtual double uniform(double lo, double hi) = 0;
    // out[i] = uniform(lo, hi) for i < count, in order.
    virtual void fill(double* out, unsigned int count, double lo, double hi) = 0;
    // Restarts the sequence from a seed.
    virtual void seed(int s) = 0;
};

// The 32-bit Mersenne Twister MT19937, seeded and stepped as published, so a seed always gives
// the published sequence. Neither drawing nor seeding allocates.
class KRNRandom final : public KRNRandomGeneric
{
public:
    explicit KRNRandom(int s);

    // Two draws d1, d2 make one 64-bit fraction (d1 + d2·2^32)/2^64, rounded to double; its
    // rounding can give exactly 1.
    double uniform(double lo, double hi) override;
    void fill(double* out, unsigned int count, double lo, double hi) override;
    void seed(int s) override;

    // The next 32-bit word of the generator.
    std::uint32_t draw() { return static_cast<std::uint32_t>(mEngine()); }

private:
    std::mt19937 mEngine;
};
