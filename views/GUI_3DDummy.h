#pragma once

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The form of the 3D view placeholder: two buttons in the lower right corner ("Kartello",
// "Schließen"), the rest of the window free for a background picture. Texts are translated in the
// context "GUI_3DDummy".
class Ui_GUI_3DDummy {
public:
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* pushButtonKartello = nullptr;
    QPushButton* pushButtonClose = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
