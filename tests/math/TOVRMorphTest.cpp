/*
 * Checks how 3-D and 2-D morphs, made of a matrix, a translation and a scale with flags for the
 * parts in effect, are built, combined, inverted, compared and applied to points. The usual path
 * is to build a morph, push a point through it with a by-value helper and compare the image with
 * hand-worked coordinates. Comparison is exact where the arithmetic is, and has a tolerance where
 * the cosine of a quarter turn leaves a rounding residue. The flags are tested beside the images,
 * because a part judged trivial is skipped when points are moved. The last tests send weighted
 * points, bare matrices and loose coordinates through the same mapping.
 */
#include "Gk_Def.h"
#include "MathTestSupport.h"
#include "TOVRAffine2D.h"
#include "TOVRAffine3D.h"
#include "TOVRAssemblyComponentTransform.h"
#include "TOVRMorph2D.h"
#include "TOVRMorph3D.h"
#include "TOVRWeightPoint2D.h"
#include "TOVRWeightPoint3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::AbortSafe;
using mathtest::Dumped;
using mathtest::ExpectCoords;
using mathtest::kInf;
using mathtest::kNaN;

// Takes the point by value and transforms that copy, so one source point can be mapped repeatedly.
// The image is scale times matrix times point, plus the translation unless withoutTranslation is
// true.
TOVRPoint3D Moved(TOVRMorph3D const& m, TOVRPoint3D p, bool withoutTranslation = false) {
    p.Transform(m, withoutTranslation);
    return p;
}
TOVRPoint2D Moved(TOVRMorph2D const& m, TOVRPoint2D p) {
    p.Transform(m, false);
    return p;
}
void ExpectNear(TOVRPoint const& p, double x, double y, double z, double tol = 1e-15) {
    EXPECT_NEAR(p[0], x, tol);
    EXPECT_NEAR(p[1], y, tol);
    EXPECT_NEAR(p[2], z, tol);
}

// Sets the diagonal alone and relies on a fresh TOVRAffine3D holding zeros elsewhere.
TOVRAffine3D Diagonal(double a, double b, double c) {
    TOVRAffine3D m;
    m.SetElement(0, 0, a);
    m.SetElement(1, 1, b);
    m.SetElement(2, 2, c);
    return m;
}

// Sends (1, 0, 0) to (0, 1, 0) up to rounding, since the cosine of TOVRPIBY2 is not exactly 0.
// Images made with it therefore need ExpectNear.
TOVRMorph3D QuarterTurnZ() {
    return TOVRMorph3D(TOVRPoint3D(0, 0, 1), TOVRPIBY2);
}

TEST(Morph, DefaultIsTheIdentity) {
    TOVRMorph3D const m;
    EXPECT_TRUE(m.isIdentity());
    EXPECT_FALSE(m.isMirror());
    EXPECT_FALSE(m.isScale());
    EXPECT_FALSE(m.isAffine());
    EXPECT_FALSE(m.isTranslation());
    EXPECT_EQ(m.scaleFactor(), 1.0);
    ExpectCoords(Moved(m, TOVRPoint3D(1, 2, 3)), 1, 2, 3);
    EXPECT_TRUE(TOVRMorph2D().isIdentity());
}

TEST(Morph, ScaleFlag) {
    EXPECT_TRUE(TOVRMorph3D(1.0).isIdentity());
    // The constructor tests the scale exactly, setScale within FuzzReal.
    TOVRMorph3D m(1.0 + 1e-12);
    EXPECT_TRUE(m.isScale());
    // Multiplies the factor by 1, so it stays 1 + 1e-12. The flag is worked out anew and drops,
    // while the stored factor is not rounded to 1.
    m.setScale(1.0);
    EXPECT_FALSE(m.isScale());
    EXPECT_EQ(m.scaleFactor(), 1.0 + 1e-12);
}

TEST(Morph, SetScaleMultiplies) {
    TOVRMorph3D m3(Diagonal(1, 1, 1), TOVRPoint3D(1, 1, 1), 3.0);
    // 3 times 2 gives 6, and the translation keeps its old value in 3-D.
    m3.setScale(2.0);
    EXPECT_EQ(m3.scaleFactor(), 6.0);
    ExpectCoords(m3.translation(), 1, 1, 1);
    TOVRAffine2D identity;
    // A fresh 2-D matrix is not the identity, so this call is needed before it can serve as one.
    identity.MakeIdentity();
    TOVRMorph2D m2(identity, TOVRPoint2D(1, 1), 3.0);
    // The image was 3p + (1, 1) and becomes 6p + (2, 2), so the offset doubles along with the
    // factor.
    m2.setScale(2.0);
    EXPECT_EQ(m2.scaleFactor(), 6.0);
    EXPECT_EQ(m2.translation()[0], 2.0) << "the plane morph scales the whole image";
}

