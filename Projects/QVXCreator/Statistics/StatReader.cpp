/*
 * Builds the statistics of the cluster database as XML text in memory and then hands the whole
 * text to ReplacementFile in one call. The POI section reads the database through cursors that
 * name no database themselves, so it must be open beforehand. The path given to the constructor
 * serves only as a fallback for the name shown in the document.
 */
#include "Projects/QVXCreator/Statistics/StatReader.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

const uint32_t kStatReaderUserCode = 0x10001000;

// Treats a null pointer and an empty string alike, so both count as a missing value.
bool HasText(const char16_t* text)
{
    return text != nullptr && text[0] != 0;
}

// Works byte by byte, which leaves UTF-8 intact because the replaced characters are ASCII and
// never occur inside a multi-byte sequence. The apostrophe stays as it is, so the result fits
// attributes in double quotes only. "A&B" becomes "A&amp;B".
std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The POI section: counts over the POIs of the cluster database, by country and type.
void WritePOISection(std::ostream& out)
{
    uint32_t count = 0;
    uint32_t virtualPOIs = 0;
    uint32_t withEdge = 0;
    uint32_t withName = 0;
    uint32_t withHouseNumber = 0;
    uint32_t withTelephone = 0;
    std::map<uint32_t, uint32_t> byCountry;
    std::map<uint32_t, uint32_t> byType;
    dbCursor<DbPOI> pois;
    // These are the fields that the loop reads; keep the list in step with it when a further count
    // is added.
    pois.setFields("m_type,m_countryCode,m_virtual,m_edge,m_officialNames,m_houseNumber,m_telephone");
    // A successful select stands on the first record, so the loop counts before it moves on. With
    // no POIs the loop is skipped and the section is written with zero counts.
    if (pois.select()) {
        do {
            count++;
            virtualPOIs += pois->m_virtual ? 1 : 0;
            withEdge += pois->m_edge.isNull() ? 0 : 1;
            withName += pois->m_officialNames.empty() ? 0 : 1;
            withHouseNumber += HasText(pois->m_houseNumber) ? 1 : 0;
            withTelephone += HasText(pois->m_telephone) ? 1 : 0;
            byCountry[pois->m_countryCode]++;
            byType[pois->m_type]++;
        } while (pois.next() != nullptr);
    }
    dbCursor<DbPOICluster> clusters;
    const int clusterCount = clusters.select();
    // The real POIs are derived, not counted: 10 POIs with 3 virtual ones give 7. The virtual ones
    // are a subset of the count, so the subtraction cannot go below zero.
    out << "  <POIs count=\"" << count << "\" real=\"" << count - virtualPOIs << "\" virtual=\"" << virtualPOIs
        << "\" withEdge=\"" << withEdge << "\" withOfficialName=\"" << withName << "\" withHouseNumber=\""
        << withHouseNumber << "\" withTelephone=\"" << withTelephone << "\" clusters=\"" << clusterCount << "\">\n";
    // The maps are ordered by key, so countries and types come out in ascending order whatever the
    // order of the records.
    for (const auto& country : byCountry)
        out << "    <Country id=\"" << country.first << "\" count=\"" << country.second << "\"/>\n";
    for (const auto& type : byType)
        out << "    <Type type=\"" << type.first << "\" count=\"" << type.second << "\"/>\n";
    out << "  </POIs>\n";
}

} // namespace

StatReader::StatReader(const ZtString& databasePath)
    : m_databasePath(databasePath)
{
}

// The database attribute is chosen in this order: empty if the database is removed at the end,
// else the job's database name, else the constructor's path if that name is empty.
bool StatReader::WriteClusterStatistics(AppConfig& job)
{
    const ZtString& path = job.m_statisticsPath;
    const std::string shown = PathForMessage(path);
    // Written to a fresh temporary beside the file and moved into place when whole; an interrupt
    // removes it.
    std::ostringstream out;
    // A database that goes with the run is named by nothing that remains: the attribute stays empty.
    const ZtString name = job.m_clusterDbRemovedAtEnd ? ZtString("")
        : job.m_clusterDbName.IsEmpty()               ? m_databasePath
                                                      : job.m_clusterDbName;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Converted to UTF-8 to match the encoding declared in the first line, and escaped because a
    // name may contain an ampersand.
    out << "<ClusterStatistics database=\"" << XmlEscaped(NameAsLatin1Text(name).ToUtf8().GetConstData()) << "\">\n";
    // Without this switch the document is still written, with an empty root element.
    if (job.m_statisticsPOIs)
        WritePOISection(out);
    out << "</ClusterStatistics>\n";
    ZtString failure;
    // Nothing goes to the file before this point, so the text is complete when the writing starts.
    if (ReplacementFile::WriteWhole(path, out.str(), &failure)) {
        GetLogger()->Print(kStatReaderUserCode, "Statistics of the cluster database written to %s", shown.c_str());
        return true;
    }
    GetLogger()->Print(kStatReaderUserCode, "ERROR: Cannot write the statistics file %s!", shown.c_str());
    // The reason gets a line of its own, and only if the writer supplied one.
    if (!failure.IsEmpty())
        GetLogger()->Print(kStatReaderUserCode, "ERROR: %s: %s", shown.c_str(), failure.ToLatin1().GetConstData());
    return false;
}

void StatReader::WriteGDFStatistics(const ZtString&, int32_t)
{
}

void StatReader::WriteBrandNames(const ZtString&, int32_t, const ZtString&)
{
}
