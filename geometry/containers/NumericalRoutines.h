#pragma once

// Small single-precision numerical routines on vectors and matrices indexed from a chosen lower
// bound (1 in all uses): element i of a vector over nl..nh is v[i]; element (i, j) of a matrix
// over nrl..nrh x ncl..nch is m[i][j], each row a separate block.
//
// An allocation failure is reported (numericalError) and the routine returns its failure value;
// it never ends the program.

// Reports a failure of these routines at level 7.
void numericalError(const char* text);

// A float vector over nl..nh, or null (reported) when it cannot be had.
float* vector(int nl, int nh);
// An int vector over nl..nh, or null (reported).
int* ivector(int nl, int nh);
// A float matrix over nrl..nrh x ncl..nch, or null (reported).
float** matrix(int nrl, int nrh, int ncl, int nch);

// Frees a vector or ivector made over nl..nh (null is allowed).
void freeVector(float* v, int nl, int nh);
void freeVector(int* v, int nl, int nh);
// Frees the rows from nrh down to nrl, then the row pointers (null is allowed).
void freeMatrix(float** m, int nrl, int nrh, int ncl, int nch);

// Replaces the n x n matrix a (1..n) by its LU decomposition with implicit partial pivoting,
// records the row permutation in index (1..n) and sets parity to +1 or -1 for an even or odd
// number of row interchanges. 1, or 0 for a singular matrix (a row of zeros) or when the scaling
// vector cannot be had (reported).
int luDecompose(float** a, int n, int* index, float& parity);

// With a and index from luDecompose, replaces b (1..n) by the solution x of A x = b.
void luBackSubstitute(float** a, int n, const int* index, float* b);

// Fills, for the unknowns x (1..n), the Jacobian (1..n x 1..n) and in rhs (1..n) the negated
// function values.
typedef void (*NewtonFunction)(void* context, float* x, float** jacobian, float* rhs);

// Newton iteration on x (1..n): 0 when the sum of |f| or of the step is within its tolerance,
// 1 when the Jacobian is singular, 2 when trials iterations did not converge, 3 when the work
// arrays cannot be had or n < 1 (reported).
int newtonSolve(
    int trials, float* x, int n, float toleranceX, float toleranceF, void* context, NewtonFunction function);
