#pragma once

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class XmlAttributes;

// Reads the contents of one block element of the static configuration.
class ASCSubHandler {
public:
    virtual ~ASCSubHandler() { }
    virtual void StartElement(const char* name, const XmlAttributes& attributes) = 0;
    // True when the block has ended.
    virtual bool EndElement(const char* name) = 0;
};

// Skips an unknown element with everything inside it.
class ASCSkipHandler : public ASCSubHandler {
public:
    explicit ASCSkipHandler(const char* name);
    void StartElement(const char* name, const XmlAttributes& attributes) override;
    bool EndElement(const char* name) override;

private:
    ZtString m_name;
    int32_t m_depth = 1;
};

// Common state of the block handlers: the supplier and release the block's entries belong to.
class ASCBlockHandler : public ASCSubHandler {
public:
    ASCBlockHandler(const char* blockName, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease);
    bool EndElement(const char* name) override;

protected:
    // Reads the three reference attributes of a "Link" element; false when one is missing.
    static bool ReadLink(const XmlAttributes& attributes, int32_t& supplier, uint16_t& major, uint16_t& minor);
    // A "Link" element: copies the table's entries of the linked supplier release to this block's
    // supplier with the given release, replacing equal keys.
    template<class TABLE>
    void CopyLinkedEntries(
        TABLE& table, const XmlAttributes& attributes, uint16_t majorRelease, uint16_t minorRelease) const;

    const char* m_blockName;
    int32_t m_supplier;
    uint16_t m_majorRelease;
    uint16_t m_minorRelease;
};

// "TMC": TMC location tables per country.
class ASCTMCHandler : public ASCBlockHandler {
public:
    ASCTMCHandler(
        ClusterDbConfig::TMCElementTable* table, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease);
    void StartElement(const char* name, const XmlAttributes& attributes) override;

private:
    ClusterDbConfig::TMCElementTable* m_table;
};

// "Phonems": phoneme files per country.
class ASCPhonemHandler : public ASCBlockHandler {
public:
    ASCPhonemHandler(
        ClusterDbConfig::FileListTable* table, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease);
    void StartElement(const char* name, const XmlAttributes& attributes) override;
    bool EndElement(const char* name) override;

private:
    ClusterDbConfig::FileListTable* m_table;
    uint8_t m_countryId = 0;
    bool m_collecting = false;
    ZtStringArray m_targets;
};

// "ExtendedPostalCodes": extended postal code files per country (stored with release 0.0).
class ASCPostalCodeHandler : public ASCBlockHandler {
public:
    ASCPostalCodeHandler(
        ClusterDbConfig::FileListTable* table, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease);
    void StartElement(const char* name, const XmlAttributes& attributes) override;

private:
    ClusterDbConfig::FileListTable* m_table;
};
