/*
 * Finds a route by snapping both positions to edges, splitting these at the feet and running A*
 * between the two virtual nodes. The loader supplies adjacent edges, the weighters price them, and
 * the node records hold the best known path while the open set picks the next node. Once the
 * destination is popped, predecessors are followed back and the edge geometries joined. A worker
 * thread runs the search and publishes its code last; cancellation is polled between steps.
 */
#include "searchrouting/engines/graph/RoutingLite.h"

#include "searchrouting/engines/graph/EdgeWeighter.h"
#include "searchrouting/engines/graph/PolylineOps.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Stands for infinity: the cost of an unreached node, the price of a refused edge and the absence
// of a climb limit.
constexpr double largest = std::numeric_limits<double>::max();

// One graph node the search has looked at.
struct NodeRecord {
    bool seen = false;
    std::int32_t predecessor = -1; // a place; the start's is its own
    // Climb summed along the cheapest path found so far, replaced together with the cost.
    double climb = 0;
    double cost = largest;
    double key = largest;
    int heapIndex = -1; // its place in the open set; -1 when not in it
    // The edge used from the predecessor; the start keeps -1, as no edge leads to it.
    std::int32_t arrivingEdge = -1;
};

// The records of one search, by the loader's node places (so that neither the relaxations nor the
// open set's moves look a node up by its id); size() counts the nodes looked at.
class NodeRecords {
public:
    // Unchecked access, for places that look() has already covered.
    NodeRecord& operator[](std::int32_t place) { return records[static_cast<std::size_t>(place)]; }
    // The record of a node looked at now, made when new.
    NodeRecord& look(std::int32_t place)
    {
        // Growing by half the old size on top of the need keeps resizes rare: 100 records and
        // place 120 give 121 + 50 = 171. A resize moves the records, so references obtained
        // earlier become invalid.
        if (static_cast<std::size_t>(place) >= records.size())
            records.resize(static_cast<std::size_t>(place) + 1 + records.size() / 2);
        NodeRecord& record = records[static_cast<std::size_t>(place)];
        if (!record.seen) {
            record.seen = true;
            ++count;
        }
        return record;
    }
    std::size_t size() const { return count; }

private:
    std::vector<NodeRecord> records;
    std::size_t count = 0;
};

// The open set: a binary min-heap by key whose entries know their place, so that a cheaper path to
// an open node sifts it up instead of rebuilding the heap.
class OpenSet {
public:
    explicit OpenSet(NodeRecords& records)
        : records(records)
    {
    }
    bool empty() const { return entries.empty(); }
    void push(std::int32_t place, double key)
    {
        entries.push_back({ place, key });
        records[place].heapIndex = static_cast<int>(entries.size()) - 1;
        siftUp(entries.size() - 1);
    }
    // The node must be in the open set and the new key no larger than the old, because the entry
    // moves only towards the root.
    void decrease(std::int32_t place, double key)
    {
        const std::size_t i = static_cast<std::size_t>(records[place].heapIndex);
        entries[i].key = key;
        siftUp(i);
    }
    std::int32_t pop()
    {
        const std::int32_t place = entries.front().place;
        // Marked as out before the last entry moves to the front. If the popped entry was the last
        // one, the block below is skipped and the -1 stands.
        records[place].heapIndex = -1;
        entries.front() = entries.back();
        entries.pop_back();
        if (!entries.empty()) {
            records[entries.front().place].heapIndex = 0;
            siftDown(0);
        }
        return place;
    }

private:
    struct Entry {
        std::int32_t place;
        double key;
    };
    // Writes to the heap go together with heapIndex, otherwise decrease() would change another
    // node's entry.
    void place(std::size_t i, const Entry& entry)
    {
        entries[i] = entry;
        records[entry.place].heapIndex = static_cast<int>(i);
    }
    // Past parents with a strictly larger key only.
    void siftUp(std::size_t i)
    {
        // The moving entry is held aside while parents shift down into the gap, and is written
        // once at its final place.
        const Entry entry = entries[i];
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (!(entries[parent].key > entry.key))
                break;
            place(i, entries[parent]);
            i = parent;
        }
        place(i, entry);
    }
    void siftDown(std::size_t i)
    {
        const Entry entry = entries[i];
        for (;;) {
            std::size_t child = 2 * i + 1;
            if (child >= entries.size())
                break;
            // The smaller child moves up, so that it is not above a smaller sibling.
            if (child + 1 < entries.size() && entries[child + 1].key < entries[child].key)
                ++child;
            if (!(entries[child].key < entry.key))
                break;
            place(i, entries[child]);
            i = child;
        }
        place(i, entry);
    }

    NodeRecords& records;
    std::vector<Entry> entries;
};

} // namespace

RoutingLite::RoutingLite() = default;

RoutingLite::~RoutingLite()
{
    // Joins the worker, since destroying a std::thread that is still joinable terminates the
    // program.
    cancel();
}

