#pragma once

#include "geometry/base/BBox2D.h"
#include "mapdata/tiles/TreeId.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

class Camera;
class Feature;
class FeatureDatabaseUser;
class FeatureSet;
class POICategoryTree;
class SQLConnection;
class SQLPreparedCommand;

// The process-wide owner of the vector map: the feature configuration ("features/features.cfg"), the
// connection to the feature cache database ("Features/FeatureData.dbc", read-only, through the
// split-file layer) with its prepared statements, a least-recently-used cache of feature sets (one
// per quadtree tile) and the loader thread that fills them. The views select and draw tiles every
// frame (draw2D, draw3D); a tile not loaded yet is missing from that frame and marks the pass
// incomplete, so the 2D view keeps repainting until the loader has caught up. Paused (off-screen
// output), unloaded sets load at once in the drawing thread and the passes redraw the last tiles or
// the drawlist.
//
// Errors: configuration and drawing problems go to the error stream as German lines; a database
// that does not open, and missing tables, leave the map empty (sets load with no features). Cache
// maps that disagree are reported ("Hier ist etwas ganz boese schief gelaufen!!") and the request
// answers null.
//
// Threads: the GUI thread does everything except loading in running mode, which is the loader
// thread's. Locks, in this order: `lock` (the cache maps against the loader; only the GUI thread
// changes them, taken for every change), then a feature set's own lock (the hand-over of loaded
// lists; drawing). `statementLock` is held for each whole reset-bind-step of the manager's
// statements, so paused loads, write-backs and the loader never interleave on one statement; no
// other lock is taken inside it. The loader's flags are atomic; shutdown and the destructor join the
// loader before the database goes.
class FeatureManager {
public:
    enum Statement {
        poiQuery,
        cityQuery,
        poiInsert,
        cityInsert,
        shapeQuery,
        streetNameQuery,
        shapeInsert,
        shapeDelete,
        shapeCount,
        streetNamePositionInsert,
        poiDelete,
        statementCount
    };
    struct HitArea {
        std::int32_t x;
        std::int32_t y;
        std::int32_t halfSize;
        std::int32_t featureId;
    };

    static constexpr const char* configFileName = "features/features.cfg";
    static constexpr const char* databaseFileName = "Features/FeatureData.dbc";

    // The manager, made (with its loader thread started) on the first call. GUI thread.
    static FeatureManager* instance();
    // Stops and joins the loader, then releases sets, statements and the connection.
    virtual ~FeatureManager();
    FeatureManager(const FeatureManager&) = delete;
    FeatureManager& operator=(const FeatureManager&) = delete;

    // --- life cycle and database
    // Opens the feature cache and prepares the statements (missing tables leave theirs null), then
    // lets the search engines attach. False, with nothing else done, when the database does not
    // open. An open database is closed first as shutdown does.
    bool openDatabase();
    // Reads the feature configuration; false only when the file cannot be opened.
    bool readConfig(const char* path);
    // The product switch: stops the loader, lets the route planner and search engines release the
    // database, closes it, resets to the defaults, reads the configuration again (a failure ends
    // here: no database, no loader) and reopens the database, the route planner and the loader.
    void shutdown();
    // The POI category tree, read on the first call from the connection; kept until shutdown.
    const POICategoryTree* getPOICategories();
    void setPOILanguage(std::int32_t languageId) { poiLanguage = languageId; }
    void setPOICategoryNames(bool on) { poiCategoryNames = on; }
    // Always null: the designs come from their default file.
    const char* getDesignConfigName() const { return nullptr; }

    // The route planner and the search engines (in the order they start) register here.
    void setRoutePlanner(FeatureDatabaseUser* planner) { routePlanner = planner; }
    void addSearchEngine(FeatureDatabaseUser* engine);
    void removeDatabaseUser(FeatureDatabaseUser* user);

