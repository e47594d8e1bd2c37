/*
 * Replaces the phoneme records of the database and links them anew to the stored strings.
 * ImportPhonemes first clears the old links and records, then walks the countries and their file
 * stems through callbacks. For each stem, ParseNameFile fills a map from name id to names and
 * ParseTranscriptionFile looks its ids up in that map, so the name file has to be read first.
 * Record counts taken before and after a country show whether it gained anything.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PhonemHandlerFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/GeocodingFI/TextLineReader.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <charconv>

namespace {

const char* const kSource = "PhonemHandlerFDTA";
const uint32_t kCode = 0x10000400;

ZtString Utf8Line(const std::string& bytes)
{
    return ZtString::FromUtf8(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// A decimal number as the C library reads it: digits after optional blanks and sign, 0 without.
template<class T> T Number(const ZtString& text, bool& ok)
{
    const ZtByteArray bytes = text.Trimmed().ToLatin1();
    const char* begin = bytes.GetConstData();
    const char* end = begin + bytes.GetSize();
    // std::from_chars accepts neither leading blanks nor a plus sign, hence the trimming and this
    // skip. The whole text must be used up: 12x, an empty text or a value too large for T sets ok
    // to false and gives 0.
    if (begin != end && *begin == '+')
        ++begin;
    T value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    ok = result.ec == std::errc() && result.ptr == end;
    return ok ? value : T(0);
}

int32_t CountPhonemData()
{
    dbCursor<DbPhonemData> phonems;
    // Only the number of records is wanted, so no field is requested.
    phonems.setFields("");
    return phonems.select();
}

} // namespace

PhonemHandlerFDTA::~PhonemHandlerFDTA() = default;

void PhonemHandlerFDTA::ImportPhonemes()
{
    {
        // The links are cleared before the records are removed, so that no string is left
        // referring to a deleted record. The block ends both cursors before the count that
        // follows.
        dbCursor<DbString> strings(dbCursorForUpdate);
        for (DbString* string = strings.select("not m_phonem = null") ? strings.get() : nullptr; string != nullptr;
             string = strings.next()) {
            string->m_phonem = dbReference<DbPhonemData>();
            strings.update();
        }
        dbCursor<DbPhonemData> phonems(dbCursorForUpdate);
        phonems.removeAll();
    }
    if (CountPhonemData() != 0)
        AssertionFailed(kSource, 70);
    const MapRelease release;
    if (release.m_release < MapRelease::kRelease2008_10)
        AssertionFailed(kSource, 75);

    // These two values describe the country being worked on and are shared by the callbacks. A
    // country can be judged only after its last stem, so finishCountry runs when the next one
    // begins and once more after the walk. It warns only when the country had stems and the record
    // count did not change.
    int32_t before = 0;
    int32_t stems = 0;
    auto finishCountry = [&](uint8_t countryId) {
        if (stems > 0 && CountPhonemData() == before)
            GetLogger()->Print(
                0x10002000, "No Phonem Data assigend for country code %d!!!", static_cast<int>(countryId));
    };
    uint8_t lastCountry = 0;
    bool anyCountry = false;
    ForEachCountry(
        ClusterDbConfig::SupplierTeleAtlas,
        [&](uint8_t countryId, int32_t entries) {
            // Must come before the assignments below, because stems and before still belong to the
            // previous country here.
            if (anyCountry)
                finishCountry(lastCountry);
            anyCountry = true;
            lastCountry = countryId;
            stems = entries;
            // finishCountry ignores the count for a country without stems, so the query is spared.
            before = entries > 0 ? CountPhonemData() : 0;
        },
        [&](uint8_t countryId, const ZtString& stem) {
            // A fresh map for each stem keeps the ids of one name file from matching
            // transcriptions of another.
            NameMap names;
            ParseNameFile(stem + ZtString("_ne.txt.gz"), names);
            ParseTranscriptionFile(stem + ZtString("_pt.txt.gz"), names, countryId);
        });
    if (anyCountry)
        finishCountry(lastCountry);
}

bool PhonemHandlerFDTA::ParseNameFile(const ZtString& path, NameMap& names)
{
    GetLogger()->PrintW(kCode, u"%Parsing NE Phonem file %s", path.ToUtf16());
    TextLineReader reader;
    if (!reader.Open(path, true)) {
        GetLogger()->Print(kCode, "Error: Could not open file!");
        return false;
    }
    // A sizing hint only; the map grows beyond it when needed.
    names.reserve(22907);
    const LanguageTableFDTA& languages = LanguageTableFDTA::GetInstance();
    std::string bytes;
    while (reader.ReadLine(bytes)) {
        const std::vector<ZtString> fields = TextLineReader::Split(Utf8Line(bytes), u'|', false);
        bool ok = false;
        // The id is in field 7, the language code in field 3 and the text in field 5, counted from
        // 0. Each size check guards its index, so a short line yields 0 or an empty text for what
        // it lacks.
        const uint64_t id = fields.size() > 7 ? Number<uint64_t>(fields[7], ok) : 0;
        uint8_t flag = 0;
        const uint8_t language = fields.size() > 3 ? languages.GetLanguageId(fields[3], flag) : 0;
        const std::pair<std::u16string, uint8_t> entry(
            fields.size() > 5 ? std::u16string(fields[5].ToUtf16()) : std::u16string(), language);
        std::vector<std::pair<std::u16string, uint8_t>>& list = names[id];
        // Text and language are compared together, so the same text in two languages stays as two
        // entries.
        if (std::find(list.begin(), list.end(), entry) == list.end())
            list.push_back(entry);
    }
    return true;
}

int32_t PhonemHandlerFDTA::ParseTranscriptionFile(const ZtString& path, const NameMap& names, uint8_t countryId)
{
    Logger* logger = GetLogger();
    logger->PrintW(kCode, u"%Parsing PT Phonem file %s", path.ToUtf16());
    TextLineReader reader;
    if (!reader.Open(path, true)) {
        logger->Print(kCode, "Error: Could not open file!");
        AssertionFailed(kSource, 140);
        return 0;
    }
    const LanguageTableFDTA& languages = LanguageTableFDTA::GetInstance();
    int32_t lines = 1;
    int32_t assigned = 0;
    std::string bytes;
    dbCursor<DbString> strings(dbCursorForUpdate);
    while (reader.ReadLine(bytes)) {
        lines++;
        std::vector<ZtString> fields = TextLineReader::Split(Utf8Line(bytes), u'\t', false);
        if (fields.size() != 6)
            AssertionFailed(kSource, 155);
        // Pads a short line with empty fields so that indexes 0 to 5 are valid below; a longer
        // line keeps its extra fields.
        fields.resize(std::max<size_t>(fields.size(), 6));
        bool ok = false;
        const int32_t kind = Number<int32_t>(fields[1], ok);
        if (!ok)
            AssertionFailed(kSource, 160);
        const int32_t preferred = Number<int32_t>(fields[5], ok);
        if (!ok)
            AssertionFailed(kSource, 163);
        // An unreadable number was turned into 0 and therefore drops out here as well.
        if (kind != 1 || preferred != 1)
            continue;
        const uint64_t id = Number<uint64_t>(fields[0], ok);
        const auto found = names.find(id);
        if (found == names.end())
            continue;
        const std::u16string transcription = fields[3].ToUtf16();
        uint8_t flag = 0;
        const uint8_t transcriptionLanguage = languages.GetLanguageId(fields[4], flag);

        // Created at the first fitting string and then shared by all strings of this line. A
        // transcription without a fitting string thus leaves no record, and assigned counts
        // transcriptions, not strings.
        dbReference<DbPhonemData> phonem;
        for (const std::pair<std::u16string, uint8_t>& name : found->second) {
            for (DbString* string = strings.selectByKey("m_text", name.first.c_str()) ? strings.get() : nullptr;
                 string != nullptr; string = strings.next()) {
                const uint8_t language = string->m_languageCode;
                const uint8_t country = string->m_countryCode;
                // A 0 on the string's side matches anything: a string with country 0 fits every
                // countryId, while one with another country than this file's is passed over.
                if ((language != 0 && language != name.second) || (country != 0 && country != countryId))
                    continue;
                // A transcription in the name's own language replaces a link set earlier; one in
                // another language only fills an empty link. With name language 3, a transcription
                // in 3 overwrites, while one in 5 leaves an already linked string alone.
                const bool sameLanguage
                    = name.second == transcriptionLanguage && (language == 0 || language == transcriptionLanguage);
                if (!sameLanguage && !string->m_phonem.isNull())
                    continue;
                if (phonem.isNull()) {
                    phonem = insert(DbPhonemData(transcription.c_str(), transcriptionLanguage));
                    assigned++;
                }
                string->m_phonem = phonem;
                strings.update();
            }
        }
    }
    logger->Print(kCode, "%d lines of %d assigend", static_cast<int>(assigned), static_cast<int>(lines));
    return assigned;
}
