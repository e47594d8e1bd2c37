#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The form of "Umkreisfläche um aktuellen POI".
class Ui_GUI_Circle {
public:
    QLabel* label = nullptr;
    QLabel* labelRadius = nullptr;
    QLineEdit* editRadius = nullptr;
    QSlider* sliderRadius = nullptr;
    QLabel* labelDetail = nullptr;
    QSlider* sliderDetail = nullptr;
    QPushButton* button_Cancel = nullptr;
    QPushButton* buttonOK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Asks for the radius (whole metres, 10 to 100000) and the precision (0.0 coarse to 1.0 fine) of an
// area around the current point. The values live in the sliders; the radius slider bounds a typed
// radius and writes the bounded value back.
class WinCircle : public QDialog, public Ui_GUI_Circle {
    Q_OBJECT
public:
    explicit WinCircle(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    double radius() const;
    float detail() const;

signals:
    void sigClose(bool);
    void sigShow(bool);

public slots:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void slotRadiusEdited(const QString& text);
    void slotRadius(int value);
    void slotDetail(int value);
    void slotCancel();
    void slotOK();
};
