/*
 * Keeps a layer's identifier and enabled flag in step with the copies in its two pools, and fills
 * those pools from configuration sets. The setters write all three places through the virtual
 * accessors, and the checks compare them again later. An insertion uses the layer identifier as
 * the column of the set, so SetLayerId has to run first; the initial -1 is refused. Failed entries
 * and checks are logged and gathered into the result without ending the work, so one run can show
 * several errors.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kMapLayerConfigurationConfigurationCode = 0x10000080;

const char* TrueFalse(uint8_t flag)
{
    return flag == 1 ? "TRUE" : "FALSE";
}

} // namespace

MapLayerConfiguration::~MapLayerConfiguration()
{
}

bool MapLayerConfiguration::MatchesPool(const MapLayerPool& pool, const char* label, bool& headingLogged) const
{
    if (pool.m_layerId == m_layerId && pool.m_enabled == m_enabled)
        return true;
    // The caller's flag is shared by both pools, so the heading appears once, and only when there
    // is a difference to list.
    if (!headingLogged) {
        GetLogger()->Print(kMapLayerConfigurationConfigurationCode, "%s", GetCheckHeading());
        headingLogged = true;
    }
    if (pool.m_layerId != m_layerId)
        GetLogger()->Print(kMapLayerConfigurationConfigurationCode, "  (layerId = %d) != (%s.layerId = %d)", m_layerId,
            label, pool.m_layerId);
    if (pool.m_enabled != m_enabled)
        GetLogger()->Print(kMapLayerConfigurationConfigurationCode, "  (enabled = %s) != (%s.enabled = %s)",
            TrueFalse(m_enabled), label, TrueFalse(pool.m_enabled));
    return false;
}

bool MapLayerConfiguration::PoolsMatch() const
{
    bool headingLogged = false;
    const bool content = MatchesPool(GetContentPool(), "Content", headingLogged);
    // The cluster pool is compared before content is looked at, since && would otherwise skip it
    // and lose its messages.
    return MatchesPool(GetClusterPool(), "Cluster", headingLogged) && content;
}

bool MapLayerConfiguration::CheckConfiguration()
{
    bool result = PoolsMatch();
    // Each check stands to the left of && so that it runs even when result is already false.
    result = GetContentPool().Check() && result;
    result = GetClusterPool().Check() && result;
    return result;
}

void MapLayerConfiguration::SetLayerId(int32_t id)
{
    m_layerId = id;
    GetContentPool().m_layerId = id;
    GetClusterPool().m_layerId = id;
}

void MapLayerConfiguration::SetEnabled(bool enabled)
{
    // Stored as exactly 0 or 1, because MatchesPool compares the raw values and TrueFalse prints
    // TRUE for 1 alone.
    m_enabled = enabled ? 1 : 0;
    GetContentPool().m_enabled = m_enabled;
    GetClusterPool().m_enabled = m_enabled;
}

bool MapLayerConfiguration::InsertConfigurationSet(const ConfigurationSetContainer& set, MapLayerPool& pool)
{
    // The identifier selects the column: with ten layers, 0 to 9 are accepted, while -1 or 10 ends
    // here with nothing inserted.
    if (m_layerId < 0 || m_layerId >= set.GetLayerCount()) {
        GetLogger()->Print(
            kMapLayerConfigurationConfigurationCode, "%s", "MapLayerConfiguration::InsertConfigurationSet:");
        GetLogger()->Print(kMapLayerConfigurationConfigurationCode,
            "  ConfigurationSet '%s' does not support map layer %d.", set.GetName(), m_layerId);
        return false;
    }
    bool result = true;
    for (int32_t i = 0; i < set.GetEntryCount(); i++) {
        const int32_t key = set.GetKey(i);
        const int32_t value = set.GetValue(i, m_layerId);
        // Stays false for a key of neither range, so that an unknown key and a refused value meet
        // in the same report below.
        bool stored = false;
        if (pool.IsBooleanKey(key))
            stored = pool.SetBooleanValue(key, value != 0);
        else if (!pool.IsInt32Key(key))
            pool.ReportKeyNotInPool(key);
        else
            stored = pool.SetInt32Value(key, value);
        if (!stored) {
            GetLogger()->Print(
                kMapLayerConfigurationConfigurationCode, "%s", "MapLayerConfiguration::InsertConfigurationSet:");
            GetLogger()->Print(kMapLayerConfigurationConfigurationCode, "  Could not set value from '%s'[%d][%d].",
                set.GetName(), i, m_layerId);
            // The loop goes on: entries stored before or after a failed one stay in the pool
            // although the answer is false.
            result = false;
        }
    }
    return result;
}

bool MapLayerConfiguration::InsertConfigurationSet(const ConfigurationTextSetContainer& set, MapLayerPool& pool)
{
    if (m_layerId < 0 || m_layerId >= set.GetLayerCount()) {
        GetLogger()->Print(
            kMapLayerConfigurationConfigurationCode, "%s", "MapLayerConfiguration::InsertConfigurationSet:");
        GetLogger()->Print(kMapLayerConfigurationConfigurationCode,
            "  ConfigurationSet '%s' does not support map layer %d.", set.GetName(), m_layerId);
        return false;
    }
    bool result = true;
    for (int32_t i = 0; i < set.GetEntryCount(); i++) {
        const int32_t key = set.GetKey(i);
        bool stored = false;
        // Texts fit one kind of key only, so a key outside the String range is refused, and the
        // pool's valid ranges are printed for comparison.
        if (!pool.IsStringKey(key)) {
            GetLogger()->Print(kMapLayerConfigurationConfigurationCode, "%s", "ConfigurationPool::SetValue:");
            const ZtByteArray name = pool.GetKeyName(key).ToLatin1();
            GetLogger()->Print(kMapLayerConfigurationConfigurationCode,
                "ConfigurationPool: key %d ('%s') is not a key for the string pool.", key, name.GetConstData());
            pool.PrintValidRanges();
        } else {
            stored = pool.SetStringValue(key, ZtString(set.GetValue(i, m_layerId)));
        }
        if (!stored) {
            GetLogger()->Print(
                kMapLayerConfigurationConfigurationCode, "%s", "MapLayerConfiguration::InsertConfigurationSet:");
            GetLogger()->Print(kMapLayerConfigurationConfigurationCode, "  Could not set value from '%s'[%d][%d].",
                set.GetName(), i, m_layerId);
            result = false;
        }
    }
    return result;
}
