// Test helpers of the geometry primitives: the text a value dumps through the stream formatter,
// the index exception of the matrices, and a fixture that leaves no abort request behind.
#ifndef MATHTESTSUPPORT_H
#define MATHTESTSUPPORT_H

#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "TOVRAbortException.h"
#include "TOVRDumpedText.h"
#include "TOVROutputStream.h"
#include "TOVRStreamFormatter.h"
#include "TOVRUnrecoverableError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace mathtest {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// What streaming a value writes, at margin level 0 with the default formats.
using tovrtest::Dumped;
using tovrtest::TextSink;

// Each of the three components, exactly: x, y, z members or an indexer.
template <class V>
void ExpectXYZ(V const& v, double x, double y, double z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}
template <class P>
void ExpectCoords(P const& p, double x, double y, double z) {
    EXPECT_EQ(p[0], x);
    EXPECT_EQ(p[1], y);
    EXPECT_EQ(p[2], z);
}

// Whether the call throws the matrices' index exception: "Array index is out of bound", 0.
inline ::testing::AssertionResult ThrowsIndexError(std::function<void()> const& call) {
    try {
        call();
    } catch (Gk_Exception const& e) {
        if (e.name() != nullptr && std::strcmp(e.name(), "Array index is out of bound") == 0 &&
            e.value() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "Gk_Exception \"" << (e.name() ? e.name() : "(null)") << "\", " << e.value();
    }
    return ::testing::AssertionFailure() << "nothing thrown";
}

// Leaves the process-wide abort request and within-throw flag clear, before and after.
class AbortSafe : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        try {
            Gk_ErrMgr::checkAbort();
        } catch (TOVRAbortException const&) {
        }
        TOVRUnrecoverableError::SetWithinThrow(false);
    }
};

} // namespace mathtest

#endif
