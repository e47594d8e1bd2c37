#pragma once

class QLabel;
class QStatusBar;
class QWidget;

// The two data indicators at the right of a map window's status bar: "Lade Daten" while terrain or
// map tiles still load and "Detaildaten fehlen" while the last frame lacked detail data. They are
// made on the first update of a product with missing-data control and stay; each label is set only
// when its state changes (a blank while off). Texts are translated in the context of the window.
class DataIndicators {
public:
    // Makes the labels (children of window, permanent widgets of bar) when control is set and they
    // don't exist yet; then, when they exist, shows the two states (both off without control).
    void update(QWidget* window, QStatusBar* bar, bool control, bool loading, bool missing);

    bool exist() const { return loadingLabel != nullptr; }
    QLabel* missingDataLabel() const { return missingLabel; }
    bool missingDataShown() const { return missingShown; }

private:
    QLabel* loadingLabel = nullptr; // owned by the status bar
    QLabel* missingLabel = nullptr;
    bool loadingShown = false;
    bool missingShown = false;
};
