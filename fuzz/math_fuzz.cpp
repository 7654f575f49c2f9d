// Values read from arbitrary bytes (as they come out of a broken file: not-a-number, infinities,
// huge and denormal numbers) through the geometry primitives. Nothing may crash, hang or be
// undefined; the results that the library promises whatever the input are checked.
#include "Gk_Domain.h"
#include "TOVR4x4Matrix.h"
#include "TOVRAffine3D.h"
#include "TOVRAssemblyComponentTransform.h"
#include "TOVRBox3D.h"
#include "TOVRDirectionf.h"
#include "TOVRMath3x3Matrixf.h"
#include "TOVRMatrixOfdouble.h"
#include "TOVRMorph3D.h"
#include "TOVRVector.h"
#include "TOVRVectorf.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// The next eight bytes as a double (zero once the input is used up).
class Reader {
public:
    Reader(std::uint8_t const* data, std::size_t size) : _data(data), _size(size) {}
    double Next() {
        double v = 0.0;
        if (_size >= sizeof v) {
            std::memcpy(&v, _data, sizeof v);
            _data += sizeof v;
            _size -= sizeof v;
        }
        return v;
    }
    float NextFloat() { return static_cast<float>(Next()); }
    // A small integer in [-4, 4] from the next eight bytes.
    int NextSmall() {
        double const v = Next();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return static_cast<int>(bits % 9) - 4;
    }

private:
    std::uint8_t const* _data;
    std::size_t _size;
};

bool Unit(double x, double y, double z) {
    return std::fabs(std::sqrt(x * x + y * y + z * z) - 1.0) < 1e-6;
}

void Intervals(Reader& in) {
    double const low = in.Next(), high = in.Next(), x = in.Next();
    Gk_Domain const d(low, high, 1e-10);
    double const p = d.principalParam(x);
    double const period = std::fabs(high - low);
    // On an ordered interval a finite value comes back finite, at or above low. (Reversed ends
    // are not repaired: stepping may run off the largest double there, as it always did.)
    if (std::isfinite(x) && std::isfinite(period) && period > 0.0 && low <= high)
        Check(std::isfinite(p) && p >= low);
    Gk_Domain e;
    e.extend(x);
    Check(!(std::isnan(x)) || e.endCondition() == Gk_Domain::Unbounded);
    (void)d.intersection(Gk_Domain(x, low, 0.0));
    (void)d.stick(x);
}

void Vectors(Reader& in) {
    TOVRVector v(in.Next(), in.Next(), in.Next());
    TOVRVector const w(in.Next(), in.Next(), in.Next());
    double const angle = v.AngleTo(w);
    Check(std::isnan(angle) || (angle >= 0.0 && angle <= 3.2));
    v.Normalize();
    Check(Unit(v.x, v.y, v.z));
    TOVRVectorf f(in.NextFloat(), in.NextFloat(), in.NextFloat());
    f.Normalize();
    Check(Unit(f.x, f.y, f.z));
    TOVRDirectionf const d(in.NextFloat(), in.NextFloat(), in.NextFloat());
    Check(Unit(d.x, d.y, d.z));
}

void Matrices(Reader& in) {
    TOVRAffine3D a;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a.SetElement(i, j, in.Next());
    TOVRAffine3D inverse;
    a.GetInverse(inverse);
    (void)a.IsIdentity();

    TOVRMorph3D const m(a, TOVRPoint3D(in.Next(), in.Next(), in.Next()), in.Next());
    TOVRPoint3D p(in.Next(), in.Next(), in.Next());
    p.Transform(m, false);
    (void)m.inverse().multiply(m);
    TOVRMorph3D const turn(TOVRPoint3D(in.Next(), in.Next(), in.Next()), in.Next());
    TOVRBox3D box(TOVRPoint3D(in.Next(), 0, 0), TOVRPoint3D(0, in.Next(), 0), 0.0);
    box.apply(turn);
    box.ExtendTo(p);

    TOVRMath3x3Matrixf f(in.NextFloat(), in.NextFloat(), in.NextFloat(), in.NextFloat(),
                         in.NextFloat(), in.NextFloat(), in.NextFloat(), in.NextFloat(),
                         in.NextFloat());
    int const type = BRXMathComputeType(f);
    Check(type >= -2 && type <= 2);
    TOVRMath3x3Matrixf result(7.0f);
    (void)f.Inverse(result);

    float m16[16];
    for (float& e : m16)
        e = in.NextFloat();
    TOVR4x4Matrix const t(m16);
    TOVR4x4Matrix inverse4;
    t.GetInvertedMatrix(inverse4);
    float normal[4];
    t.ComputeInverseTransposeThirdColumnNormalized(normal);
    TOVR4x4Matrix const r(TOVRVectorf(in.NextFloat(), in.NextFloat(), in.NextFloat()),
                          TOVRPointf(in.NextFloat(), 0, 0), in.NextFloat());
    (void)(r * TOVRPoint3D(in.Next(), in.Next(), in.Next()));

    double values[12];
    for (double& e : values)
        e = in.Next();
    TOVRAssemblyComponentTransform const act(values, in.Next());
    float xyz[3] = {in.NextFloat(), in.NextFloat(), in.NextFloat()};
    act.ApplyTransform(xyz);
    (void)TOVRMorph3D(act).isMirror();
}

void Grids(Reader& in) {
    // Sizes kept small: only their signs and products are of interest here.
    int const u = in.NextSmall();
    int const v = in.NextSmall();
    TOVRMatrixOfdouble g(u, v, 1.0);
    Check((u > 0 && v > 0) == (g.elem(0, 0) != nullptr));
    g.transpose();
    (void)g.subset(u, v, -u, -v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    Reader in(data, size);
    Intervals(in);
    Vectors(in);
    Matrices(in);
    Grids(in);
    return 0;
}
