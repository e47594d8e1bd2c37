#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class CsvFileReader;
class DbPOI;
class DbString;
class POIHandlerFI;
class SaxContentHandler;
class SaxErrorHandler;

// Base of the custom POI file readers (used as a virtual base): the defaults of a file's entry and
// what every reader does alike. Import and Validate return 0 or a negative result code.
class CustomPOIFileHandler {
public:
    virtual ~CustomPOIFileHandler() { }
    virtual int32_t Import(const ZtString& path) = 0;
    virtual int32_t Validate(const ZtString& path) = 0;

    void SetDefaultType(int32_t type) { m_defaultType = type; }
    void SetDefaultCountryCode(int32_t code) { m_defaultCountryCode = code; }
    int32_t GetDefaultType() const { return m_defaultType; }
    int32_t GetDefaultCountryCode() const { return m_defaultCountryCode; }
    int32_t GetLineCount() const { return m_lineCount; }

    // The DbString of that text, whatever its language or country; a new one (language and country 0,
    // no transliteration) when none exists. The text is a bound value of the query.
    static dbReference<DbString> SharedName(const ZtString& text);
    // WGS84 degrees written with '.' or ',' as decimal point; false when the text is not a number.
    static bool ParseDegrees(const ZtString& text, double& degrees);
    // Map units of the WGS84 position; false when the conversion gives the null position (latitude
    // beyond the poles, or both 0) or a position too near a pole for a POI cluster.
    static bool ToMapUnits(double longitude, double latitude, int32_t& x, int32_t& y);
    // Parses the XML file through a buffer of 102400 bytes into the handlers: 0, -4001 when the file
    // cannot be opened, -4003 when it is not well-formed; then failure (when given) receives where
    // and why, "line 3, column 7: mismatched tag". While it parses, failed checks name the file and
    // the line of the element being read.
    static int32_t ParseXmlFile(
        const ZtString& path, SaxContentHandler* content, SaxErrorHandler* errors, ZtString* failure = nullptr);
    // Whether every character is a digit, white space, '+', '-', '(' or ')'; empty text is valid.
    static bool IsValidTelephoneNumber(const ZtString& text);
    // The encoding a CSV file is read in: UTF-8 or UTF-16 when it starts with that byte-order mark;
    // without one UTF-8 when the file is valid UTF-8 with letters beyond ASCII (said once on the
    // console), UTF-8 with its lines that are not UTF-8 read as Windows-1252 when it holds more good
    // UTF-8 letters than bytes that are no UTF-8 (said once, with the first such line and byte),
    // Unrecognised when it holds NUL bytes (said once, as an error; the validations then refuse the
    // file), else Windows-1252 (said once, with the line and byte that are no UTF-8, for a file that
    // holds bytes beyond ASCII) (CsvFileReader's encodings).
    static int32_t CsvEncodingOf(const ZtString& path);
    // Logs (user-visible) that the reader's last line is not valid in the file's encoding: a
    // warning of the validations (the line's layout is still checked), or, dropped, an error of the
    // imports, which make no POI of it. A line read as Windows-1252 in a UTF-8 file is kept: the
    // validations warn with the line and the byte, the imports say nothing more. True when the line
    // is dropped.
    static bool ReportInvalidLine(const CsvFileReader& reader, int32_t lineNumber, int32_t encoding, bool importing);
    // Logs (user-visible) which file cannot be opened and why: "ERROR: The POI file in/b.csv is not
    // readable!".
    static void ReportUnopenable(const ZtString& path);
    // What the start of a file to be read line by line is: no bytes, white space only, lines that
    // end with a carriage return alone (a CR and no line feed, in UTF-8, UTF-16 by its byte-order mark
    // or an 8-bit code page: the CSV reader ends lines at line feeds, so such a file reads as one
    // line, and the free layout would take its first line with the next ones' fields), or lines.
    // TextLines also when it cannot be read (the reader tells why).
    enum TextShape { TextLines, TextEmpty, TextBlank, TextCarriageReturnsAlone };
    static TextShape TextShapeOf(const ZtString& path);
    // For the validations of both layouts: a file that holds no line to read (TextShapeOf) is told
    // (user-visible: empty, blank, or its lines' ends and how to save it) and true is answered; the
    // other layout need not be tried.
    static bool RefuseTextWithoutLines(const ZtString& path);

protected:
    CustomPOIFileHandler() = default;

    int32_t m_defaultType = 0;
    int32_t m_defaultCountryCode = 49;
    int32_t m_lineCount = 0;
    ZtString m_encoding = ZtString("Latin1");
};
