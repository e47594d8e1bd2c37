#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"

TrafficPatternBuilder::~TrafficPatternBuilder()
{
}

void TrafficPatternBuilder::Run()
{
}

void TrafficPatternBuilder::WriteStatistics(const ZtString&)
{
}

void TrafficPatternBuilder::CollectSources()
{
    struct Known {
        int32_t type;
        const char* name;
        uint8_t minutes;
    };
    static const Known kSources[] = { { 0, "Navteq", 60 }, { 11, "T-Systems", 15 }, { 12, "Norvane", 60 } };
    m_sources.RemoveAll();
    dbCursor<DbTrafficPattern> cursor;
    for (const Known& known : kSources) {
        dbQuery query;
        query.append("m_supplier =");
        query.add(static_cast<int32_t>(known.type));
        query.append(" limit 1");
        if (cursor.select(query) == 0)
            continue;
        TrafficPatternSource source;
        source.m_type = known.type;
        source.m_name = ZtString(known.name);
        source.m_minutesPerSlot = known.minutes;
        m_sources.Add(source);
    }
}
