#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdXMLHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMedia.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMetaData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"
#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/QVXCreator/Import/POIFI/POIZoneGroups.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include "ZtString/ZtLocale.h"
#include "ZtString/ZtStringArray.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

const uint32_t kInfoCode = 0x10000400;
const uint32_t kUserCode = 0x10001000;
const uint32_t kVerifyCode = 0x10000080;
const uint32_t kSearchRadiusMetres = 200;

ZtString Utf8Text(const std::string& text)
{
    return ZtString::FromUtf8(text.data(), static_cast<int32_t>(text.size())).Trimmed();
}

uint32_t ParseUInt(const ZtString& text)
{
    signed char ok = 0;
    const uint32_t value = text.ParseToUInt(&ok, 10);
    return ok ? value : 0;
}

uint16_t ParseUShort(const ZtString& text)
{
    signed char ok = 0;
    const uint16_t value = text.ParseToUShort(&ok, 10);
    return ok ? value : 0;
}

// The value of a text of one to nine ASCII digits and nothing else, as the documents write their
// numbers; false for any other text, which the locale reads (a text and a locale made for each
// number took a tenth of the document's reading).
bool PlainDigits(const char* text, size_t length, uint32_t& value)
{
    if (length == 0 || length > 9)
        return false;
    uint32_t digits = 0;
    for (size_t i = 0; i < length; i++) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        digits = digits * 10 + static_cast<uint32_t>(c - '0');
    }
    value = digits;
    return true;
}

uint32_t ParseUInt(const std::string& text)
{
    uint32_t value = 0;
    return PlainDigits(text.data(), text.size(), value) ? value : ParseUInt(Utf8Text(text));
}

const char16_t* TextOrNull(const ZtString& text)
{
    return text.IsEmpty() ? nullptr : text.ToUtf16();
}

// The POI table's rows written while a document is read are not copied into its row cache: they are
// read again by the walks of later steps, not by id, and the clusterer's writes need not patch the
// copies (10^5 POIs under callgrind: the compile 7,639 -> 7,431 M instructions). The names are read
// by id later: theirs stay (without them 7,769 M).
class POIRowsNotKept {
public:
    POIRowsNotKept()
        : m_database(DbPOI::dbTable().getDatabase())
    {
        if (m_database != nullptr)
            m_database->getTable(DbPOI::dbTable()).keepInsertedRows(false);
    }
    ~POIRowsNotKept()
    {
        if (m_database != nullptr)
            m_database->getTable(DbPOI::dbTable()).keepInsertedRows(true);
    }
    POIRowsNotKept(const POIRowsNotKept&) = delete;
    POIRowsNotKept& operator=(const POIRowsNotKept&) = delete;

private:
    dbDatabase* m_database;
};

} // namespace

// A document's POIs and names are written many to a statement (10^5 POIs under callgrind: their
// inserts 1.66 G instructions one at a time, 1.41 G so); nothing reads them back while the document
// is read. Their ids are handed out when they are read, as a single insert would give them. A
// record holds its texts by pointer: they are kept here until it is written.
struct StdXMLHandler::Pending {
    // POIs between two writes: the texts of so many stay in memory.
    static constexpr uint32_t kPOIs = 4096;
    dbInsertBatch<DbString> names;
    dbInsertBatch<DbPOI> pois;
    // The texts one after another in blocks that stay where they are until the write, not a string
    // made and freed for each (with a name's parts made only when it is split, 10^5 POIs: 64 M
    // instructions fewer).
    static constexpr size_t kBlockChars = 32768;
    std::vector<std::unique_ptr<char16_t[]>> blocks;
    size_t blockUsed = 0;
    size_t blockSize = 0;
    uint32_t count = 0;

