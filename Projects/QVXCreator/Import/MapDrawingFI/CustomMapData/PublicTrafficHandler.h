#pragma once

#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <string>

class MapEdge;
class MapEdgeSink;

// Reads the public traffic lines (trams, subways, buses) of a public traffic XML file and hands every
// Traffic object to the stage as a map edge: its type from CatID (210 -> 16, 230 -> 14, 240 -> 15), its
// ObjName texts joined by "," as its one name, one vertex per GeoCode from the WGS84 GeoX and GeoY.
//
// Error channel: bad numbers are logged with their object and reading goes on. A vertex whose GeoX or
// GeoY does not parse is left out, and an object whose CatID is not in the table, or that has no
// CatID, is dropped (never drawn as type 0, the motorway class); a parser error and a bad ObjID go to the assertion
// handler.
class PublicTrafficHandler : public SaxErrorHandler, public SaxContentHandler {
public:
    // The element codes.
    enum Element { kTraffic = 0, kObjID, kCatID, kObjName, kGeomLIN, kGeoCode, kGeoX, kGeoY };

    PublicTrafficHandler();
    ~PublicTrafficHandler() override;
    PublicTrafficHandler(const PublicTrafficHandler&) = delete;
    PublicTrafficHandler& operator=(const PublicTrafficHandler&) = delete;

    // Reads the whole file; edges receives the number handed to the sink (which owns them). False
    // when the file cannot be opened or is not well-formed.
    bool Read(const ZtString& fileName, MapEdgeSink& sink, int32_t& edges);

    // The map edge type of a CatID; 0 for none.
    static uint16_t GetEdgeType(int32_t category);

    void Error() override;
    void EndDocument() override { }
    void StartDocument() override { }
    void StartElement(const char* namespaceUri, const char* localName, const char* qualifiedName,
        const XmlAttributes& attributes) override;
    void EndElement(const char* namespaceUri, const char* localName, const char* qualifiedName) override;
    void Characters(const char* text, int32_t length) override;

private:
    // The error lines of a number that does not parse.
    void LogCoordinateError(const char* axis, int32_t line) const;
    // The error lines of a category outside the table (reported from the given source line), and
    // the object is not handed on.
    void DropInvalidCategory(int32_t line);

    WkMapExtL<ZtString, const ZtString&, int32_t, int32_t> m_elements;
    std::string m_text; // UTF-8 since the last element start
    int32_t m_objectId = 0;
    MapEdgeSink* m_sink = nullptr;
    std::unique_ptr<MapEdge> m_edge;
    bool m_edgeValid = true;
    bool m_hasCategory = false; // the current object has had its CatID
    double m_x = 0.0;
    double m_y = 0.0;
    bool m_xValid = false;
    bool m_yValid = false;
    uint32_t m_edgeCount = 0;
    bool m_parseFailed = false;
};
