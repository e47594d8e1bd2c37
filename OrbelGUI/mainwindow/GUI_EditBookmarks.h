#pragma once

class QDialog;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The form of the bookmark editor: a delete button above the list, close and jump below it.
class Ui_gui_EditBookmarks {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* buttonDel = nullptr;
    QListWidget* listWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* buttonClose = nullptr;
    QPushButton* buttonSelect = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

namespace Ui {
class gui_EditBookmarks : public Ui_gui_EditBookmarks { };
} // namespace Ui
