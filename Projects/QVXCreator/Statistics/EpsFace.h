#pragma once

#include "Projects/QVXCreator/Statistics/EpsElement.h"
#include "Projects/QVXCreator/Statistics/EpsLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <memory>
#include <vector>

// A filled area of a debug drawing: closed rings (EpsLine elements) filled by the even-odd rule in
// its colour and outlined in black.
class EpsFace : public EpsElement {
public:
    // A new empty ring, owned by the face.
    EpsLine* AddRing();
    // The rings of a polygon geometry whose ring ends carry the end flag (bit 30 of y); a last ring
    // without it ends at the last point. False for an empty geometry.
    bool SetGeometry(const WkArrayExtL<WkPolygonPoint>& geometry);
    bool SetGeometry(const WkRect& rect);
    int32_t GetRingCount() const { return static_cast<int32_t>(m_rings.size()); }
    const EpsLine& GetRing(int32_t index) const { return *m_rings[index]; }

    bool AddToBounds(int64_t box[4], bool& empty) const override;
    void WritePostScript(std::string& out, const Page& page) const override;

private:
    std::vector<std::unique_ptr<EpsLine>> m_rings;
};
