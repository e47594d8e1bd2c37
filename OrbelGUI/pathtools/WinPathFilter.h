#pragma once

#include "OrbelGUI/pathtools/PathLineList.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

// The form of "Linienfilterung".
class Ui_GUI_PathFilter {
public:
    QGroupBox* groupPathSelection = nullptr;
    QPushButton* buttonBefore = nullptr;
    QComboBox* comboLineName = nullptr;
    QPushButton* buttonAfter = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tab = nullptr;
    QLabel* label_2 = nullptr;
    QSlider* sliderEpsilon = nullptr;
    QSpinBox* spinEpsilon = nullptr;
    QWidget* tab_2 = nullptr;
    QLabel* label_3 = nullptr;
    QSlider* sliderRunden = nullptr;
    QSpinBox* spinRunden = nullptr;
    QPushButton* buttonAccept = nullptr;
    QPushButton* buttonCancel = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Filters a chosen line by the tab shown: "Ausreißer entfernen" drops outliers at a sensitivity in
// percent, "Abrunden" rounds off corners sharper than an angle in degrees. OK is one undo step.
class WinPathFilter : public QDialog, public Ui_GUI_PathFilter {
    Q_OBJECT
public:
    // A top-level window: the parent is not passed on.
    explicit WinPathFilter(QWidget* parent = nullptr);

    // False, with an empty list, when the project has no line.
    bool fillLines();

public slots:
    void slotSelectionChanged(int index);
    void slotBefore();
    void slotAfter();
    void slotAccept();
    void slotReject();

private:
    std::vector<PathListEntry> lines;
    int selectedLine = 0;
};
