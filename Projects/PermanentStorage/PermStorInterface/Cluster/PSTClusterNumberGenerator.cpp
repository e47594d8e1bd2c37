/*
 * Hands out one zone's cluster numbers in turn by asking the agent for each next one. Start must
 * come before Next, because it sets the zone and the number that Next continues from.
 */
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterNumberGenerator.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"

PSTClusterNumberGenerator::PSTClusterNumberGenerator(PSTClusterAgent* agent, uint32_t counterCount)
    : m_agent(agent)
{
    m_counters.SetSize(SecureCast<int32_t>(counterCount));
    for (int32_t i = 0; i < m_counters.GetSize(); i++)
        m_counters[i] = 0;
}

void PSTClusterNumberGenerator::Start(int32_t worldRegion, uint32_t exportZone)
{
    for (int32_t i = 0; i < m_counters.GetSize(); i++)
        m_counters[i] = 0;
    m_worldRegion = worldRegion;
    m_exportZone = exportZone;
    m_chunkIndex = 0;
    m_currentClusterNumber = m_agent->GetChunkOffset(worldRegion, exportZone, 0) * m_agent->GetChunkSize();
}

uint32_t PSTClusterNumberGenerator::Next()
{
    for (int32_t i = 0; i < m_counters.GetSize(); i++)
        m_counters[i]++;
    // The agent raises m_chunkIndex through the reference when a chunk is used up. With chunks of
    // 1000, 3998 gives 3999; after that 4000 is a multiple of 1000, so the first number of the
    // zone's next chunk follows, 7000 if that is chunk number 7.
    m_currentClusterNumber
        = m_agent->GetNextClusterNumber(m_worldRegion, m_exportZone, m_currentClusterNumber, m_chunkIndex);
    return m_currentClusterNumber;
}

void PSTClusterNumberGenerator::ResetCounter(uint32_t index)
{
    // An index above the int range is out of range all the same.
    const int32_t at = index > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(index);
    m_counters.ElementAt(at) = 0;
}

uint32_t PSTClusterNumberGenerator::GetCounter(uint32_t index) const
{
    const int32_t at = index > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(index);
    return m_counters.GetAt(at);
}
