/*
 * Tallies POIs one at a time in Add and writes the totals to the log in Print. One POI can raise
 * several counters, so the printed lines overlap and do not sum to the number of POIs. The two
 * point feature counters are not touched by Add; Print only reports the values they hold.
 */
#include "Projects/QVXCreator/Import/POIFI/POIStatistics.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

namespace {

const uint32_t kPOIStatisticsInfoCode = 0x10000400;

bool IsEmpty(const char16_t* text)
{
    return text == nullptr || text[0] == 0;
}

} // namespace

void POIStatistics::Add(const DbPOI& poi)
{
    // The virtual flag picks both the total and the type map, so each total equals the sum of its
    // map's counts. A type seen for the first time starts from the zero that the map inserts.
    if (poi.m_virtual) {
        m_virtualPOIs++;
        m_virtualByType[poi.m_type]++;
    } else {
        m_realPOIs++;
        m_realByType[poi.m_type]++;
    }
    if (!poi.m_edge.isNull())
        m_withEdge++;
    if (!poi.m_officialNames.empty())
        m_withOfficialName++;
    if (poi.m_edge.isNull() && !IsEmpty(poi.m_streetName))
        m_streetWithoutEdge++;
    if (!IsEmpty(poi.m_houseNumber)) {
        m_withHouseNumber++;
        signed char ok = 0;
        // ok tells a failed parse from a real zero. House number 12 raises m_houseNumbersBelow255,
        // while 300 raises only m_withHouseNumber, so the two sub-counts need not add up to the
        // total.
        const uint32_t number = ZtString(poi.m_houseNumber).ParseToUInt(&ok, 10);
        if (!ok)
            m_alphanumericHouseNumbers++;
        else if (number < 255)
            m_houseNumbersBelow255++;
    }
    if (!IsEmpty(poi.m_telephone))
        m_withTelephone++;
}

void POIStatistics::Print() const
{
    Logger* log = GetLogger();
    log->Print(kPOIStatisticsInfoCode, "POI Statistics:");
    log->Print(kPOIStatisticsInfoCode, "%u real POIs and %u virtual POIs", m_realPOIs, m_virtualPOIs);
    log->Print(kPOIStatisticsInfoCode, "%u POIs have edge references", m_withEdge);
    log->Print(kPOIStatisticsInfoCode, "%u POIs an official name", m_withOfficialName);
    log->Print(kPOIStatisticsInfoCode, "%u POIs have no edge reference but a street name", m_streetWithoutEdge);
    log->Print(kPOIStatisticsInfoCode, "%u POIs have a house number (%u are alphanumeric, %u fit in 8 Bit)",
        m_withHouseNumber, m_alphanumericHouseNumbers, m_houseNumbersBelow255);
    log->Print(kPOIStatisticsInfoCode, "%u POIs have a telephone number", m_withTelephone);
    // The map is ordered by key, so types are logged in ascending order, and a type without POIs
    // gets no line.
    for (const auto& entry : m_realByType)
        log->Print(kPOIStatisticsInfoCode, "Real POI: type = %2u has count = %5u", unsigned(entry.first), entry.second);
    for (const auto& entry : m_virtualByType)
        log->Print(
            kPOIStatisticsInfoCode, "Virtual POI: type = %2u has count = %5u", unsigned(entry.first), entry.second);
    log->Print(kPOIStatisticsInfoCode,
        "%u PointFeatures from Multinet POI used. For %u of these could not find a routing edge.", m_pointFeaturesUsed,
        m_pointFeaturesWithoutEdge);
}
