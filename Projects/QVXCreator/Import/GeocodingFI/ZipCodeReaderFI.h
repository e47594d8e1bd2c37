#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;
class CsvLine;

// Reads the extended postal codes of one country from the files that the configuration lists for it
// and stores one DbExtZip record per code. One class per supplier family, which reads its own layout.
//
// A file that cannot be opened ends the reading with false (the codes of earlier files stay). A line
// with the wrong number of fields or a coordinate that does not parse is logged with the file and the
// line number and left out (no code is stored at a position it does not have); the rest of the file
// is still read, but the file and so the reading fail. Database errors raise dbException.
class ZipCodeReaderFI {
public:
    ZipCodeReaderFI(ClusterDbConfig* config, int32_t countryId);
    virtual ~ZipCodeReaderFI();
    ZipCodeReaderFI(const ZipCodeReaderFI&) = delete;
    ZipCodeReaderFI& operator=(const ZipCodeReaderFI&) = delete;

    // Reads every listed file in order; false at the first that fails. True when all were read, also
    // when none is listed.
    virtual bool ReadZipCodes();

    ClusterDbConfig* GetConfig() const { return m_config; }
    int32_t GetCountryId() const { return m_countryId; }

    // A decimal number in the English format (C locale), surrounding blanks allowed: false when the
    // whole text is not one.
    static bool ParseDecimal(const ZtString& text, double& value);

protected:
    // The supplier of the family under which the configuration lists the files.
    virtual int32_t GetSupplier() const = 0;
    // The field separator of a file.
    virtual char16_t GetSeparator(const ZtString& path) const = 0;
    // Stores the code of one line (lineNumber counts from 1); false when the line is faulty, after
    // its message.
    virtual bool ReadLine(const ZtString& path, const CsvLine& line, int32_t lineNumber) = 0;
    // Logs the start of a file: called before the file is opened and again once it is open.
    virtual void LogParsing(const ZtString& path, bool beforeOpening) const = 0;
    // Inserts the code at the WGS84 position; false, after the faulty-line message, when the position
    // is no valid one.
    bool StoreCode(const ZtString& code, double longitude, double latitude, const ZtString& path, int32_t lineNumber);
    // "File %s contains error in line %d ".
    static void LogFaultyLine(const ZtString& path, int32_t lineNumber);

private:
    bool ReadFile(const ZtString& path);

    ClusterDbConfig* m_config; // not owned
    int32_t m_countryId;
};