    const char16_t* Keep(const char16_t* text)
    {
        if (text == nullptr)
            return nullptr;
        const size_t length = std::char_traits<char16_t>::length(text) + 1;
        if (blockUsed + length > blockSize) {
            // A text longer than a block has one of its own.
            blockSize = std::max(length, kBlockChars);
            blocks.emplace_back(new char16_t[blockSize]);
            blockUsed = 0;
        }
        char16_t* kept = blocks.back().get() + blockUsed;
        std::copy(text, text + length, kept);
        blockUsed += length;
        return kept;
    }
    void Write()
    {
        names.flush();
        pois.flush();
        blocks.clear();
        blockUsed = blockSize = 0;
        count = 0;
    }
};

StdXMLHandler::StdXMLHandler(POIHandlerFI* stage)
    : m_stage(stage)
    , m_pending(new Pending)
{
    static const char* const kNames[] = { "POIDocument", "Config", "coordinateSystem", "typeResolutionMapping",
        "poiTypeList", "resolutionList", "POIElement", "countryCode", "type", "names", "name", "longitude", "latitude",
        "postCode", "city", "street", "houseNumber", "telephone", "nationalImportance", "sourceID",
        "upperVisibilityLimit", "lowerVisibilityLimit", "extension", "extensionType", "extensionContent", "state" };
    m_elements.resize(256);
    for (int32_t i = 0; i < int32_t(sizeof(kNames) / sizeof(kNames[0])); i++)
        m_elements[static_cast<unsigned char>(kNames[i][0])].emplace_back(kNames[i], static_cast<Element>(i));
}

StdXMLHandler::~StdXMLHandler()
{
}

int32_t StdXMLHandler::ImportFile(const ZtString& path)
{
    GetLogger()->PrintW(kInfoCode, u"Start creating POIs from %s... ", path.ToUtf16());
    ZtString failure;
    int32_t result = 0;
    {
        const POIRowsNotKept notKept;
        result = CustomPOIFileHandler::ParseXmlFile(path, this, this, &failure);
        // What was read before a fault is written as it was when each record was written at once.
        WritePending();
    }
    // Both failures end the run: the user is told the file and, for a document that is not
    // well-formed, where and why.
    if (result == -4001) {
        GetLogger()->Print(kInfoCode | kUserCode, "Cannot open XML file: %s", path.ToLatin1().GetConstData());
        CustomPOIFileHandler::ReportUnopenable(path);
        return result;
    }
    if (result != 0) {
        GetLogger()->Print(
            kInfoCode | kUserCode, "Error: parsing XML file failed (malformat?): %s", path.ToLatin1().GetConstData());
        GetLogger()->PrintW(kUserCode, u"ERROR: %s", failure.ToUtf16());
        return result;
    }
    GetLogger()->Print(kInfoCode, "%u extern POIs created.", m_createdCount);
    GetLogger()->Print(kInfoCode, "%u extern POIs are on a valid edge.", m_onEdgeCount);
    GetLogger()->Print(kInfoCode, "%u extern POIs are near a valid edge (<200m).", m_nearEdgeCount);
    GetLogger()->Print(kInfoCode, "%u extern POIs are without a valid edge.", m_noEdgeCount);
    return 0;
}

StdXMLHandler::Element StdXMLHandler::Lookup(const char* name) const
{
    if (name == nullptr || name[0] == 0)
        return Unknown;
    for (const std::pair<const char*, Element>& element : m_elements[static_cast<unsigned char>(name[0])])
        if (std::strcmp(element.first + 1, name + 1) == 0)
            return element.second;
    return Unknown;
}

void StdXMLHandler::RequireState(int32_t state) const
{
    if (m_state == state)
        return;
    static const char* const kStateWhere[]
        = { "outside the sections", "in <Config>", "in a <POIElement>", "in <names>", "", "in <extension>" };
    const char* where = m_state >= 0 && m_state < 6 ? kStateWhere[m_state] : "";
    if (*m_element == 0)
        InputPosition::Warn(ZtString("the document ends %1").Argument(ZtString(where)));
    else
        InputPosition::Warn(
            ZtString("<%1> is out of place %2").Argument(ZtString::FromUtf8(m_element), ZtString(where)));
    WK_ASSERTION_FAILED();
}

