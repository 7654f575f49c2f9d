// Shared by the hash-container tests: an element type that counts its lives and catches use after
// destruction, the two back ends as test types, and a fixture that checks the balance afterwards.
#ifndef HASHTESTSUPPORT_H
#define HASHTESTSUPPORT_H

#include "TOVRHashList.h"
#include "TOVRHashOption.h"

#include <gtest/gtest.h>

#include <string>

// Hashes to its value; compares by value only, so two keys with different tags are one key.
struct Tracked {
    static constexpr unsigned kAlive = 0xA11FEu;
    static constexpr unsigned kDead = 0xDEADu;

    static inline int live = 0;      // objects alive now
    static inline int faults = 0;    // copies from, assignments to or destructions of a dead object
    static inline int hashCalls = 0; // GetHashValue calls
    static inline int equalCalls = 0; // HashEqualFunction calls

    static void Reset() { live = faults = hashCalls = equalCalls = 0; }

    Tracked() : Tracked(0) {}
    Tracked(int v, int t = 0) : value(v), tag(t), magic(kAlive) { ++live; }
    Tracked(Tracked const& other) : value(other.value), tag(other.tag), magic(kAlive) {
        Check(other);
        ++live;
    }
    Tracked& operator=(Tracked const& other) {
        Check(*this);
        Check(other);
        value = other.value;
        tag = other.tag;
        return *this;
    }
    ~Tracked() {
        Check(*this);
        magic = kDead;
        --live;
    }

    static void Check(Tracked const& t) {
        if (t.magic != kAlive) ++faults;
    }

    int value;
    int tag;
    unsigned magic;
};

template <>
inline int TOVRHashList<Tracked>::GetHashValue(Tracked const& key) {
    ++Tracked::hashCalls;
    return key.value;
}
template <>
inline bool TOVRHashList<Tracked>::HashEqualFunction(Tracked const& a, Tracked const& b) {
    ++Tracked::equalCalls;
    return a.value == b.value;
}

// The back ends, chosen through the constructor's permission. The standard one is only in use
// when the process switch allows it (the suite also runs with TOVR_USE_STD_HASH=false).
struct OwnBackEnd {
    static constexpr bool kAllowStd = false;
    static bool IsStandard() { return false; }
};
struct StdBackEnd {
    static constexpr bool kAllowStd = true;
    static bool IsStandard() { return TOVRHashOption::GetUseStdHash(); }
};
using HashBackEnds = ::testing::Types<OwnBackEnd, StdBackEnd>;

// Every test ends with no Tracked alive and none used after its death.
class TrackedFixture : public ::testing::Test {
protected:
    void SetUp() override { Tracked::Reset(); }
    void TearDown() override {
        EXPECT_EQ(Tracked::live, 0) << "leaked or doubly destroyed elements";
        EXPECT_EQ(Tracked::faults, 0) << "elements used after destruction";
    }
};

#endif
