#pragma once

#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The form of "Linie aufteilen".
class Ui_GUI_PathSplit {
public:
    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEditThreshold = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* buttonAccept = nullptr;
    QPushButton* buttonCancel = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Cuts the one selected line into pieces at the gaps longer than the threshold (metres); the pieces
// join the top level, the line stays. The threshold used last is shown by the next dialog (10000 at
// program start). OK on a line is one undo step "Linie aufgeteilt", also when no piece results.
class WinPathSplit : public QDialog, public Ui_GUI_PathSplit {
    Q_OBJECT
public:
    // A top-level window: the parent is not passed on.
    explicit WinPathSplit(QWidget* parent = nullptr);

    static double threshold();

public slots:
    void slotAccept();
    void slotReject();
};
