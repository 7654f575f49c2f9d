// Gk_Func: the tolerant comparisons through which every comparison of reals in the geometry
// primitives goes, and a few numeric helpers of the translators.
#ifndef GK_FUNC_H
#define GK_FUNC_H

#include "TOVRBaseExport.h"

#include <cmath>

class TOVRBASE_EXPORT Gk_Func {
public:
    // |a - b| <= tol, bound included; false when either operand is not a number.
    static bool equal(double a, double b, double tol) { return std::fabs(a - b) <= tol; }
    static bool equal(float a, float b, float tol) { return std::fabs(a - b) <= tol; }
    // a <= b within tol: b + tol >= a.
    static bool lesseq(double a, double b, double tol) { return b + tol >= a; }

    // atan2(y, x) in [0, 2 pi): a result within FuzzReal of 0 is exactly 0.
    static double atan2(double y, double x);
    // b < a and b < c.
    static bool notInRange(int a, int b, int c) { return b < a && b < c; }
    // The binomial coefficient as a product of quotients, not rounded; 0 when k < 0 or k > n.
    static double binCoeff(int n, int k);
    // The fractional part of x rounded to the nearest multiple of step (halves up), added back to
    // floor(x).
    static double round(double x, double step);
    // t a / (b - (b - a) t), keeping 0 and 1 (within FuzzReal) fixed.
    static double projectConvexRatio(double t, double a, double b);
    // Whether s1 and s2 agree up to the first stop character in either or up to their common end;
    // false for a null text. With stop 0 this is a prefix test.
    static bool compare(char const* s1, char const* s2, char stop);
};

#endif
