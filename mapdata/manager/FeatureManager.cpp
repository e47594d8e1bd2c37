/*
 * Caches feature sets by tile and fills them from a background thread, and also handles the
 * product switch. Two maps describe the cache: `cache` goes from tile to stamp and set, `lruOrder`
 * from stamp to tile, and every entry must be in both with the same stamp. The GUI thread inserts,
 * refreshes and evicts; the loader looks for an unloaded set, fills a private one and hands its
 * lists over. A product switch joins the loader first, then releases the database users, closes,
 * resets, reads the configuration and reopens.
 */
#include "mapdata/manager/FeatureManager.h"

#include "engine3d/core/Camera.h"
#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/manager/FeatureDatabaseUser.h"
#include "mapdata/manager/FeatureSet.h"
#include "mapdata/search/POICategoryTree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const std::vector<std::int32_t> defaultCityLevels { 1, 2, 2, 3, 3, 3, 4, 5 };

std::atomic<double>& eyeHeight2D()
{
    static std::atomic<double> value { 0.0 };
    return value;
}

std::atomic<double>& viewportHeight2D()
{
    static std::atomic<double> value { 0.0 };
    return value;
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

FeatureManager* FeatureManager::instance()
{
    // Destroyed at exit, which joins the loader before the statics it uses go.
    static std::unique_ptr<FeatureManager> manager = [] {
        // The constructor is private, so std::make_unique could not reach it; the lambda, being
        // inside a member function, can.
        std::unique_ptr<FeatureManager> made(new FeatureManager());
        made->startLoader();
        return made;
    }();
    return manager.get();
}

FeatureManager::FeatureManager()
    : cityLevels(defaultCityLevels)
{
}

FeatureManager::~FeatureManager()
{
    // The loader has to be joined before anything is released, because it may be in the middle of
    // a load. The users then let go while the connection still exists, and closeDatabase comes
    // last.
    stopLoader();
    if (connection) {
        if (routePlanner)
            routePlanner->releaseFeatureDatabase();
        for (FeatureDatabaseUser* engine : searchEngines)
            engine->releaseFeatureDatabase();
    }
    clearCache();
    closeDatabase();
}

void FeatureManager::setEyeHeight2D(double height)
{
    eyeHeight2D() = height;
}

double FeatureManager::getEyeHeight2D()
{
    return eyeHeight2D();
}

void FeatureManager::setViewportHeight2D(double height)
{
    viewportHeight2D() = height;
}

double FeatureManager::getViewportHeight2D()
{
    return viewportHeight2D();
}

void FeatureManager::reportCacheFault()
{
    std::fprintf(stderr, "Hier ist etwas ganz boese schief gelaufen!!\n");
}

// --- loader

void FeatureManager::startLoader()
{
    // Set before the thread starts: after a stopLoader the flag is false, and the new loop would
    // leave at once.
    running = true;
    loader = std::thread([this] { loaderLoop(); });
}

void FeatureManager::stopLoader()
{
    running = false;
    if (loader.joinable())
        loader.join();
}

void FeatureManager::loaderLoop()
{
    loaderActive = true;
    while (running) {
        // While paused, the thread only polls. It tests `running` as well, so that stopLoader can
        // join a paused loader.
        while (paused && running)
            sleepMs(40);
        if (!running)
            break;
        TreeId candidate;
        {
            // The search goes from the newest stamp to the oldest, so the tiles asked for last are
            // loaded first. The lock covers just the search, not the load that follows.
            std::lock_guard<std::recursive_mutex> guard(lock);
            for (auto it = lruOrder.rbegin(); it != lruOrder.rend(); ++it) {
                auto entry = cache.find(it->second);
                if (entry != cache.end() && !entry->second.set->isLoaded()) {
                    candidate = TreeId(it->second);
                    break;
                }
            }
        }
        if (candidate.isValid()) {
            // The load fills a private set without holding `lock`, so the GUI thread is not held
            // up by it. The tile may be evicted meanwhile, so it is looked up again by id; if it
            // is gone, the loaded data is simply discarded.
            FeatureSet loaded(candidate);
            loaded.load();
            std::lock_guard<std::recursive_mutex> guard(lock);
            auto entry = cache.find(candidate.getValue());
            if (entry != cache.end()) {
                FeatureSet& cached = *entry->second.set;
                cached.lock();
                // A set loaded meanwhile (in paused mode) keeps its lists.
                if (!cached.isLoaded())
                    cached.takeOver(loaded);
                cached.unlock();
            }
        }
        // One set at most is loaded per round, so this pause limits the loader to about 25 sets a
        // second (1000 / 40).
        sleepMs(40);
    }
    loaderActive = false;
}

// --- cache

std::int32_t FeatureManager::getCacheStamp(TreeId tile) const
{
    auto it = cache.find(tile.getValue());
    return it == cache.end() ? -1 : it->second.stamp;
}

FeatureSet* FeatureManager::getFeatureSet(TreeId tile)
{
    // Read without the lock, which works because the GUI thread alone changes the maps; the loader
    // only looks entries up.
    auto found = cache.find(tile.getValue());
    if (found != cache.end()) {
        CacheEntry& entry = found->second;
        // The newest entry has stamp nextStamp - 1 and needs no refresh. With nextStamp 8, an
        // entry stamped 7 stays as it is, while one stamped 5 moves to 8 and nextStamp becomes 9.
        // Asking for the same tile repeatedly therefore takes neither the lock nor new stamps.
        if (entry.stamp < nextStamp - 1) {
            std::lock_guard<std::recursive_mutex> guard(lock);
            auto old = lruOrder.find(entry.stamp);
            if (old == lruOrder.end()) {
                reportCacheFault();
                return nullptr;
            }
            lruOrder.erase(old);
            entry.stamp = nextStamp;
            lruOrder.emplace(nextStamp, tile.getValue());
            ++nextStamp;
        }
        return entry.set.get();
    }
    if (cacheSize >= maxCached) {
        std::lock_guard<std::recursive_mutex> guard(lock);
        if (lruOrder.empty()) {
            reportCacheFault();
            return nullptr;
        }
        // Stamps only grow between resets, so the first key of `lruOrder` belongs to the least
        // recently used tile.
        auto oldest = lruOrder.begin();
        auto victim = cache.find(oldest->second);
        if (victim == cache.end()) {
            reportCacheFault();
            return nullptr;
        }
        std::unique_ptr<FeatureSet> evicted = std::move(victim->second.set);
        cache.erase(victim);
        lruOrder.erase(oldest);
        --cacheSize;
        // Taking and releasing the set's lock waits for a current holder to finish before the set
        // is destroyed. The entry has already left both maps, so the loader cannot find it again.
        evicted->lock();
        evicted->unlock();
        evicted.reset();
    }
    auto set = std::make_unique<FeatureSet>(tile);
    set->request();
    FeatureSet* result = set.get();
    std::lock_guard<std::recursive_mutex> guard(lock);
    cache.emplace(tile.getValue(), CacheEntry { nextStamp, std::move(set) });
    lruOrder.emplace(nextStamp, tile.getValue());
    ++nextStamp;
    ++cacheSize;
    return result;
}

bool FeatureManager::loadIfPaused(TreeId tile, FeatureSet* set)
{
    if (!set || !tile.isValid() || !paused)
        return false;
    // The set's lock keeps a hand-over from the loader out while the set fills here.
    set->lock();
    // A set that is already loaded counts as success and is not read a second time.
    const bool result = set->isLoaded() || set->load();
    set->unlock();
    return result;
}

void FeatureManager::setPaused(bool on)
{
    // The flag changes before the unloaded sets are dropped. Those tiles are created afresh on
    // their next request, under the new mode.
    paused = on;
    dropUnloadedSets();
    if (!on)
        maxCached = maxCachedConfigured;
}

void FeatureManager::dropUnloadedSets()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    bool again = true;
    while (again) {
        again = false;
        for (auto it = lruOrder.rbegin(); it != lruOrder.rend(); ++it) {
            auto entry = cache.find(it->second);
            if (entry == cache.end() || entry->second.set->isLoaded())
                continue;
            std::unique_ptr<FeatureSet> dropped = std::move(entry->second.set);
            cache.erase(entry);
            // std::next(it).base() is the forward iterator to the element that the reverse
            // iterator `it` refers to; it.base() alone would be the element after it. The scan
            // then starts over, so no iterator is used past an erase.
            lruOrder.erase(std::next(it).base());
            --cacheSize;
            dropped->lock();
            dropped->unlock();
            again = true;
            break;
        }
    }
}

