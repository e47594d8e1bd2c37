#pragma once

#include "geoobjects/coords/IWinCoordWidget.h"

#include <QString>
#include <QWidget>

class QLineEdit;

// The coordinate entry widget of the search windows: two fields showing a stored geographic
// position in the user's coordinate format, written again when the display system changes. The
// entry of positions by the user comes with the search windows.
class WinCoordinateWidget : public QWidget, public IWinCoordWidget {
    Q_OBJECT
public:
    explicit WinCoordinateWidget(QWidget* parent);
    ~WinCoordinateWidget() override;

    void setCoordinates(double longitude, double latitude);
    double longitude() const { return lon; }
    double latitude() const { return lat; }
    // The stored position as the coordinate manager writes it.
    QString firstText() const;
    QString secondText() const;

    void coordSystemChanged() override;

private:
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    double lon = 0;
    double lat = 0;
};
