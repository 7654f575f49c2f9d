// One implementation of the box operations for both dimensions, axis by axis.
#ifndef TOVRBOXOPS_H
#define TOVRBOXOPS_H

#include "Gk_Def.h"
#include "Gk_Domain.h"

template <int N>
struct TOVRBoxOps {
    // On each axis the first corner's coordinate is the low end when the second's is strictly
    // greater; otherwise the second's.
    template <class P>
    static void FromCorners(Gk_Domain* axes, P const& a, P const& b, double tolerance) {
        for (int i = 0; i < N; ++i) {
            double const u = a[i], v = b[i];
            axes[i] = v > u ? Gk_Domain(u, v, tolerance) : Gk_Domain(v, u, tolerance);
        }
    }
    static void Reset(Gk_Domain* axes) {
        for (int i = 0; i < N; ++i)
            axes[i] = Gk_Domain();
    }
    static void Expand(Gk_Domain* axes, double d) {
        for (int i = 0; i < N; ++i)
            axes[i].expand(d);
    }
    // Every axis in turn, x first; true when one changed.
    template <class P>
    static bool Extend(Gk_Domain* axes, P const& p) {
        bool changed = false;
        for (int i = 0; i < N; ++i)
            changed = axes[i].extend(p[i]) || changed;
        return changed;
    }
    template <class P>
    static P Corner(Gk_Domain const* axes, bool high) {
        P p;
        for (int i = 0; i < N; ++i)
            p[i] = high ? axes[i].high() : axes[i].low();
        return p;
    }
    // Axes in order; the first failure ends the test.
    static bool Contains(Gk_Domain const* axes, Gk_Domain const* other) {
        for (int i = 0; i < N; ++i)
            if (!axes[i].isContained(other[i])) return false;
        return true;
    }
    static bool Same(Gk_Domain const* axes, Gk_Domain const* other) {
        for (int i = 0; i < N; ++i)
            if (!axes[i].isSame(other[i], -1.0)) return false;
        return true;
    }
    // The two corners moved as points, translation included, spanning the new box.
    template <class P, class Morph>
    static void Apply(Gk_Domain* axes, Morph const& m, double tolerance) {
        P low = Corner<P>(axes, false);
        P high = Corner<P>(axes, true);
        high.Transform(m, false);
        low.Transform(m, false);
        FromCorners(axes, low, high, tolerance);
    }
};

#endif
