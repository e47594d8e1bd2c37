#pragma once

class P4D;
class V3D;
class V4D;

// A matrix of doubles of any size, each row a heap array of its own. Indices run from 0; element
// access tests them and reports indices out of range. A matrix with 0 rows or 0 columns holds no
// rows.
class Mat {
public:
    // rows x cols, all 0; negative sizes count as 0.
    Mat(int rows, int cols);
    // n x n with d on the diagonal.
    Mat(int n, double d);
    Mat(const Mat& other);
    Mat& operator=(const Mat& other);
    ~Mat();

    int getRows() const { return rows; }
    int getCols() const { return cols; }

    // The coefficient at row i, column j; 0 with a report when out of range.
    double operator()(int i, int j) const;
    // Sets nothing, with a report, when out of range.
    void setCoeff(int i, int j, double value);

    // Reports a wrong size and gives the zero matrix of rows x other's columns.
    Mat operator*(const Mat& other) const;
    // The matrix must be 4x4; otherwise (0, 0, 0, 0) or (0, 0, 0, 1) with a report.
    V4D operator*(const V4D& v) const;
    P4D operator*(const P4D& p) const;

private:
    void allocate(int rows, int cols);
    void release();
    bool inRange(int i, int j) const { return i >= 0 && j >= 0 && i < rows && j < cols; }

    int rows = 0;
    int cols = 0;
    double** rowData = nullptr;
};

// The 3x3 rotation by angle (radians) about axis, counter-clockwise when the axis points at the
// viewer, from the unit quaternion of the rotation.
Mat getRotationMat(const V3D& axis, double angle);
