#pragma once

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The form of the sign file region dialog "Bundesland der Datei" (275 x 153): an explanation, the
// region list "combo_Land" and OK/Abbruch; texts in the context "Gui_Bundesland".
class Ui_Gui_Bundesland {
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* vboxLayout = nullptr;
    QLabel* textLabel1 = nullptr;
    QComboBox* combo_Land = nullptr;
    QSpacerItem* spacer = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* button_OK = nullptr;
    QSpacerItem* buttonSpacer = nullptr;
    QPushButton* button_Cancel = nullptr;
};

namespace Ui {
class Gui_Bundesland : public Ui_Gui_Bundesland { };
} // namespace Ui
