#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <vector>

class EpsExporter;
class InputStream;

typedef WkArrayExtL<int32_t, int32_t> MountainHeightList;
// The polygon lines of a patch by height in metres, heights in ascending order.
typedef std::map<int32_t, std::vector<MountainPolygonLine>> MountainPolygonLineMap;

// One cell of the grid of mountain contour source files: a patch file (".asc", or gzip ".asc.gz")
// of the contour rings of one WGS84 rectangle, named by its south-west corner. The patch loads the
// rings of the requested heights, cuts them into parts at the sides it shares with neighbours
// (m_neighbourMask), adds virtual lines (its whole rectangle) where a height covers it without a
// ring, drops and reloads its points under the source grid's cache, and offers the operations with
// which the assembly walks a polygon from patch to patch. Coordinates are integer WGS units
// (MountainPolygonLine).
//
// Error channel: failures are logged (code 0x10000200) and answered with false, 0 or -1; broken
// preconditions go to the assertion handler and the operation goes on. A patch file is opened with
// 30 attempts, 30 s apart (MountainPolygonSleeper); a number that does not parse fails the file with
// its line number.
class MountainPolygonPatch {
public:
    enum State { kUndefined = 0, kAnalyzed, kUnloaded, kLoaded, kCompletelyUsedUnloaded, kCompletelyUsedLoaded };
    // Direction codes: the border codes of MountainPolygonLine.
    static constexpr int32_t kOpenAttempts = 30;
    static constexpr uint32_t kOpenWaitMs = 30000;

    // The file and rectangle of a patch: flag bit 0 analysed, bit 1 virtual lines made; the lowest
    // and highest contour height of the file (-1 before reading).
    class PatchInfo {
    public:
        PatchInfo() = default;
        virtual ~PatchInfo() { }

        void Reset();
        // The rectangle from (0, 0) to the size in degrees.
        void SetPatchSize(double widthDegrees, double heightDegrees);
        // Adds the corner in the file name ("N4600E01000": 46.00 N, 10.00 E) to a rectangle that
        // holds the patch size; false (logged) when the name gives none.
        static bool GetWgsRectFromFileName(const ZtString& fileName, WkRect& rect);
        // True when the file exists and its name gives the rectangle; otherwise the info is reset.
        bool Analyze(const ZtString& fileName);

        ZtString m_fileName;
        WkRect m_rect { 0, 0, 0, 0 };
        uint8_t m_flags = 0;
        int32_t m_minHeight = -1;
        int32_t m_maxHeight = -1;
    };

    MountainPolygonPatch() = default;
    virtual ~MountainPolygonPatch();

    static const char* GetStateName(int32_t state);
    // The grid offset of a single direction code; false (offset unchanged) for anything else.
    static bool GetDirectionOffset(int32_t code, int32_t& dx, int32_t& dy);
    // One place around south-west, south, south-east, east, north-east, north, north-west, west:
    // turn +1 the next, -1 the previous; 0 for a code not in the ring.
    static int32_t GetNextDirection(int32_t code, int32_t turn);

    void Reset(bool resetInfo);
    bool Load(const PatchInfo& info, const MountainHeightList& heights);
    bool Unload();
    bool Reload();

    virtual bool EnforceVirtualPolygonLine(int32_t height, bool logIt);
    // 0 on success, else the number of the offending line.
    virtual int32_t LoadPolygonLines(
        InputStream& stream, MountainPolygonLineMap& lines, const MountainHeightList& heights);
    virtual bool LoadPolygonLines(
        const ZtString& fileName, MountainPolygonLineMap& lines, const MountainHeightList& heights);
    virtual bool CreateVirtualPolygonLines(const MountainHeightList& heights);

    // The assembly.
    bool HasLinesLeft(int32_t height) const;
    bool HasVirtualLine(int32_t height) const;
    bool StartLine(MountainPolygonLine& points, bool& isClosed, int32_t& orientation, int32_t& height);
    int32_t ContinueLine(MountainPolygonLine& points, int32_t orientation, int32_t height, int32_t snapRadius);
    bool GetAdjacentPatches(
        const WkPolygonPoint& point, int32_t tolerance, std::vector<int32_t>& directions, int32_t order) const;
    bool GetAdjacentPatchPositions(const WkPolygonPoint& point, int32_t tolerance,
        std::vector<std::pair<int32_t, int32_t>>& positions, int32_t order) const;
    int32_t FindLineStartOnSide(const MountainPolygonLine& points, int32_t orientation, int32_t height, int32_t walk,
        WkPolygonPoint& foundPoint) const;
    int32_t GetBorderDistance(const WkPolygonPoint& from, const WkPolygonPoint& to) const;
    bool IsInsideAtBorder(const WkPolygonPoint& point, int32_t height) const;

    // Debug drawings of the lines of a height and of the parts.
    bool DrawLines(int32_t height, EpsExporter& exporter, bool withVirtual);
    bool DrawLineParts(EpsExporter& exporter, const MountainHeightList& heights, bool colourByUse) const;

    int32_t m_state = kUndefined;
    PatchInfo m_info;
    MountainPolygonLineMap m_lines;
    int32_t m_neighbourMask = 0;
    int32_t m_gridX = -1;
    int32_t m_gridY = -1;

private:
    // The patch rectangle as a virtual line of the given height's array.
    MountainPolygonLine MakeVirtualLine() const;
    void SetVirtualPoints(MountainPolygonLine& line) const;
};
