// Linear systems: Gauss-Jordan elimination with full pivoting (GAUSSJ).
//
// Indexing: 1-based throughout. Matrices are Matrix1 (column after column,
// element (i, j) is row i, column j); vectors are Array1 with slot 0 unused.
// Only the leading block named by the orders is read or written.
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Solves A·X = B for the leading N x N block of A and the first M columns of
// B. On return A holds the inverse of that block and B the solutions. A
// singular matrix (a zero pivot, or a pivot column met twice) throws
// RuntimeStop("singular matrix in gaussj"). Work storage is sized from N.
void GAUSSJ(Matrix1& A, int N, Matrix1& B, int M);

// The same with exactly one right-hand side held in a vector B(1..N).
void GAUSSJ(Matrix1& A, int N, Array1<real>& B);

}  // namespace krt
