#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Ui {

// The widgets of the about box's form.
class GUI_About {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* kartelloLabel = nullptr;
    QLabel* dataLabel = nullptr;
    QScrollArea* installedProductsScrollView = nullptr;

    // Builds the form on the dialog: the software paragraph above the data text and the scrolled
    // area of 455 x 80 pixels, in a layout of fixed size.
    void setupUi(QDialog* dialog);
    // The window title "Über ..." and empty labels.
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui

// The form of the about box (WinAbout fills it).
class GUI_About : public QDialog, public Ui::GUI_About {
    Q_OBJECT
public:
    // The object name "GUI_About" unless one is given.
    explicit GUI_About(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~GUI_About() override = default;

public slots:
    virtual void languageChange();
};
