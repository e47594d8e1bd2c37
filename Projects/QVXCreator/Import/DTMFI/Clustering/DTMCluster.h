#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"

#include <cstdint>

// One height cluster in the making: an N x N window into a height patch and into a patch of
// lightning intervals, with its identity, WGS rectangle and the range of accuracy layers it serves.
// The cluster views the patches and deletes one only when it was handed over with ownership.
//
// Error channel: a window that does not fit and an incomplete cluster are logged (0x10000080,
// 0x10000200) and answered with false; a value that does not fit its record field is reported by
// the range checks and stored truncated.
class DTMCluster {
public:
    typedef RectPlane<int16_t> HeightPatch;
    typedef RectPlane<DbLightningInterval> IntervalPatch;

    // N must be a power of two or a power of two plus one (reported otherwise).
    explicit DTMCluster(int32_t numPointsPerRow);
    DTMCluster(const DTMCluster&) = delete;
    DTMCluster& operator=(const DTMCluster&) = delete;
    virtual ~DTMCluster();

    bool AttachHeightPatch(HeightPatch* patch, int32_t x, int32_t y, bool takeOwnership);
    bool AttachIntervalPatch(IntervalPatch* patch, int32_t x, int32_t y, bool takeOwnership);
    bool MoveHeightWindow(int32_t x, int32_t y);
    bool IsComplete() const;
    bool WriteToDbCluster(DbDTMCluster& record) const;

    int32_t GetNumPointsPerRow() const { return m_numPointsPerRow; }

    int32_t m_clusterId = -1;
    int32_t m_minLayer = -1;
    int32_t m_maxLayer = -1;
    int32_t m_discretizationLevel = -1;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    int32_t m_unitSize = -1;
    int32_t m_normalPatchIndex = -1;
    double m_accuracy = 0.0;

private:
    template<class PATCH>
    bool Attach(const char* name, PATCH*& current, bool& owned, int32_t& originX, int32_t& originY, PATCH* patch,
        int32_t x, int32_t y, bool takeOwnership);
    template<class PATCH> bool WindowFits(const PATCH* patch, int32_t x, int32_t y) const;

    int32_t m_numPointsPerRow;
    HeightPatch* m_heightPatch = nullptr;
    int32_t m_heightX = 0;
    int32_t m_heightY = 0;
    bool m_ownsHeightPatch = false;
    IntervalPatch* m_intervalPatch = nullptr;
    int32_t m_intervalX = 0;
    int32_t m_intervalY = 0;
    bool m_ownsIntervalPatch = false;
};
