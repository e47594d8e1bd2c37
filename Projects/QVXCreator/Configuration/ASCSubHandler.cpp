#include "Projects/QVXCreator/Configuration/ASCSubHandler.h"

#include "Projects/QVXCreator/Configuration/ASCSaxErrorContentErrorHandler.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <cstring>
#include <vector>

namespace {

const char kASCSubHandlerSourceFile[] = "ASCSaxErrorContentErrorHandler";

// A decimal attribute; false when the element does not have it or it is no number.
bool ReadNumber(const XmlAttributes& attributes, const char* name, int32_t& value)
{
    const char* text = attributes.GetValue(name);
    if (text == nullptr)
        return false;
    signed char ok = 0;
    value = ZtString::FromUtf8(text).ParseToInt(&ok, 10);
    return ok != 0;
}

ZtString ReadText(const XmlAttributes& attributes, const char* name)
{
    const char* text = attributes.GetValue(name);
    return text != nullptr ? ZtString::FromUtf8(text) : ZtString("");
}

bool NoCaseEquals(const char* text, const char* expected)
{
    for (; *text != 0 && *expected != 0; text++, expected++) {
        const char a = (*text >= 'A' && *text <= 'Z') ? static_cast<char>(*text - 'A' + 'a') : *text;
        const char b = (*expected >= 'A' && *expected <= 'Z') ? static_cast<char>(*expected - 'A' + 'a') : *expected;
        if (a != b)
            return false;
    }
    return *text == 0 && *expected == 0;
}

// Copies the entries of one supplier release into another, replacing equal keys. keep selects the
// entries; rekey gives the key of the copy.
template<class TABLE, class SELECT, class REKEY> void CopyEntries(TABLE& table, SELECT keep, REKEY rekey)
{
    typedef typename TABLE::CAssoc Assoc;
    std::vector<std::pair<CountryCodeElement, const Assoc*>> selected;
    typename TABLE::Position position = table.GetStartPosition();
    while (position != nullptr) {
        Assoc* assoc = nullptr;
        table.GetNextAssoc(position, assoc);
        if (assoc != nullptr && keep(assoc->key))
            selected.emplace_back(rekey(assoc->key), assoc);
    }
    // Take the values before changing the table.
    std::vector<decltype(Assoc::value)> values;
    for (const auto& entry : selected)
        values.push_back(entry.second->value);
    for (size_t i = 0; i < selected.size(); i++) {
        table.RemoveKey(selected[i].first);
        table[selected[i].first] = values[i];
    }
}

} // namespace

template<class TABLE>
void ASCBlockHandler::CopyLinkedEntries(
    TABLE& table, const XmlAttributes& attributes, uint16_t majorRelease, uint16_t minorRelease) const
{
    int32_t supplier = 0;
    uint16_t major = 0;
    uint16_t minor = 0;
    if (!ReadLink(attributes, supplier, major, minor) || supplier == ClusterDbConfig::SupplierUnknown)
        return;
    CopyEntries(
        table,
        [&](const CountryCodeElement& key) {
            return key.m_supplier == supplier && key.m_majorRelease == major && key.m_minorRelease == minor;
        },
        [&](const CountryCodeElement& key) {
            CountryCodeElement copy(key);
            copy.m_supplier = m_supplier;
            copy.m_majorRelease = majorRelease;
            copy.m_minorRelease = minorRelease;
            return copy;
        });
}

ASCSkipHandler::ASCSkipHandler(const char* name)
    : m_name(ZtString::FromUtf8(name))
{
}

void ASCSkipHandler::StartElement(const char* name, const XmlAttributes&)
{
    if (ZtString::FromUtf8(name) == m_name)
        m_depth++;
}

bool ASCSkipHandler::EndElement(const char* name)
{
    if (ZtString::FromUtf8(name) == m_name)
        m_depth--;
    return m_depth < 1;
}

ASCBlockHandler::ASCBlockHandler(const char* blockName, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease)
    : m_blockName(blockName)
    , m_supplier(supplier)
    , m_majorRelease(majorRelease)
    , m_minorRelease(minorRelease)
{
}

bool ASCBlockHandler::EndElement(const char* name)
{
    return std::strcmp(name, m_blockName) == 0;
}

bool ASCBlockHandler::ReadLink(const XmlAttributes& attributes, int32_t& supplier, uint16_t& major, uint16_t& minor)
{
    const char* refSupplier = attributes.GetValue("refSupplier");
    int32_t refMajor = 0;
    int32_t refMinor = 0;
    if (refSupplier == nullptr || !ReadNumber(attributes, "refMajorRelease", refMajor)
        || !ReadNumber(attributes, "refMinorRelease", refMinor))
        return false;
    supplier = ASCSaxErrorContentErrorHandler::GetSupplierCode(refSupplier);
    major = SecureCast<uint16_t>(refMajor);
    minor = SecureCast<uint16_t>(refMinor);
    return true;
}

ASCTMCHandler::ASCTMCHandler(
    ClusterDbConfig::TMCElementTable* table, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease)
    : ASCBlockHandler("TMC", supplier, majorRelease, minorRelease)
    , m_table(table)
{
}

