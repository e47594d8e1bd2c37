#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "searchrouting/engines/graph/DBLoader.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class EdgeWeighterHolder;
class SQLConnection;

// The route of one leg: snaps start and destination to the nearest streets, splits them there and
// runs an A* search over the street graph that its loader reads tile by tile, pricing edges through
// the weighter chain of the routing settings. The search runs on a worker thread; the GUI thread
// starts it, polls result() and progress(), and may cancel it.
//
// Result codes: 1 route found, 2 start and destination on one edge, -1 no route, -2 no street near
// the start, -3 none near the destination, -4 cancelled; 0 while a search runs and after reset().
//
// The result, the cancel flag and the progress values are atomics; the worker stores the result
// last (release), so a result other than 0 read by result() (acquire) means the polyline is complete.
// The settings, positions, loader and heuristic factor belong to the GUI thread while no search runs
// and to the worker while one does.
class RoutingLite {
public:
    RoutingLite();
    virtual ~RoutingLite();
    RoutingLite(const RoutingLite&) = delete;
    RoutingLite& operator=(const RoutingLite&) = delete;

    // Empties the settings, clears the three fixed ones and the result. Not the heuristic factor.
    void reset();
    // "Typ" the profile, "heightdifferenceOptimisation" the climb penalty (1 on), "maxHeightdifference"
    // the climb limit; other names only when the parameter table has them (a later value replaces).
    void setSetting(const std::string& name, int value);
    void setStart(const P2D& position) { startPosition = position; }
    void setDestination(const P2D& position) { destinationPosition = position; }
    void setHeuristicFactor(double factor) { heuristicFactor = factor; }
    // Starts the worker (after the previous one ended).
    void start();
    std::int32_t result() const { return resultCode.load(std::memory_order_acquire); }
    void progress(double& current, double& total, std::int32_t& tileLoads, std::int32_t& nodes) const;
    // Valid once result() is above 0; keeps the last route until a later one replaces it.
    std::vector<P2D> resultPolyline() const { return polyline; }
    // Stops a running search and waits for its worker; at once when none runs.
    void cancel();
    // Waits for a running worker to end.
    void wait();
    bool running() const { return isRunning.load(std::memory_order_acquire); }
    bool cancelRequested() const { return cancelled.load(std::memory_order_acquire); }

    void setDatabase(SQLConnection* connection) { loader.init(connection); }
    void setTreeExtent(const BBox2D& extent) { loader.setTreeExtent(extent); }
    void setTreeLevel(int level) { loader.setTreeLevel(level); }
    void setLanguageId(int id) { loader.setLanguageId(id); }
    void setUseTileCache(bool on) { loader.setUseTileCache(on); }
    void setUseFlags2Filter(bool on) { loader.setUseFlags2Filter(on); }
    int parameterCount() const { return loader.parameterCount(); }
    std::string getParameterColumn(int i) const;
    std::string getParameterType(int i) const { return loader.getParameterType(i); }
    std::string getParameterDisplayName(int i) const { return loader.getParameterDisplayName(i); }
    std::string getParameterDescription(int i) const { return loader.getParameterDescription(i); }
    int getValueCount(int i) const { return loader.getValueCount(i); }
    std::int32_t getValue(int i, int j) const { return loader.getValue(i, j); }
    std::string getValueName(int i, int j) const { return loader.getValueName(i, j); }
    std::string getValueDescription(int i, int j) const { return loader.getValueDescription(i, j); }
    DBLoader& graphLoader() { return loader; }

    // The search itself, on the calling thread (the worker runs it); answers the result code.
    std::int32_t search();

private:
    void run();
    // Steps 2 to 5 of the chain: the climb penalty, the profile's type factors, each further setting.
    void buildWeighters(EdgeWeighterHolder& holder, const ParameterValue* profileValue);

    bool heightOptimisation = false;
    double maxClimb = std::numeric_limits<double>::max();
    std::int32_t profile = 0;
    double heuristicFactor = 1.0;
    DBLoader loader;
    P2D startPosition;
    P2D destinationPosition;
    std::vector<P2D> polyline;
    std::vector<std::pair<std::string, std::int32_t>> settings;
    std::atomic<std::int32_t> resultCode { 0 };
    std::atomic<bool> cancelled { false };
    std::atomic<double> progressTotal { 0 };
    std::atomic<double> progressCurrent { 0 };
    std::atomic<std::int32_t> tileLoads { 0 };
    std::atomic<std::int32_t> nodeCount { 0 };
    std::atomic<bool> isRunning { false };
    std::thread worker;
};