void StdXMLHandler::StartDocument()
{
    m_state = StateOutside;
    m_createdCount = 0;
    m_open.clear();
}

void StdXMLHandler::Characters(const char* text, int32_t length)
{
    if (text != nullptr && length > 0)
        m_text.append(text, static_cast<size_t>(length));
}

void StdXMLHandler::Error()
{
    // A document that is not well-formed is an input fault, not a broken expectation of the reader:
    // ImportFile tells the user where and why, no failed check comes before it.
}

void StdXMLHandler::ResetPOIValues()
{
    // Nothing of the previous POIElement may carry over into this one.
    m_countryCode = 0;
    m_type = 0;
    m_longitude = m_latitude = 0.0;
    m_postCode = m_city = m_stateName = m_street = m_houseNumber = m_telephone = ZtString();
    m_nationalImportance = false;
    m_sourceID = 0;
    m_extensionType = m_extensionContent = ZtString();
}

void StdXMLHandler::StartElement(
    const char* /*namespaceUri*/, const char* /*localName*/, const char* qualifiedName, const XmlAttributes& attributes)
{
    m_text.clear();
    m_element = qualifiedName != nullptr ? qualifiedName : "";
    const Element element = Lookup(qualifiedName);
    m_open.push_back(element);
    switch (element) {
    case POIDocument: {
        const ZtString supplier = ZtString::FromUtf8(attributes.GetValue("supplier"));
        if (supplier.IsEmpty())
            break;
        signed char ok = 0;
        const uint32_t value = supplier.ParseToUInt(&ok, 10);
        if (ok && value <= 16)
            m_supplier = value;
        else
            GetLogger()->PrintW(kUserCode, u"Warning: invalid supplier value: %s", supplier.ToUtf16());
        break;
    }
    case Config:
        RequireState(StateOutside);
        m_state = StateConfig;
        break;
    case POIElement:
        RequireState(StateOutside);
        m_poi.reset(new DbPOI(0, 1));
        m_poi->m_combinedPointFeatureId = m_createdCount / 4 + 1;
        m_extensionBytes.clear();
        ResetPOIValues();
        m_state = StatePOI;
        break;
    case Names:
        RequireState(StatePOI);
        m_state = StateNames;
        break;
    case Name:
        RequireState(StateNames);
        ReadName(attributes);
        break;
    case Extension:
        RequireState(StatePOI);
        m_state = StateExtension;
        break;
    default:
        break;
    }
    m_element = "";
}

