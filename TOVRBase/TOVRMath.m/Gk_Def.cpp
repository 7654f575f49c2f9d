#include "Gk_Def.h"

// Constant-initialised, so they hold their values before any other file's initialiser runs.
double Gk_Def::FuzzReal = 1e-10;
double Gk_Def::FuzzPos = 1e-6;
double Gk_Def::FuzzSnap = 1e-3;
double Gk_Def::FuzzKnot = 1e-10;
double Gk_Def::TOVRPI = 3.141592653589793;
double Gk_Def::TOVRPIBYTWO = 1.570796326794897;
int Gk_Def::errorLevel = 1;
double Gk_Def::TOVR_SQRT_MAX_DBL = 1.3407807929942596e154;
