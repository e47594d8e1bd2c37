#pragma once

#include "app/GUI_About.h"

class QMouseEvent;
class QVBoxLayout;

// The about box of the current product: the software paragraph (version, product, holder), the
// product's data text and the installed regions, scrolling inside their fixed area. The main window
// makes it once, hidden, and shows it from its about command; any mouse button hides it again.
class WinAbout : public GUI_About {
    Q_OBJECT
public:
    explicit WinAbout(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinAbout() override = default;

    // Fills the caption and the three texts from the current product (VersionControl) and shows the
    // box; the call returns at once.
    void showAbout();

    QLabel* installedProductsLabel() const { return installedLabel; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* installedLabel = nullptr; // in the scrolled area; owned by it
    QVBoxLayout* installedLayout = nullptr; // owned by the scrolled widget
};
