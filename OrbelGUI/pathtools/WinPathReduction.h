#pragma once

#include "OrbelGUI/pathtools/PathLineList.h"
#include "OrbelGUI/pathtools/PathReduction.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

// The form of "Linienvereinfachung".
class Ui_GUI_PathReduction {
public:
    QGroupBox* groupPathSelection = nullptr;
    QPushButton* buttonBefore = nullptr;
    QComboBox* comboLineName = nullptr;
    QPushButton* buttonAfter = nullptr;
    QGroupBox* groupReduction = nullptr;
    QRadioButton* radioByNumPoints = nullptr;
    QSlider* sliderNumPoints = nullptr;
    QSpinBox* spinNumPoints = nullptr;
    QRadioButton* radioByError = nullptr;
    QSlider* sliderMaxError = nullptr;
    QSpinBox* spinMaxError = nullptr;
    QPushButton* buttonAccept = nullptr;
    QPushButton* buttonCancel = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Thins out a line's points by Douglas-Peucker: the user chooses the number of points to keep or the
// largest deviation, each control showing the other's matching value; OK drops the other points as
// one undo step. The ranking is computed once per chosen line, the controls only read it.
class WinPathReduction : public QDialog, public Ui_GUI_PathReduction {
    Q_OBJECT
public:
    explicit WinPathReduction(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // False, with an empty list, when the project has no line.
    bool fillLines();
    const std::vector<ReductionEntry>& reductionEntries() const { return reduction; }

public slots:
    void slotSelectionChanged(int index);
    void slotBefore();
    void slotAfter();
    void slotErrorChanged(int value);
    void slotNumChanged(int value);
    void slotErrorChangedSpin(int value);
    void slotNumChangedSpin(int value);
    void slotAccept();
    void slotReject();

private:
    void updateForSelection();
    void computeReduction();
    void showPointsForError(int value);
    void showErrorForPoints(int value);

    std::vector<PathListEntry> lines;
    std::vector<ReductionEntry> reduction;
    int selectedLine = 0;
};
