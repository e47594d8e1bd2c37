/*
 * Turns a landmark XML document into Map3DLandmark objects while a SAX parser streams through it.
 * ReadFile lends the caller's list to this object and registers it as handler; StartElement then
 * clears the text and opens containers, Characters gathers text, and EndElement interprets it once
 * the element is complete. m_state tells which container is open. A landmark grows in m_current
 * and the fields beside it until FinishLandmark checks it and hands it to the list, so one object
 * can read only one document at a time.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DLandmarkXMLParserFD.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include "ZtString/ZtLocale.h"

namespace {

// The numbers follow the order of kElementNames, from 1 because 0 stands for an unknown element. A
// new element needs the same place in both lists, or the names after it are taken for their
// neighbours.
enum Element {
    kModels3DDocument = 1,
    kDocumentheader,
    kVersion,
    kBuildingElement,
    kType,
    kModelName,
    kConfig,
    kResolutionMin,
    kResolutionMax,
    kPosition,
    kX,
    kY,
    kAngle,
    kExportZone,
    kRect,
    kTop,
    kBottom,
    kLeft,
    kRight,
    kNames,
    kName
};

const char* const kElementNames[] = { "Models3DDocument", "Documentheader", "Version", "BuildingElement", "Type",
    "ModelName", "Config", "ResolutionMin", "ResolutionMax", "Position", "X", "Y", "Angle", "ExportZone", "Rect", "Top",
    "Bottom", "Left", "Right", "Names", "Name" };

// Bits of the parts read of a BuildingElement.
enum Part : uint32_t { kReadX = 1, kReadY = 2, kReadLeft = 4, kReadTop = 8, kReadRight = 16, kReadBottom = 32 };
// The bits tell a coordinate read as 0 from a missing one, which the zeroed fields alone could
// not: with only X read the bits give 1, not the required 3.
constexpr uint32_t kWholePosition = kReadX | kReadY;
constexpr uint32_t kWholeRect = kReadLeft | kReadTop | kReadRight | kReadBottom;

constexpr int32_t kBufferSize = 102400;

// Returns a copy, so that c_str() stays valid to the end of the caller's logging statement; the
// converted temporary in here is gone on return.
std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

} // namespace

Map3DLandmarkXMLParserFD::Map3DLandmarkXMLParserFD()
{
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof kElementNames / sizeof kElementNames[0]); i++)
        m_elements[kElementNames[i]] = i + 1;
}

Map3DLandmarkXMLParserFD::~Map3DLandmarkXMLParserFD() = default;

int32_t Map3DLandmarkXMLParserFD::ElementNumber(const char* name) const
{
    // A null name is looked up as an empty one, which is not in the map and gives 0; a std::string
    // must not be built from null.
    const auto found = m_elements.find(name != nullptr ? name : "");
    return found == m_elements.end() ? 0 : found->second;
}

// The states are 0 outside the containers, 1 in Documentheader, 2 in BuildingElement, 3 in Config,
// 4 in Position, 5 in Rect and 6 in Names. A mismatch is reported but not returned, so handlers
// must cope with elements out of place themselves.
void Map3DLandmarkXMLParserFD::Expect(int32_t state) const
{
    if (m_state != state)
        WK_ASSERTION_FAILED();
}

int32_t Map3DLandmarkXMLParserFD::ReadFile(const ZtString& path, Map3DLandmarkList& list)
{
    Logger* log = GetLogger();
    log->PrintW(0x10000400, u"Start reading 3DLandmarks from %s... ", path.ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != 0) {
        log->Print(0x10000080, "Cannot open XML file: %s", Utf8(path).c_str());
        return -6;
    }
    m_list = &list;
    bool parsed = false;
    {
        // The inner block ends the parser first and then the stream, both before file.Close(),
        // since the stream reads through the file.
        BufferedInputStream stream(&file, kBufferSize);
        std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
        parser->SetContentHandler(this);
        parser->SetErrorHandler(this);
        parsed = parser->ParseStream(&stream);
    }
    file.Close();
    m_list = nullptr;
    m_current.reset(); // a landmark cut short by a broken document is dropped
    // Landmarks completed before the break have been added already and stay in the list, even
    // though the answer is -6.
    if (!parsed) {
        log->Print(0x10000080, "Error: parsing XML file failed (malformat?): %s", Utf8(path).c_str());
        return -6;
    }
    log->Print(0x10000200, "%u extern 3DLandmarks created.", m_createdCount);
    return 0;
}

void Map3DLandmarkXMLParserFD::StartDocument()
{
    m_state = 0;
    m_createdCount = 0;
    m_supplier = 255;
}

void Map3DLandmarkXMLParserFD::Characters(const char* text, int32_t length)
{
    // A SAX parser may deliver one element's text in pieces, so they are joined: "12" and "34"
    // become "1234".
    m_text += ZtString::FromUtf8(text, length);
}

void Map3DLandmarkXMLParserFD::StartElement(
    const char*, const char* localName, const char* qualifiedName, const XmlAttributes& attributes)
{
    m_text = ZtString();
    switch (ElementNumber(qualifiedName != nullptr ? qualifiedName : localName)) {
    case kModels3DDocument: {
        const char* value = attributes.GetValue("supplier");
        const ZtString supplier = ZtString::FromUtf8(value != nullptr ? value : "");
        if (!supplier.IsEmpty()) {
            signed char ok = 0;
            const uint32_t number = supplier.ParseToUInt(&ok, 10);
            // A supplier of 16 is stored, while 17 or a text that is no number leaves the value as
            // it was.
            if (ok && number <= 16)
                m_supplier = number;
            else
                GetLogger()->PrintW(0x10000100, u"Warning: invalid supplier value: %s", supplier.ToUtf16());
        }
        break;
    }
    case kDocumentheader:
        Expect(0);
        m_state = 1;
        break;
    case kBuildingElement:
        Expect(0);
        m_current.reset(new Map3DLandmark);
        // Nothing carries over from the landmark before.
        m_firstName = ZtString();
        m_x = m_y = 0;
        m_rect[0] = m_rect[1] = m_rect[2] = m_rect[3] = 0;
        m_read = 0;
        m_state = 2;
        break;
    case kConfig:
        Expect(2);
        m_state = 3;
        break;
    case kPosition:
        Expect(2);
        m_state = 4;
        break;
    case kRect:
        Expect(2);
        m_state = 5;
        break;
    case kNames:
        Expect(2);
        m_state = 6;
        break;
    case kName: {
        Expect(6);
        // An empty or absent nameStr leaves the place open for the next Name.
        if (m_firstName.IsEmpty()) {
            const char* value = attributes.GetValue("nameStr");
            m_firstName = ZtString::FromUtf8(value != nullptr ? value : "");
        }
        break;
    }
    default:
        break;
    }
}

bool Map3DLandmarkXMLParserFD::ParseNumber(int32_t& value, const char* message) const
{
    signed char ok = 0;
    const int32_t number = m_text.ParseToInt(&ok, 10);
    if (!ok) {
        GetLogger()->Print(0x10000080, message, Utf8(m_text).c_str());
        return false;
    }
    value = number;
    return true;
}

void Map3DLandmarkXMLParserFD::EndElement(const char*, const char* localName, const char* qualifiedName)
{
    switch (ElementNumber(qualifiedName != nullptr ? qualifiedName : localName)) {
    case kDocumentheader:
        Expect(1);
        m_state = 0;
        break;
    case kVersion: {
        Expect(1);
        // The locale is fixed so that the point in "1.1" is the decimal sign whatever the system's
        // settings. A newer version draws a warning and reading goes on.
        const double version = ZtLocale(ZtLocale::English, ZtLocale::UnitedStates).ParseToDouble(m_text);
        if (version > 1.0)
            GetLogger()->PrintW(0x10000100,
                u"Warning: Version of Landmark-XML-file is newer than XML-Parser.                                  "
                u"         Outputlist will not contain additional landmarkinfos: %s",
                m_text.ToUtf16());
        break;
    }
    case kBuildingElement:
        Expect(2);
        FinishLandmark();
        m_firstName = ZtString();
        m_state = 0;
        break;
    case kType:
        Expect(2);
        break;
    case kModelName:
        Expect(2);
        if (m_current)
            m_current->m_fileNameBase = m_text;
        break;
    case kConfig:
        Expect(3);
        m_state = 2;
        break;
    case kResolutionMin:
    case kResolutionMax:
        Expect(3);
        break;
    case kPosition:
        Expect(4);
        m_state = 2;
        break;
    case kX:
        Expect(4);
        // The bit is set only for a number that parsed; without it FinishLandmark finds the
        // position incomplete and drops the landmark.
        if (ParseNumber(m_x, "Error: parsing XML file failed (malformat?), can't convert x-coord: %s"))
            m_read |= kReadX;
        break;
    case kY:
        Expect(4);
        if (ParseNumber(m_y, "Error: parsing XML file failed (malformat?), can't convert y-coord: %s"))
            m_read |= kReadY;
        break;
    case kAngle: {
        Expect(4);
        int32_t angle = 0;
        // The angle has no bit in m_read, so one that does not parse leaves m_angle untouched
        // without making the landmark invalid.
        if (ParseNumber(angle, "Error: parsing XML file failed (malformat?), can't convert angle : %s") && m_current)
            m_current->m_angle = angle;
        break;
    }
    case kExportZone:
        Expect(4);
        break;
    case kRect:
        Expect(5);
        m_state = 2;
        break;
    case kTop:
        Expect(5);
        if (ParseNumber(m_rect[1], "Error: parsing XML file failed (malformat?), can't convert top: %s"))
            m_read |= kReadTop;
        break;
    case kBottom:
        Expect(5);
        if (ParseNumber(m_rect[3], "Error: parsing XML file failed (malformat?), can't convert bottom: %s"))
            m_read |= kReadBottom;
        break;
    case kLeft:
        Expect(5);
        if (ParseNumber(m_rect[0], "Error: parsing XML file failed (malformat?), can't convert left : %s"))
            m_read |= kReadLeft;
        break;
    case kRight:
        Expect(5);
        if (ParseNumber(m_rect[2], "Error: parsing XML file failed (malformat?), can't convert right : %s"))
            m_read |= kReadRight;
        break;
    case kNames:
        Expect(6);
        if (m_current)
            m_current->m_name = m_firstName;
        m_state = 2;
        break;
    default:
        break;
    }
}

void Map3DLandmarkXMLParserFD::FinishLandmark()
{
    // Taking the landmark out empties m_current at once; the returns below then free it unless it
    // was released to the list.
    std::unique_ptr<Map3DLandmark> landmark(std::move(m_current));
    if (!landmark)
        return;
    WkPolygonPoint position;
    position.SetX(m_x);
    position.SetY(m_y);
    landmark->m_position = position;
    landmark->m_absoluteRect = WkRect(m_rect[0], m_rect[1], m_rect[2], m_rect[3]);
    // In 64 bits the subtraction cannot overflow: left 2147483647 with x -1 gives 2147483648,
    // which the range check below turns into an invalid landmark.
    const int64_t x = position.GetX();
    const int64_t y = position.GetY();
    // With x 1000, y 2000 and left 900, top 2100, right 1100, bottom 1900 the sides become -100,
    // 100, 100 and -100.
    const int64_t relative[4] = { m_rect[0] - x, m_rect[1] - y, m_rect[2] - x, m_rect[3] - y };
    bool valid = (m_read & kWholePosition) == kWholePosition && (m_read & kWholeRect) == kWholeRect;
    for (const int64_t side : relative)
        valid = valid && side >= INT32_MIN && side <= INT32_MAX;
    landmark->m_relativeRect = WkRect(static_cast<int32_t>(relative[0]), static_cast<int32_t>(relative[1]),
        static_cast<int32_t>(relative[2]), static_cast<int32_t>(relative[3]));
    const WkRect& r = landmark->m_relativeRect;
    const WkRect& a = landmark->m_absoluteRect;
    // Y grows upwards in these rectangles, so top must not be below bottom; equal sides are
    // accepted.
    valid = valid && !landmark->m_fileNameBase.IsEmpty() && !landmark->m_name.IsEmpty() && r.right >= r.left
        && r.top >= r.bottom && a.right >= a.left && a.top >= a.bottom;
    if (!valid) {
        GetLogger()->Print(0x10000080, "Error: invalid landmark detected, qvx-file is corrupt %s",
            Utf8(landmark->m_fileNameBase).c_str());
        Error();
        return;
    }
    if (m_list != nullptr) {
        m_list->Add(landmark.release());
        m_createdCount++;
    }
}

void Map3DLandmarkXMLParserFD::EndDocument()
{
    if (m_state != 0)
        WK_ASSERTION_FAILED();
    if (m_current)
        WK_ASSERTION_FAILED();
}

void Map3DLandmarkXMLParserFD::Error()
{
    WK_ASSERTION_FAILED();
}