void StdXMLHandler::ReadName(const XmlAttributes& attributes)
{
    const char* languageValue = attributes.GetValue("languageCode");
    uint32_t languageCode = 0;
    if (languageValue == nullptr || !PlainDigits(languageValue, std::strlen(languageValue), languageCode))
        languageCode = ParseUInt(ZtString::FromUtf8(languageValue));
    const ZtString transliteration = ZtString::FromUtf8(attributes.GetValue("transliteration"));
    ZtString text = ZtString::FromUtf8(attributes.GetValue("nameStr"));

    // A picture is named by five parts separated by ';': a name without four of them is split no
    // further.
    if (text.Count(ZtChar(';')) >= 4) {
        ZtStringArray parts;
        text.Split(ZtChar(';'), parts, ZtString::SkipEmptyParts, 1);
        if (parts.GetSize() == 5 && parts[0].EndsWith(".jpg", ZtString::CaseSensitive) && m_poi) {
            const ZtString& source = parts[0];
            const uint32_t mediaIndex = static_cast<uint32_t>(m_poi->m_combinedPointFeatureId & 0xFFFFFFFFu);
            int32_t slash = source.LastIndexOf(ZtChar('\\'));
            if (slash < 0)
                slash = source.LastIndexOf(ZtChar('/'));
            const ZtString fileName = slash < 0 ? source : source.Mid(slash + 1);
            if (std::find(m_mediaIndexes.begin(), m_mediaIndexes.end(), mediaIndex) == m_mediaIndexes.end()) {
                DbMedia media;
                media.m_index = static_cast<int32_t>(mediaIndex);
                media.m_fileName = fileName.ToUtf16();
                media.m_source = source.ToUtf16();
                insert(media);
                m_mediaIndexes.push_back(mediaIndex);
            }
            text = ZtString::FromNumber(mediaIndex) + text.Right(text.GetLength() - source.GetLength());
        }
    }
    if (languageCode > 127) {
        InputPosition::Warn(
            ZtString("the language code %1 of a name is beyond 127").Argument(static_cast<int32_t>(languageCode)));
        WK_ASSERTION_FAILED();
    }
    if (m_names.empty())
        m_firstName = text;
    const char16_t* kept = m_pending->Keep(text.ToUtf16());
    m_namesSize += DbPOI::NameStorageSize(kept);
    m_names.append(m_pending->names.insert(
        DbString(kept, m_pending->Keep(transliteration.ToUtf16()), static_cast<uint8_t>(languageCode), m_countryCode)));
}

void StdXMLHandler::WritePending()
{
    m_pending->Write();
}

void StdXMLHandler::ReadCoordinate(double& value, double degreeLimit, const char* what)
{
    // Degrees beyond the poles or the date line are no position, and neither is exactly 0: a
    // coordinate of 0 stands for one that was never set. Map units (coordinate system 1) must fit a
    // 32-bit coordinate.
    const double limit = m_coordinateSystem == 1 ? double(std::numeric_limits<int32_t>::max()) : degreeLimit;
    uint32_t digits = 0;
    if (PlainDigits(m_text.data(), m_text.size(), digits)) {
        // Nine digits at most: the locale reads the same integer, exactly.
        value = double(digits);
        if (value != 0.0 && value <= limit)
            return;
    }
    const ZtString text = Utf8Text(m_text);
    signed char ok = 0;
    // Made once: making a locale took longer than the parse.
    static const ZtLocale english(ZtLocale::English, ZtLocale::AnyCountry);
    value = english.ParseToDouble(text, &ok);
    if (ok && std::isfinite(value) && value != 0.0 && std::fabs(value) <= limit)
        return;
    // A number beyond its range is no parse error: it is told as what it is.
    const bool beyond = ok && std::isfinite(value) && value != 0.0;
    const ZtByteArray latin1 = text.ToLatin1();
    std::string message = std::string("StdXMLHandler: ")
        + (beyond ? std::string(what) + " '" + latin1.GetConstData() + "'"
                  : std::string("error parsing ") + what + " '" + latin1.GetConstData() + "'");
    std::string range;
    if (beyond)
        range = m_coordinateSystem == 1 ? " is beyond the range of map units"
                                        : " is beyond " + std::to_string(int(degreeLimit)) + " degrees";
    GetLogger()->Print(kVerifyCode, "%s", (message + range).c_str());
    // The user is told where: the file and the line of the element.
    std::string file;
    int32_t line = 0;
    if (InputPosition::GetCurrent(file, line))
        message += " in line " + std::to_string(line) + " of " + file;
    GetLogger()->Print(kUserCode, "%s", (message + range + ", the POI is left out").c_str());
    m_valid = false;
}

// A number element's text as a 16-bit value; one that is no such number reads as 0, said with its
// line (what: "type", "country code").
uint16_t StdXMLHandler::ReadNumber(const char* what) const
{
    uint32_t digits = 0;
    if (PlainDigits(m_text.data(), m_text.size(), digits) && digits <= 0xFFFF)
        return static_cast<uint16_t>(digits);
    signed char ok = 0;
    const uint16_t value = Utf8Text(m_text).ParseToUShort(&ok, 10);
    if (ok)
        return value;
    InputPosition::Warn(
        ZtString("the ") + what + " '" + Utf8Text(m_text) + "' is no number from 0 to 65535, " + what + " 0 is taken");
    return 0;
}

