#pragma once

#include <QDialog>

class Path;
class POI;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The form of the slideshow panel.
class Ui_gui_Diashow {
public:
    QLabel* label = nullptr;
    QComboBox* comboPath = nullptr;
    QLabel* labelNum = nullptr;
    QComboBox* comboStyle = nullptr;
    QComboBox* comboSize = nullptr;
    QSlider* sliderTransitionSpeed = nullptr;
    QSlider* sliderSpeed = nullptr;
    QLineEdit* lineEditSpeed = nullptr;
    QSlider* sliderStart = nullptr;
    QLineEdit* editStart = nullptr;
    QCheckBox* checkRepeat = nullptr;
    QPushButton* buttonStart = nullptr;

    void setupUi(QDialog* dialog);
};

// The photo slideshow panel: the user picks a line, sees how many picture points are linked to it,
// sets style, picture size, transition speed, seconds per photo, the first photo and looping, and
// starts the process-wide slideshow on the 2D map. A line that is being deleted is dropped at once;
// the show on it stops by itself.
class WinDiashow : public QDialog, public Ui_gui_Diashow {
    Q_OBJECT
public:
    explicit WinDiashow(
        QWidget* parent, Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    void showPanel();
    void refillPaths(bool preferSelection);
    void updatePhotoCount();
    Path* chosenPath() const { return path; }
    float getSecondsPerSlide() const { return secondsPerSlide; }
    // The picture points linked to the line, in the order of its linked points.
    static std::vector<POI*> picturePoints(Path* line);

signals:
    void sigClosed();

public slots:
    void slotPathListChanged();
    void slotPathChanged(int index);
    void slotPathDeleted(Path* deleted);
    void slotStartDiaShow();
    void slotStopDiaShow();
    void slotStartSliderDiaShow(int value);
    void slotSpeedSliderDiaShow(int value);
    void slotStartTextDiaShow(const QString& text);
    void slotSpeedTextDiaShow(const QString& text);

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Path* path = nullptr; // the project's; dropped when it is deleted and when the panel hides
    float secondsPerSlide = 1.0f;
};