void RoutingLite::reset()
{
    settings.clear();
    maxClimb = largest;
    profile = 0;
    heightOptimisation = false;
    resultCode.store(0, std::memory_order_release);
    cancelled = false;
    tileLoads = 0;
}

void RoutingLite::setSetting(const std::string& name, int value)
{
    if (name == "Typ") {
        profile = value;
    } else if (name == "heightdifferenceOptimisation") {
        heightOptimisation = value == 1;
    } else if (name == "maxHeightdifference") {
        // Compared later with the climb summed over a path, not with that of a single edge.
        maxClimb = value;
    } else if (loader.findParameter(name) >= 0) {
        // Replacing in place keeps one entry per name; two would apply the factors of that
        // parameter twice.
        for (auto& setting : settings) {
            if (setting.first == name) {
                setting.second = value;
                return;
            }
        }
        settings.emplace_back(name, value);
    }
}

void RoutingLite::start()
{
    // The old worker must be joined first: assigning to a joinable std::thread terminates the
    // program, and clearing the flag earlier could revive a cancelled search.
    wait();
    cancelled = false;
    // Cleared before the thread exists, so that a poller cannot take the previous result for the
    // new one.
    resultCode.store(0, std::memory_order_release);
    isRunning = true;
    worker = std::thread(&RoutingLite::run, this);
}

void RoutingLite::run()
{
    const std::int32_t code = search();
    // Stored before isRunning drops, so whoever sees the search ended also sees its result.
    resultCode.store(code, std::memory_order_release);
    isRunning.store(false, std::memory_order_release);
}

void RoutingLite::wait()
{
    if (worker.joinable())
        worker.join();
}

void RoutingLite::cancel()
{
    // The designed cancel waited for a result other than 0, which never comes when no search runs.
    if (worker.joinable()) {
        cancelled = true;
        worker.join();
    }
}

void RoutingLite::progress(double& current, double& total, std::int32_t& loads, std::int32_t& nodes) const
{
    current = progressCurrent;
    total = progressTotal;
    loads = tileLoads;
    nodes = nodeCount;
}

std::string RoutingLite::getParameterColumn(int i) const
{
    const std::vector<std::string> columns = loader.getParameterColumns(i);
    return columns.empty() ? std::string() : columns.front();
}

void RoutingLite::buildWeighters(EdgeWeighterHolder& holder, const ParameterValue* profileValue)
{
    // First in the chain, so the later factors scale the climb as well: length 2 and a climb of 30
    // give 2 + 3 = 5, and a factor 1.5 makes it 7.5.
    if (heightOptimisation)
        holder.add(std::make_unique<HeightEdgeWeighter>());
    if (profileValue) {
        auto types = std::make_unique<PropertyEdgeWeighter>("Typ");
        for (const auto& [key, factor] : profileValue->factors)
            types->addFactorRule(key, factor);
        holder.add(std::move(types));
    }
    std::vector<std::string> columns;
    for (const auto& [name, number] : settings) {
        const int i = loader.findParameter(name);
        const ParameterValue* value = i >= 0 ? loader.findValue(i, number) : nullptr;
        const std::vector<std::string> parameterColumns = loader.getParameterColumns(i);
        // A setting whose number matches no value of its parameter is left out and the cost is
        // unaffected.
        if (!value || parameterColumns.empty())
            continue;
        std::unique_ptr<PropertyEdgeWeighter> weighter;
        if (parameterColumns.size() >= 2 && loader.getParameterType(i) == "enum2") {
            columns.push_back(parameterColumns[0]);
            columns.push_back(parameterColumns[1]);
            weighter = std::make_unique<BidirectionalPropertyEdgeWeighter>(parameterColumns[0], parameterColumns[1]);
        } else {
            columns.push_back(name);
            weighter = std::make_unique<PropertyEdgeWeighter>(parameterColumns[0]);
        }
        for (const auto& [key, factor] : value->factors)
            weighter->addFactorRule(key, factor);
        holder.add(std::move(weighter));
        // Forbidden values go to the loader; the weighters built here carry only factors.
        loader.setColumnExclusion(name, value->excluded);
    }
    // The weighters look these columns up in an edge's properties, and a column absent there
    // leaves the cost as it was.
    loader.setPropertyColumns(columns);
}