TEST(Morph, SmallTranslationsAreTrivial) {
    // An offset of 5e-7 counts as none and leaves the point untouched, whereas 2e-6 below is
    // applied in full.
    TOVRMorph3D const tiny(TOVRPoint3D(5e-7, 0, 0));
    EXPECT_FALSE(tiny.isTranslation());
    EXPECT_TRUE(tiny.isIdentity());
    ExpectCoords(Moved(tiny, TOVRPoint3D(1, 2, 3)), 1, 2, 3);
    TOVRMorph3D const shift(TOVRPoint3D(2e-6, 0, 0));
    EXPECT_TRUE(shift.isTranslation());
    EXPECT_EQ(Moved(shift, TOVRPoint3D(1, 2, 3))[0], 1.0 + 2e-6);
    // Not-a-number must not pass as trivial, or a bad offset would vanish without trace.
    EXPECT_TRUE(TOVRMorph3D(TOVRPoint3D(kNaN, 0, 0)).isTranslation());
}

TEST(Morph, RotationFollowsTheRightHandRule) {
    // The axis has length 2 but yields a plain quarter turn, so only its direction counts.
    // Reversing the axis, as in the next check, reverses the turn.
    ExpectNear(Moved(TOVRMorph3D(TOVRPoint3D(0, 0, 2), TOVRPIBY2), TOVRPoint3D(1, 0, 0)), 0, 1, 0);
    ExpectNear(Moved(TOVRMorph3D(TOVRPoint3D(0, 0, -1), TOVRPIBY2), TOVRPoint3D(1, 0, 0)), 0, -1,
               0);
    ExpectNear(Moved(TOVRMorph3D(TOVRPoint3D(1, 0, 0), TOVRPIBY2), TOVRPoint3D(0, 1, 0)), 0, 0, 1);
    TOVRMorph3D const r = QuarterTurnZ();
    EXPECT_TRUE(r.isAffine());
    EXPECT_FALSE(r.isScale());
    EXPECT_FALSE(r.isTranslation());
    EXPECT_FALSE(r.isMirror());
    // A zero axis stays zero: the rotation keeps only the cosine on the diagonal.
    TOVRMorph3D const none(TOVRPoint3D(0, 0, 0), TOVRPI);
    // The cosine of TOVRPI is -1 and a zero axis adds nothing to it, so each coordinate changes
    // sign.
    ExpectNear(Moved(none, TOVRPoint3D(1, 2, 3)), -1, -2, -3);
}

TEST(Morph, RotationOfBadAxesStaysCalm) {
    // A bad axis raises no exception. The not-a-number ends up in the matrix and shows in the
    // image.
    TOVRMorph3D const nan(TOVRPoint3D(kNaN, 0, 0), 1.0);
    EXPECT_TRUE(nan.isAffine());
    EXPECT_TRUE(std::isnan(Moved(nan, TOVRPoint3D(1, 1, 1))[0]));
    // The square of 1e308 overflows a double, yet the turn about z comes out right, so the axis
    // must be normalized without plain squaring.
    TOVRMorph3D const huge(TOVRPoint3D(0, 0, 1e308), TOVRPIBY2);
    ExpectNear(Moved(huge, TOVRPoint3D(1, 0, 0)), 0, 1, 0);
    // Sine and cosine of an infinite angle are not-a-number.
    TOVRMorph3D const inf(TOVRPoint3D(0, 0, 1), kInf);
    EXPECT_TRUE(std::isnan(Moved(inf, TOVRPoint3D(1, 0, 0))[0]));
}

