/*
 * Writes a text in Helvetica at a drawing position; WriteText leaves out the style so that
 * EpsPoint can reuse it.
 */
#include "Projects/QVXCreator/Statistics/EpsText.h"

// Only the start position counts, not the extent of the text.
bool EpsText::AddToBounds(int64_t box[4], bool& empty) const
{
    Grow(box, empty, m_x, m_y);
    return true;
}

void EpsText::WritePostScript(std::string& out, const Page& page) const
{
    WriteStyle(out);
    WriteText(out, page, m_x, m_y);
}

void EpsText::WriteText(std::string& out, const Page& page, int64_t x, int64_t y) const
{
    out += "/Helvetica findfont ";
    AppendNumber(out, m_size);
    out += "scalefont setfont\n";
    AppendNumber(out, page.X(x));
    AppendNumber(out, page.Y(y));
    out += "moveto (";
    // A PostScript string: Latin-1, with the three characters that end or escape it escaped.
    const ZtByteArray latin1 = m_text.ToLatin1();
    // Stops at the first zero byte; "A(1)" is written as "A\(1\)".
    for (const char* c = latin1.GetConstData(); c != nullptr && *c != 0; c++) {
        if (*c == '(' || *c == ')' || *c == '\\')
            out += '\\';
        out += *c;
    }
    out += ") show\n";
}
