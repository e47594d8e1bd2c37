#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameComponent.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "ZtString/ZtString.h"

#include <cstdint>

class DbName;

// The name of a source feature as a value: text, language code, transliteration, the chosen phonetic
// transcription and the name components of its segmented attributes. A name built from a DbName
// reference reads its values from the GDF database on the first access to one of them (the GDF
// database must then be open; a reference the database does not hold raises dbException) and keeps
// them; copies carry what was loaded, and an unloaded copy loads on its own.
class GDFName {
public:
    // All texts empty, no reference, kind 0, no components.
    GDFName();
    // A name to be loaded from the record nameId on first access.
    explicit GDFName(dbReference<DbName> nameId);
    explicit GDFName(const ZtString& text);
    GDFName(const ZtString& text, const ZtString& languageCode);
    GDFName(const ZtString& text, const ZtString& languageCode, const ZtString& transliteration,
        const ZtString& phoneme, const ZtString& phonemeLanguage, int32_t kind);
    GDFName(const GDFName& other) = default;
    GDFName& operator=(const GDFName& other) = default;

    // Each loads the name first when it is a reference not loaded yet.
    ZtString GetText() const;
    ZtString GetLanguageCode() const;
    ZtString GetTransliteration() const;
    ZtString GetPhoneme() const;
    ZtString GetPhonemeLanguage() const;
    WkArray<GDFNameComponent> GetNameComponents() const;

    // The stored name this value was built from. A name built from values is reported and gives the
    // null reference.
    dbReference<DbName> GetNameId() const;
    bool IsReference() const { return m_isReference; }
    bool IsLoaded() const { return m_loaded; }
    int32_t GetKind() const { return m_kind; }
    // True when the text is not empty or the name was built from a reference; loads nothing.
    bool IsValid() const;

    // Two reference names are equal when they refer to the same record (nothing is loaded). Otherwise
    // text, language code, kind, transliteration, phoneme and phoneme language are compared as they
    // are held at the moment, without loading; the components are not compared.
    bool operator==(const GDFName& other) const;
    bool operator!=(const GDFName& other) const { return !(*this == other); }

private:
    // Reads the record once; nothing happens when loaded or when the reference is null.
    void Load() const;

    mutable ZtString m_text; // the name text
    mutable ZtString m_languageCode; // language code of the name
    dbReference<DbName> m_nameId; // the stored name this value was built from
    mutable bool m_loaded = true; // the text fields are current
    bool m_isReference = false; // built from a DbName reference
    int32_t m_kind = 0; // a tag of the creator, copied and compared, never interpreted here
    mutable ZtString m_transliteration; // the transliterated text
    mutable WkArray<GDFNameComponent> m_components; // name components in source order
    mutable ZtString m_phoneme; // text of the chosen phonetic transcription
    mutable ZtString m_phonemeLanguage; // language code of the chosen phonetic transcription
};
