/*
 * Turns a hotel XML file into DbPOI records with hotel extensions while the parser calls back.
 * ImportFile starts the parse; StartElement moves m_state into an element and creates empty
 * records at Property, Characters gathers text, and EndElement puts that text into the records and
 * moves m_state back. At the end of a Property, FinishHotel checks and inserts the hotel. The
 * records point into strings held by m_texts, which must live until the insert. A known tag in the
 * wrong place reaches the assertion handler through RequireState.
 */
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/HotelDePOIHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionHotel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/LanguageCodeConverter.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include "ZtString/ZtLocale.h"

namespace {

const uint32_t kHotelDePOIHandlerInfoCode = 0x10000400;

// Values of m_state, the place in the XML tree. Outside leads to InProperty, from there to
// InAddress, InPhones, InDescription or InAmenity and back; the two phone states lie below
// InPhones. Outside must stay 0, the member's initial value.
enum {
    Outside = 0,
    InProperty = 1,
    InAddress = 2,
    InPhones = 3,
    InLocalPhone = 4,
    InFallbackPhone = 5,
    InDescription = 6,
    InAmenity = 7
};

// Text that is no number gives 0.0 without a message: a coordinate of 0 makes FinishHotel leave
// the hotel out, and a rating is stored as 1. Unlike ParseDegrees, it does not turn a comma into a
// point.
double ParseDecimal(const ZtString& text)
{
    signed char ok = 0;
    const double value = ZtLocale(ZtLocale::English, ZtLocale::AnyCountry).ParseToDouble(text.Trimmed(), &ok);
    return ok ? value : 0.0;
}

} // namespace

HotelDePOIHandler::HotelDePOIHandler()
{
    // The order must follow the enum Element, because the index is cast to it: "Country_Code" at
    // index 7 becomes CountryCode. A tag missing from this list is ignored by EndElement, and
    // StartElement does no more than clear the text for it.
    static const char* const kNames[] = { "Property", "PropertyName", "PropertyNumber", "Address", "Street",
        "PostalCode", "City", "Country_Code", "Latitude", "Longitude", "ContactPhoneNumbers", "PhoneNumber",
        "HoteldeRating", "HotelDescription", "Language", "Text", "Amenity", "Value" };
    for (int32_t i = 0; i < int32_t(sizeof(kNames) / sizeof(kNames[0])); i++)
        m_elements[kNames[i]] = static_cast<Element>(i);
}

// Defined here because the unique_ptr members need the complete DbPOI and DbPOIExtensionHotel to
// delete them.
HotelDePOIHandler::~HotelDePOIHandler()
{
}

void HotelDePOIHandler::ImportFile(const ZtString& path)
{
    GetLogger()->PrintW(kHotelDePOIHandlerInfoCode, u"Start creating hotel POIs from %s...", path.ToUtf16());
    // A file that cannot be opened creates nothing; one that does not parse keeps what it gave.
    if (CustomPOIFileHandler::ParseXmlFile(path, this, this) == -4003)
        WK_ASSERTION_FAILED();
    GetLogger()->Print(kHotelDePOIHandlerInfoCode, "%u hotel POIs created.", m_createdCount);
}

void HotelDePOIHandler::RequireState(int32_t state) const
{
    if (m_state != state)
        WK_ASSERTION_FAILED();
}

void HotelDePOIHandler::StartDocument()
{
    m_state = Outside;
    m_createdCount = 0;
}

// In a complete document the last Property has been closed, and FinishHotel has released both
// records.
void HotelDePOIHandler::EndDocument()
{
    RequireState(Outside);
    WK_ASSERT(!m_poi && !m_extension);
}

// A SAX parser may deliver one text in several pieces, so they are appended.
void HotelDePOIHandler::Characters(const char* text, int32_t length)
{
    if (text != nullptr && length > 0)
        m_text.append(text, static_cast<size_t>(length));
}

void HotelDePOIHandler::Error()
{
    WK_ASSERTION_FAILED();
}

