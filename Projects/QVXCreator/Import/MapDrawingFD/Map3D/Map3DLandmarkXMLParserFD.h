#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Reads the external 3D landmark file (root Models3DDocument): one landmark per valid
// BuildingElement with its model file name base, first non-empty name, reference position, angle
// and absolute rectangle (the relative one follows from the position). Position, rectangle and name
// start empty at every BuildingElement: one without a whole Position (X and Y) or Rect (all four
// sides) is invalid like one without model name or name, logged and left out.
//
// Error channel: ReadFile answers 0 or -6 (file not opened, document not well-formed) with a log
// line; numbers that do not parse are logged and keep the value before; elements out of place are
// reported to the assertion handler only.
class Map3DLandmarkXMLParserFD : public SaxContentHandler, public SaxErrorHandler {
public:
    Map3DLandmarkXMLParserFD();
    ~Map3DLandmarkXMLParserFD() override;

    // Appends the file's landmarks to the list (owned by the caller; earlier entries stay).
    int32_t ReadFile(const ZtString& path, Map3DLandmarkList& list);

    void EndDocument() override;
    void EndElement(const char* namespaceUri, const char* localName, const char* qualifiedName) override;
    void StartDocument() override;
    void StartElement(const char* namespaceUri, const char* localName, const char* qualifiedName,
        const XmlAttributes& attributes) override;
    void Characters(const char* text, int32_t length) override;
    void Error() override;

    uint32_t GetSupplier() const { return m_supplier; }
    uint32_t GetCreatedCount() const { return m_createdCount; }

private:
    // The element's number, 0 for one the reader does not know.
    int32_t ElementNumber(const char* name) const;
    void Expect(int32_t state) const;
    // The text as a signed decimal; on failure the message (a format with %s) and false.
    bool ParseNumber(int32_t& value, const char* message) const;
    void FinishLandmark();

    uint32_t m_createdCount = 0;
    ZtString m_text;
    std::map<std::string, int32_t> m_elements;
    Map3DLandmarkList* m_list = nullptr; // the caller's, while ReadFile runs
    int32_t m_state = 0;
    uint32_t m_supplier = 255;
    ZtString m_firstName;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_rect[4] = { 0, 0, 0, 0 }; // left, top, right, bottom
    // Which parts of the open BuildingElement were read: X, Y, left, top, right, bottom.
    uint32_t m_read = 0;
    std::unique_ptr<Map3DLandmark> m_current;
};
