#pragma once

#include "mapdata/designs/FeaturePOIDesign.h"
#include "mapdata/designs/StreetDesign.h"
#include "mapdata/search/SearchRecords.h"
#include "mapdata/shapes/StreetShape.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class SearchDrawable2D;
class SearchDrawable3D;

// A place or house found by a search: identifier, name (UTF-8), its number (the postal code; 0 for
// houses) and its geographic position.
struct SearchMark {
    std::int32_t id = 0;
    std::string name;
    std::int32_t number = 0;
    double longitude = 0;
    double latitude = 0;
};

// A street found by a search: its label and a copy of its line (map coordinates).
struct SearchStreetMark {
    std::string name;
    StreetShape shape;
};

// The results of the last searches on the 2D map: marked places, streets, POIs (with the icon of
// their own design) and houses, each list in the order the search window added them, with the
// drawing styles. The search window fills and clears it, the 2D view's search drawable draws it
// (queue 12) and the 2D window asks it for the name under the mouse. One store for the whole run;
// GUI thread only.
class SearchMarkers {
public:
    static SearchMarkers* instance();
    // The drawables, made on the first call and kept.
    SearchDrawable2D* drawable2D();
    SearchDrawable3D* drawable3D();

    void addMarked(const SearchMark& mark) { marked.push_back(mark); }
    void addHouse(const SearchMark& mark) { houses.push_back(mark); }
    void addFeature(const PoiSearchEntry& poi) { features.push_back(poi); }
    void addStreet(const StreetShape& shape, const char* name);
    void clearMarked() { marked.clear(); }
    void clearStreets() { streets.clear(); }
    void clearFeatures() { features.clear(); }
    void clearHouses() { houses.clear(); }

    const std::vector<SearchMark>& markedResults() const { return marked; }
    const std::vector<SearchStreetMark>& streetResults() const { return streets; }
    const std::vector<PoiSearchEntry>& featureResults() const { return features; }
    const std::vector<SearchMark>& houseResults() const { return houses; }

    // Draws the streets, then the marked, house and feature results for the camera of the 2D view
    // (GL context current). The icons keep their size on the screen.
    void draw2D(const Camera& camera);
    // The name of the first result under a map point, for the camera of the 2D view: marked results
    // ("<number> <name>"), houses, features, then streets (within 5 pixels of their line); the empty
    // text when none. Without a 2D camera (no display manager yet) the empty text.
    QString pick(const P2D& point);
    QString pick(const P2D& point, const Camera& camera);

    // The distance from the point to the polyline: the largest double for no points.
    static double distanceToPolyline(const P2D& point, const std::vector<P2D>& line);

    StreetDesign streetStyle;
    FeaturePOIDesign searchMarkStyle;
    FeaturePOIDesign houseStyle;

private:
    SearchMarkers();
    void drawIcon(FeaturePOIDesign& style, double longitude, double latitude, double c, int height);

    std::vector<SearchMark> marked;
    std::vector<SearchStreetMark> streets;
    std::vector<PoiSearchEntry> features;
    std::vector<SearchMark> houses;
    SearchDrawable2D* drawable2DPtr = nullptr; // made once, kept for the run
    SearchDrawable3D* drawable3DPtr = nullptr;
};
