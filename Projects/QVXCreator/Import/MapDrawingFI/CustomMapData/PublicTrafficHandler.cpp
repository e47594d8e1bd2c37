/*
 * Turns an XML file of public traffic objects into map edges while it is being parsed. Read
 * registers this object as the parser's content and error handler, and the parser then calls back
 * into StartElement, Characters and EndElement. One edge at a time is built in m_edge, from the
 * opening to the closing Traffic tag, and then passes to the sink. Values are evaluated at closing
 * tags, when m_text holds the element's text, so GeoX and GeoY must close before the GeoCode that
 * uses them.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"

#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEdgeSink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

namespace {

const uint32_t kReadCode = 0x10000400;
const uint32_t kErrorCode = 0x10000001;
const uint32_t kDetailCode = 0x10000080;
const uint32_t kBufferSize = 102400;
const char* const kSourceFile = "PublicTrafficHandler.cpp";

} // namespace

PublicTrafficHandler::PublicTrafficHandler()
    : m_elements(nullptr, 10, 17)
{
    // The index of a name is its element code, so the order must agree with the constants used in
    // StartElement and EndElement.
    const char* const names[] = { "Traffic", "ObjID", "CatID", "ObjName", "GeomLIN", "GeoCode", "GeoX", "GeoY" };
    for (int32_t i = 0; i < 8; i++)
        m_elements[ZtString(names[i])] = i;
}

PublicTrafficHandler::~PublicTrafficHandler()
{
}

uint16_t PublicTrafficHandler::GetEdgeType(int32_t category)
{
    switch (category) {
    case 210:
        return 16;
    case 230:
        return 14;
    case 240:
        return 15;
    default:
        // 0 marks a category outside the table; EndElement drops the object then.
        return 0;
    }
}

bool PublicTrafficHandler::Read(const ZtString& fileName, MapEdgeSink& sink, int32_t& edges)
{
    m_edgeCount = 0;
    m_sink = &sink;
    m_edge.reset();
    m_parseFailed = false;
    Logger* logger = GetLogger();
    logger->Print(kReadCode, "Start read public traffic map data ... ");
    File file(fileName, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    bool ok = file.Open() == 0;
    if (!ok) {
        logger->Print(kReadCode, "Error: Unable to open file!");
    } else {
        BufferedInputStream stream(&file, kBufferSize);
        std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
        parser->SetContentHandler(this);
        parser->SetErrorHandler(this);
        // A failure can be reported by the return value or through the Error callback, so both are
        // checked.
        if (!parser->ParseStream(&stream) || m_parseFailed) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
        file.Close();
    }
    // An object cut short by a broken document is not handed on.
    m_edge.reset();
    logger->Print(kReadCode, "%u map edges created.", m_edgeCount);
    // Edges handed on before a failure stay with the sink and are counted, even though the result
    // is false.
    edges = static_cast<int32_t>(m_edgeCount);
    // The sink belongs to the caller and is used only during the call.
    m_sink = nullptr;
    return ok;
}

void PublicTrafficHandler::Error()
{
    m_parseFailed = true;
}

void PublicTrafficHandler::StartElement(const char*, const char*, const char* qualifiedName, const XmlAttributes&)
{
    // Text gathered before a nested tag is discarded, so a closing tag without children sees just
    // its own text.
    m_text.clear();
    int32_t code = -1;
    if (m_elements.Lookup(ZtString::FromUtf8(qualifiedName), code) && code == kTraffic) {
        // The object counts as valid until its category proves otherwise.
        m_edge.reset(new MapEdge());
        m_edgeValid = true;
        m_hasCategory = false;
    }
}

void PublicTrafficHandler::Characters(const char* text, int32_t length)
{
    // A SAX parser may deliver the text of one element in several pieces, so they are appended.
    m_text.append(text, static_cast<size_t>(length));
}

void PublicTrafficHandler::LogCoordinateError(const char* axis, int32_t line) const
{
    Logger* logger = GetLogger();
    LogIndentedLine(kErrorCode, u'-', 0, 50);
    logger->Print(kErrorCode, "ERROR: %s, line %d", kSourceFile, line);
    const ZtByteArray text = ZtString::FromUtf8(m_text.c_str()).ToLatin1();
    logger->Print(kDetailCode, "  PublicTrafficHandler: error parsing %s-coordinate '%s'", axis, text.GetConstData());
    logger->Print(kErrorCode, "  within <ObjID> %d", m_objectId);
}

// The edge stays in place so that the object's remaining elements can still be processed; its
// closing tag then deletes it instead of handing it on.
void PublicTrafficHandler::DropInvalidCategory(int32_t line)
{
    Logger* logger = GetLogger();
    LogIndentedLine(kErrorCode, u'-', 0, 50);
    logger->Print(kErrorCode, "ERROR: %s, line %d", kSourceFile, line);
    logger->Print(kDetailCode, "  Invalid <CatID> in <ObjID> %d", m_objectId);
    WK_ASSERTION_FAILED();
    // Type 0 is the motorway class: the object is not drawn at all.
    m_edgeValid = false;
}

void PublicTrafficHandler::EndElement(const char*, const char*, const char* qualifiedName)
{
    int32_t code = -1;
    if (!m_elements.Lookup(ZtString::FromUtf8(qualifiedName), code))
        return;
    // Only the text before the first '<' is used.
    const size_t cut = m_text.find('<');
    if (cut != std::string::npos)
        m_text.resize(cut);
    const ZtString text = ZtString::FromUtf8(m_text.c_str());
    if (code != kTraffic && !m_edge) // an element outside a Traffic object
        return;
    switch (code) {
    case kTraffic:
        // An object without a category is one of a category outside the table.
        if (m_edgeValid && !m_hasCategory)
            DropInvalidCategory(__LINE__);
        if (m_edgeValid) {
            if (m_sink == nullptr)
                WK_ASSERTION_FAILED();
            else {
                // Ownership of the edge passes to the sink.
                m_sink->AddMapEdge(m_edge.release());
                m_edgeCount++;
            }
        }
        // Deletes a dropped edge and does nothing after a release. With m_edge null, elements up
        // to the next Traffic are ignored.
        m_edge.reset();
        break;
    case kObjID: {
        signed char ok = 0;
        const int32_t id = text.Trimmed().ParseToInt(&ok);
        if (!ok)
            WK_ASSERTION_FAILED();
        m_objectId = id;
        break;
    }
    case kCatID: {
        signed char ok = 0;
        const int32_t category = text.Trimmed().ParseToInt(&ok);
        if (!ok)
            WK_ASSERTION_FAILED();
        // Unreadable text is passed as -1, which is not in the table, so the object is dropped. A
        // later valid CatID does not bring it back.
        const uint16_t type = GetEdgeType(ok ? category : -1);
        m_hasCategory = true;
        if (type != 0)
            m_edge->m_type = type;
        else
            DropInvalidCategory(__LINE__);
        break;
    }
    case kObjName:
        // Repeated names are joined into one: "U1" and "U2" become "U1,U2".
        if (m_edge->m_names.GetSize() == 0) {
            MapPointName name;
            name.m_nameKind = 0;
            name.m_text = text;
            m_edge->m_names.Add(name);
        } else {
            m_edge->m_names[0].m_text += ZtString(",") + text;
        }
        break;
    case kGeoX:
        // The result is remembered for GeoCode, which adds the vertex only if both coordinates
        // could be read.
        m_xValid = ZipCodeReaderFI::ParseDecimal(text, m_x);
        if (!m_xValid)
            LogCoordinateError("X", __LINE__);
        break;
    case kGeoY:
        m_yValid = ZipCodeReaderFI::ParseDecimal(text, m_y);
        if (!m_yValid)
            LogCoordinateError("Y", __LINE__);
        break;
    case kGeoCode:
        // A vertex without both coordinates would jump to longitude or latitude 0.
        if (m_xValid && m_yValid) {
            MercatorPosition position;
            // X is the longitude and Y the latitude, in degrees; the edge stores the projected
            // Mercator position.
            position.SetWGS(m_x, m_y);
            m_edge->m_geometry.Add(WkPolygonPoint(position.m_x, position.m_y));
        }
        break;
    default:
        break;
    }
}
