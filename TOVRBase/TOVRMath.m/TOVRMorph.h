// TOVRMorph: the transform that translators attach to placed geometry and to assembly
// components, p -> s (A p) + t: a scale, a square matrix and a translation.
#ifndef TOVRMORPH_H
#define TOVRMORPH_H

#include "TOVRBaseExport.h"

#include <type_traits>

class TOVRAffine;
class TOVRPoint;
class TOVRStreamFormatter;

// The base holds the scale and three flags that say which parts of the map are trivial; applying
// a morph trusts the flags, not the data, and skips the trivial parts. The matrix is taken to be
// orthonormal (the size lives in the scale): the inverse transposes it. A morph argument of the
// virtual operations must be of the object's own class; one of another class is refused (the
// assertion hook is told, the result left alone, isEqual false).
class TOVRBASE_EXPORT TOVRMorph {
public:
    virtual void setScale(double factor) = 0;
    virtual void Inverse(TOVRMorph& result) const = 0;
    virtual void Multiply(TOVRMorph const& other, TOVRMorph& result) const = 0;
    virtual bool isEqual(TOVRMorph const& other) const = 0;
    virtual TOVRPoint const& GetTranslation() const = 0;
    virtual TOVRAffine const& GetAffine() const = 0;

    // The three flags from the data: the scale exactly 1; the matrix the identity, every entry
    // within FuzzReal of it; the translation's length within FuzzPos of 0.
    void fixMorphFlags();
    double scaleFactor() const { return _scale; }
    bool isIdentity() const { return _unitScale && _identityMatrix && _zeroTranslation; }
    bool isScale() const { return !_unitScale; }
    bool isAffine() const { return !_identityMatrix; }
    bool isTranslation() const { return !_zeroTranslation; }
    // The matrix's determinant is negative; one whose magnitude is not 1 (within FuzzReal) goes
    // to the assertion hook. A checking point of the abort flag.
    bool isMirror() const;

protected:
    TOVRMorph() = default;
    TOVRMorph(TOVRMorph const& other) = default;
    // The scale only: the derived constructor computes the flags.
    explicit TOVRMorph(double scale) : _scale(scale) {}
    TOVRMorph& operator=(TOVRMorph const& other) = default;
    // Morphs are held by value; one is never deleted through a pointer to this base.
    ~TOVRMorph() = default;

    double _scale = 1.0;
    bool _unitScale = true;
    bool _identityMatrix = true;
    bool _zeroTranslation = true;
};

// The application rule of every morph, on N coordinates: they become s (A c) + w t, w being 1 for
// a plain point and the weight of a weighted one. The flags are trusted, not the data: each part
// they call trivial is skipped. matrixStep applies the matrix (for a point, its own virtual
// Transform).
template <int N, class Morph, class MatrixStep>
inline void TOVRApplyMorph(double* coords, double weight, Morph const& m, bool withoutTranslation,
                           MatrixStep matrixStep) {
    if (m.isIdentity()) return;
    if (m.isAffine()) matrixStep(m.affine());
    bool const scale = m.isScale();
    bool const translate = !withoutTranslation && m.isTranslation();
    double const s = m.scaleFactor();
    // The translation is a point member of the morph, so its dynamic class is its declared one:
    // its own indexer is the one a virtual call would reach, called directly.
    using Translation = typename std::decay<decltype(m.translation())>::type;
    Translation const& t = m.translation();
    for (int k = 0; k < N; ++k) {
        if (scale) coords[k] *= s;
        if (translate) coords[k] += t.Translation::operator[](k) * weight;
    }
}

// "{ ", "Affine:" with the matrix rows, "Translation: " with the coordinates, "Scale: " and "}",
// one margin level in; the matrix and the translation through the virtual accessors.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRMorph const& m);

#endif