void ASCTMCHandler::StartElement(const char* name, const XmlAttributes& attributes)
{
    if (std::strcmp(name, "TMCCountryCodeElement") == 0) {
        int32_t countryCode = 0;
        int32_t locationTable = 0;
        int32_t nlCountryCode = 0;
        // The numbers are required; an element without them is left out.
        if (!ReadNumber(attributes, "countryCode", countryCode)
            || !ReadNumber(attributes, "locationTable", locationTable)
            || !ReadNumber(attributes, "nlCountryCode", nlCountryCode))
            return;
        CountryCodeElement key;
        key.m_countryCode = SecureCast<uint8_t>(countryCode);
        key.m_locationTable = SecureCast<uint8_t>(locationTable);
        key.m_nlCountryCode = nlCountryCode;
        key.m_versionNumber = ReadText(attributes, "versionNumber");
        const char* access = attributes.GetValue("access");
        if (access != nullptr && std::strcmp(access, "CA_LIGHT") == 0)
            key.m_access = CountryCodeElement::AccessLight;
        else if (access != nullptr && std::strcmp(access, "CA_ENCRYPTED") == 0)
            key.m_access = CountryCodeElement::AccessEncrypted;
        const char* force = attributes.GetValue("forceCountryCode");
        key.m_forceCountryCode = force != nullptr && (NoCaseEquals(force, "yes") || std::strcmp(force, "1") == 0);
        key.m_supplier = m_supplier;
        key.m_majorRelease = m_majorRelease;
        key.m_minorRelease = m_minorRelease;
        ZtString existing;
        if (m_table->Lookup(key, existing))
            AssertionFailed(kASCSubHandlerSourceFile, 121);
        (*m_table)[key] = ReadText(attributes, "target");
    } else if (std::strcmp(name, "Link") == 0) {
        CopyLinkedEntries(*m_table, attributes, m_majorRelease, m_minorRelease);
    }
}

ASCPhonemHandler::ASCPhonemHandler(
    ClusterDbConfig::FileListTable* table, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease)
    : ASCBlockHandler("Phonems", supplier, majorRelease, minorRelease)
    , m_table(table)
{
}

void ASCPhonemHandler::StartElement(const char* name, const XmlAttributes& attributes)
{
    if (std::strcmp(name, "PhonemElement") == 0) {
        int32_t countryId = 0;
        if (!ReadNumber(attributes, "countryCode", countryId)) {
            // Without its country the element's targets have no place: they are not collected.
            m_collecting = false;
            return;
        }
        m_countryId = SecureCast<uint8_t>(countryId);
        const char* format = attributes.GetValue("format");
        if (format == nullptr)
            format = "";
        // A format that does not fit the supplier is reported and keeps the previous decision.
        if (m_supplier == ClusterDbConfig::SupplierNavteq) {
            if (std::strcmp(format, "NT SAMPA") == 0)
                m_collecting = true;
            else
                AssertionFailed(kASCSubHandlerSourceFile, 188);
        } else if (m_supplier == ClusterDbConfig::SupplierTeleAtlas) {
            if (std::strcmp(format, "SAMPA STARREC") == 0)
                m_collecting = true;
            else if (std::strcmp(format, "NUANCE") == 0)
                m_collecting = false;
            else
                AssertionFailed(kASCSubHandlerSourceFile, 199);
        } else {
            AssertionFailed(kASCSubHandlerSourceFile, 204);
        }
    } else if (std::strcmp(name, "Target") == 0) {
        if (m_collecting)
            m_targets.Add(ReadText(attributes, "value"));
    } else if (std::strcmp(name, "Link") == 0) {
        CopyLinkedEntries(*m_table, attributes, m_majorRelease, m_minorRelease);
    }
}

bool ASCPhonemHandler::EndElement(const char* name)
{
    if (std::strcmp(name, "PhonemElement") == 0) {
        if (m_collecting) {
            CountryCodeElement key;
            key.m_countryCode = m_countryId;
            key.m_supplier = m_supplier;
            key.m_majorRelease = m_majorRelease;
            key.m_minorRelease = m_minorRelease;
            ZtStringArray existing;
            if (m_table->Lookup(key, existing))
                AssertionFailed(kASCSubHandlerSourceFile, 238);
            (*m_table)[key] = m_targets;
        }
        m_targets.RemoveAll();
    }
    return ASCBlockHandler::EndElement(name);
}

ASCPostalCodeHandler::ASCPostalCodeHandler(
    ClusterDbConfig::FileListTable* table, int32_t supplier, uint16_t majorRelease, uint16_t minorRelease)
    : ASCBlockHandler("ExtendedPostalCodes", supplier, majorRelease, minorRelease)
    , m_table(table)
{
}

void ASCPostalCodeHandler::StartElement(const char* name, const XmlAttributes& attributes)
{
    if (std::strcmp(name, "CountryCodeElement") == 0) {
        int32_t countryId = 0;
        if (!ReadNumber(attributes, "countryCode", countryId))
            return;
        CountryCodeElement key;
        key.m_countryCode = SecureCast<uint8_t>(countryId);
        key.m_supplier = m_supplier;
        (*m_table)[key].Add(ReadText(attributes, "target"));
    } else if (std::strcmp(name, "Link") == 0) {
        CopyLinkedEntries(*m_table, attributes, 0, 0);
    }
}
