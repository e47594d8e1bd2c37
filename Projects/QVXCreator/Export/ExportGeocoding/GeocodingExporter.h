#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/BasicAdministrativeExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/BasicStreetFirstExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"

#include <memory>
#include <unordered_map>
#include <vector>

class ExportConfig;

// Writes the geocoding block: per country its administrative clusters with their smallest units and
// city index, its postal code index, its street-first records and index, and its administrative and
// street administrative id trees (simplified B-trees), and
// leaves the country's values in its country record (m_worldCountries) and the country in the
// country map (ISO 3166 alpha-3 code to the country's DbAdministrative), which the world cluster
// pass writes.
//
// Error channel: broken expectations go to the assertion handler; a cluster, index or tree that
// does not build, read back or write fails the block (SetFailed: the file is removed, result -9).
// Database errors raise dbException, which fails the block too.
class GeocodingExporter : public BlockExporterBase {
public:
    GeocodingExporter(OnBFormatConfigSet* formatConfig, const ExportConfig* config, CountryMap* countries)
        : m_config(config)
        , m_countries(countries)
    {
        m_formatConfigSet = formatConfig;
    }
    ~GeocodingExporter() override { }

    // The whole block ("Start Geocoding export..." to "Geocoding export finished.").
    virtual void Run();

    // The country records; owned by the caller, who sets it before Run (without it the exporter
    // keeps its own, dropped with it).
    WorldCountryMap* m_worldCountries = nullptr;
    // The postal code index keeps only the extended postal codes (of country 44, when they are
    // switched on); set by the caller before Run.
    bool m_skipPostalCodes = false;
    // The routing block's read of the streets' edges, for the street blocks (without it they read
    // their edges by id); given before Run.
    void UseStreetEdges(std::unique_ptr<EdgeTargetIds::EdgeTable> edges) { m_streetEdges = std::move(edges); }

protected:
    void ExportCountries();
    void ExportCountry(dbReference<DbAdministrative> country, const std::vector<dbReference<DbAdministrative>>& order8s,
        const std::vector<dbReference<DbAdministrative>>& alternatives);
    // Writes the administrative id tree of the clusters and stores its height and root.
    void WriteAdministrativeIdTree(
        const std::vector<BasicAdministrativeExporter::ClusterDescription>& clusters, WorldCountryExporter& record);
    // The postal code index of a country (extended codes by country id and switches).
    void ExportPostalCodes(
        IndexItemCollector<CityIndexItem>& postalCodes, WorldCountryExporter& record, uint8_t countryId);
    // The street-first records and index of a country and its street administrative id tree.
    // units: what the administrative clusters read of the country's units for the street-first part.
    void ExportStreetFirst(dbReference<DbAdministrative> country, WorldCountryExporter& record,
        std::unordered_map<oid_t, StreetFirstExporter::UnitStreets>& units);
    void WriteStreetAdministrativeIdTree(
        const std::vector<StreetAdministrativeRecordRef>& records, WorldCountryExporter& record);
    // Whether an order-8 or alternative area lies in the export zones (every area without zones).
    bool InZones(const DbAdministrative& area) const;

    const ExportConfig* m_config;
    CountryMap* m_countries;

private:
    WorldCountryMap m_ownCountries;
    std::unique_ptr<EdgeTargetIds::EdgeTable> m_streetEdges;
};
