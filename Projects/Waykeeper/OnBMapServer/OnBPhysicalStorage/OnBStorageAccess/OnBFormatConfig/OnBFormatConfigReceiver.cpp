#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBDynamicConfig.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBFormatConfigReceiver::SetUInt8(uint32_t key, uint8_t value)
{
    if (key == 5 || key == 6) {
        OnBFormatConfigGeneral* general = m_set->GetGeneralConfig();
        (key == 5 ? general->m_key5 : general->m_key6) = value;
        return true;
    }
    if ((key >= 9 && key <= 13) || (key >= 31 && key <= 34) || (key >= 132 && key <= 134) || key == 140
        || (key >= 163 && key <= 174)) {
        OnBFormatConfigRoadName* r = m_set->GetRoadNameConfig();
        uint8_t* fields[] = { &r->m_houseNumberKindWidth, &r->m_houseNumberSizeOffset, &r->m_houseNumberKindShift,
            &r->m_houseNumberKindOffset, &r->m_houseNumberSizeWidth, &r->m_areaTableCountOffset,
            &r->m_offsetTableOffset, &r->m_routeNumberEntrySize, &r->m_signpostTextDescriptorSize,
            &r->m_signpostInfoHeadSize, &r->m_signpostTypeWidth, &r->m_signpostSubtypeWidth,
            &r->m_signpostValueCountWidth, &r->m_phonemeLanguageFlag, &r->m_textsPerName, &r->m_textsPerNameAlternative,
            &r->m_phonemeTextsPerName, &r->m_textCountPosition, &r->m_textCountWidth,
            &r->m_alternativeTextCountPosition, &r->m_alternativeTextCountWidth, &r->m_phonemeTextCountPosition,
            &r->m_phonemeTextCountWidth, &r->m_routeNumberLanguageFlagPosition, &r->m_routeNumberLanguageFlagPresent };
        const uint8_t keys[] = { 9, 10, 11, 12, 13, 31, 32, 33, 34, 132, 133, 134, 140, 163, 164, 165, 166, 167, 168,
            169, 170, 171, 172, 173, 174 };
        for (size_t i = 0; i < sizeof keys; i++) {
            if (keys[i] == key) {
                *fields[i] = value;
                return true;
            }
        }
        return false;
    }
    switch (key) {
    case 15:
        m_set->GetPOIConfig()->m_clusterTableEntrySize = value;
        return true;
    case 16:
        m_set->GetPOIConfig()->m_adminCountOffset = value;
        return true;
    case 17:
        m_set->GetPOIConfig()->m_childCountWidth = value;
        return true;
    case 18:
        m_set->GetPOIConfig()->m_extensionOffsetWidth = value;
        return true;
    case 19:
        m_set->GetPOIConfig()->m_key19 = value;
        return true;
    case 20:
        m_set->GetPOIConfig()->m_key20 = value;
        return true;
    case 23:
        m_set->GetPOIConfig()->m_key23 = value;
        return true;
    case 137:
        m_set->GetPOIConfig()->m_key137 = value;
        return true;
    case 175:
        m_set->GetPOIConfig()->m_relatedIndexWidth = value;
        return true;
    case 177:
        m_set->GetPOIConfig()->m_relatedValueWidth = value;
        return true;
    case 178:
        m_set->GetPOIConfig()->m_relatedEntrySize = value;
        return true;
    case 24:
        m_set->GetTrafficPatternConfig()->m_trafficPatternBTreeEntrySize = value;
        return true;
    case 102:
        m_set->GetRoutingConfig()->m_key102 = value;
        return true;
    case 138:
        m_set->GetRoutingConfig()->m_supraClusterIndexHeaderSize = value;
        return true;
    case 139:
        m_set->GetRoutingConfig()->m_supraClusterIndexEntrySize = value;
        return true;
    case 149:
        m_set->GetRoutingConfig()->m_routingBTreeEntrySize = value;
        return true;
    case 151:
        m_set->GetRoutingConfig()->m_routingRTreeEntrySize = value;
        return true;
    case 116:
        m_set->GetGuidanceConfig()->m_guidanceNodeSize = value;
        return true;
    case 117:
        m_set->GetGuidanceConfig()->m_guidanceWideNodeSize = value;
        return true;
    case 115:
        m_set->GetGuidanceConfig()->m_guidanceEdgeHeaderSize = value;
        return true;
    case 131:
        m_set->GetGuidanceConfig()->m_laneConnectionSize = value;
        return true;
    case 135:
        m_set->GetGuidanceConfig()->m_subEdgeHeaderSize = value;
        return true;
    case 136:
        m_set->GetGuidanceConfig()->m_intermediatePointSize = value;
        return true;
    case 141:
        m_set->GetGuidanceConfig()->m_simpleSpeedLimitSize = value;
        return true;
    case 142:
        m_set->GetGuidanceConfig()->m_gradeCategorySize = value;
        return true;
    case 143:
        m_set->GetGuidanceConfig()->m_junctionViewHeaderSize = value;
        return true;
    case 144:
        m_set->GetGuidanceConfig()->m_junctionViewAttachmentSize = value;
        return true;
    case 154:
        m_set->GetGuidanceConfig()->m_junctionViewTableHeaderSize = value;
        return true;
    case 155:
        m_set->GetGuidanceConfig()->m_junctionViewTableEntrySize = value;
        return true;
    case 156:
        m_set->GetGuidanceConfig()->m_attributesEx1Size = value;
        return true;
    case 153:
        m_set->GetSharedConfig()->m_leafNodeEntrySize = value;
        return true;
    case 161:
        m_set->GetSharedConfig()->m_key161 = value;
        return true;
    case 162:
        m_set->GetSharedConfig()->m_key162 = value;
        return true;
    case 180:
        m_set->GetSharedConfig()->m_key180 = value;
        return true;
    case 159:
        if (m_dynamic != nullptr)
            m_dynamic->m_key159 = value;
        return true;
    default:
        break;
    }
    const int geocodingField = OnBFormatConfigGeocoding::FieldOf(key);
    if (geocodingField >= 0) {
        m_set->GetGeocodingConfig()->m_fields[geocodingField] = value;
        return true;
    }
    if ((key >= 43 && key <= 47) || (key >= 50 && key <= 57) || (key >= 60 && key <= 67) || (key >= 69 && key <= 77)
        || (key >= 79 && key <= 84) || (key >= 86 && key <= 90) || (key >= 92 && key <= 98))
        return m_set->GetMapConfig()->SetByte(key, value);
    return false;
}

