#pragma once

#include "views/MainWindowServices.h"

#include <QObject>

class KtGeoObject;
class Path;

// The one holder of the path editing state: the object the path commands work on and which of the
// four add-point modes is on (at most one). Every change is announced by signalUpdate(), not again
// while it is being delivered. The commands act only on a path; the 2D window reaches the logic
// through the PathEditing interface of the views. GUI thread only.
class PathEditLogic : public QObject, public PathEditing {
    Q_OBJECT
public:
    // Made on first use, never destroyed.
    static PathEditLogic* instance();

    // The current object; null also once it has left the project.
    KtGeoObject* currentObject() const override { return liveCurrent(); }
    bool isAddAtBegin() const override { return addAtBegin; }
    bool isAddAtEnd() const override { return addAtEnd; }
    bool isAddBeforeCurrent() const override { return addBefore; }
    bool isAddAfterCurrent() const override { return addAfter; }
    bool isAddModeOn() const override { return addAtBegin || addAtEnd || addBefore || addAfter; }
    bool isLineCurrent() const override;
    bool isPolygonCurrent() const override;
    bool isCurrentLocked() const override;

    // Stores the object (null for none) and announces the change.
    void setCurrentObject(KtGeoObject* object);
    void resetAddModes();
    // Announces a change that the caller made to the current path.
    void update();

    void addPointAtBegin(bool on) override { slotAddPointAtBegin(on); }
    void addPointAtEnd(bool on) override { slotAddPointAtEnd(on); }
    void addPointBeforeCurrent(bool on) override { slotAddPointBeforeCurrent(on); }
    void addPointAfterCurrent(bool on) override { slotAddPointAfterCurrent(on); }
    void deleteCurrent() override { slotDeleteCurrent(); }
    void splitPath() override { slotSplitPath(); }
    void reversePath() override { slotReversePath(); }
    void setBridge() override { slotSetBridge(); }
    void delBridge() override { slotDelBridge(); }

signals:
    void signalUpdate();

public slots:
    void slotAddPointAtBegin(bool on);
    void slotAddPointAtEnd(bool on);
    void slotAddPointBeforeCurrent(bool on);
    void slotAddPointAfterCurrent(bool on);
    // Deletes the selected points when two or more are selected, else the current point, as one
    // undo step each.
    void slotDeleteCurrent();
    // Splits the current path at its current inner point: the path keeps the points from there on, a
    // new path after it in the same list takes those up to there (named like it, made unique). One
    // undo step "Linie aufgeteilt"; nothing at an end point or without a current point.
    void slotSplitPath();
    void slotReversePath();
    void slotSetBridge();
    void slotDelBridge();

private:
    PathEditLogic();
    KtGeoObject* liveCurrent() const;
    Path* currentPath() const;
    void setMode(bool& mode, bool on);
    void announce();

    mutable KtGeoObject* current = nullptr; // not owned; cleared when it leaves the project
    bool addAtBegin = false;
    bool addAtEnd = false;
    bool addBefore = false;
    bool addAfter = false;
    bool notifying = false;
};
