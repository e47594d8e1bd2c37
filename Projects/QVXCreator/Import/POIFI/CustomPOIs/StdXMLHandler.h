#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DbAdministrative;
class DbPOI;
class DbSmallestUnit;
class DbString;
class POIHandlerFI;

// Reads a POI document (data.xml of a device map export): one DbPOI per POIElement with its names,
// picture media, extension, nearest routing edge within 200 m, areas and units; the Config section as
// three DbMetaData records. Every POIElement starts from empty values. Error channel: ImportFile's
// result (0, -4001 cannot open, -4003 not well-formed); elements in the wrong state and out-of-range
// numbers go to the assertion handler; a bad coordinate drops its POI with a log line.
class StdXMLHandler : public SaxContentHandler, public SaxErrorHandler {
public:
    explicit StdXMLHandler(POIHandlerFI* stage);
    ~StdXMLHandler() override;

    int32_t ImportFile(const ZtString& path);
    // The document's supplier value, 255 when it gave none or an invalid one.
    uint32_t GetSupplier() const { return m_supplier; }

    uint32_t GetCreatedCount() const { return m_createdCount; }
    uint32_t GetOnEdgeCount() const { return m_onEdgeCount; }
    uint32_t GetNearEdgeCount() const { return m_nearEdgeCount; }
    uint32_t GetNoEdgeCount() const { return m_noEdgeCount; }

    void EndDocument() override;
    void EndElement(const char* namespaceUri, const char* localName, const char* qualifiedName) override;
    void StartDocument() override;
    void StartElement(const char* namespaceUri, const char* localName, const char* qualifiedName,
        const XmlAttributes& attributes) override;
    void Characters(const char* text, int32_t length) override;
    void Error() override;

private:
    enum Element {
        POIDocument,
        Config,
        CoordinateSystem,
        TypeResolutionMapping,
        PoiTypeList,
        ResolutionList,
        POIElement,
        CountryCode,
        Type,
        Names,
        Name,
        Longitude,
        Latitude,
        PostCode,
        City,
        Street,
        HouseNumber,
        Telephone,
        NationalImportance,
        SourceID,
        UpperVisibilityLimit,
        LowerVisibilityLimit,
        Extension,
        ExtensionType,
        ExtensionContent,
        State,
        Unknown
    };
    enum { StateOutside = 0, StateConfig = 1, StatePOI = 2, StateNames = 3, StateExtension = 5 };

    Element Lookup(const char* name) const;
    void RequireState(int32_t state) const;
    void ReadName(const XmlAttributes& attributes);
    // Reads the element's text as a coordinate (what: "longitude", "latitude"); one that is no
    // number, 0, or beyond the limit leaves the POI out, told with its line.
    void ReadCoordinate(double& value, double degreeLimit, const char* what);
    uint16_t ReadNumber(const char* what) const;
    void DecodeExtension();
    void FinishPOI();
    void AttachToNetwork();
    void StoreConfig();
    void ResetPOIValues();
    void WritePending();
    static std::vector<uint32_t> ParseList(const ZtString& text);

    POIHandlerFI* m_stage; // not owned
    // The elements by the first byte of their names (texts of the program that stay): a name is
    // compared with the few that begin alike, without a copy (a look-up for every start tag).
    std::vector<std::vector<std::pair<const char*, Element>>> m_elements;
    // The elements started and not yet ended, the innermost last: the parser ends only the innermost
    // one, so an end tag is not looked up again.
    std::vector<Element> m_open;
    uint32_t m_createdCount = 0;
    uint32_t m_onEdgeCount = 0;
    uint32_t m_nearEdgeCount = 0;
    uint32_t m_noEdgeCount = 0;
    std::string m_text; // UTF-8 character data since the last start tag
    // The name of the element whose start or end is being handled, for the messages: the parser's
    // text, held only while its callback runs ("" between them; a copy for each tag cost more).
    const char* m_element = "";

    // Values of the current POIElement; reset at each start.
    uint8_t m_countryCode = 0;
    uint16_t m_type = 0;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    ZtString m_postCode, m_city, m_stateName, m_street, m_houseNumber, m_telephone;
    bool m_nationalImportance = false;
    uint32_t m_sourceID = 0;
    uint32_t m_upperVisibilityLimit = 0;
    int32_t m_lowerVisibilityLimit = -1;
    ZtString m_extensionType;
    ZtString m_extensionContent; // Latin-1 characters
    dbArray<dbReference<DbString>> m_names;
    ZtString m_firstName; // the text of m_names[0], for the messages
    uint32_t m_namesSize = 0; // DbPOI::NameStorageSize of the texts of m_names, summed
    dbArray<uint8_t> m_extensionBytes;
    bool m_valid = true;

    dbArray<dbReference<DbAdministrative>> m_administratives;
    dbArray<dbReference<DbSmallestUnit>> m_units;
    uint32_t m_supplier = 255;
    std::unique_ptr<DbPOI> m_poi; // the POI being read
    // The POIs and names read and not yet written, many to a statement.
    struct Pending;
    std::unique_ptr<Pending> m_pending;
    int32_t m_state = StateOutside;
    uint8_t m_coordinateSystem = 0;
    std::vector<uint32_t> m_poiTypeList;
    std::vector<uint32_t> m_resolutionList;
    std::vector<uint32_t> m_mediaIndexes;
};
