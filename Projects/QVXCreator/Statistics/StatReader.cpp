#include "Projects/QVXCreator/Statistics/StatReader.h"

StatReader::StatReader(const ZtString& databasePath)
    : m_databasePath(databasePath)
{
}

void StatReader::WriteClusterStatistics(AppConfig&)
{
}

void StatReader::WriteGDFStatistics(const ZtString&, int32_t)
{
}

void StatReader::WriteBrandNames(const ZtString&, int32_t, const ZtString&)
{
}
