#pragma once

class QGridLayout;
class QScrollArea;
class QWidget;

// The form of the type-ahead popup: one scroll area filling it, white, never scrolled sideways.
class Ui_GUI_FastSearchPopup {
public:
    QGridLayout* gridLayout = nullptr;
    QScrollArea* saResults = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* gridLayout_2 = nullptr;

    void setupUi(QWidget* popup);
    void retranslateUi(QWidget* popup);
};

namespace Ui {
class GUI_FastSearchPopup : public Ui_GUI_FastSearchPopup { };
} // namespace Ui
