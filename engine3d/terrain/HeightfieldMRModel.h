#pragma once

#include "engine3d/terrain/MRModel.h"
#include "resources/files/CFileManager.h"

#include <climits>
#include <cstdint>

// The terrain model of an opened heightfield tile set (a qthf file of the file manager): its boxes,
// its no-data height and its depths. The tiles of the model manager read their data from it.
//
// Errors: open answers false when the file manager gives no handle (its error text says why) or the
// file is no heightfield tile set; the model then has no file.
class HeightfieldMRModel : public MRModel {
public:
    HeightfieldMRModel() = default;
    HeightfieldMRModel(const HeightfieldMRModel&) = delete;
    HeightfieldMRModel& operator=(const HeightfieldMRModel&) = delete;
    // Closes the file.
    ~HeightfieldMRModel() override;

    int type() const override { return 1; }
    // The tile set reads its index again before the next request.
    void refresh() override;

    // Opens the tile set through the file manager (the 3D view passes true, 1 and INT_MAX) and takes
    // boxes, no-data height and depths from it.
    bool open(const char* fileName, bool waitForHeader = true, std::int32_t threadCount = 1,
        std::int32_t threadPriority = INT_MAX);

    CFileManager::Handle fileHandle;
    double noDataValue = 0.0;
    // The depth tiles are made to, and the depth of the tiles stored in the set.
    std::int32_t maxDepth = 0;
    std::int32_t realDepth = 0;
};