    SQLConnection* getConnection() const { return connection.get(); }
    // A prepared statement, or null while closed or when its table is missing.
    SQLPreparedCommand* statement(Statement which) const { return statements[which].get(); }
    std::recursive_mutex& statementMutex() { return statementLock; }
    // Runs one insert: under the statement lock, reset, bind, execute. False when the statement is
    // missing, the database refuses writes (it is opened read-only), a binding fails or the insert
    // fails.
    bool insertRow(Statement which, const std::function<bool(SQLPreparedCommand&)>& bind);

    // --- tiles and sets
    // The cached set of the tile, made (and in paused mode loaded) when missing; evicts the least
    // recently used set when the cache is full. GUI thread only.
    FeatureSet* getFeatureSet(TreeId tile);
    // Paused and a valid tile: loads the set now and answers the result; otherwise false.
    bool loadIfPaused(TreeId tile, FeatureSet* set);
    // Unloaded sets leave the cache; resuming restores the configured cache size.
    void setPaused(bool on);
    bool isPaused() const { return paused; }
    TreeId tileIdAt(double x, double y, int level) const { return TreeId::at(dataBox, x, y, level); }
    BBox2D tileBox(TreeId tile) const { return TreeId::box(dataBox, tile); }
    std::vector<TreeId> tilesCovering(const BBox2D& box, int level) const
    {
        return TreeId::tilesCovering(dataBox, box, level);
    }
    int getCacheSize() const { return cacheSize; }
    bool isCached(TreeId tile) const { return cache.count(tile.getValue()) != 0; }
    // The tile's stamp in the cache (-1 when not cached); every insertion or refresh takes the next.
    std::int32_t getCacheStamp(TreeId tile) const;
    std::int32_t getNextStamp() const { return nextStamp; }
    bool isLoaderRunning() const { return loaderActive; }

    // --- configuration and state
    BBox2D getDataBox() const { return dataBox; }
    // Ignored while paused.
    void setViewBox(const BBox2D& box);
    BBox2D getViewBox() const { return viewBox; }
    bool is2DIncomplete() const { return incomplete2D; }
    bool is3DIncomplete() const { return incomplete3D; }
    bool hasCollationSupport() const { return collationSupport; }
    // The "CITYLEVELS" entry of a tile level; 0 outside the list.
    std::int32_t getCityLevel(int level) const;
    std::int32_t getCityMaxLevel() const { return cityMaxLevel; }
    std::int32_t getPOIMinLevel() const { return poiMinLevel; }
    std::int32_t getStreetNameLevel() const { return streetNameLevel; }
    std::int32_t getDefLevel() const { return defLevel; }
    std::int32_t getPostalCodeLength() const { return postalCodeLength; }
    std::int32_t getMaxCached() const { return maxCached; }
    std::int32_t getMaxCachedConfigured() const { return maxCachedConfigured; }
    const std::map<int, double>& getViewDistances3D() const { return viewDistances3D; }
    const std::vector<std::int32_t>& getCityLevels() const { return cityLevels; }
    bool isDatabaseWithZ() const { return databaseWithZ; }
    // Distance limit, height offset and half size (POIs) or text size (places); -1 unconfigured.
    const double* getPOI3D() const { return poi3D; }
    const double* getCity3D() const { return city3D; }
    double getHeightScale() const { return heightScale; }
    void setHeightScale(double scale) { heightScale = scale; }
    // The camera of the last unpaused 3D pass (a copy), or null.
    const Camera* getLastCamera3D() const { return lastCamera3D.get(); }

    // The 2D view's eye height and viewport height in pixels, set before every 2D pass.
    static void setEyeHeight2D(double height);
    static double getEyeHeight2D();
    static void setViewportHeight2D(double height);
    static double getViewportHeight2D();

    // --- passes
    // Selects the tiles of the view box (or redraws the last ones while paused), draws every loaded
    // set, then the street and place labels. GL context current.
    void draw2D();
    // As draw2D for the 3D view: the tiles within each configured level's distance of the camera's
    // ground point; no hit areas, no labels.
    void draw3D(const Camera& camera);
    // Replaces the last 2D tiles by the tiles that draw the box at a resolution in dots per inch,
    // and raises the cache size to their number (at most 1000) until resumed.
    void computeDrawList(const BBox2D& box, std::int32_t resolution);
    const std::set<TreeId>& getLastTiles2D() const { return lastTiles2D; }
    const std::set<TreeId>& getLastTiles3D() const { return lastTiles3D; }

