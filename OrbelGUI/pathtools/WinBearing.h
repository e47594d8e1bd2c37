#pragma once

#include <QDialog>

class QDial;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The form of "Ort anpeilen".
class Ui_GUI_Bearing {
public:
    QLabel* label = nullptr;
    QLabel* labelAngle = nullptr;
    QLineEdit* editAngle = nullptr;
    QDial* dial = nullptr;
    QLabel* labelDist = nullptr;
    QLineEdit* editDist = nullptr;
    QSlider* sliderDist = nullptr;
    QPushButton* button_Cancel = nullptr;
    QPushButton* buttonOK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Asks for a bearing (whole degrees clockwise from north, 0 to 359) and a distance (whole metres,
// 0 to 10000) for a point placed relative to the current point. The values live in the dial and the
// slider; text typed into the fields moves them when it is valid and is ignored otherwise. The dial
// draws 0 at the bottom, so dial value and bearing differ by 180.
class WinBearing : public QDialog, public Ui_GUI_Bearing {
    Q_OBJECT
public:
    explicit WinBearing(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void getValues(int& bearing, int& distance) const;

signals:
    void sigClose(bool);
    void sigShow(bool);

public slots:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void slotAngleEdited(const QString& text);
    void slotAngle(int value);
    void slotDistEdited(const QString& text);
    void slotDist(int value);
    void slotCancel();
    void slotOK();
};
