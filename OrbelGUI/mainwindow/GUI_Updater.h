#pragma once

class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The form of the update dialog: the offered updates above, the details of the selected one
// below, the download and close buttons at the bottom; fixed size, widgets at fixed places.
class Ui_GUI_Updater {
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QGroupBox* groupBox1 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QListWidget* lbUpdates = nullptr;
    QGroupBox* groupBox2 = nullptr;
    QLabel* textLabel1 = nullptr;
    QLabel* textLabel2 = nullptr;
    QLabel* textLabel3 = nullptr;
    QLabel* textLabel4 = nullptr;
    QLabel* textLabel5 = nullptr;
    QLabel* textLabel6 = nullptr;
    QLabel* tlName = nullptr;
    QLabel* tlDescription = nullptr;
    QLabel* tlVersion = nullptr;
    QLabel* tlFileName = nullptr;
    QLabel* tlSize = nullptr;
    QPushButton* pbLink = nullptr;
    QPushButton* pbInstall = nullptr;
    QPushButton* pbClose = nullptr;
};
