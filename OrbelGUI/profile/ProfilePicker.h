#pragma once

#include <qwt_plot_picker.h>

// The picker of a profile chart: its vertical line is the position marker, and the text beside it
// while the button is held names the marker's place on the x axis (kilometres or minutes) with the
// decimal separator of the rest of the window, not the toolkit's fixed point.
class ProfilePicker : public QwtPlotPicker {
public:
    ProfilePicker(int xAxis, int yAxis, RubberBand rubberBand, DisplayMode trackerMode, QWidget* canvas);

    QwtText trackerTextF(const QPointF& position) const override;
};