bool OnBFormatConfigReceiver::SetUInt16(uint32_t key, uint16_t value)
{
    OnBFormatConfigRouting* routing = nullptr;
    switch (key) {
    case 14:
        m_set->GetPOIConfig()->m_clusterHeadSize = value;
        return true;
    case 114:
        m_set->GetGuidanceConfig()->m_guidanceClusterHeaderSize = value;
        return true;
    case 130:
        m_set->GetGuidanceConfig()->m_laneConnectivityHeaderSize = value;
        return true;
    case 152:
        m_set->GetSharedConfig()->m_leafNodeHeaderSize = value;
        return true;
    case 1:
    case 99:
    case 101:
    case 103:
    case 104:
    case 106:
    case 107:
    case 108:
    case 109:
    case 148:
    case 150:
        routing = m_set->GetRoutingConfig();
        break;
    default:
        return false;
    }
    switch (key) {
    case 1:
        routing->m_routingEdgeSize = value;
        break;
    case 99:
        routing->m_routingClusterHeaderSize = value;
        break;
    case 101:
        routing->m_routingEdgeFlagsOffset = value;
        break;
    case 103:
        routing->m_routingNodeHeaderSize = value;
        break;
    case 104:
        routing->m_supraClusterHeaderSize = value;
        break;
    case 106:
        routing->m_supraEdgeSize = value;
        break;
    case 107:
        routing->m_supraNodeHeaderSize = value;
        break;
    case 108:
        routing->m_extConnectionMatrixHeaderSize = value;
        break;
    case 109:
        routing->m_supraPathHeaderSize = value;
        break;
    case 148:
        routing->m_routingBTreeNodeHeaderSize = value;
        break;
    default:
        routing->m_routingRTreeNodeHeaderSize = value;
        break;
    }
    return true;
}

bool OnBFormatConfigReceiver::SetUInt32(uint32_t key, uint32_t value)
{
    switch (key) {
    case 100:
        m_set->GetRoutingConfig()->m_key100 = value;
        return true;
    case 105:
        m_set->GetRoutingConfig()->m_key105 = value;
        return true;
    case 42:
    case 49:
    case 58:
    case 68:
    case 78:
    case 85:
    case 91:
        m_set->GetMapConfig()->FindPartByVersionKey(key)->m_version = value;
        return true;
    case 3:
    case 4:
    case 160:
        if (m_dynamic != nullptr)
            (key == 3 ? m_dynamic->m_key3 : key == 4 ? m_dynamic->m_key4 : m_dynamic->m_key160) = value;
        return true;
    default:
        return false;
    }
}

bool OnBFormatConfigReceiver::SetString(uint32_t key, const ZtString& value)
{
    if (key != 2)
        return false;
    if (m_dynamic != nullptr)
        m_dynamic->m_brandName = value;
    return true;
}

bool OnBFormatConfigReceiver::SetUInt8List(uint32_t key, const std::vector<uint8_t>& value)
{
    if (key != 48)
        return false;
    m_set->GetMapConfig()->m_configurationList = value;
    return true;
}

bool OnBFormatConfigReceiver::SetUInt16List(uint32_t key, const std::vector<uint16_t>& value)
{
    switch (key) {
    case 29:
        m_set->GetPOIConfig()->m_categoryList = value;
        return true;
    case 59:
        return m_set->GetMapConfig()->m_polygonTypes.SetFromList(value);
    case 7:
        if (m_dynamic != nullptr)
            m_dynamic->m_key7 = value;
        return true;
    default:
        return false;
    }
}

bool OnBFormatConfigReceiver::SetUInt32List(uint32_t key, const std::vector<uint32_t>& value)
{
    if (key == 8) {
        if (m_dynamic != nullptr)
            m_dynamic->m_key8 = value;
        return true;
    }
    if (key != 179)
        return false;
    if (value.size() % 3 != 0) {
        AssertionFailed("OnBFormatConfigReceiver", 179);
        return false;
    }
    if (m_dynamic != nullptr) {
        m_dynamic->m_zoomLevelRoots.clear();
        for (size_t i = 0; i < value.size(); i += 3) {
            OnBDynamicConfig::RTreeRoot root;
            root.m_height = value[i];
            root.m_rootOffset = value[i + 1];
            root.m_rootSize = value[i + 2];
            m_dynamic->m_zoomLevelRoots.push_back(root);
        }
    }
    return true;
}
