#pragma once

class QDialog;
class QDialogButtonBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The form of the HAC import dialog "Ciclo Import" (287 x 283): a load button above the list of
// trainings and OK/Cancel, texts in the context "GUI_CicloHac".
class Ui_GUI_CicloHac {
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* pushButtonCicloLoad = nullptr;
    QListWidget* listWidgetCicloSelect = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
