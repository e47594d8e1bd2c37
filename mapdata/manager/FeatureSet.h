#pragma once

#include "geometry/base/BBox2D.h"
#include "mapdata/tiles/TreeId.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class FeatureList;

// All vector features of one quadtree tile at the detail of its level: the street lines stored for
// exactly the tile (one list per road class 1 to 12 that has any), then the street names, places and
// POIs of the tile's whole subtree, as far as the level admits each kind (one list each, even when
// empty). A set is filled once (load always ends loaded, with whatever the database gave) and then
// only drawn. A database that breaks off while a tile is read gives the rows read so far and the
// message "Fehler beim Lesen der Feature-Datenbank (Kachel <id>)".
//
// bench/feature_loading, 10^6 features, level-4 tiles of about 3900 features: 0.71 million features
// per second, 0.75 of the same queries stepped through SQLite directly (0.93 million rows per
// second); the rest goes to the connection's lock per column read and one object per feature.
//
// Threads: the loader fills a private set and hands its lists over (takeOver) under this set's
// lock, which drawing holds too; the lock is recursive because the loader takes it before
// takeOver takes it again.
class FeatureSet {
public:
    // Empty and not loaded; the box is the tile's part of the feature manager's data box.
    explicit FeatureSet(TreeId tile);
    virtual ~FeatureSet();
    FeatureSet(const FeatureSet&) = delete;
    FeatureSet& operator=(const FeatureSet&) = delete;

    // Fills the set from the feature cache through the manager's statements; true.
    bool load();
    // Moves the other (loaded) set's lists here, in order, and marks this set loaded.
    void takeOver(FeatureSet& other);
    // Loads the set now when the manager is paused; nothing otherwise.
    void request();
    // Draws every list; false when the set is not loaded (and cannot be loaded now), when a list was
    // not drawn completely, or after a GL error ("OpenGL-Fehler in FeatureSet-Zeichenroutine.").
    bool draw(bool in3D);

    bool isLoaded() const { return loaded; }
    void setLoaded(bool on) { loaded = on; }
    void lock() { mutex.lock(); }
    void unlock() { mutex.unlock(); }
    TreeId getTreeId() const { return tile; }
    BBox2D getBox() const { return box; }
    int listCount() const { return static_cast<int>(lists.size()); }
    FeatureList* listAt(int index) const;

private:
    void loadStreetLines();
    void loadStreetNames();
    void loadPlaces();
    void loadPOIs();
    void append(std::unique_ptr<FeatureList> list);

    std::vector<std::unique_ptr<FeatureList>> lists;
    std::atomic<bool> loaded { false };
    TreeId tile;
    BBox2D box;
    std::recursive_mutex mutex;
};
