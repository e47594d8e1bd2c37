#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the routing options pane: a blue header, the frame for the parameters and the
// "Übernehmen" button.
class Ui_GUI_RoutingOptions {
public:
    QGridLayout* gridLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label = nullptr;
    QFrame* frameContent = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* tbClose = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};

namespace Ui {
class GUI_RoutingOptions : public Ui_GUI_RoutingOptions { };
} // namespace Ui
