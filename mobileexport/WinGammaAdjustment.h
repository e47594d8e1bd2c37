#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSlider;
struct Picture;

// The export's plain image record: bytes per pixel (3 or 4), width, height and the pixel bytes,
// red, green, blue (and alpha) one pixel after the other, row after row.
using ExportImage = Picture;

// The form of "Farbanpassung".
class Ui_GUI_GammaAdjustment {
public:
    QLabel* textLabel1 = nullptr;
    QFrame* frame5 = nullptr;
    QLabel* pixmapOrg = nullptr;
    QLabel* textLabel2 = nullptr;
    QFrame* frame6 = nullptr;
    QLabel* pixmapNew = nullptr;
    QLabel* textLabel3 = nullptr;
    QSlider* slider_brightness_all = nullptr;
    QLineEdit* lineEdit_brightness_all = nullptr;
    QLabel* textLabel1_2 = nullptr;
    QLabel* textLabel4 = nullptr;
    QSlider* slider_brightness_green = nullptr;
    QLineEdit* lineEdit_brightness_green = nullptr;
    QLabel* textLabel1_2_2 = nullptr;
    QPushButton* buttonCancel = nullptr;
    QPushButton* buttonStandard = nullptr;
    QPushButton* buttonOK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The colour adjustment of exported maps: an overall and a green brightness factor (-0.5 .. 0.5,
// 0 no change) chosen with two sliders (0..100, 50 neutral), with the unadjusted and the adjusted
// preview side by side. The same adjustment is applied to every exported tile. GUI thread only.
class WinGammaAdjustment : public QDialog, public Ui_GUI_GammaAdjustment {
    Q_OBJECT
public:
    explicit WinGammaAdjustment(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinGammaAdjustment() override;

    // Shows the dialog modally with image as the unadjusted picture (through the program's prompter);
    // true when the user accepted a setting other than neutral. "&Abbruch" restores the slider
    // positions of the start.
    bool run(ExportImage* image);
    // Applies the current factors to the image in place (red first); false only without an image or
    // when the progress dialog was cancelled (the pixels done so far stay adjusted).
    bool applyToImage(ExportImage* image, QProgressDialog* progress);
    // Recomputes the adjusted preview; only while run is running.
    void updatePreview();

    // The preview pictures (for tests and the export dialog's look).
    const QImage& previewImage() const { return preview; }
    const QImage& originalImage() const { return original; }

public slots:
    void slotOK();
    void slotCancel();
    void slotStandard();
    void slotBrightnessAllText(const QString& text);
    void slotBrightnessGreen(int position);
    void slotBrightnessAll(int position);
    void slotBrightnessGreenText(const QString& text);
    double getBrightnessAll();
    double getBrightnessGreen();

private:
    int displayMinimum = -50;
    int displayMaximum = 50;
    int savedAll = 50;
    int savedGreen = 50;
    ExportImage* source = nullptr; // the image of the running run (not owned)
    std::unique_ptr<ExportImage> working; // 4 bytes per pixel over preview's buffer, during run
    QImage preview;
    QImage original;
};
