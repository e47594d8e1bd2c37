#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

#include <vector>

// The toggle buttons in the search window that open a pop-up panel: the panel closes by unchecking
// them (the search window then hides it), from its close button or when the focus leaves it.
class SearchPanelToggles {
public:
    void setToggles(std::vector<QAbstractButton*> buttons) { toggles.assign(buttons.begin(), buttons.end()); }
    void uncheckToggles()
    {
        for (const QPointer<QAbstractButton>& button : toggles)
            if (button)
                button->setChecked(false);
    }
    // Whether the new focus widget lies outside the visible panel.
    static bool focusLeft(const QWidget* panel, const QWidget* now)
    {
        return panel->isVisible() && now && now != panel && !panel->isAncestorOf(now);
    }

private:
    std::vector<QPointer<QAbstractButton>> toggles;
};

// The common look of the pop-up panels: a raised frame filling the panel, a title in white on
// blue with the close button "X" beside it. Answers the frame's layout, for the panel's own rows.
QVBoxLayout* buildSearchPanelFrame(QWidget* panel, const QString& title, QToolButton*& closeButton);