TEST(Morph, CompositionOrderDiffersByDimension) {
    // 3-D: this first, then the other.
    TOVRMorph3D const a = QuarterTurnZ();
    TOVRMorph3D const b(TOVRPoint3D(1, 0, 0));
    // The turn takes (1, 0, 0) to (0, 1, 0) and the shift then gives (1, 1, 0). The opposite order
    // would give (0, 2, 0).
    ExpectNear(Moved(a.multiply(b), TOVRPoint3D(1, 0, 0)), 1, 1, 0);
    TOVRMorph3D viaVirtual;
    // The virtual form writes to an output argument and must agree with the form that returns its
    // result.
    a.Multiply(b, viaVirtual);
    EXPECT_TRUE(viaVirtual.isEqual(a.multiply(b)));
    // 2-D: the other first, then this.
    TOVRAffine2D turn;
    // Entries of 0, 1 and -1 make the turn exact, which allows EXPECT_EQ on the image.
    turn.SetElement(0, 1, -1);
    turn.SetElement(1, 0, 1);
    TOVRMorph2D const a2(turn, TOVRPoint2D(0, 0), 1.0);
    TOVRMorph2D const b2(TOVRPoint2D(1, 0));
    // The shift gives (2, 0) first, then the turn gives (0, 2).
    TOVRPoint2D const p = Moved(a2.multiply(b2), TOVRPoint2D(1, 0));
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 2.0);
}

TEST(Morph, InverseUndoesAnOrthonormalMorph) {
    TOVRMorph3D m = QuarterTurnZ();
    m.setScale(2.0);
    // Only the matrix is carried over from the old morph. The factor is the 2.0 passed here, so
    // the inverse has 0.5.
    m = TOVRMorph3D(m.affine(), TOVRPoint3D(1, 2, 3), 2.0);
    TOVRMorph3D const inverse = m.inverse();
    EXPECT_EQ(inverse.scaleFactor(), 0.5);
    // Composition depends on order, so the inverse is tried on both sides.
    EXPECT_TRUE(m.multiply(inverse).isEqual(TOVRMorph3D()));
    EXPECT_TRUE(inverse.multiply(m).isEqual(TOVRMorph3D()));
    ExpectNear(Moved(inverse, Moved(m, TOVRPoint3D(4, 5, 6))), 4, 5, 6, 1e-14);
    TOVRMorph3D self = m;
    // Source and result are the same object here, so Inverse must not overwrite a part it still
    // has to read.
    self.Inverse(self);
    EXPECT_TRUE(self.isEqual(inverse));

    TOVRMorph2D const m2(TOVRPoint2D(1, 1), TOVRPIBY4);
    TOVRMorph2D const i2 = m2.inverse();
    TOVRPoint2D const back = Moved(i2, Moved(m2, TOVRPoint2D(3, -2)));
    EXPECT_NEAR(back[0], 3.0, 1e-15);
    EXPECT_NEAR(back[1], -2.0, 1e-15);
}

TEST(Morph, InverseOfAZeroScale) {
    TOVRMorph3D const m(Diagonal(1, 1, 1), TOVRPoint3D(1, 2, 3), 0.0);
    TOVRMorph3D const inverse = m.inverse();
    // The reciprocal of 0.0 is infinity in floating point. The inverse is still produced, with no
    // exception.
    EXPECT_EQ(inverse.scaleFactor(), kInf);
    // Mapped, not divided.
    ExpectCoords(inverse.translation(), 1, 2, 3);
}

TEST(Morph, FromAnAssemblyTransform) {
    // The first nine values hold the images of the x, y and z axes, three by three, and the last
    // three the translation. So (1, 0, 0) goes to (0, 1, 0) + (10, 0, 0) = (10, 1, 0).
    double const values[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 0, 0};
    TOVRMorph3D const m{TOVRAssemblyComponentTransform(values, 1.0)};
    EXPECT_TRUE(m.isAffine());
    EXPECT_TRUE(m.isTranslation());
    ExpectCoords(Moved(m, TOVRPoint3D(1, 0, 0)), 10, 1, 0);
    // The scale comes along and is applied, unlike in the transform itself.
    double const identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    TOVRMorph3D const scaled{TOVRAssemblyComponentTransform(identity, 2.0)};
    ExpectCoords(Moved(scaled, TOVRPoint3D(1, 0, 0)), 2, 0, 0);
}

TEST(Morph, FixScaleFactorMovesTheScaleIntoTheTranslation) {
    TOVRMorph3D m(QuarterTurnZ().affine(), TOVRPoint3D(1, 1, 1), 2.0);
    TOVRAffine3D const before = m.affine();
    // The translation is multiplied by the factor, 1 times 2 in each coordinate, and the factor
    // becomes 1. The matrix takes no part, as the comparison with the saved copy shows.
    m.FixScaleFactor();
    EXPECT_EQ(m.scaleFactor(), 1.0);
    EXPECT_FALSE(m.isScale());
    ExpectCoords(m.translation(), 2, 2, 2);
    EXPECT_TRUE(m.affine() == before);
    // With the factor already 1, a second call changes nothing.
    m.FixScaleFactor();
    ExpectCoords(m.translation(), 2, 2, 2);
}