void HotelDePOIHandler::StartElement(
    const char* /*namespaceUri*/, const char* /*localName*/, const char* qualifiedName, const XmlAttributes& attributes)
{
    // Cleared at each start tag, known or not, so EndElement sees the text since the latest one. A
    // closing container still finds its last child's text here, but the container cases do not use
    // it.
    m_text.clear();
    const auto found = m_elements.find(qualifiedName != nullptr ? qualifiedName : "");
    if (found == m_elements.end())
        return;
    switch (found->second) {
    case Property:
        RequireState(Outside);
        // Fresh records and emptied texts, or a hotel without coordinates would take over those of
        // the hotel before.
        m_poi.reset(new DbPOI(55, 1));
        m_extension.reset(new DbPOIExtensionHotel());
        m_texts.clear();
        m_longitude = m_latitude = m_propertyNumber = ZtString();
        m_state = InProperty;
        break;
    case Address:
        RequireState(InProperty);
        m_state = InAddress;
        break;
    case ContactPhoneNumbers:
        RequireState(InProperty);
        m_state = InPhones;
        break;
    case PhoneNumber: {
        RequireState(InPhones);
        // Attributes come with the start tag alone, so the type is kept as a state by which the
        // end tag picks the field.
        const char* type = attributes.GetValue("type");
        const std::string kind = type != nullptr ? type : "";
        if (kind == "HoteldeFreecallLocal")
            m_state = InLocalPhone;
        else if (kind == "HoteldeFallbackInternational")
            m_state = InFallbackPhone;
        else
            WK_ASSERTION_FAILED();
        break;
    }
    case HotelDescription:
        RequireState(InProperty);
        m_languageId = 0;
        m_description = ZtString();
        m_state = InDescription;
        break;
    case Amenity:
        RequireState(InProperty);
        m_state = InAmenity;
        break;
    default:
        break;
    }
}

void HotelDePOIHandler::EndElement(const char* /*namespaceUri*/, const char* /*localName*/, const char* qualifiedName)
{
    const auto found = m_elements.find(qualifiedName != nullptr ? qualifiedName : "");
    if (found == m_elements.end())
        return;
    const ZtString text = ZtString::FromUtf8(m_text.data(), static_cast<int32_t>(m_text.size()));
    // Copies the value and returns a pointer that holds until m_texts is cleared. Each string sits
    // behind its own unique_ptr, so a growing vector moves the pointers and not the characters the
    // records refer to.
    auto keep = [this](const ZtString& value) {
        m_texts.emplace_back(new std::u16string(value.ToUtf16()));
        return m_texts.back()->c_str();
    };
    // Without an open hotel there is no record to write to. Language and Text may pass, as their
    // cases touch no record; a closing Property returns silently, other known tags raise an
    // assertion.
    if (!m_poi && found->second != Language && found->second != Text) {
        if (found->second != Property)
            WK_ASSERTION_FAILED();
        return;
    }
    switch (found->second) {
    case Property:
        RequireState(InProperty);
        FinishHotel();
        m_state = Outside;
        break;
    case PropertyName:
        RequireState(InProperty);
        // Cleared first, so that of several PropertyName elements the last one counts.
        m_poi->m_officialNames.clear();
        m_poi->m_officialNames.append(insert(DbString(text.ToUtf16(), u"", 0, 0)));
        break;
    case PropertyNumber:
        RequireState(InProperty);
        m_propertyNumber = text;
        break;
    case Address: {
        RequireState(InAddress);
        WK_ASSERT(!m_longitude.IsEmpty() && !m_latitude.IsEmpty());
        MercatorPosition position;
        // Converted at the end of Address, since the two coordinates may come in either order and
        // the position needs both.
        position.SetWGS(ParseDecimal(m_longitude), ParseDecimal(m_latitude));
        m_poi->m_position = DbCoord { position.m_x, position.m_y };
        m_state = InProperty;
        break;
    }
    case Street:
        RequireState(InAddress);
        m_poi->m_streetName = keep(text);
        break;
    case PostalCode:
        RequireState(InAddress);
        m_poi->m_postalCode = keep(text);
        break;
    case City:
        RequireState(InAddress);
        m_poi->m_cityName = keep(text);
        break;
    case CountryCode:
        RequireState(InAddress);
        m_poi->m_countryCode = text == "ROM" ? uint8_t(40) : DbCountryCode::GetIdByISO3Code(text);
        break;
    case Latitude:
        RequireState(InAddress);
        m_latitude = text;
        break;
    case Longitude:
        RequireState(InAddress);
        m_longitude = text;
        break;
    case ContactPhoneNumbers:
        RequireState(InPhones);
        m_state = InProperty;
        break;
    case PhoneNumber:
        if (m_state == InLocalPhone)
            m_poi->m_telephone = keep(text);
        else if (m_state == InFallbackPhone)
            m_extension->m_altTelephoneNumber = keep(text);
        else
            WK_ASSERTION_FAILED();
        m_state = InPhones;
        break;
    case HoteldeRating:
        RequireState(InProperty);
        // Half steps become whole numbers: 0 gives 1, and 3.5 gives 2 * 3.5 + 1 = 8. A remaining
        // fraction is cut off, so 3.3 (7.6) gives 7.
        m_extension->m_rating = static_cast<uint8_t>(static_cast<int32_t>(2 * ParseDecimal(text) + 1));
        break;
    case Language:
        if (m_state == InDescription)
            m_languageId = LanguageCodeConverter::GetInstance().GetLanguageId(text.Trimmed());
        break;
    case Text:
        if (m_state == InDescription) {
            // Every line feed gets the carriage return before it that the format wants.
            std::u16string lines;
            const char16_t* units = text.ToUtf16();
            for (int32_t i = 0; i < text.GetLength(); i++) {
                // Looks back in the source, not in the output: "a\nb" becomes "a\r\nb", while
                // "a\r\nb" stays as it is.
                if (units[i] == u'\n' && (i == 0 || units[i - 1] != u'\r'))
                    lines.push_back(u'\r');
                lines.push_back(units[i]);
            }
            m_description = ZtString(lines.c_str());
        }
        break;
    case HotelDescription:
        RequireState(InDescription);
        WK_ASSERT(m_languageId != 0 && !m_description.IsEmpty());
        // The text is copied by keep because the next description overwrites m_description while
        // the list still points to this one.
        m_extension->m_descriptions.append(DbHotelDescription(static_cast<uint8_t>(m_languageId), keep(m_description)));
        m_state = InProperty;
        break;
    case Amenity:
        RequireState(InAmenity);
        m_state = InProperty;
        break;
    case Value: {
        RequireState(InAmenity);
        // The text is compared untrimmed, and a name not listed changes nothing. Both kinds of
        // pool share one flag.
        DbPOIExtensionHotel& hotel = *m_extension;
        if (text == "ParkingPlace")
            hotel.m_parkingPlace = true;
        else if (text == "Internet")
            hotel.m_internet = true;
        else if (text == "Wlan")
            hotel.m_wlan = true;
        else if (text == "TV")
            hotel.m_tv = true;
        else if (text == "PayTV")
            hotel.m_payTV = true;
        else if (text == "NonSmokingRoom")
            hotel.m_nonSmokingRooms = true;
        else if (text == "Minibar")
            hotel.m_miniBar = true;
        else if (text == "FitnessRoom")
            hotel.m_gym = true;
        else if (text == "InsidePool" || text == "OutsidePool")
            hotel.m_pool = true;
        break;
    }
    default:
        break;
    }
}

