#pragma once

#include "geoobjects/coords/IWinCoordWidget.h"

#include <QString>
#include <QWidget>

class QDoubleValidator;
class QIntValidator;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QValidatorNumbersAndSpaces;

// The two-line coordinate entry of the search window and the point pages: one geographic position
// (longitude, latitude in decimal degrees) shown and typed in the coordinate manager's current
// system and format: decimal degrees (page 1), degrees and decimal minutes (2), degrees, minutes
// and seconds (3), or the two texts of a metric system (page 0). It follows changes of the system
// as a listener of the coordinate manager. GUI thread only.
class WinCoordinateWidget : public QWidget, public IWinCoordWidget {
    Q_OBJECT
public:
    explicit WinCoordinateWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinCoordinateWidget() override;

    // Stores the pair and shows it; (0, 0) leaves the display as it was.
    void setCoordinates(double longitude, double latitude);
    // Whether the shown fields and labels take input.
    void setFieldsEnabled(bool on);
    double longitude() const { return x; }
    double latitude() const { return y; }
    // The stored pair as the coordinate manager writes it in the current system.
    QString firstCoordinateText() const;
    QString secondCoordinateText() const;

    // Shows the stored pair again in the current system.
    void coordSystemChanged() override;

    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QLineEdit* xDegreeLineEdit_3 = nullptr;
    QLineEdit* yDegreeLineEdit_3 = nullptr;
    QLineEdit* xDegreeLineEdit_2 = nullptr;
    QLineEdit* xMinutesLineEdit_2 = nullptr;
    QLineEdit* yDegreeLineEdit_2 = nullptr;
    QLineEdit* yMinutesLineEdit_2 = nullptr;
    QLineEdit* xDegreeLineEdit = nullptr;
    QLineEdit* xMinutesLineEdit = nullptr;
    QLineEdit* xSecondsLineEdit = nullptr;
    QLineEdit* yDegreeLineEdit = nullptr;
    QLineEdit* yMinutesLineEdit = nullptr;
    QLineEdit* ySecondsLineEdit = nullptr;

signals:
    // The user finished editing a field and the pair was read back.
    void sigReturnPressed();

public slots:
    void slotTextChanged();

private:
    void buildForm();
    QList<QLineEdit*> fieldsOfPage(int page) const;

    bool enabled = true;
    double x = 0;
    double y = 0;
    QIntValidator* intValidator = nullptr;
    QDoubleValidator* doubleValidator = nullptr;
    QValidatorNumbersAndSpaces* textValidator = nullptr;
};
