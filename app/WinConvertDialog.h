#pragma once

#include "app/ConvertDialog.h"

#include <QPixmap>
#include <QVector>

class KtGeoObject;

// Asks which kind a map object becomes: a point object another point kind (picture point, text
// point, marker, annotation), a line an area and back, a route a line. Kinds are the object model's:
// a point's 2D draw type (4: a point without 2D sign), a path's draw type (5 line, 6 area, 7 route).
// The caller converts.
class WinConvertDialog : public ConvertDialog {
    Q_OBJECT
public:
    WinConvertDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinConvertDialog() override = default;

    // Runs the dialog modally for a point object or a path and answers the kind chosen, or -1 when
    // the user cancels (or the object is neither). A point without 2D sign answers 4 at once,
    // without a dialog.
    static int convert(KtGeoObject* object, QWidget* parent, const char* name, bool modal);

    // The source label and icon and the target list of a kind (an unknown kind leaves all empty);
    // the first target is current, its icon not shown yet.
    void setUpForKind(int kind);
    // The target kind of the current entry; -1 for an empty list.
    int chosenKind() const;
    const QVector<int>& targetKinds() const { return targets; }
    // The icon of a kind (a null pixmap for a kind without one).
    QPixmap kindIcon(int kind) const;

public slots:
    // Shows the icon of the target kind at the index.
    void slotChooseDestination(int index) override;

private:
    QPixmap icons[8]; // by kind; none for 4
    QVector<int> targets;
};
