#include "mapdata/manager/FeatureSet.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeatureList.h"
#include "mapdata/features/FeaturePOI.h"
#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/manager/FeatureManager.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// Runs one reading statement with its bindings and hands each row to the reader, all under the
// statement lock. A query that ends in an error instead of at its last row (a damaged database)
// keeps the rows read so far and is reported.
template<class Bind, class Read> void runQuery(FeatureManager::Statement which, TreeId tile, Bind bind, Read read)
{
    FeatureManager* manager = FeatureManager::instance();
    std::lock_guard<std::recursive_mutex> guard(manager->statementMutex());
    SQLPreparedCommand* command = manager->statement(which);
    if (!command)
        return;
    command->reset();
    if (!bind(*command))
        return;
    std::unique_ptr<SQLDataSet> data(command->query());
    if (data) {
        while (!data->isEof()) {
            read(*data);
            data->next(0);
        }
        data.reset();
    }
    // The step that ended the rows: an error shows again in the reset.
    if (!command->reset())
        std::fprintf(stderr, "Fehler beim Lesen der Feature-Datenbank (Kachel 0x%08X)\n", tile.getValue());
}

void readPosition(SQLDataSet& data, bool withZ, double& x, double& y, double& z)
{
    x = data.getDouble(3);
    y = data.getDouble(4);
    z = withZ ? data.getDouble(5) : 0.0;
}

} // namespace

FeatureSet::FeatureSet(TreeId t)
    : tile(t)
    , box(TreeId::box(FeatureManager::instance()->getDataBox(), t))
{
}

FeatureSet::~FeatureSet() = default;

FeatureList* FeatureSet::listAt(int index) const
{
    if (index < 0 || index >= listCount())
        return nullptr;
    return lists[static_cast<size_t>(index)].get();
}

void FeatureSet::append(std::unique_ptr<FeatureList> list)
{
    list->setOwner(this);
    lists.push_back(std::move(list));
}

bool FeatureSet::load()
{
    if (loaded)
        return true;
    FeatureManager* manager = FeatureManager::instance();
    const int level = tile.level();
    loadStreetLines();
    if (level >= manager->getStreetNameLevel())
        loadStreetNames();
    if (level <= manager->getCityMaxLevel())
        loadPlaces();
    if (level >= manager->getPOIMinLevel())
        loadPOIs();
    loaded = true;
    return true;
}

void FeatureSet::loadStreetLines()
{
    FeatureManager* manager = FeatureManager::instance();
    if (!manager->statement(FeatureManager::shapeQuery))
        return;
    std::unique_ptr<FeatureList> byClass[FeatureDesignManager::streetClassCount];
    for (auto& list : byClass)
        list = std::make_unique<FeatureList>(this);
    FeatureDesignManager* designs = FeatureDesignManager::instance();
    runQuery(
        FeatureManager::shapeQuery, tile,
        [&](SQLPreparedCommand& q) { return q.bindInt(0, static_cast<std::int32_t>(tile.getValue())); },
        [&](SQLDataSet& row) {
            const int roadClass = row.getInt(0);
            if (roadClass < 1 || roadClass > FeatureDesignManager::streetClassCount)
                return;
            auto highway = std::make_unique<FeatureHighway>();
            highway->setRoadType(roadClass);
            auto* shape = new StreetShape();
            shape->readBlob(row.getBlob(1), row.getBytes(1));
            highway->setShape(shape);
            highway->setCacheState(0);
            highway->setDesign(designs->getStreetDesign(roadClass));
            byClass[roadClass - 1]->append(highway.release());
        });
    for (auto& list : byClass)
        if (list->count() > 0)
            append(std::move(list));
}

void FeatureSet::loadStreetNames()
{
    if (!FeatureManager::instance()->statement(FeatureManager::streetNameQuery))
        return;
    auto list = std::make_unique<FeatureList>(this);
    runQuery(
        FeatureManager::streetNameQuery, tile,
        [&](SQLPreparedCommand& q) {
            return q.bindInt(0, static_cast<std::int32_t>(tile.subtreeMin()))
                && q.bindInt(1, static_cast<std::int32_t>(tile.subtreeMax()));
        },
        [&](SQLDataSet& row) {
            auto name = std::make_unique<FeatureStreetName>();
            auto* data = new FeatureStreetNameData();
            data->setId(name->getId());
            data->addName(row.getText(0));
            name->setNameData(data);
            name->readPositions(row.getBlob(1), row.getBytes(1));
            name->setCacheState(0);
            list->append(name.release());
        });
    append(std::move(list));
}

void FeatureSet::loadPlaces()
{
    FeatureManager* manager = FeatureManager::instance();
    if (!manager->statement(FeatureManager::cityQuery))
        return;
    const bool withZ = manager->isDatabaseWithZ();
    auto list = std::make_unique<FeatureList>(this);
    runQuery(
        FeatureManager::cityQuery, tile,
        [&](SQLPreparedCommand& q) {
            return q.bindInt(0, manager->getCityLevel(tile.level()))
                && q.bindInt(1, static_cast<std::int32_t>(tile.subtreeMin()))
                && q.bindInt(2, static_cast<std::int32_t>(tile.subtreeMax()));
        },
        [&](SQLDataSet& row) {
            auto city = std::make_unique<FeatureCity>();
            city->setId(row.getInt(0));
            city->setAdminLevel(row.getInt(1));
            auto* data = new FeaturePOIData();
            data->setName(row.getText(2));
            double x, y, z;
            readPosition(row, withZ, x, y, z);
            city->setPosition(x, y, z);
            data->setFeatureId(city->getId());
            data->setAdminLevel(city->getAdminLevel());
            city->setData(data);
            city->setCacheState(0);
            list->append(city.release());
        });
    append(std::move(list));
}

void FeatureSet::loadPOIs()
{
    FeatureManager* manager = FeatureManager::instance();
    if (!manager->statement(FeatureManager::poiQuery))
        return;
    const bool withZ = manager->isDatabaseWithZ();
    FeatureDesignManager* designs = FeatureDesignManager::instance();
    auto list = std::make_unique<FeatureList>(this);
    runQuery(
        FeatureManager::poiQuery, tile,
        [&](SQLPreparedCommand& q) {
            return q.bindInt(0, static_cast<std::int32_t>(tile.subtreeMin()))
                && q.bindInt(1, static_cast<std::int32_t>(tile.subtreeMax()));
        },
        [&](SQLDataSet& row) {
            auto poi = std::make_unique<FeaturePOI>();
            poi->setId(row.getInt(0));
            poi->setPOIType(row.getInt(1));
            poi->setPOISubType(row.getInt(2));
            double x, y, z;
            readPosition(row, withZ, x, y, z);
            poi->setPosition(x, y, z);
            poi->setCacheState(0);
            poi->setDesign(designs->getDesign(static_cast<std::uint32_t>(poi->getPOISubType())));
            list->append(poi.release());
        });
    append(std::move(list));
}

void FeatureSet::takeOver(FeatureSet& other)
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    for (auto& list : other.lists)
        append(std::move(list));
    other.lists.clear();
    loaded = true;
}

void FeatureSet::request()
{
    if (!loaded)
        FeatureManager::instance()->loadIfPaused(tile, this);
}

bool FeatureSet::draw(bool in3D)
{
    if (!loaded) {
        FeatureManager::instance()->loadIfPaused(tile, this);
        if (!loaded)
            return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mutex);
    bool result = true;
    for (auto& list : lists)
        result = list->draw(in3D) && result;
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "OpenGL-Fehler in FeatureSet-Zeichenroutine.\n");
        return false;
    }
    return result;
}
