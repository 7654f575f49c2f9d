// One implementation of the weighted points for both dimensions: W is TOVRWeightPoint2D or
// TOVRWeightPoint3D, P, A and M the point, matrix and morph of the same dimension, N the dimension.
#ifndef TOVRWEIGHTPOINTACCESS_H
#define TOVRWEIGHTPOINTACCESS_H

#include "Gk_ErrMgr.h"
#include "TOVRMorph.h"
#include "TOVRPoint.h"

#include <cmath>

class TOVRWeightPoint2D;
class TOVRWeightPoint3D;

// The weighted classes' friend: their stores for the shared bodies below.
class TOVRWeightPointAccess {
public:
    // W has to be a complete type wherever these accessors are instantiated. The pointer leads
    // straight to the store inside w, past the point's indexer, so it is valid only as long as w
    // lives and nothing checks the index used on it.
    template <class W>
    static double* Coords(W& w) {
        return w._coords;
    }
    template <class W>
    static double const* Coords(W const& w) {
        return w._coords;
    }
    // Chosen for a non-const point: the reference is the stored weight itself, so assigning to it,
    // or taking its address, reaches into w.
    template <class W>
    static double& Weight(W& w) {
        return w._weight;
    }
    // Chosen for a const point and gives a copy. TOVRWeightOf must hand out a pointer to the real
    // weight, which is why it casts const away to get the overload above.
    template <class W>
    static double Weight(W const& w) {
        return w._weight;
    }
};

// The weight of a weighted point of either dimension; null for another point kind.
double const* TOVRWeightOf(TOVRPoint const& p);
// The pointer leads into p itself, so a write through it changes p's weight; CopyWeight depends on
// that.
double* TOVRWeightOf(TOVRPoint& p);

// The stored coordinates are the Cartesian ones times the weight: (2, 4, 6) with weight 2 is
// stored as (4, 8, 12). Divide, CombineWeight and CopyWeight handle the weight alone, because the
// macro's members first let TOVRPoint do the coordinates. Scaled, Divided and Combined build a
// whole new point, which the compound operators then assign back. Inside this struct A is the
// access class, while in the macro below A names the matrix.
template <class W, class P, int N>
struct TOVRWeightPointOps {
    using A = TOVRWeightPointAccess;

