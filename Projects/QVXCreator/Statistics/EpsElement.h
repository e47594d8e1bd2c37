#pragma once

#include <cstdint>
#include <string>

// The style shared by the elements of a debug drawing (EpsExporter): an RGB colour or a grey level,
// a line width and a dash pattern. Coordinates of the elements are integers in the drawing's own
// units (Mercator units, or micro-degrees in the mountain drawings); the exporter scales them.
class EpsElement {
public:
    EpsElement() = default;
    EpsElement(const EpsElement&) = delete;
    EpsElement& operator=(const EpsElement&) = delete;
    virtual ~EpsElement();

    // Components 0 to 1.
    void SetColor(double red, double green, double blue);
    // 0 black to 1 white; replaces the colour.
    void SetGray(double gray);
    // In points of the drawing.
    void SetLineWidth(double width);
    double GetLineWidth() const { return m_lineWidth; }
    // Dash pattern in points; (0, 0) draws a solid line.
    void SetDash(double on, double off);

    // Grows the box (minimum x, minimum y, maximum x, maximum y) by the element's points; false when
    // the element has none.
    virtual bool AddToBounds(int64_t box[4], bool& empty) const = 0;
    // Appends the element's PostScript to out; page maps a drawing coordinate to the page.
    struct Page {
        double scale = 1.0;
        double margin = 0.0;
        int64_t left = 0;
        int64_t bottom = 0;
        double X(int64_t x) const { return margin + (x - left) * scale; }
        double Y(int64_t y) const { return margin + (y - bottom) * scale; }
    };
    virtual void WritePostScript(std::string& out, const Page& page) const = 0;

    int32_t m_layer = 0; // kept with the element for the drawing's user

protected:
    // The colour, line width and dash settings.
    void WriteStyle(std::string& out) const;
    static void Grow(int64_t box[4], bool& empty, int64_t x, int64_t y);
    // The number with three decimals and a blank.
    static void AppendNumber(std::string& out, double value);

private:
    bool m_useGray = true;
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
    double m_gray = 0.0;
    double m_lineWidth = 1.0;
    double m_dashOn = 0.0;
    double m_dashOff = 0.0;
};