void FeatureManager::clearCache()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    while (cacheSize != 0 && !lruOrder.empty()) {
        auto oldest = lruOrder.begin();
        cache.erase(oldest->second);
        lruOrder.erase(oldest);
        --cacheSize;
    }
    cache.clear();
    lruOrder.clear();
    cacheSize = 0;
}

// --- product switch

void FeatureManager::addSearchEngine(FeatureDatabaseUser* engine)
{
    // Null and repeated registrations are ignored, so an engine gets one release and one attach
    // call per switch.
    if (engine && std::find(searchEngines.begin(), searchEngines.end(), engine) == searchEngines.end())
        searchEngines.push_back(engine);
}

void FeatureManager::removeDatabaseUser(FeatureDatabaseUser* user)
{
    if (routePlanner == user)
        routePlanner = nullptr;
    searchEngines.erase(std::remove(searchEngines.begin(), searchEngines.end(), user), searchEngines.end());
}

void FeatureManager::closeDatabase()
{
    // The statements were prepared on this connection, so they are destroyed before it closes. The
    // lock keeps out a thread that is still stepping one of them.
    std::lock_guard<std::recursive_mutex> guard(statementLock);
    for (auto& s : statements)
        s.reset();
    if (connection) {
        connection->close();
        connection.reset();
    }
}

