#pragma once

#include "Projects/QVXCreator/Statistics/EpsElement.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// A text of a debug drawing at a position of the drawing, in points of the given size.
class EpsText : public EpsElement {
public:
    bool AddToBounds(int64_t box[4], bool& empty) const override;
    void WritePostScript(std::string& out, const Page& page) const override;

    int32_t m_x = 0;
    int32_t m_y = 0;
    ZtString m_text;
    double m_size = 8.0;

protected:
    // Shows the text with its lower left corner at the drawing position (x, y).
    void WriteText(std::string& out, const Page& page, int64_t x, int64_t y) const;
};
