#pragma once

#include <QDialog>

class Path;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The form of the flight panel.
class Ui_gui_PathFlight {
public:
    QLabel* label = nullptr;
    QComboBox* comboPath = nullptr;
    QPushButton* flyButton = nullptr;
    QCheckBox* cbConstantHeight = nullptr;
    QCheckBox* cbContinue = nullptr;
    QLabel* positionLabel = nullptr;
    QSlider* positionSlider = nullptr;
    QLabel* heightLabel = nullptr;
    QSlider* heightSlider = nullptr;
    QLabel* speedLabel = nullptr;
    QSlider* speedSlider = nullptr;

    void setupUi(QDialog* dialog);
};

// "Linie abfliegen": flies the 3D camera along a line of the project through the flight manager,
// which it configures (line, height, speed, flags) and which reports the position back. A line that
// is being deleted is dropped at once and its flight stopped.
class WinPathFlight : public QDialog, public Ui_gui_PathFlight {
    Q_OBJECT
public:
    WinPathFlight(QWidget* parent, Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    // Next to the main window, the list filled with the selected line preferred, shown.
    void showPanel();
    void fillPathList(bool preferSelection);
    Path* getChosenPath() const { return chosenPath; }

signals:
    void sigClosed();

public slots:
    void slotFly(bool on);
    void slotDeactivateFlight();
    void slotPositionChanged(int percent);
    void slotPosition(int percent);
    void slotSpeedChanged(int value);
    void slotHeightChanged(int value);
    void slotMinimalChanged(int value);
    void slotConstantHeight(int state);
    void slotContinueFlight(int state);
    void slotPathListChanged();
    void slotPathChanged(int index);
    // The line is being deleted: when it is the chosen one, the flight stops and the line goes.
    void slotPathDeleted(Path* path);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void choose(Path* line);

    Path* chosenPath = nullptr; // the project's; dropped when it is deleted
};
