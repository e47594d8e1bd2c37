#pragma once

#include <vector>

class BBox2D;
class KtGeoObject;
class P2D;

// What the 2D map window does with the project's objects (GeoObjectManager) and the route flags
// (RoutingEngine) on the map: selecting by rectangle, spreading overlapping point objects apart and
// fading point objects that cover a selected one. The box of a point object is the box of its 2D
// sign as last drawn; a point object without a 2D sign, or whose sign was never drawn, takes part
// in none of them. GUI thread only.

// Selects every point object whose map position lies in or on the box and every line that crosses
// it (containers are skipped, selections stay); true when it selected one.
bool selectObjectsInBox(const BBox2D& box);

// The larger side of a point object's sign box; 0 for other objects and point objects without one.
double pointObjectSize(const KtGeoObject* object);

// Moves the point objects among the candidates apart around the click, smallest first (equal sizes
// in candidate order): the first one's half size around the click is kept free, and each finds the
// nearest place clear of those placed before it. Each gets its spread offset, spread factor 0.1 and
// its spread flag; the area covered goes to spreadArea. With at least one placed, the object
// manager's spread state is on with that count and the 2D view repaints. Answers the count.
int spreadPointObjects(const std::vector<KtGeoObject*>& candidates, const P2D& click, BBox2D& spreadArea);

// Every spread object goes back (its spread flag cleared; the object manager's spread state goes
// off when the last has arrived); the last point object or route flag whose sign contains the click
// and that was fully spread is answered, else null. Deselects everything first.
KtGeoObject* collapseSpreadObjects(const P2D& click);

// Fade marks on the point objects that are drawn above (higher priority) a selected object or
// route flag and cover it: with all, every such point object of the project; otherwise only the
// unselected ones among the candidates (none without an object under the mouse). A selected line
// marks the point objects above it that it crosses. Answers whether any point object was drawn
// above a reference, so that marks may have to be cleared later.
bool markCoveringObjects(bool all, const std::vector<KtGeoObject*>& candidates, bool objectUnderMouse);

// Clears the fade mark of every point object's 2D sign.
void clearCoveringMarks();