    // With cartesian set, p is a position and is multiplied by the weight; otherwise p already
    // holds weighted coordinates and is stored unchanged. Given (2, 4, 6) and weight 2, the store
    // becomes (4, 8, 12) or (2, 4, 6), and Cartesian later gives (2, 4, 6) or (1, 2, 3). A
    // Cartesian point with weight 0 loses its position, since its finite coordinates all become 0.
    static void FromPoint(W& w, P const& p, double weight, bool cartesian) {
        // A not-a-number weight counts as different from 1.
        bool const scale = cartesian && !(weight == 1.0);
        for (int i = 0; i < N; ++i)
            A::Coords(w)[i] = scale ? p[i] * weight : p[i];
        // The weight is stored as given, zero, negative and not-a-number included; Cartesian deals
        // with the zero when it reads the point back.
        A::Weight(w) = weight;
    }
    // The value goes into the weight as well as the coordinates, so 2 gives (2, 2, 2) with weight
    // 2 in space, which is the Cartesian point (1, 1, 1), not (2, 2, 2).
    static void FromValue(W& w, double v) {
        for (int i = 0; i < N; ++i)
            A::Coords(w)[i] = v;
        A::Weight(w) = v;
    }
    // Writes the coordinates and the weight and nothing else of w. The compound operators end here
    // too: they compute their result in a separate object, and this copies it into the left
    // operand.
    static void Assign(W& w, W const& other) {
        for (int i = 0; i < N; ++i)
            A::Coords(w)[i] = other[i];
        A::Weight(w) = A::Weight(other);
    }
    // The length over N + 1 components, the weight being the last one, and not the distance of the
    // Cartesian point from the origin. For (1, 2, 2) with weight 4 the coordinates sum to 9, the
    // weight adds 16, and the answer is 5.
    static double Length(W const& w) {
        double sum = 0.0;
        for (int i = 0; i < N; ++i)
            sum += A::Coords(w)[i] * A::Coords(w)[i];
        double const weight = A::Weight(w);
        return std::sqrt(sum + weight * weight);
    }
    // The weight's share of the member Divide, run after TOVRPoint::Divide has treated the
    // coordinates. A divisor of exactly 0 leaves the weight as it was; a not-a-number divisor
    // passes the test and makes the weight not-a-number.
    static void Divide(W& w, double s) {
        if (s != 0.0) A::Weight(w) /= s;
    }
    // The weight part of Add and Substract; sign +1 or -1.
    static void CombineWeight(W& w, TOVRPoint const& other, double sign) {
        // Found by the dynamic type of other, so a weighted point of the other dimension
        // contributes its weight too. A plain point has none: the assertion hook is told and this
        // weight stays, although the base class's coordinate step has already run by then.
        double const* weight = TOVRWeightOf(other);
        if (weight == nullptr) {
            Gk_ErrMgr::doAssert(__FILE__, __LINE__);
            return;
        }
        // other may be w itself: the old weight is read before the sum is stored, so adding a
        // point of weight 3 to itself gives 6 and subtracting it gives 0.
        A::Weight(w) += sign * *weight;
    }
    // The weight's share of CopyIn, after the base class's coordinate step. The target needs a
    // weight of its own, in either dimension; a plain point only leads to the assertion hook.
    static void CopyWeight(W const& w, TOVRPoint& target) {
        double* weight = TOVRWeightOf(target);
        if (weight == nullptr) {
            Gk_ErrMgr::doAssert(__FILE__, __LINE__);
            return;
        }
        *weight = A::Weight(w);
    }
    // The coordinates as stored, with the weight still multiplied in; Cartesian starts from this
    // and divides.
    static P Weighted(W const& w) {
        P p;
        for (int i = 0; i < N; ++i)
            p[i] = A::Coords(w)[i];
        return p;
    }
    // Only the coordinates change. The weight stays and goes on dividing them: with weight 2,
    // setting (2, 2, 2) places the Cartesian point at (1, 1, 1).
    static void SetWeighted(W& w, P const& p) {
        for (int i = 0; i < N; ++i)
            A::Coords(w)[i] = p[i];
    }
    // Divides the weight out again: (4, 8, 12) with weight 2 gives (2, 4, 6).
    static P Cartesian(W const& w) {
        P p = Weighted(w);
        double const weight = A::Weight(w);
        // Division by a weight of 1 would change nothing, and a weight of 0, negative zero
        // included, has no finite position, so in both cases the stored coordinates are the
        // answer. A not-a-number weight fails both comparisons and turns the result into
        // not-a-number.
        if (weight == 1.0 || weight == 0.0) return p;
        for (int i = 0; i < N; ++i)
            p[i] /= weight;
        return p;
    }
    // this = a + sign b, coordinates of b through its indexer.
    static W Combined(W const& a, W const& b, double sign) {
        // A separate result leaves both operands intact until the end, so a point may be combined
        // with itself, as in p -= p.
        W result;
        // The sum is taken on weighted components, not on positions: (2, 0, 0) and (4, 0, 0), both
        // of weight 1, add up to (6, 0, 0) with weight 2, whose Cartesian point is the midpoint
        // (3, 0, 0).
        for (int i = 0; i < N; ++i)
            A::Coords(result)[i] = A::Coords(a)[i] + sign * b[i];
        A::Weight(result) = A::Weight(a) + sign * A::Weight(b);
        return result;
    }
    // Scales the weight along with the coordinates, so for a finite factor other than 0 the
    // Cartesian point stays where it is, apart from rounding: (4, 8, 12) with weight 2, times 0.5,
    // is (2, 4, 6) with weight 1, and both stand for (2, 4, 6). Unary minus comes here with -1 and
    // therefore does not mirror the position either.
    static W Scaled(W const& w, double s) {
        W result(w);
        for (int i = 0; i < N; ++i)
            A::Coords(result)[i] *= s;
        A::Weight(result) *= s;
        return result;
    }
    // Like Scaled, this treats the weight as one more component and so keeps the Cartesian point.
    static W Divided(W const& w, double s) {
        W result(w);
        // A zero divisor gives back an unchanged copy rather than infinities, the same rule as in
        // the member Divide.
        if (s == 0.0) return result;
        for (int i = 0; i < N; ++i)
            A::Coords(result)[i] /= s;
        A::Weight(result) /= s;
        return result;
    }
    // The product of the weights is part of the sum, which makes the product of a point with
    // itself the square of its Length: 25 for (1, 2, 2) with weight 4.
    static double Dot(W const& p, W const& q) {
        double sum = 0.0;
        for (int i = 0; i < N; ++i)
            sum += p[i] * q[i];
        return sum + A::Weight(p) * A::Weight(q);
    }
    // Moves the Cartesian point by v. The stored coordinates carry the weight, so v must be
    // multiplied by it first: (4, 8, 12) with weight 2, shifted by (1, 0, 0), becomes (6, 8, 12),
    // and the position goes from (2, 4, 6) to (3, 4, 6). With weight 0 a finite v has no effect.
    static void Shift(W& w, P const& v) {
        double const weight = A::Weight(w);
        for (int i = 0; i < N; ++i)
            w[i] += v[i] * weight;
    }
    // Indices 0 up to and including N: the weight is compared last.
    template <class Tolerance>
    static bool Within(W const& w, W const& other, Tolerance tolerance) {
        // Compares stored components, not positions: (2, 0, 0) with weight 1 and (4, 0, 0) with
        // weight 2 are the same Cartesian point, yet differ by 2 in the first component. A
        // difference equal to the tolerance still passes, and the tolerance's sign is ignored. The
        // negated test makes not-a-number on either side fail, as do two equal infinities, whose
        // difference is not-a-number.
        for (int i = 0; i <= N; ++i)
            if (!(std::fabs(w[i] - other[i]) <= std::fabs(tolerance(i)))) return false;
        // Reached only when the weight has passed as well: the macro's single tolerance applies to
        // it unchanged, while a point of tolerances supplies its own value at index N.
        return true;
    }
};