std::int32_t RoutingLite::search()
{
    progressCurrent = 0;
    progressTotal = 0;
    tileLoads = 0;
    nodeCount = 0;

    const int typeParameter = loader.findParameter("Typ");
    const ParameterValue* profileValue = typeParameter >= 0 ? loader.findValue(typeParameter, profile) : nullptr;
    if (profileValue)
        loader.setTypeExclusion(profile, profileValue->excluded);

    P2D startFoot, destinationFoot;
    std::int32_t a = 0, b = 0;
    std::vector<P2D> startLine, destinationLine;
    const std::int32_t s = loader.findNearestEdge(startPosition, startFoot, a, b, startLine);
    if (s < 0)
        return -2;
    if (cancelled)
        return -4;
    const std::int32_t d = loader.findNearestEdge(destinationPosition, destinationFoot, a, b, destinationLine);
    if (d < 0)
        return -3;
    if (cancelled)
        return -4;
    // Both feet lie on one edge, so the route is a stretch of its line and no graph search is
    // needed.
    if (d == s) {
        polyline = subPolyline(startFoot, startLine, destinationFoot);
        return 2;
    }
    // Straight distance in kilometres, the unit of the remaining distance reported during the
    // search.
    progressTotal = pointDistance(startFoot, destinationFoot) / 1000;

    EdgeWeighterHolder weighters;
    buildWeighters(weighters, profileValue);
    if (cancelled)
        return -4;

    loader.prepareSearch();
    const std::int32_t vs = loader.splitStartEdge(s, startFoot);
    const std::int32_t vd = loader.splitDestinationEdge(d, destinationFoot);

    NodeRecords records;
    OpenSet open(records);
    const std::int32_t first = loader.nodePlace(vs);
    const std::int32_t last = loader.nodePlace(vd);
    NodeRecord& start = records.look(first);
    start.cost = 0;
    start.key = 0;
    start.predecessor = first;
    // The key is irrelevant here: the start is the sole entry and is popped before another is
    // pushed.
    open.push(first, largest);

    // The progress values only feed the display: no ordering with the other stores is needed.
    constexpr auto relaxed = std::memory_order_relaxed;
    for (;;) {
        if (open.empty())
            return -1;
        const std::int32_t n = open.pop();
        // Tested on popping rather than on first reaching the destination, as a cheaper path to it
        // may still turn up while it is open.
        if (n == last)
            break;
        if (cancelled)
            return -4;
        // A copy, because look() below may resize the records and leave a reference dangling.
        const NodeRecord current = records[n];
        if (maxClimb < current.climb)
            continue;
        const std::int32_t node = loader.nodeAt(n);
        std::int32_t counter = 0;
        const std::vector<DBLoader::Step>& steps = loader.adjacentSteps(n, counter);
        tileLoads.store(tileLoads.load(relaxed) + counter, relaxed);
        for (const DBLoader::Step& step : steps) {
            const RoutingEdge* e = step.edge;
            const bool forward = node == e->startNode;
            const P2D position = forward ? P2D(e->endX, e->endY) : P2D(e->startX, e->startY);
            const double climb = forward ? e->heightUp : e->heightDown;
            double cost = e->length;
            if (!weighters.apply(*e, cost, forward))
                cost = largest;
            const double g = current.cost + cost;
            const std::int32_t k = step.to;
            NodeRecord& next = records.look(k);
            if (next.cost > g) {
                // Metres to kilometres, to match the edge length. A higher heuristic factor gives
                // this estimate more weight against the cost already travelled.
                const double h = pointDistance(position, destinationPosition) / 1000;
                progressCurrent.store(h, relaxed);
                next.cost = g;
                next.key = g + h * heuristicFactor;
                next.predecessor = n;
                next.arrivingEdge = e->id;
                next.climb = current.climb + climb;
                // A node popped earlier has heapIndex -1 and is pushed again when a cheaper path
                // reaches it, so its neighbours get the lower cost too.
                if (next.heapIndex >= 0)
                    open.decrease(k, next.key);
                else
                    open.push(k, next.key);
            }
            nodeCount.store(static_cast<std::int32_t>(records.size()), relaxed);
        }
    }

    std::vector<std::int32_t> nodePath;
    std::vector<std::int32_t> edgePath;
    {
        std::vector<std::int32_t> places { last };
        // The start is its own predecessor, which ends the walk; the size bound stops it even if
        // the predecessors formed a loop.
        while (places.size() <= records.size()) {
            const std::int32_t predecessor = records[places.back()].predecessor;
            if (predecessor == places.back() || predecessor < 0)
                break;
            places.push_back(predecessor);
        }
        std::reverse(places.begin(), places.end());
        for (std::int32_t place : places) {
            nodePath.push_back(loader.nodeAt(place));
            // The start adds no edge, so four nodes give three edges and edge t joins nodes t and
            // t + 1.
            if (records[place].arrivingEdge != -1)
                edgePath.push_back(records[place].arrivingEdge);
        }
    }
    if (cancelled)
        return -4;

    std::vector<P2D> route;
    // From here progress counts edges instead of kilometres.
    progressTotal = static_cast<double>(edgePath.size());
    for (std::size_t t = 0; t < edgePath.size() && t + 1 < nodePath.size(); ++t) {
        if (cancelled)
            return -4;
        progressCurrent = static_cast<double>(t);
        const std::vector<P2D> piece = loader.getEdgeGeometry(edgePath[t], nodePath[t], nodePath[t + 1]);
        route.insert(route.end(), piece.begin(), piece.end());
    }
    // Assigned only when complete, so a cancelled or failed search leaves the previous route in
    // place.
    polyline = std::move(route);
    return 1;
}