    // The filter of the road and POI layer selector; nothing is visible at first.
    bool isVisible(const Feature& feature) const;
    void setPOICategoryVisible(std::int32_t category, bool visible);
    void setStreetClassVisible(std::int32_t streetClass, bool visible);
    void setStreetNamesVisible(bool visible) { streetNamesVisible = visible; }
    void setPlacesVisible(bool visible) { placesVisible = visible; }

    // The POI icons of the last 2D pass; hitTest answers the feature id of the one drawn last that
    // covers the point, or 0.
    void addHitArea(std::int32_t x, std::int32_t y, std::int32_t halfSize, std::int32_t featureId);
    std::int32_t hitTest(std::int32_t x, std::int32_t y) const;
    const std::vector<HitArea>& getHitAreas() const { return hitAreas; }

    // The distance from a point to a box (0 inside it).
    static double distanceToBox(const P2D& point, const BBox2D& box);

private:
    struct CacheEntry {
        std::int32_t stamp;
        std::unique_ptr<FeatureSet> set;
    };

    FeatureManager();
    void startLoader();
    void stopLoader();
    void loaderLoop();
    void dropUnloadedSets();
    void clearCache();
    void closeDatabase();
    void resetToDefaults();
    // "Hier ist etwas ganz boese schief gelaufen!!"
    static void reportCacheFault();

    void selectTiles2D();
    void selectTiles3D(const Camera& camera);
    void collectTilesNear(TreeId tile, const P2D& point, int level, double distance);
    // The level whose tiles are at most the extent wide (at least 1), capped at defLevel; defLevel
    // for an extent that is not positive.
    int levelForExtent(double extent, bool atLeastOne) const;

    // Configuration.
    BBox2D dataBox;
    std::int32_t defLevel = 12;
    std::int32_t maxCachedConfigured = 500;
    std::int32_t maxCached = 500;
    std::map<int, double> viewDistances3D;
    double poi3D[3] = { -1.0, -1.0, -1.0 };
    double city3D[3] = { -1.0, -1.0, -1.0 };
    bool databaseWithZ = false;
    std::int32_t postalCodeLength = 5;
    std::int32_t streetNameLevel = 10;
    bool collationSupport = false;
    std::int32_t cityMaxLevel = 7;
    std::int32_t poiMinLevel = 8;
    std::vector<std::int32_t> cityLevels;

    // Database.
    std::unique_ptr<SQLConnection> connection;
    std::unique_ptr<SQLPreparedCommand> statements[statementCount];
    std::recursive_mutex statementLock;
    FeatureDatabaseUser* routePlanner = nullptr;
    std::vector<FeatureDatabaseUser*> searchEngines;

    // Tile cache (guarded by `lock` against the loader).
    std::map<std::uint32_t, CacheEntry> cache;
    std::map<std::int32_t, std::uint32_t> lruOrder;
    std::int32_t nextStamp = 0;
    int cacheSize = 0;

    // Selection and drawing.
    std::set<TreeId> tiles2D;
    std::set<TreeId> lastTiles2D;
    std::set<TreeId> tiles3D;
    std::set<TreeId> lastTiles3D;
    BBox2D viewBox;
    std::unique_ptr<Camera> lastCamera3D;
    bool incomplete2D = true;
    bool incomplete3D = true;
    std::vector<HitArea> hitAreas;
    std::unordered_set<std::int32_t> visiblePOICategories;
    std::unordered_set<std::int32_t> visibleStreetClasses;
    bool streetNamesVisible = false;
    bool placesVisible = false;

    // Loader and control.
    std::atomic<bool> paused { false };
    std::atomic<bool> running { true };
    std::atomic<bool> loaderActive { false };
    std::recursive_mutex lock;
    std::thread loader;

    // Other.
    std::unique_ptr<POICategoryTree> poiCategories;
    std::int32_t poiLanguage = -1;
    bool poiCategoryNames = true;
    double heightScale = 1.0;
};