TEST(Morph, Equality) {
    TOVRMorph3D const m(Diagonal(1, 1, 1), TOVRPoint3D(1, 2, 3), 2.0);
    // The scale is compared more tightly than the rest: a difference of 1e-9 is enough to fail
    // here, while 5e-7 in the translation passes and 2e-6 in the matrix fails.
    EXPECT_FALSE(m.isEqual(TOVRMorph3D(Diagonal(1, 1, 1), TOVRPoint3D(1, 2, 3), 2.0 + 1e-9)));
    EXPECT_TRUE(m.isEqual(TOVRMorph3D(Diagonal(1, 1, 1), TOVRPoint3D(1, 2, 3 + 5e-7), 2.0)));
    EXPECT_FALSE(m.isEqual(TOVRMorph3D(Diagonal(1, 1, 1 + 2e-6), TOVRPoint3D(1, 2, 3), 2.0)));
}

TEST(Morph, MorphsOfTheOtherDimensionAreRefused) {
    TOVRMorph3D const m3 = QuarterTurnZ();
    TOVRMorph2D const m2(TOVRPoint2D(1, 2));
    EXPECT_FALSE(m3.isEqual(m2));
    EXPECT_FALSE(m2.isEqual(m3));
    // The sevens are markers: a refused call must leave the result argument as it was. The calls
    // below mismatch the result, then the operand, then the result again from the 2-D side.
    TOVRMorph2D result2(TOVRPoint2D(7, 7));
    m3.Inverse(result2);
    EXPECT_EQ(result2.translation()[0], 7.0);
    m3.Multiply(m3, result2);
    EXPECT_EQ(result2.translation()[0], 7.0);
    TOVRMorph3D result3(TOVRPoint3D(7, 7, 7));
    m3.Multiply(m2, result3);
    EXPECT_EQ(result3.translation()[0], 7.0);
    m2.Multiply(m2, result3);
    m2.Inverse(result3);
    EXPECT_EQ(result3.translation()[0], 7.0);
}

TEST(Morph, ShearsAreNeverSkipped) {
    // Row sums of 1: the matrix passes TOVRAffine::IsIdentity, yet it moves points.
    TOVRAffine3D shear = Diagonal(1, 1, 1);
    // The first row becomes 1, 0.5, -0.5, which still sums to 1.
    shear.SetElement(0, 1, 0.5);
    shear.SetElement(0, 2, -0.5);
    // Secures the premise: if the matrix failed this check, the rest of the test would prove
    // nothing.
    ASSERT_TRUE(shear.IsIdentity());
    TOVRMorph3D const m(shear, TOVRPoint3D(), 1.0);
    EXPECT_TRUE(m.isAffine());
    ExpectCoords(Moved(m, TOVRPoint3D(0, 1, 0)), 0.5, 1, 0);
    // An entry off by 1e-11 is close enough to the identity for the matrix to be skipped.
    TOVRAffine3D nearly = Diagonal(1 + 1e-11, 1, 1);
    EXPECT_FALSE(TOVRMorph3D(nearly, TOVRPoint3D(), 1.0).isAffine());
}

TEST(Morph, PlaneRotationAboutACentre) {
    TOVRMorph2D const m(TOVRPoint2D(1, 1), TOVRPIBY2);
    EXPECT_TRUE(m.isAffine());
    // (2, 1) lies (1, 0) from the centre. The turn makes that (0, 1), so the image is (1, 2), and
    // the centre itself stays put.
    TOVRPoint2D const p = Moved(m, TOVRPoint2D(2, 1));
    EXPECT_NEAR(p[0], 1.0, 1e-15);
    EXPECT_NEAR(p[1], 2.0, 1e-15);
    TOVRPoint2D const centre = Moved(m, TOVRPoint2D(1, 1));
    EXPECT_NEAR(centre[0], 1.0, 1e-15);
    EXPECT_NEAR(centre[1], 1.0, 1e-15);
    EXPECT_FALSE(m.isMirror());
}

