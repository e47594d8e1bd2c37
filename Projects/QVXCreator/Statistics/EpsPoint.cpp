/*
 * Draws a circle around m_centre and labels it through WriteText; the inherited m_x and m_y play
 * no part.
 */
#include "Projects/QVXCreator/Statistics/EpsPoint.h"

// Only the centre counts; circle and text may reach past the box.
bool EpsPoint::AddToBounds(int64_t box[4], bool& empty) const
{
    Grow(box, empty, m_centre.GetX(), m_centre.GetY());
    return true;
}

void EpsPoint::WritePostScript(std::string& out, const Page& page) const
{
    WriteStyle(out);
    out += "newpath ";
    AppendNumber(out, page.X(m_centre.GetX()));
    AppendNumber(out, page.Y(m_centre.GetY()));
    AppendNumber(out, m_radius);
    out += "0 360 arc stroke\n";
    if (!m_text.IsEmpty()) {
        // The text starts right of the circle, so that markers close together stay readable.
        out += "gsave ";
        // A radius of 2 shifts the text by 3 points.
        AppendNumber(out, m_radius + 1.0);
        out += "0 translate\n";
        WriteText(out, page, m_centre.GetX(), m_centre.GetY());
        out += "grestore\n";
    }
}
