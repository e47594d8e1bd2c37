/*
 * Holds a name either as given values or as a DbName reference that is read on demand. The getters
 * for texts and components call Load first, which follows the record's references to its
 * transliteration, transcriptions and segmented attributes and keeps the results in mutable
 * fields, so that const getters can fill them. GetNameId, IsValid and operator== work on what is
 * held and read nothing from the database.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTranscription.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTransliteration.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

namespace {

// Passed to AssertionFailed together with a literal number that is different for each check below.
const char* const kSourceFile = "GDFName";

// The conversion by DbTextOf matters: == on two char16_t pointers would compare addresses, not
// characters.
bool IsType(const char16_t* type, const char16_t* code)
{
    return DbTextOf(type) == code;
}

} // namespace

GDFName::GDFName() = default;

// The one constructor that clears m_loaded. The others keep its default of true, so Load never
// overwrites the values they were given. m_isReference is set even when nameId is null.
GDFName::GDFName(dbReference<DbName> nameId) : m_nameId(nameId), m_loaded(false), m_isReference(true) {}

GDFName::GDFName(const ZtString& text) : m_text(text) {}

GDFName::GDFName(const ZtString& text, const ZtString& languageCode) : m_text(text), m_languageCode(languageCode) {}

GDFName::GDFName(const ZtString& text, const ZtString& languageCode, const ZtString& transliteration,
    const ZtString& phoneme, const ZtString& phonemeLanguage, int32_t kind)
    : m_text(text)
    , m_languageCode(languageCode)
    , m_kind(kind)
    , m_transliteration(transliteration)
    , m_phoneme(phoneme)
    , m_phonemeLanguage(phonemeLanguage)
{
}

ZtString GDFName::GetText() const
{
    Load();
    return m_text;
}

ZtString GDFName::GetLanguageCode() const
{
    Load();
    return m_languageCode;
}

ZtString GDFName::GetTransliteration() const
{
    Load();
    return m_transliteration;
}

ZtString GDFName::GetPhoneme() const
{
    Load();
    return m_phoneme;
}

ZtString GDFName::GetPhonemeLanguage() const
{
    Load();
    return m_phonemeLanguage;
}

// Empty for a name built from values, since only Load adds components.
WkArray<GDFNameComponent> GDFName::GetNameComponents() const
{
    Load();
    return m_components;
}

dbReference<DbName> GDFName::GetNameId() const
{
    if (!m_isReference)
        AssertionFailed(kSourceFile, 163);
    return m_nameId;
}

// Tests the flag and not m_nameId, so a name built from a null reference counts as valid too.
bool GDFName::IsValid() const
{
    return !m_text.IsEmpty() || m_isReference;
}

// With only one reference name, the held texts decide: before its load a reference name has empty
// texts and kind 0, so it equals GDFName() and differs from a value name with the text its record
// stores.
bool GDFName::operator==(const GDFName& other) const
{
    if (m_isReference && other.m_isReference)
        return m_nameId == other.m_nameId;
    return m_text == other.m_text && m_languageCode == other.m_languageCode && m_kind == other.m_kind
        && m_transliteration == other.m_transliteration && m_phoneme == other.m_phoneme
        && m_phonemeLanguage == other.m_phonemeLanguage;
}

void GDFName::Load() const
{
    // A null reference leaves the fields empty and m_loaded false, so IsLoaded stays false for
    // such a name however often it is read.
    if (m_loaded || m_nameId.isNull())
        return;

    dbCursor<DbName> names;
    const DbName* name = names.at(m_nameId);
    m_text = DbTextToZt(name->m_text);
    m_languageCode = DbTextToZt(name->m_languageCode);
    const std::u16string languageCode = DbTextOf(name->m_languageCode);

    if (!name->m_transliteration.isNull()) {
        dbCursor<DbTransliteration> transliterations;
        m_transliteration = DbTextToZt(transliterations.at(name->m_transliteration)->m_text);
    }

    // The first preferred transcription, replaced by a later preferred one in the name's language.
    m_phoneme = ZtString();
    dbCursor<DbTranscription> transcriptions;
    // Example: the name's language is ENG and the preferred transcriptions come as FRE, ENG, GER.
    // FRE is taken because nothing is held yet, ENG replaces it, and GER is passed over. Of
    // several in the name's language the last one wins.
    for (const dbReference<DbTranscription>& reference : name->m_transcriptionList) {
        const DbTranscription* transcription = transcriptions.at(reference);
        if (transcription->m_transcriptionMethod != 'S')
            AssertionFailed(kSourceFile, 191);
        if (transcription->m_preferred
            && (m_phoneme.IsEmpty() || DbTextOf(transcription->m_languageCode) == languageCode)) {
            m_phoneme = DbTextToZt(transcription->m_text);
            m_phonemeLanguage = DbTextToZt(transcription->m_languageCode);
        }
    }

    // Each "NO", "NC", "NT" run of the segmented attributes gives one component; the work value is
    // kept over the whole load, so a run that lacks a field takes the value of the run before.
    GDFNameComponent component;
    dbCursor<DbSegmentedAttribute> attributes;
    for (const dbReference<DbSegmentedAttribute>& reference : name->m_segAttributeList) {
        const DbSegmentedAttribute* attribute = attributes.at(reference);
        if (attribute->m_fieldList.length() % 3 != 0)
            AssertionFailed(kSourceFile, 214);
        // Position within a run: 0 expects "NO", 1 "NC", 2 "NT". The fields NO=1, NC=2, NT=3,
        // NO=4, NC=5, NT=6 give two components. Fields of other types are skipped without moving
        // the state.
        int state = 0;
        for (const DbFieldEntry& field : attribute->m_fieldList) {
            if (IsType(field.m_type, u"NO")) {
                if (state != 0)
                    AssertionFailed(kSourceFile, 221);
                component.m_valueNO = field.m_valueInt;
                ++state;
            } else if (IsType(field.m_type, u"NC")) {
                if (state != 1)
                    AssertionFailed(kSourceFile, 227);
                component.m_valueNC = field.m_valueInt;
                ++state;
            } else if (IsType(field.m_type, u"NT")) {
                if (state != 2)
                    AssertionFailed(kSourceFile, 233);
                component.m_valueNT = field.m_valueInt;
                // "NT" closes the run, so values of a run that ends without it are not added as a
                // component.
                m_components.Add(component);
                state = 0;
            }
        }
    }
    // From here on the getters answer from memory, and later changes to the record do not show in
    // this value.
    m_loaded = true;
}
