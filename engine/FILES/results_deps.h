// TEMPORARY: stand-ins with the signatures of routines of other areas until
// they land in main.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "GLOBAL/global.h"

namespace krt {
std::string READVALUE(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY);
std::string MESSAGE(const GLOBAL& s, int n);
std::string REALTOSTR(double x);
real YCALC1(const GLOBAL& s, real r, int mode);
real YCALC2(const GLOBAL& s, real r);
bool IFBO(const GLOBAL& s);
void JACOBI_KALDE(std::int32_t N, const Matrix1& B, Matrix1& X, Array1<real>& V, std::int32_t SORT_FLAG);
}  // namespace krt
