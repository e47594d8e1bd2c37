/*
 * Routes each received metadata value to the field its key stands for. Every operation handles
 * just the keys whose field has its value type, through a key table or a switch, and returns false
 * for a key it does not know or a list it cannot use. The getters of the set create a
 * sub-configuration when asked, so a key is matched before its getter is called. Both pointers are
 * borrowed: the set must be non-null, and whatever is passed must outlive the receiver.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBDynamicConfig.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// A field of a sub-configuration and the metadata key that sets it.
template<class Config, class Value> struct KeyedField {
    uint32_t key;
    // A pointer to member names a field without an object, so a key can be looked up before its
    // sub-configuration exists.
    Value Config::*field;
};

// The field of the key, null when the table has none.
template<class Config, class Value, size_t Count>
Value Config::*FieldOfKey(const KeyedField<Config, Value> (&fields)[Count], uint32_t key)
{
    for (const KeyedField<Config, Value>& field : fields)
        if (field.key == key)
            return field.field;
    // A null pointer to member differs from a pointer to any real field, even the first one of a
    // class, so callers can test the result directly in an if.
    return nullptr;
}

// The Value argument of KeyedField fixes the field type: a 16-bit field put in this table does not
// compile.
const KeyedField<OnBFormatConfigGeneral, uint8_t> kGeneralFields[] = {
    { 5, &OnBFormatConfigGeneral::m_key5 },
    { 6, &OnBFormatConfigGeneral::m_key6 },
};

const KeyedField<OnBFormatConfigRoadName, uint8_t> kRoadNameFields[] = {
    { 9, &OnBFormatConfigRoadName::m_houseNumberKindWidth },
    { 10, &OnBFormatConfigRoadName::m_houseNumberSizeOffset },
    { 11, &OnBFormatConfigRoadName::m_houseNumberKindShift },
    { 12, &OnBFormatConfigRoadName::m_houseNumberKindOffset },
    { 13, &OnBFormatConfigRoadName::m_houseNumberSizeWidth },
    { 31, &OnBFormatConfigRoadName::m_areaTableCountOffset },
    { 32, &OnBFormatConfigRoadName::m_offsetTableOffset },
    { 33, &OnBFormatConfigRoadName::m_routeNumberEntrySize },
    { 34, &OnBFormatConfigRoadName::m_signpostTextDescriptorSize },
    { 132, &OnBFormatConfigRoadName::m_signpostInfoHeadSize },
    { 133, &OnBFormatConfigRoadName::m_signpostTypeWidth },
    { 134, &OnBFormatConfigRoadName::m_signpostSubtypeWidth },
    { 140, &OnBFormatConfigRoadName::m_signpostValueCountWidth },
    { 163, &OnBFormatConfigRoadName::m_phonemeLanguageFlag },
    { 164, &OnBFormatConfigRoadName::m_textsPerName },
    { 165, &OnBFormatConfigRoadName::m_textsPerNameAlternative },
    { 166, &OnBFormatConfigRoadName::m_phonemeTextsPerName },
    { 167, &OnBFormatConfigRoadName::m_textCountPosition },
    { 168, &OnBFormatConfigRoadName::m_textCountWidth },
    { 169, &OnBFormatConfigRoadName::m_alternativeTextCountPosition },
    { 170, &OnBFormatConfigRoadName::m_alternativeTextCountWidth },
    { 171, &OnBFormatConfigRoadName::m_phonemeTextCountPosition },
    { 172, &OnBFormatConfigRoadName::m_phonemeTextCountWidth },
    { 173, &OnBFormatConfigRoadName::m_routeNumberLanguageFlagPosition },
    { 174, &OnBFormatConfigRoadName::m_routeNumberLanguageFlagPresent },
};

// The 16-bit fields of the routing configuration.
const KeyedField<OnBFormatConfigRouting, uint16_t> kRoutingWordFields[] = {
    { 1, &OnBFormatConfigRouting::m_routingEdgeSize },
    { 99, &OnBFormatConfigRouting::m_routingClusterHeaderSize },
    { 101, &OnBFormatConfigRouting::m_routingEdgeFlagsOffset },
    { 103, &OnBFormatConfigRouting::m_routingNodeHeaderSize },
    { 104, &OnBFormatConfigRouting::m_supraClusterHeaderSize },
    { 106, &OnBFormatConfigRouting::m_supraEdgeSize },
    { 107, &OnBFormatConfigRouting::m_supraNodeHeaderSize },
    { 108, &OnBFormatConfigRouting::m_extConnectionMatrixHeaderSize },
    { 109, &OnBFormatConfigRouting::m_supraPathHeaderSize },
    { 148, &OnBFormatConfigRouting::m_routingBTreeNodeHeaderSize },
    { 150, &OnBFormatConfigRouting::m_routingRTreeNodeHeaderSize },
};

} // namespace

// Tries the two key tables, then the switch, then the geocoding fields and last the map byte keys.
// The first stage that knows the key takes it, so a key added to an early stage hides the same key
// in a later one.
bool OnBFormatConfigReceiver::SetUInt8(uint32_t key, uint8_t value)
{
    // A sub-configuration is made only for a key of its own.
    if (uint8_t OnBFormatConfigGeneral::*field = FieldOfKey(kGeneralFields, key)) {
        m_set->GetGeneralConfig()->*field = value;
        return true;
    }
    if (uint8_t OnBFormatConfigRoadName::*field = FieldOfKey(kRoadNameFields, key)) {
        m_set->GetRoadNameConfig()->*field = value;
        return true;
    }
    // The switch holds 8-bit fields from several sub-configurations. Neighbouring keys can differ
    // in width: key 15 is set here, while key 14 has a 16-bit field and is set in SetUInt16.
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
    // The return stands outside the null test, so the caller gets the same answer for this key
    // with or without a dynamic configuration.
    case 159:
        if (m_dynamic != nullptr)
            m_dynamic->m_key159 = value;
        return true;
    default:
        break;
    }
    // FieldOf gives an index into m_fields, or a negative number for a key that is not a geocoding
    // key. It is asked through the class, so no geocoding configuration is created just to find
    // out.
    const int geocodingField = OnBFormatConfigGeocoding::FieldOf(key);
    if (geocodingField >= 0) {
        m_set->GetGeocodingConfig()->m_fields[geocodingField] = value;
        return true;
    }
    // Calling SetByte straight away would create the map configuration even for an unknown key.
    // IsByteKey searches the same table the parts are built from, so once it says yes, SetByte
    // finds a part that owns the key.
    if (OnBFormatConfigMap::IsByteKey(key))
        return m_set->GetMapConfig()->SetByte(key, value);
    return false;
}

bool OnBFormatConfigReceiver::SetUInt16(uint32_t key, uint16_t value)
{
    // Most of the 16-bit keys belong to routing and are found in its table; for example, key 1
    // sets m_routingEdgeSize.
    if (uint16_t OnBFormatConfigRouting::*field = FieldOfKey(kRoutingWordFields, key)) {
        m_set->GetRoutingConfig()->*field = value;
        return true;
    }
    // The remaining 16-bit keys are spread over three other sub-configurations.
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
    default:
        return false;
    }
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
    // These labels must match the version keys in the part table of OnBFormatConfigMap, because
    // the pointer from FindPartByVersionKey is used without a null test. Key 58, for example,
    // finds the part at index 2 and sets its version. A new label here needs a row there.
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
        // The conditional picks the field to assign to, which requires the three fields to have
        // the same type. Without its parentheses the assignment would belong to the last branch
        // alone, and keys 3 and 4 would store nothing.
        if (m_dynamic != nullptr)
            (key == 3 ? m_dynamic->m_key3 : key == 4 ? m_dynamic->m_key4 : m_dynamic->m_key160) = value;
        return true;
    default:
        return false;
    }
}

bool OnBFormatConfigReceiver::SetString(uint32_t key, const ZtString& value)
{
    // The key is checked before m_dynamic, so a foreign key is refused even when there is no
    // dynamic configuration.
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
    // The new list replaces the old one whole, and an empty list clears it. Its length is not
    // checked here.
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
        // Here the result depends on the value as well as the key: a list of 4 numbers returns
        // false. The polygon map has then been reset, so a list received earlier is lost too.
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
    // The values are read in groups of three. This test comes before the null test and before the
    // clear, so a list of 4 numbers is reported even without a dynamic configuration, and the
    // roots stored earlier stay as they were. An empty list passes and leaves no roots.
    if (value.size() % 3 != 0) {
        AssertionFailed("OnBFormatConfigReceiver", 179);
        return false;
    }
    if (m_dynamic != nullptr) {
        // A second list replaces the roots of the first instead of adding to them.
        m_dynamic->m_zoomLevelRoots.clear();
        // The values 2, 100, 40, 3, 140, 60 give two roots: height 2, offset 100, size 40, then
        // height 3, offset 140, size 60. The roots keep the order of the list, and the length test
        // above keeps i + 2 within it.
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
