#pragma once

#include <QList>

class KtGeoObject;
class Ui_GUI_Orbel;

// The inputs of the ribbon's enabling rules: the page shown and what is selected.
struct RibbonCommandInputs {
    bool page2D = false;
    bool page3D = false;
    int selected = 0; // selected geo objects
    int treeSelected = 0; // items selected in the object panel's tree
    bool line = false; // one line (path draw type 5) selected
    bool routing = false; // one routing path (draw type 7)
    bool area = false; // one path of another draw type
    bool point = false; // one point object
    int selectedPoints = 0; // of the selected path
    bool locked = false; // the one selected object is locked
    bool undo = false; // the undo stack can undo
    bool photos = false; // the product has the photo layer

    // What the selection tells: one object, its kind, its selected points and its lock.
    void takeSelection(const QList<KtGeoObject*>& objects);
};

// Enables and disables the ribbon's buttons and groups by the page shown and the selection.
void applyRibbonCommandStates(Ui_GUI_Orbel& form, const RibbonCommandInputs& in);
