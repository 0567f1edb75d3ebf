// Matrix inversion through the eigen-decomposition, full-search Jacobi,
// trace and matrix printing: JACOBI, MATINV, MATINVR, TRACE, MATOUT.
//
// Indexing: 1-based. Matrices are Matrix1 (column after column, element
// (i, j) is row i, column j); only the leading block named by the orders is
// used.
#pragma once

#include <cstdint>
#include <ostream>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Diagonalises the symmetric leading N x N block of A in place, at most 5·N²
// rotations on the largest element of the strict lower triangle. On return
// the diagonal of A holds the eigenvalues and column k of T (made N x N) the
// eigenvector of A(k, k). SORT_FLAG > 0 sorts descending, < 0 ascending,
// 0 leaves the order of the diagonal.
void JACOBI(std::int32_t N, Matrix1& A, Matrix1& T, std::int32_t SORT_FLAG);

// SR (made N x N) := the inverse of the symmetric matrix SS, as V·D·Vᵀ with D
// the reciprocals of the eigenvalues; an eigenvalue below 1e-15 in magnitude
// at position i is replaced by i·1e-15 first. SS is not changed.
void MATINV(std::int32_t N, const Matrix1& SS, Matrix1& SR);

// SR (made N x N) := the inverse square root of the symmetric matrix SS, the
// same construction with 1/sqrt of the eigenvalues. A negative eigenvalue of
// magnitude 1e-15 or more has no real inverse square root: its factor is NaN,
// which then shows in SR.
void MATINVR(std::int32_t N, const Matrix1& SS, Matrix1& SR);

// Sum of the diagonal of the leading N x N block; 0 for N < 1.
real TRACE(std::int32_t N, const Matrix1& M);

// Writes rows 1..M and columns 1..N of A as fixed-point fields 20 wide with
// 13 decimals (20 asterisks when a value does not fit). FRAME -1: a frame of
// box-drawing characters, one line per row; 0: no frame, one line per row;
// any other value: no frame and no line ends.
void MATOUT(std::int32_t M, std::int32_t N, const Matrix1& A, std::int32_t FRAME, std::ostream& out);

// The same on the console (standard output).
void MATOUT(std::int32_t M, std::int32_t N, const Matrix1& A, std::int32_t FRAME);

}  // namespace krt