std::vector<uint32_t> StdXMLHandler::ParseList(const ZtString& text)
{
    std::vector<uint32_t> values;
    ZtStringArray parts;
    text.Split(ZtChar(','), parts, ZtString::SkipEmptyParts, 1);
    for (int32_t i = 0; i < int32_t(parts.GetSize()); i++)
        values.push_back(ParseUShort(parts[i]));
    return values;
}

void StdXMLHandler::EndElement(const char* /*namespaceUri*/, const char* /*localName*/, const char* qualifiedName)
{
    // The trimmed character data, made only for the elements that take it.
    const auto text = [this] { return Utf8Text(m_text); };
    m_element = qualifiedName != nullptr ? qualifiedName : "";
    Element element = Unknown;
    if (m_open.empty()) {
        element = Lookup(qualifiedName);
    } else {
        element = m_open.back();
        m_open.pop_back();
    }
    switch (element) {
    case Config:
        RequireState(StateConfig);
        StoreConfig();
        m_state = StateOutside;
        break;
    case CoordinateSystem: {
        RequireState(StateConfig);
        const uint16_t value = ParseUShort(text());
        if (value > 255) {
            InputPosition::Warn(
                ZtString("the coordinate system %1 is beyond 255").Argument(static_cast<int32_t>(value)));
            WK_ASSERTION_FAILED();
        }
        m_coordinateSystem = static_cast<uint8_t>(value & 0xFF);
        break;
    }
    case PoiTypeList:
        RequireState(StateConfig);
        m_poiTypeList = ParseList(text());
        break;
    case ResolutionList:
        RequireState(StateConfig);
        m_resolutionList = ParseList(text());
        break;
    case POIElement:
        FinishPOI();
        break;
    case CountryCode: {
        RequireState(StatePOI);
        const uint16_t value = ReadNumber("country code");
        if (value > 255) {
            InputPosition::Warn(ZtString("the country code %1 is beyond 255").Argument(static_cast<int32_t>(value)));
            WK_ASSERTION_FAILED();
        }
        m_countryCode = static_cast<uint8_t>(value & 0xFF);
        break;
    }
    case Type:
        RequireState(StatePOI);
        m_type = ReadNumber("type");
        break;
    case Names:
        RequireState(StateNames);
        if (m_poi)
            m_poi->m_officialNames = m_names;
        m_state = StatePOI;
        break;
    case Longitude:
        RequireState(StatePOI);
        ReadCoordinate(m_longitude, 180.0, "longitude");
        break;
    case Latitude:
        RequireState(StatePOI);
        ReadCoordinate(m_latitude, 90.0, "latitude");
        break;
    case PostCode:
        RequireState(StatePOI);
        m_postCode = text();
        break;
    case City:
        RequireState(StatePOI);
        m_city = text();
        break;
    case State:
        RequireState(StatePOI);
        m_stateName = text();
        break;
    case Street:
        RequireState(StatePOI);
        m_street = text();
        break;
    case HouseNumber:
        RequireState(StatePOI);
        m_houseNumber = text();
        break;
    case Telephone:
        RequireState(StatePOI);
        m_telephone = text();
        break;
    case NationalImportance:
        RequireState(StatePOI);
        m_nationalImportance = text() == "1";
        break;
    case SourceID:
        RequireState(StatePOI);
        m_sourceID = ParseUInt(m_text);
        break;
    case UpperVisibilityLimit:
        RequireState(StatePOI);
        m_upperVisibilityLimit = ParseUInt(m_text);
        break;
    case LowerVisibilityLimit:
        RequireState(StatePOI);
        m_lowerVisibilityLimit = static_cast<int32_t>(ParseUInt(m_text));
        break;
    case ExtensionType:
        RequireState(StateExtension);
        m_extensionType = text();
        break;
    case ExtensionContent:
        RequireState(StateExtension);
        m_extensionContent = text();
        break;
    case Extension:
        RequireState(StateExtension);
        DecodeExtension();
        m_state = StatePOI;
        break;
    default:
        break;
    }
    m_element = "";
}