// Missing address parts bring a warning and the hotel is still stored; a 0 in either coordinate
// keeps it out.
void HotelDePOIHandler::FinishHotel()
{
    DbPOI& poi = *m_poi;
    WK_ASSERT(!poi.m_officialNames.empty());
    ZtString name;
    if (!poi.m_officialNames.empty()) {
        dbCursor<DbString> strings;
        const char16_t* text = strings.at(poi.m_officialNames[0])->m_text;
        name = ZtString(text != nullptr ? text : u"");
    }
    const char16_t* shown = name.ToUtf16();
    const char16_t* number = m_propertyNumber.ToUtf16();
    if (poi.m_streetName == nullptr)
        GetLogger()->PrintW(kHotelDePOIHandlerInfoCode, u"Warning: %s (%s) has no street name!", shown, number);
    if (poi.m_postalCode == nullptr)
        GetLogger()->PrintW(kHotelDePOIHandlerInfoCode, u"Warning: %s (%s) has no postal code!", shown, number);
    if (poi.m_cityName == nullptr)
        GetLogger()->PrintW(kHotelDePOIHandlerInfoCode, u"Warning: %s (%s) has no city name!", shown, number);
    WK_ASSERT(poi.m_countryCode != 0);
    if (poi.m_position.m_x == 0 || poi.m_position.m_y == 0) {
        GetLogger()->PrintW(kHotelDePOIHandlerInfoCode, u"Error: %s (%s) has invalid coordinates!", shown, number);
    } else {
        WK_ASSERT(m_extension->m_altTelephoneNumber != nullptr);
        // The extension is inserted first, since the POI needs the reference that insert returns.
        poi.m_hotelExtension = insert(*m_extension);
        insert(poi);
        m_createdCount++;
    }
    // The records go before the strings they point to. From here on the null m_poi tells
    // EndElement that no hotel is open.
    m_poi.reset();
    m_extension.reset();
    m_texts.clear();
}