// The members and operators that the two weighted classes share, defined once: expanded by each
// class's source with its own names.
#define TOVR_DEFINE_WEIGHT_POINT(W, P, A, M, N)                                                    \
    W::W(double v) : TOVRPoint(N), _weight(0.0) {                                                  \
        TOVRWeightPointOps<W, P, N>::FromValue(*this, v);                                          \
    }                                                                                              \
                                                                                                   \
    W::W(P const& p, double weight, bool cartesian) : TOVRPoint(N), _weight(0.0) {                 \
        TOVRWeightPointOps<W, P, N>::FromPoint(*this, p, weight, cartesian);                       \
    }                                                                                              \
                                                                                                   \
    W& W::operator=(W const& other) {                                                              \
        TOVRWeightPointOps<W, P, N>::Assign(*this, other);                                         \
        return *this;                                                                              \
    }                                                                                              \
                                                                                                   \
    double W::Length() const {                                                                     \
        return TOVRWeightPointOps<W, P, N>::Length(*this);                                         \
    }                                                                                              \
                                                                                                   \
    void W::Multiply(double s) {                                                                   \
        TOVRPoint::Multiply(s);                                                                    \
        _weight *= s;                                                                              \
    }                                                                                              \
                                                                                                   \
    void W::Divide(double s) {                                                                     \
        TOVRPoint::Divide(s);                                                                      \
        TOVRWeightPointOps<W, P, N>::Divide(*this, s);                                             \
    }                                                                                              \
                                                                                                   \
    void W::Substract(TOVRPoint const& other) {                                                    \
        TOVRPoint::Substract(other);                                                               \
        TOVRWeightPointOps<W, P, N>::CombineWeight(*this, other, -1.0);                            \
    }                                                                                              \
                                                                                                   \
    void W::Add(TOVRPoint const& other) {                                                          \
        TOVRPoint::Add(other);                                                                     \
        TOVRWeightPointOps<W, P, N>::CombineWeight(*this, other, 1.0);                             \
    }                                                                                              \
                                                                                                   \
    void W::CopyIn(TOVRPoint& target) const {                                                      \
        TOVRPoint::CopyIn(target);                                                                 \
        TOVRWeightPointOps<W, P, N>::CopyWeight(*this, target);                                    \
    }                                                                                              \
                                                                                                   \
    P W::GetWeightedCoords() const {                                                               \
        return TOVRWeightPointOps<W, P, N>::Weighted(*this);                                       \
    }                                                                                              \
                                                                                                   \
    void W::SetWeightedCoords(P const& p) {                                                        \
        TOVRWeightPointOps<W, P, N>::SetWeighted(*this, p);                                        \
    }                                                                                              \
                                                                                                   \
    P W::GetCoords() const {                                                                       \
        return TOVRWeightPointOps<W, P, N>::Cartesian(*this);                                      \
    }                                                                                              \
                                                                                                   \
    W W::operator-() const {                                                                       \
        return TOVRWeightPointOps<W, P, N>::Scaled(*this, -1.0);                                   \
    }                                                                                              \
                                                                                                   \
    W& W::operator*=(double s) {                                                                   \
        return *this = TOVRWeightPointOps<W, P, N>::Scaled(*this, s);                              \
    }                                                                                              \
                                                                                                   \
    W& W::operator/=(double s) {                                                                   \
        return *this = TOVRWeightPointOps<W, P, N>::Divided(*this, s);                             \
    }                                                                                              \
                                                                                                   \
    W& W::operator-=(W const& other) {                                                             \
        return *this = TOVRWeightPointOps<W, P, N>::Combined(*this, other, -1.0);                  \
    }                                                                                              \
                                                                                                   \
    W& W::operator+=(W const& other) {                                                             \
        return *this = TOVRWeightPointOps<W, P, N>::Combined(*this, other, 1.0);                   \
    }                                                                                              \
                                                                                                   \
    void W::Shift(P const& v) {                                                                    \
        TOVRWeightPointOps<W, P, N>::Shift(*this, v);                                              \
    }                                                                                              \
                                                                                                   \
    bool W::IsWithinTolerance(W const& other, double tol) const {                                  \
        return TOVRWeightPointOps<W, P, N>::Within(*this, other, [tol](int) { return tol; });      \
    }                                                                                              \
                                                                                                   \
    bool W::IsWithinTolerance(W const& other, W const& tols) const {                               \
        return TOVRWeightPointOps<W, P, N>::Within(*this, other,                                   \
                                                   [&tols](int i) { return tols[i]; });            \
    }                                                                                              \
                                                                                                   \
    W operator*(W const& p, double s) {                                                            \
        return TOVRWeightPointOps<W, P, N>::Scaled(p, s);                                          \
    }                                                                                              \
                                                                                                   \
    W operator*(double s, W const& p) {                                                            \
        return TOVRWeightPointOps<W, P, N>::Scaled(p, s);                                          \
    }                                                                                              \
                                                                                                   \
    double operator*(W const& p, W const& q) {                                                     \
        return TOVRWeightPointOps<W, P, N>::Dot(p, q);                                             \
    }                                                                                              \
                                                                                                   \
    W operator/(W const& p, double s) {                                                            \
        return TOVRWeightPointOps<W, P, N>::Divided(p, s);                                         \
    }                                                                                              \
                                                                                                   \
    W operator-(W const& p, W const& q) {                                                          \
        return TOVRWeightPointOps<W, P, N>::Combined(p, q, -1.0);                                  \
    }                                                                                              \
                                                                                                   \
    W operator+(W const& p, W const& q) {                                                          \
        return TOVRWeightPointOps<W, P, N>::Combined(p, q, 1.0);                                   \
    }                                                                                              \
                                                                                                   \
    void W::Transform(A const& a) {                                                                \
        a.MapCoordinates(_coords);                                                                 \
    }                                                                                              \
                                                                                                   \
    void W::Transform(M const& m, bool withoutTranslation) {                                       \
        TOVRApplyMorph<N>(_coords, _weight, m, withoutTranslation,                                 \
                          [this](A const& a) { Transform(a); });                                   \
    }                                                                                              \
    static_assert(true, "")

#endif
