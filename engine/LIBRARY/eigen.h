// Eigenvalues and eigenvectors of a real symmetric matrix by Jacobi plane
// rotations with recorded column maxima (JACOBI_KALDE).
//
// Indexing: 1-based. Matrices are Matrix1 (column after column); vectors are
// Array1 with slot 0 unused.
#pragma once

#include <cstdint>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Diagonalises a copy of the leading N x N block of B (B is not changed).
// On return V(1..N) holds the eigenvalues and column k of X the eigenvector
// of V(k); X is made N x N and V of N entries. SORT_FLAG 1 leaves the
// eigenvalues in the order of the diagonal; any other value sorts them
// ascending (equal values keep their order), moving the columns of X alike.
void JACOBI_KALDE(std::int32_t N, const Matrix1& B, Matrix1& X, Array1<real>& V, std::int32_t SORT_FLAG);

}  // namespace krt
