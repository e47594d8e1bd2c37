#pragma once

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;
class QWidget;

// The form of one routing parameter: a group box with the widgets of every shape, of which the
// parameter's shape shows some.
class Ui_GUI_RoutingOption {
public:
    QGridLayout* gridLayout = nullptr;
    QGroupBox* gbParamName = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* lbParamDescription = nullptr;
    QComboBox* cbValueEnum = nullptr;
    QLineEdit* leValue = nullptr;
    QCheckBox* cbValue = nullptr;
    QSlider* hsValue = nullptr;
    QLabel* lbEnumDescription = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};

namespace Ui {
class GUI_RoutingOption : public Ui_GUI_RoutingOption { };
} // namespace Ui
