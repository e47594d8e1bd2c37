/*
 * Gathers rings, either point by point through AddRing or whole through SetGeometry, and paints
 * them as a single path. Because the rings share that path, one lying inside another becomes a
 * hole.
 */
#include "Projects/QVXCreator/Statistics/EpsFace.h"

EpsLine* EpsFace::AddRing()
{
    m_rings.emplace_back(new EpsLine());
    m_rings.back()->m_closed = true;
    return m_rings.back().get();
}

bool EpsFace::SetGeometry(const WkArrayExtL<WkPolygonPoint>& geometry)
{
    // Destroys the earlier rings, so pointers obtained from AddRing before this call are no longer
    // valid.
    m_rings.clear();
    EpsLine* ring = nullptr;
    for (int32_t i = 0; i < geometry.GetSize(); i++) {
        if (ring == nullptr)
            ring = AddRing();
        const WkPolygonPoint& point = geometry[i];
        ring->AddPoint(point.GetX(), point.GetY());
        if ((point.m_y & WkPolygonPoint::kFlagBit) != 0)
            ring = nullptr;
    }
    return !m_rings.empty();
}

bool EpsFace::SetGeometry(const WkRect& rect)
{
    m_rings.clear();
    EpsLine* ring = AddRing();
    ring->AddPoint(rect.left, rect.top);
    ring->AddPoint(rect.right, rect.top);
    ring->AddPoint(rect.right, rect.bottom);
    ring->AddPoint(rect.left, rect.bottom);
    return true;
}

bool EpsFace::AddToBounds(int64_t box[4], bool& empty) const
{
    bool any = false;
    // The ring is asked first: with "any" in front, the short circuit would skip the bounds of
    // later rings.
    for (const auto& ring : m_rings)
        any = ring->AddToBounds(box, empty) || any;
    return any;
}

void EpsFace::WritePostScript(std::string& out, const Page& page) const
{
    if (m_rings.empty())
        return;
    out += "newpath\n";
    WriteStyle(out);
    for (const auto& ring : m_rings) {
        // A copy, so the path is closed even if m_closed was cleared on the ring.
        EpsLine closed;
        for (const auto& point : ring->GetPoints())
            closed.AddPoint(point.first, point.second);
        closed.m_closed = true;
        closed.WritePath(out, page);
    }
    // Filling consumes the path; gsave and grestore bring it back for the black outline.
    out += "gsave eofill grestore 0 setgray stroke\n";
}