void FeatureManager::resetToDefaults()
{
    streetNamesVisible = false;
    placesVisible = false;
    visibleStreetClasses.clear();
    visiblePOICategories.clear();
    dataBox = BBox2D();
    viewBox = BBox2D();
    clearCache();
    // Restarting the stamps relies on the clearCache above: with old entries left in `lruOrder`,
    // new stamps would collide with theirs.
    nextStamp = 0;
    maxCached = 500;
    maxCachedConfigured = 500;
    defLevel = 12;
    postalCodeLength = 5;
    streetNameLevel = 10;
    incomplete2D = true;
    incomplete3D = true;
    paused = false;
    collationSupport = false;
    // Reset too: a product without heights after one with them would otherwise prepare the POI and
    // place statements with a Z column its tables lack, and show no POIs or places at all.
    databaseWithZ = false;
    cityMaxLevel = 7;
    poiMinLevel = 8;
    poiLanguage = -1;
    cityLevels = defaultCityLevels;
    poiCategories.reset();
    for (int i = 0; i < 3; ++i) {
        poi3D[i] = -1.0;
        city3D[i] = -1.0;
    }
}

void FeatureManager::shutdown()
{
    stopLoader();
    if (routePlanner)
        routePlanner->releaseFeatureDatabase();
    for (FeatureDatabaseUser* engine : searchEngines)
        engine->releaseFeatureDatabase();
    closeDatabase();
    resetToDefaults();
    // The configuration comes before openDatabase because databaseWithZ decides which statement
    // texts are prepared. Entries missing from the file keep the defaults just set.
    if (!readConfig(configFileName))
        return;
    openDatabase();
    // The search engines are attached inside openDatabase, so only the route planner is left to
    // attach here.
    if (routePlanner)
        routePlanner->attachFeatureDatabase();
    startLoader();
}

const POICategoryTree* FeatureManager::getPOICategories()
{
    // The language and the names flag are read only when the tree is built. Changing them later
    // has no effect until shutdown has dropped the tree, which also puts the language back to -1.
    if (!poiCategories) {
        poiCategories = std::make_unique<POICategoryTree>();
        poiCategories->build(connection.get(), poiLanguage, poiCategoryNames);
    }
    return poiCategories.get();
}

std::int32_t FeatureManager::getCityLevel(int level) const
{
    // With the default list, level 3 gives 3, level 7 gives 5, and level 8 is past the end and
    // gives 0.
    if (level < 0 || static_cast<size_t>(level) >= cityLevels.size())
        return 0;
    return cityLevels[static_cast<size_t>(level)];
}

void FeatureManager::setViewBox(const BBox2D& box)
{
    if (!paused)
        viewBox = box;
}
