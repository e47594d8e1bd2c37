/*
 * Keeps an element's style and turns it into PostScript operators for the derived elements.
 * Setting a colour or a grey only switches which of the two WriteStyle emits. The number
 * formatting and the growing of the bounding box are shared helpers as well.
 */
#include "Projects/QVXCreator/Statistics/EpsElement.h"

#include <charconv>

EpsElement::~EpsElement()
{
}

void EpsElement::SetColor(double red, double green, double blue)
{
    m_useGray = false;
    m_red = red;
    m_green = green;
    m_blue = blue;
}

void EpsElement::SetGray(double gray)
{
    m_useGray = true;
    m_gray = gray;
}

void EpsElement::SetLineWidth(double width)
{
    m_lineWidth = width;
}

void EpsElement::SetDash(double on, double off)
{
    m_dashOn = on;
    m_dashOff = off;
}

void EpsElement::WriteStyle(std::string& out) const
{
    if (m_useGray) {
        AppendNumber(out, m_gray);
        out += "setgray\n";
    } else {
        AppendNumber(out, m_red);
        AppendNumber(out, m_green);
        AppendNumber(out, m_blue);
        out += "setrgbcolor\n";
    }
    AppendNumber(out, m_lineWidth);
    out += "setlinewidth\n[";
    // One positive value is enough to write both; otherwise the array stays empty, which
    // PostScript strokes as a solid line.
    if (m_dashOn > 0.0 || m_dashOff > 0.0) {
        AppendNumber(out, m_dashOn);
        AppendNumber(out, m_dashOff);
    }
    out += "] 0 setdash\n";
}

void EpsElement::AppendNumber(std::string& out, double value)
{
    // PostScript numbers in the C locale, whatever the process's locale is.
    char text[64];
    // to_chars writes no terminating zero, so result.ptr marks the end; 0.5 becomes "0.500".
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    out.append(text, result.ptr);
    out += ' ';
}

void EpsElement::Grow(int64_t box[4], bool& empty, int64_t x, int64_t y)
{
    // The first point sets both corners, so the zeros a caller starts the box with do not count as
    // a point.
    if (empty) {
        box[0] = box[2] = x;
        box[1] = box[3] = y;
        empty = false;
        return;
    }
    if (x < box[0])
        box[0] = x;
    if (y < box[1])
        box[1] = y;
    if (x > box[2])
        box[2] = x;
    if (y > box[3])
        box[3] = y;
}
