#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonSetInfo.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <memory>

class MapPolygon;
class MountainPolygonConfiguration;
class MountainPolygonWorld;

// Hands out the mountain contour polygons of a mountain polygon compilation one set after the other:
// all polygons of one contour height (of one work patch), with the drawing category of the height
// (50 m: 23 ... 4000 m: 31) and export zone 1500. They come from the contour patches through the
// mountain polygon world (each set optionally exported as a polygon set file "MPS-...bin" with the
// list "MPS-List.txt" written at the end), or from the polygon set files of such a run, the list
// read from its end towards its start.
//
// Error channel: failures are logged (code 0x10000200) and answered with false; GetNextPolygonSet
// then deletes the set's polygons. Set names with a path separator or ".." are refused; an empty set
// in the list is passed over. The set list is opened with 10 attempts, 10 s apart
// (MountainPolygonSleeper).
class MountainPolygonHandler {
public:
    typedef WkArrayExtL<MapPolygon*, MapPolygon*> PolygonList;
    static constexpr int32_t kListAttempts = 10;
    static constexpr uint32_t kListWaitMs = 10000;
    static constexpr int32_t kExportZone = 1500;

    MountainPolygonHandler();
    // With another world (tests); the handler owns it.
    explicit MountainPolygonHandler(MountainPolygonWorld* world);
    MountainPolygonHandler(const MountainPolygonHandler&) = delete;
    MountainPolygonHandler& operator=(const MountainPolygonHandler&) = delete;
    virtual ~MountainPolygonHandler();

    bool Initialize(const MountainPolygonConfiguration& configuration);
    // The next set: its height in metres and its polygons (owned by the caller); an empty set after
    // the last one. False when a set cannot be made, read or written.
    bool GetNextPolygonSet(int32_t& height, PolygonList& polygons);

    // The drawing category of a contour height; false (logged, category unchanged) for another
    // height.
    static bool HeightToDrawingCategory(int32_t height, uint16_t& category);
    // "MPS-%04d-%04dm-patch%03d.bin".
    static ZtString GetSetFileName(int32_t setNumber, int32_t height, int32_t workPatch);

    bool ExportPolygonSet(const PolygonList& polygons, int32_t height, int32_t workPatch, int32_t setNumber,
        const MountainPolygonConfiguration& configuration);
    bool ImportPolygonSet(PolygonList& polygons, const MountainPolygonSetInfo& setInfo,
        const MountainPolygonConfiguration& configuration);
    bool WritePolygonSetList(const MountainPolygonConfiguration& configuration);
    bool ReadPolygonSetList(const MountainPolygonConfiguration& configuration);

    const WkArrayExtL<MountainPolygonSetInfo>& GetSetList() const { return m_setList; }

private:
    bool CompileNextPolygons(int32_t& height, PolygonList& polygons);
    bool ImportNextPolygons(int32_t& height, PolygonList& polygons);
    bool LoadNextPolygonSet(int32_t& height, PolygonList& polygons);
    const MountainPolygonConfiguration& Configuration() const;

    int32_t m_heightIndex = -1;
    int32_t m_workPatchIndex = -1;
    std::unique_ptr<MountainPolygonWorld> m_world;
    WkArrayExtL<MountainPolygonSetInfo> m_setList;
};