TEST_F(AbortSafe, MirrorTestIsACheckingPoint) {
    TOVRMorph3D const mirror(Diagonal(1, -1, 1), TOVRPoint3D(), 1.0);
    EXPECT_TRUE(mirror.isMirror());
    // Not orthonormal: told to the assertion hook, answered all the same.
    EXPECT_TRUE(TOVRMorph3D(Diagonal(2, -2, 2), TOVRPoint3D(), 1.0).isMirror());
    // The request is set only after the plain checks, because isMirror throws as soon as it finds
    // one pending.
    Gk_ErrMgr::setAbort();
    EXPECT_THROW((void)mirror.isMirror(), TOVRAbortException);
}

TEST(Morph, Dump) {
    // The whole text is compared, so the tabs after the matrix entries, the blanks at line ends
    // and the unindented translation line all count.
    EXPECT_EQ(Dumped(TOVRMorph3D()), "    { \n"
                                     "        Affine:\n"
                                     "        1.0\t0.0\t0.0\t\n"
                                     "        0.0\t1.0\t0.0\t\n"
                                     "        0.0\t0.0\t1.0\t\n"
                                     "\n"
                                     "        Translation: \n"
                                     "0.0 0.0 0.0 \n"
                                     "        Scale: 1.0\n"
                                     "    }\n");
}

TEST(Transform, MorphFormOnEveryPointKind) {
    TOVRMorph3D const m(Diagonal(1, 1, 1), TOVRPoint3D(1, 0, 0), 2.0);
    EXPECT_FALSE(m.isAffine());
    ExpectCoords(Moved(m, TOVRPoint3D(1, 2, 3)), 3, 4, 6);
    // Drops the offset (1, 0, 0) but keeps the factor 2.
    ExpectCoords(Moved(m, TOVRPoint3D(1, 2, 3), true), 2, 4, 6);
    // The stored (2, 4, 6) with weight 2 stands for the point (1, 2, 3). Its image is (3, 4, 6),
    // stored as (6, 8, 12), so the offset has to be multiplied by the weight before it is added.
    TOVRWeightPoint3D w(TOVRPoint3D(2, 4, 6), 2.0, false);
    w.Transform(m, false);
    ExpectCoords(w, 6, 8, 12);
    EXPECT_EQ(w.GetWeight(), 2.0);
    ExpectCoords(w.GetCoords(), 3, 4, 6);

    TOVRAffine2D identity;
    identity.MakeIdentity();
    TOVRMorph2D const m2(identity, TOVRPoint2D(1, 0), 2.0);
    TOVRWeightPoint2D w2(TOVRPoint2D(2, 4), 2.0, false);
    w2.Transform(m2, false);
    EXPECT_EQ(w2[0], 6.0);
    EXPECT_EQ(w2[1], 8.0);
    EXPECT_EQ(w2.GetWeight(), 2.0);
}

TEST(Transform, MatrixForm) {
    TOVRAffine2D turn;
    turn.SetElement(0, 1, -1);
    turn.SetElement(1, 0, 1);
    TOVRPoint2D p(1, 0);
    p.Transform(turn);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 1.0);
    TOVRWeightPoint2D w(TOVRPoint2D(2, 0), 2.0, false);
    // A matrix without offset acts on the weighted coordinates directly, and the weight needs no
    // change.
    w.Transform(turn);
    EXPECT_EQ(w[0], 0.0);
    EXPECT_EQ(w[1], 2.0);
    EXPECT_EQ(w.GetWeight(), 2.0);
    TOVRWeightPoint3D w3(TOVRPoint3D(1, 2, 3), 5.0, false);
    w3.Transform(Diagonal(2, 2, 2));
    ExpectCoords(w3, 2, 4, 6);
    EXPECT_EQ(w3.GetWeight(), 5.0);
}

TEST(Transform, FreeFunctionMatchesThePointForm) {
    TOVRMorph3D const r = QuarterTurnZ();
    double x = 1, y = 0, z = 0;
    // The coordinates are updated in place through references. The results are compared exactly
    // with the point form, so both must do the same arithmetic.
    Transform(x, y, z, r, false);
    TOVRPoint3D const p = Moved(r, TOVRPoint3D(1, 0, 0));
    EXPECT_EQ(x, p[0]);
    EXPECT_EQ(y, p[1]);
    EXPECT_EQ(z, p[2]);
    ExpectNear(p, 0, 1, 0);
    TOVRMorph3D const shift(TOVRPoint3D(1, 1, 1));
    // A pure shift with the translation switched off leaves x as it was.
    Transform(x, y, z, shift, true);
    EXPECT_EQ(x, p[0]);
}

} // namespace
