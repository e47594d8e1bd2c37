#pragma once

#include "OrbelGUI/pathtools/GUI_PathProperties.h"
#include "geometry/base/P2D.h"
#include "geoobjects/KtGUID.h"

#include <QString>
#include <QWidget>

class Path;
class WinPathPointEdit;

// The property page of a line: name, link, lock, point count and lengths on "Allgemeines", colours,
// transparency and width on "Darstellung"; points picked on the 2D map go into the line as the add
// mode of PathEditLogic says; and the line tools (point table, reduction, filter, split, resampling
// with heights, removing GPS heights, the text point at a line point). Filling the widgets from the
// line runs under `updating` and writes nothing back; the user's changes are undo steps of the line.
// Every slot does nothing while no line is shown. GUI thread only.
class WinPathProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinPathProperties(QWidget* parent = nullptr);
    ~WinPathProperties() override;

    // Shows the line (add modes and map picking off, widgets filled, picks taken); null forgets the
    // line and leaves the widgets as they are.
    void setPath(Path* line);
    Path* currentPath() const { return path; }
    // Forgets the line, nothing else.
    void clearPath() { path = nullptr; }
    void stopPicking() { picking = false; }
    bool isPicking() const { return picking; }
    void hidePointEditor();
    // Opens the point table on a path (the line, or an area, which has no table of its own). A table
    // that opens is built anew: its path may have changed, or been replaced by another at the same
    // address, while it was closed.
    void showPointEditor(Path* shown);
    // The point table shows the line again, rebuilt.
    void refreshPointEditor();

    Ui_GUI_PathProperties ui;
    // The point table of the line; a child window of the panel, shown and hidden.
    WinPathPointEdit* pointEditor = nullptr;
    // The folder the link file dialog opens in: the documents folder, then that of the last choice.
    QString linkFolder;

signals:
    // The line's name, lock state or points changed.
    void sigObjectChanged(KtGUID id);
    // The line's look changed: the map views redraw.
    void sigUpdate();
    void sigResetPickMode();
    // The line's number of points changed.
    void sigNumWaypointsChanged();

public slots:
    void slotFillCurrentTab(QWidget* tab);
    // The next points picked on the map go to the line's end (the object manager's new line).
    virtual void activatePathCreation(bool on);
    void slotShowHeightProfil();
    void slotDeleteSelectedWaypoint();
    // The quick link of a text point to the single selected point of the line: asks for its text,
    // or edits the text of the text point already linked there.
    void slotLabelSelectedWaypoint();
    void slotTextAtPoint();
    void slotTextAtPoint(bool);
    void slotEditPoints(bool on);
    void slotCreateBridge();
    void slotDeleteBridge();
    void slotCicloHacImport();
    void slotGeotagging();
    void slotLinkPushButton();
    void slotObjectNameChanged();
    void slotLinkChanged();
    void slotMarkingColorChanged();
    void slotPathColorChanged();
    void slotPointColorChanged();
    void slotPathTransparencyChanged(int percent);
    void slotProcess2DPickPoint(P2D point);
    void slotPathWidthChanged(int value);
    // Opens the line's link: web pages and existing documents in the desktop's program for them, or
    // in the configured picture viewer (PICVIEWER), the link as its one argument. Any other target
    // is named in a box and not opened.
    void slotOpenLink();
    // Writes the lock flag, marks the line modified and refills the general tab.
    void slotLockButtonToggled(bool locked);
    // The colours, transparency and width shown become the defaults of new lines (saved at once).
    virtual void slotDefine();
    void slotSimplify();
    void slotFilter();
    void slotDelHeight();
    // Resamples the line every 20 map units or closer, heights from the elevation model, as one undo
    // step; asks first for a line longer than 50 km.
    void slotRaster();
    void slotPathLogicUpdate();
    void slotSplit();
    void slotPathPointEditClosed();
    void slotPathPointChanged(int index);

protected:
    // The values of the general tab that follow the points (the routing line page adds its own).
    virtual void fillLengths();
    void fillGeneralTab();

private:
    void fillAppearanceTab();
    void fillAll();
    void switchAddModesOff();
    // Count, its signal and the lengths after the points changed.
    void pointsChanged();

    Path* path = nullptr; // not owned
    bool updating = false;
    bool picking = false;
    // Set while fillGeneralTab announces the line to the edit logic: the lengths it fills next are
    // left out of slotPathLogicUpdate, so that a selection walks the line's points once.
    bool lengthsFollow = false;
};