void StdXMLHandler::DecodeExtension()
{
    const ZtByteArray bytes = m_extensionContent.ToLatin1();
    const char* data = bytes.GetConstData();
    const size_t length = static_cast<size_t>(bytes.GetSize());
    if (m_extensionType == "T") {
        m_extensionBytes.append(reinterpret_cast<const uint8_t*>(data), length);
    } else if (m_extensionType == "B") {
        for (size_t i = 0; i < length; i += 2) {
            const char piece[3] = { data[i], i + 1 < length ? data[i + 1] : char(0), 0 };
            m_extensionBytes.append(static_cast<uint8_t>(std::strtol(piece, nullptr, 16) & 0xFF));
        }
    } else {
        InputPosition::Warn(ZtString("the extension type '%1' is neither 'T' nor 'B', the extension is left out")
                                .Argument(m_extensionType));
        WK_ASSERTION_FAILED();
    }
}

void StdXMLHandler::FinishPOI()
{
    DbCoord position { 0, 0 };
    if (m_valid && m_poi) {
        if (m_coordinateSystem == 1) {
            position.m_x = static_cast<int32_t>(m_longitude);
            position.m_y = static_cast<int32_t>(m_latitude);
        } else {
            MercatorPosition mercator;
            mercator.SetWGS(m_longitude, m_latitude);
            position.m_x = mercator.m_x;
            position.m_y = mercator.m_y;
        }
        // Nearer the poles no POI cluster can hold the position: told with the POI's line here, not
        // found later by the clustering without one.
        if (!POIClusterer::CanCluster(position.m_y)) {
            InputPosition::Warn(ZtString("the POI lies too near a pole to be stored (latitude %1), it is left out")
                                    .Argument(m_latitude));
            m_valid = false;
        }
    }
    if (m_valid && m_poi) {
        RequireState(StatePOI);
        DbPOI& poi = *m_poi;
        poi.m_type = m_type;
        poi.m_countryCode = m_countryCode;
        poi.m_officialNames = m_names;
        poi.m_streetName = TextOrNull(m_street);
        poi.m_houseNumber = TextOrNull(m_houseNumber);
        poi.m_telephone = TextOrNull(m_telephone);
        poi.m_postalCode = TextOrNull(m_postCode);
        poi.m_stateName = TextOrNull(m_stateName);
        poi.m_minZoomGrade = m_lowerVisibilityLimit;
        poi.m_maxZoomGrade = static_cast<int32_t>(m_upperVisibilityLimit);
        if (!m_extensionType.IsEmpty() && !m_extensionContent.IsEmpty()) {
            DbPOIExtensionGeneric generic;
            generic.m_data = m_extensionBytes;
            poi.m_genericExtension = insert(generic);
        }
        poi.m_position = position;
        AttachToNetwork();
        if (m_lowerVisibilityLimit == -1 && m_upperVisibilityLimit == 0 && m_stage != nullptr)
            m_stage->SetZoomGrades(poi);
        for (const char16_t** text : { &poi.m_telephone, &poi.m_houseNumber, &poi.m_streetName, &poi.m_cityName,
                 &poi.m_stateName, &poi.m_postalCode })
            *text = m_pending->Keep(*text);
        const dbReference<DbPOI> stored = m_pending->pois.insert(poi);
        if (m_stage != nullptr)
            m_stage->RegisterPOIInUnits(stored, poi, m_units);
        // The names are not written yet: their sizes are those of the texts read.
        if (POIZoneGroups* groups = m_stage != nullptr ? m_stage->GetDocumentPOIs() : nullptr)
            groups->Append(poi, stored, poi.GetStorageSize(m_namesSize));
        m_createdCount++;
        if (++m_pending->count == Pending::kPOIs)
            WritePending();
    }
    m_poi.reset();
    m_names.clear();
    m_namesSize = 0;
    m_extensionBytes.clear();
    m_state = StateOutside;
    m_valid = true;
    m_lowerVisibilityLimit = -1;
    m_upperVisibilityLimit = 0;
}

