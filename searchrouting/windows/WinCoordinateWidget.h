#pragma once

#include "geoobjects/coords/IWinCoordWidget.h"

#include <QString>
#include <QWidget>

class QLineEdit;

// The coordinate entry widget of the search windows and the point pages: two fields showing a
// stored geographic position in the user's coordinate format, written again when the display system
// changes. Finishing a field tells the owner with sigReturnPressed(), after reading both fields back
// into the position when the user edited them (0, 0 when they do not read).
class WinCoordinateWidget : public QWidget, public IWinCoordWidget {
    Q_OBJECT
public:
    explicit WinCoordinateWidget(QWidget* parent);
    ~WinCoordinateWidget() override;

    void setCoordinates(double longitude, double latitude);
    // The fields accept input (the point pages pass false while their object is locked).
    void setFieldsEnabled(bool enabled);
    double longitude() const { return lon; }
    double latitude() const { return lat; }
    // The stored position as the coordinate manager writes it.
    QString firstText() const;
    QString secondText() const;

    void coordSystemChanged() override;

signals:
    void sigReturnPressed();

public slots:
    void slotTextChanged();

private:
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    double lon = 0;
    double lat = 0;
};
