/*
 * Keeps a matrix as an array of separately allocated rows and multiplies it with matrices and 4D
 * vectors or points. Constructors and assignment get their storage from allocate(), and release()
 * frees it; rowData is null whenever either size is 0. Bad indices or sizes go to reportError()
 * and a fallback value is returned. getRotationMat() fills its result through the public
 * setCoeff().
 */
#include "geometry/base/Mat.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P4D.h"
#include "geometry/base/V4D.h"

#include <cmath>

Mat::Mat(int rows_, int cols_)
{
    allocate(rows_, cols_);
}

Mat::Mat(int n, double d)
{
    allocate(n, n);
    // For n <= 0 rows is 0, so the null rowData is not touched.
    for (int i = 0; i < rows; ++i)
        rowData[i][i] = d;
}

Mat::Mat(const Mat& other)
{
    allocate(other.rows, other.cols);
    // A 3 x 0 matrix keeps rows = 3 with a null rowData, which ends this loop at once.
    for (int i = 0; rowData && i < rows; ++i) {
        for (int j = 0; j < cols; ++j)
            rowData[i][j] = other.rowData[i][j];
    }
}

Mat& Mat::operator=(const Mat& other)
{
    if (this == &other)
        return *this;
    // Must precede allocate(), which overwrites rows and rowData without freeing anything.
    release();
    allocate(other.rows, other.cols);
    for (int i = 0; rowData && i < rows; ++i) {
        for (int j = 0; j < cols; ++j)
            rowData[i][j] = other.rowData[i][j];
    }
    return *this;
}

Mat::~Mat()
{
    release();
}

void Mat::allocate(int rows_, int cols_)
{
    rows = rows_ > 0 ? rows_ : 0;
    cols = cols_ > 0 ? cols_ : 0;
    rowData = nullptr;
    if (rows == 0 || cols == 0)
        return;
    rowData = new double*[rows];
    // The trailing () zeroes the row; the diagonal constructor and the product's failure result
    // rely on it.
    for (int i = 0; i < rows; ++i)
        rowData[i] = new double[cols]();
}

// Leaves rows and cols as they were, so only allocate() or the end of the object's life may
// follow.
void Mat::release()
{
    if (rowData) {
        for (int i = 0; i < rows; ++i)
            delete[] rowData[i];
        delete[] rowData;
    }
    rowData = nullptr;
}

double Mat::operator()(int i, int j) const
{
    // Also covers a null rowData: with 0 rows or 0 columns no index pair is in range.
    if (!inRange(i, j)) {
        reportError(4, "Mat::op()", "Indices out of range");
        return 0.0;
    }
    return rowData[i][j];
}

void Mat::setCoeff(int i, int j, double value)
{
    if (!inRange(i, j)) {
        reportError(4, "Mat::setCoeff()", "Indices out of range");
        return;
    }
    rowData[i][j] = value;
}

Mat Mat::operator*(const Mat& other) const
{
    Mat result(rows, other.cols);
    if (cols != other.rows) {
        reportError(4, "Mat::op*(Mat)", "wrong dimension");
        return result;
    }
    // For 2 x 0 times 0 x 3 the k loop does not run, so neither operand's null rowData is read and
    // the 2 x 3 result stays zero.
    for (int i = 0; result.rowData && i < result.rows; ++i) {
        for (int j = 0; j < result.cols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < cols; ++k)
                sum += rowData[i][k] * other.rowData[k][j];
            result.rowData[i][j] = sum;
        }
    }
    return result;
}

V4D Mat::operator*(const V4D& v) const
{
    if (rows != 4 || cols != 4) {
        reportError(4, "Mat::op*(V4D)", "Mat has wrong dimension");
        return V4D(0, 0, 0, 0);
    }
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = rowData[i][0] * v.x + rowData[i][1] * v.y + rowData[i][2] * v.z + rowData[i][3] * v.w;
    return V4D(r[0], r[1], r[2], r[3]);
}

P4D Mat::operator*(const P4D& p) const
{
    if (rows != 4 || cols != 4) {
        reportError(4, "Mat::op*(P4D)", "Mat has wrong dimension");
        return P4D(0, 0, 0, 1);
    }
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = rowData[i][0] * p.x + rowData[i][1] * p.y + rowData[i][2] * p.z + rowData[i][3] * p.w;
    // w is passed on undivided; the conversion of P4D to P3D does the division.
    return P4D(r[0], r[1], r[2], r[3]);
}

Mat getRotationMat(const V3D& axis, double angle)
{
    const V3D unit = axis.getNormalized();
    // The quaternion takes the half angle. For axis (0, 0, 1) and a quarter turn, w and qz are
    // both about 0.7071, so m(0,0) = 0, m(0,1) = -1 and m(1,0) = 1, which takes the x axis to the
    // y axis.
    const double w = std::cos(angle / 2);
    const double s = std::sin(angle / 2);
    const double qx = s * unit.x;
    const double qy = s * unit.y;
    const double qz = s * unit.z;

    Mat m(3, 3);
    m.setCoeff(0, 0, 1 - 2 * (qy * qy + qz * qz));
    m.setCoeff(1, 1, 1 - 2 * (qx * qx + qz * qz));
    m.setCoeff(2, 2, 1 - 2 * (qx * qx + qy * qy));
    m.setCoeff(0, 1, 2 * (qx * qy - w * qz));
    m.setCoeff(0, 2, 2 * (qx * qz + w * qy));
    m.setCoeff(1, 0, 2 * (qx * qy + w * qz));
    m.setCoeff(1, 2, 2 * (qy * qz - w * qx));
    m.setCoeff(2, 0, 2 * (qx * qz - w * qy));
    m.setCoeff(2, 1, 2 * (qy * qz + w * qx));
    return m;
}