void StdXMLHandler::AttachToNetwork()
{
    DbPOI& poi = *m_poi;
    const ZtString displayName = m_names.empty() ? ZtString() : m_firstName;
    const int32_t x = poi.m_position.m_x;
    const int32_t y = poi.m_position.m_y;
    const uint32_t radius = MercatorPosition::MetresToUnits(y, kSearchRadiusMetres);
    uint32_t distance = 0;
    int32_t guidanceEdgeIndex = 0;
    DbCoord foot;
    const dbReference<DbRoutingEdge> edge = DbRoutingEdge::FindNearest(
        x, y, static_cast<int32_t>(std::min<uint32_t>(radius, 0x7FFFFFFF)), distance, guidanceEdgeIndex, foot, -1);
    m_administratives.clear();
    m_units.clear();
    if (!edge.isNull()) {
        POIHandlerFI::SetPreferredAdministrativeName(m_city);
        if (m_stage != nullptr)
            m_stage->CollectAdministratives(edge, m_administratives, m_units);
        poi.m_edge = edge;
        {
            dbCursor<DbRoutingEdge> edges;
            edges.setFields("m_exportZone");
            poi.m_exportZone = edges.at(edge)->m_exportZone;
        }
        poi.m_administratives = m_administratives;
        if (distance == 0) {
            GetLogger()->PrintW(kInfoCode, u"POI - %s - on edge", displayName.ToUtf16());
            m_onEdgeCount++;
        } else {
            GetLogger()->PrintW(kInfoCode, u"POI - %s - near edge (<200m)", displayName.ToUtf16());
            m_nearEdgeCount++;
        }
    } else {
        GetLogger()->PrintW(
            kInfoCode, u"No routing edge found for POI with coordination (X = %ld, Y = %ld)", long(x), long(y));
        m_noEdgeCount++;
    }
    if (poi.m_administratives.empty() || poi.m_administratives[0].isNull()) {
        poi.m_cityName = TextOrNull(m_city);
        GetLogger()->PrintW(kInfoCode, u"POI has no admin (type=%d, name=%s, city=%s)", int32_t(poi.m_type),
            displayName.ToUtf16(), m_city.ToUtf16());
    }
    if (!edge.isNull() && distance == 0)
        poi.m_streetName = nullptr;
    else if (poi.m_streetName == nullptr)
        poi.m_streetName = u"";
}

void StdXMLHandler::StoreConfig()
{
    DbMetaData coordinateSystem;
    coordinateSystem.m_type = 2;
    coordinateSystem.m_key = 6;
    coordinateSystem.m_valueUInt.append(m_coordinateSystem);
    insert(coordinateSystem);
    DbMetaData typeList;
    typeList.m_type = 11;
    typeList.m_key = 7;
    typeList.m_valueUInt.append(m_poiTypeList.data(), m_poiTypeList.size());
    insert(typeList);
    DbMetaData resolution;
    resolution.m_type = 13;
    resolution.m_key = 8;
    resolution.m_valueUInt.append(m_resolutionList.data(), m_resolutionList.size());
    insert(resolution);
}

void StdXMLHandler::EndDocument()
{
    m_element = "";
    RequireState(StateOutside);
    WK_ASSERT(!m_poi);
    CreateRunTimeIndexes(DbMedia::dbTable(), { u"m_index" });
}
