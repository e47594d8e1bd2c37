#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class WinFastSearchLineEdit;

// The form of one route point row: the "+" and "++" buttons above the flag, the name field and the
// distance.
class Ui_GUI_RoutingItem {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* pbAddPoint = nullptr;
    QPushButton* pbAddContinuesPoints = nullptr;
    QFrame* frame_3 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QFrame* frame_2 = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QLabel* lbIcon = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    WinFastSearchLineEdit* leName = nullptr;
    QLabel* lbInfo = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};

namespace Ui {
class GUI_RoutingItem : public Ui_GUI_RoutingItem { };
} // namespace Ui
