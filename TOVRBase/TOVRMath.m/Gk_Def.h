// Gk_Def: the process-wide tolerances and constants of the geometry primitives, and the
// mathematical constants that every geometry source file gets its own copy of.
#ifndef GK_DEF_H
#define GK_DEF_H

#include "TOVRBaseExport.h"

// Writable globals, set when the library is loaded. The library never writes them, so every
// thread reads them without a lock; a client that changes one does so before starting threads.
class TOVRBASE_EXPORT Gk_Def {
public:
    static double FuzzReal; // pure numbers: matrix entries, divisors, scales, angles, linear maps
    static double FuzzPos;  // positions and lengths
    static double FuzzSnap;
    static double FuzzKnot; // knots, parameter intervals and boxes
    static double TOVRPI;
    // Two units in the last place above the double nearest pi/2: translators have always read
    // this literal, so it stays.
    static double TOVRPIBYTWO;
    static int errorLevel;
    static double TOVR_SQRT_MAX_DBL;
};

// Compile-time constants with internal linkage; each float twin is its double rounded to float.
constexpr double TOVRPI = 3.141592653589793;
constexpr double TOVR2PI = 6.283185307179586;
constexpr double TOVR3PI = 9.42477796076938;
constexpr double TOVRPIBY2 = 1.5707963267948966;
constexpr double TOVR3PIBY2 = 4.71238898038469;
constexpr double TOVRPIBY4 = 0.7853981633974483;
constexpr double TOVR3PIBY4 = 2.356194490192345;
constexpr double TOVRINVPI = 0.3183098861837907;
constexpr double TOVRINV2PI = 0.15915494309189535;
constexpr double TOVRSQRT2 = 1.4142135623730951;
constexpr double TOVRINVSQRT2 = 0.7071067811865476;
constexpr double TOVRSQRT3 = 1.7320508075688772;
constexpr double TOVRINVSQRT3 = 0.5773502691896257;
constexpr double TOVRRadianToDegree = 57.29577951308232;
constexpr double TOVRDegreeToRadian = 0.017453292519943295;
constexpr double TOVRResabs = 1e-6;
constexpr double TOVRResfit = 1e-3;

constexpr float TOVRPIf = static_cast<float>(TOVRPI);
constexpr float TOVR2PIf = static_cast<float>(TOVR2PI);
constexpr float TOVR3PIf = static_cast<float>(TOVR3PI);
constexpr float TOVRPIBY2f = static_cast<float>(TOVRPIBY2);
constexpr float TOVR3PIBY2f = static_cast<float>(TOVR3PIBY2);
constexpr float TOVRPIBY4f = static_cast<float>(TOVRPIBY4);
constexpr float TOVR3PIBY4f = static_cast<float>(TOVR3PIBY4);
constexpr float TOVRINVPIf = static_cast<float>(TOVRINVPI);
constexpr float TOVRINV2PIf = static_cast<float>(TOVRINV2PI);
constexpr float TOVRSQRT2f = static_cast<float>(TOVRSQRT2);
constexpr float TOVRINVSQRT2f = static_cast<float>(TOVRINVSQRT2);
constexpr float TOVRSQRT3f = static_cast<float>(TOVRSQRT3);
constexpr float TOVRINVSQRT3f = static_cast<float>(TOVRINVSQRT3);
constexpr float TOVRRadianToDegreef = static_cast<float>(TOVRRadianToDegree);
constexpr float TOVRDegreeToRadianf = static_cast<float>(TOVRDegreeToRadian);

#endif
