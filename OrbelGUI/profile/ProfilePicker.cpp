#include "OrbelGUI/profile/ProfilePicker.h"

#include <QLocale>

#include <qwt_text.h>

ProfilePicker::ProfilePicker(int xAxis, int yAxis, RubberBand rubberBand, DisplayMode trackerMode, QWidget* canvas)
    : QwtPlotPicker(xAxis, yAxis, rubberBand, trackerMode, canvas)
{
}

QwtText ProfilePicker::trackerTextF(const QPointF& position) const
{
    // The toolkit's own text for a vertical line: the x value with four decimals.
    return QwtText(QLocale().toString(position.x(), 'f', 4));
}
