#pragma once

class QDial;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Ui {

// The form of the 3D camera position dialog: the eye's position and height above ground, a button
// that marks the position with a text point, the compass direction with its dial and the tilt with
// its dial. Texts are translated in the context "GuiCamera".
class GuiCamera {
public:
    QHBoxLayout* hboxLayout = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* xan = nullptr;
    QLineEdit* LineEdit_ex = nullptr;
    QLabel* yan = nullptr;
    QLineEdit* LineEdit_ey = nullptr;
    QLabel* zan = nullptr;
    QLineEdit* LineEdit_ez = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QPushButton* button_markPos = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    QHBoxLayout* hboxLayout2 = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* LineEdit_dir = nullptr;
    QHBoxLayout* hboxLayout3 = nullptr;
    QLabel* label_7 = nullptr;
    QVBoxLayout* vboxLayout2 = nullptr;
    QLabel* label_5 = nullptr;
    QDial* Slider_dir = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_8 = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QVBoxLayout* vboxLayout3 = nullptr;
    QHBoxLayout* hboxLayout4 = nullptr;
    QLabel* label_6 = nullptr;
    QLineEdit* LineEdit_decl = nullptr;
    QDial* Slider_decl = nullptr;
    QSpacerItem* spacerItem = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui
