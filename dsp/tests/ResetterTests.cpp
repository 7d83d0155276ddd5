// Registration with the resetter, reset propagation through composites, and the guards of
// the audio configuration.
#include "dsp/KRNAudioConfig.h"
#include "dsp/KRNResetter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace resetter_tests {

namespace
{
using Log = std::vector<std::string>;

// Records its resets in a shared log, then resets its members.
class Probe : public KRNAudioBase
{
public:
    // The base receives the configuration and with it the resetter to register with. The log is
    // kept by reference and must outlive the probe.
    Probe(const KRNAudioConfig& config, std::string name, Log& log)
        : KRNAudioBase(config), mName(std::move(name)), mLog(log)
    {
    }

    void reset() override
    {
        // Logging comes before the base call, which passes the reset on to the members, so a
        // composite's name stands ahead of its members' names.
        mLog.push_back(mName);
        KRNAudioBase::reset();
    }

    // Builds a member that registers with this object rather than with the unit.
    void addMember(const std::string& name) { mMembers.push_back(std::make_unique<Probe>(memberConfig(), name, mLog)); }

private:
    std::string mName;
    Log& mLog;
    // The resetter lists plain pointers to objects. Holding members through unique_ptr keeps their
    // addresses fixed when this vector grows.
    std::vector<std::unique_ptr<Probe>> mMembers;
};

// Only the resetter varies between tests; a null one gives an object that registers nowhere.
KRNAudioConfig configFor(const std::shared_ptr<KRNResetter>& resetter)
{
    return {64, 48000.0, resetter, 2};
}

TEST(KRNResetter, ResetsInRegistrationOrderEveryTime)
{
    auto resetter = std::make_shared<KRNResetter>();
    Log log;
    Probe a(configFor(resetter), "a", log), b(configFor(resetter), "b", log), c(configFor(resetter), "c", log);
    resetter->resetAll();
    // The second pass shows that resetting neither uses up nor reorders the entries.
    resetter->resetAll();
    EXPECT_EQ(log, (Log{"a", "b", "c", "a", "b", "c"}));
}

TEST(KRNResetter, DestroyingAnObjectRemovesOnlyItsEntry)
{
    auto resetter = std::make_shared<KRNResetter>();
    Log log;
    Probe a(configFor(resetter), "a", log);
    auto b = std::make_unique<Probe>(configFor(resetter), "b", log);
    Probe c(configFor(resetter), "c", log);
    // This is the unique_ptr's reset: it destroys the probe and does not call Probe::reset, so "b"
    // never reaches the log.
    b.reset();
    EXPECT_EQ(resetter->objects(), (std::vector<KRNResettable*>{&a, &c}));
    resetter->resetAll();
    EXPECT_EQ(log, (Log{"a", "c"}));
}

TEST(KRNResetter, ObjectWithoutResetterIsResetOnlyDirectly)
{
    Log log;
    Probe loose(configFor(nullptr), "loose", log);
    auto resetter = std::make_shared<KRNResetter>();
    resetter->resetAll();
    EXPECT_TRUE(log.empty());
    // Here reset is the probe's own method, called without any resetter.
    loose.reset();
    EXPECT_EQ(log, (Log{"loose"}));
}

TEST(KRNResetter, ObjectOutlivingItsResetterDestroysCleanly)
{
    Log log;
    auto resetter = std::make_shared<KRNResetter>();
    auto orphan = std::make_unique<Probe>(configFor(resetter), "orphan", log);
    // The object holds its resetter only weakly, so this really destroys it.
    std::weak_ptr<KRNResetter> watch = resetter;
    resetter.reset();
    EXPECT_TRUE(watch.expired());
    // Destroys the probe after its resetter has gone. Deregistration must cope with the expired
    // weak pointer, and the empty log shows that destruction does not trigger a reset.
    orphan.reset();
    EXPECT_TRUE(log.empty());
}

TEST(KRNResetter, CompositeResetsItsMembersOnceAfterItself)
{
    auto unit = std::make_shared<KRNResetter>();
    Log log;
    Probe first(configFor(unit), "first", log);
    Probe composite(configFor(unit), "composite", log);
    composite.addMember("member1");
    composite.addMember("member2");
    // Built after the members, so the expected log tells the two orders apart: members reset along
    // with their composite come before "last", while members listed in the unit would also appear
    // in its objects.
    Probe last(configFor(unit), "last", log);
    // Members register with the composite, not with the unit.
    EXPECT_EQ(unit->objects(), (std::vector<KRNResettable*>{&first, &composite, &last}));
    unit->resetAll();
    EXPECT_EQ(log, (Log{"first", "composite", "member1", "member2", "last"}));
}

TEST(KRNAudioConfig, AudioObjectsCarryTheirConfiguration)
{
    auto resetter = std::make_shared<KRNResetter>();
    const KRNAudioBaseM object(KRNAudioConfig{256, 44100.0, resetter, 3});
    EXPECT_EQ(object.blockSize(), 256u);
    EXPECT_EQ(object.sampleRate(), 44100.0);
    EXPECT_EQ(object.numChannels(), 3u);
    EXPECT_EQ(resetter->objects().size(), 1u);
}

// Passes only if build throws a runtime_error with exactly this text. Other exception types are
// not caught here and reach the test framework as failures.
void expectRuntimeError(const std::function<void()>& build, const std::string& message)
{
    try
    {
        build();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(KRNAudioConfig, DegenerateHostConfigurationIsRefusedAtConstruction)
{
    const std::string badBlock = "KRNAudioConfig: block size must be at least 1";
    const std::string badRate = "KRNAudioConfig: sample rate must be above 0";
    const double inf = std::numeric_limits<double>::infinity();
    expectRuntimeError([] { KRNAudioConfig::forHost(0, 48000.0, nullptr, 2); }, badBlock);
    // NaN makes every ordered comparison false, so a plain test for rate <= 0 would let it
    // through. Infinity is above 0 and needs refusing separately.
    for (const double rate : {0.0, -0.0, -44100.0, std::nan(""), inf, -inf})
        expectRuntimeError([rate] { KRNAudioConfig::forHost(512, rate, nullptr, 2); }, badRate);

    const KRNAudioConfig good = KRNAudioConfig::forHost(512, 96000.0, nullptr, 2);
    EXPECT_EQ(good.blockSize, 512u);
    EXPECT_EQ(good.sampleRate, 96000.0);
    EXPECT_EQ(good.numChannels, 2u);
}

TEST(KRNAudioConfig, AudioObjectWithoutPositiveSampleRateIsNotBuiltNorLeftRegistered)
{
    auto resetter = std::make_shared<KRNResetter>();
    // Filling the struct directly bypasses forHost, so the constructor has to check the rate
    // itself. A constructor that throws never has its own destructor run, so an entry left in the
    // list would point to an object that does not exist.
    EXPECT_THROW(KRNAudioBase(KRNAudioConfig{64, 0.0, resetter, 1}), std::runtime_error);
    EXPECT_TRUE(resetter->objects().empty());
}
} // namespace

}  // namespace resetter_tests
