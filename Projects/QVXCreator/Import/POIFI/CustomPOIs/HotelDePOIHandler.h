#pragma once

#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DbPOI;
class DbPOIExtensionHotel;

// Reads the hotel supplier's XML file of Property elements: one DbPOI of type 55 with a hotel
// extension (rating, alternative telephone, amenities, descriptions by language) per hotel with
// valid coordinates. Error channel: a hotel without coordinates is logged and left out; everything
// else irregular is a warning or goes to the assertion handler, and the import goes on.
class HotelDePOIHandler : public SaxContentHandler, public SaxErrorHandler {
public:
    HotelDePOIHandler();
    ~HotelDePOIHandler() override;

    void ImportFile(const ZtString& path);
    uint32_t GetCreatedCount() const { return m_createdCount; }

    void EndDocument() override;
    void EndElement(const char* namespaceUri, const char* localName, const char* qualifiedName) override;
    void StartDocument() override;
    void StartElement(const char* namespaceUri, const char* localName, const char* qualifiedName,
        const XmlAttributes& attributes) override;
    void Characters(const char* text, int32_t length) override;
    void Error() override;

private:
    enum Element {
        Property,
        PropertyName,
        PropertyNumber,
        Address,
        Street,
        PostalCode,
        City,
        CountryCode,
        Latitude,
        Longitude,
        ContactPhoneNumbers,
        PhoneNumber,
        HoteldeRating,
        HotelDescription,
        Language,
        Text,
        Amenity,
        Value,
        Unknown
    };
    void RequireState(int32_t state) const;
    void FinishHotel();

    uint32_t m_createdCount = 0;
    std::string m_text;
    ZtString m_longitude, m_latitude;
    int32_t m_languageId = 0;
    ZtString m_description;
    ZtString m_propertyNumber;
    std::map<std::string, Element> m_elements;
    int32_t m_state = 0;
    std::unique_ptr<DbPOI> m_poi;
    std::unique_ptr<DbPOIExtensionHotel> m_extension;
    // Texts of the current hotel that its records point to, kept until it is stored.
    std::vector<std::unique_ptr<std::u16string>> m_texts;
};
