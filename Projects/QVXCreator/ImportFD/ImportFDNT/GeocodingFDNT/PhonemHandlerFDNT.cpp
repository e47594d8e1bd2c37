/*
 * Attaches transcriptions from text files to the name strings already stored in the database.
 * ImportPhonemes walks the countries configured for the supplier and hands each file path to
 * ParsePhonemFile, which reads, looks up and writes through one update cursor. Since strings are
 * only looked up and not created here, the names must have been stored before this runs.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PhonemHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/GeocodingFI/TextLineReader.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>
#include <vector>

namespace {

const char* const kSource = "PhonemHandlerFDNT";
const uint32_t kCode = 0x10000400;

} // namespace

PhonemHandlerFDNT::PhonemHandlerFDNT(const ZtString&)
{
}

PhonemHandlerFDNT::~PhonemHandlerFDNT() = default;

void PhonemHandlerFDNT::ImportPhonemes()
{
    ForEachCountry(
        ClusterDbConfig::SupplierNavteq, [](uint8_t, int32_t) {},
        [this](uint8_t countryId, const ZtString& path) { ParsePhonemFile(path, countryId); });
}

int32_t PhonemHandlerFDNT::ParsePhonemFile(const ZtString& path, uint8_t countryId)
{
    Logger* logger = GetLogger();
    logger->PrintW(kCode, u"%Parsing Phonem file %s", path.ToUtf16());
    TextLineReader reader;
    if (!reader.Open(path, false)) {
        logger->Print(kCode, "Error: Could not open file!");
        return 0;
    }
    std::string bytes;
    reader.ReadLine(bytes); // the header
    // The count starts at 1 for the header, and the "99" line leaves the loop before it is
    // counted: a header, three data lines and "99" are logged as 4.
    int32_t lines = 1;
    int32_t assigned = 0;
    const LanguageTableFDNT& languages = LanguageTableFDNT::GetInstance();
    dbCursor<DbString> strings(dbCursorForUpdate);
    while (reader.ReadLine(bytes)) {
        const std::vector<ZtString> fields = TextLineReader::Split(
            ZtString::FromLatin1(bytes.data(), static_cast<int32_t>(bytes.size())), u'\t', true);
        if (fields.empty())
            AssertionFailed(kSource, 95);
        if (!fields.empty() && fields[0] == ZtString("99"))
            break;
        lines++;
        // A short line ends the whole file, not just that line; what was assigned before it stays
        // and is still logged and returned.
        if (fields.size() < 6) {
            logger->Print(kCode, "Parse Error");
            break;
        }
        if (fields[5] != ZtString("Y"))
            continue;
        uint8_t flag = 0;
        const uint8_t language = languages.GetLanguageId(fields[4], flag);
        ZtString name = fields[2];
        // The query below compares the text itself, so the name needs its normalised case first,
        // and that depends on the language found above.
        NormalizeNameCase(name, language);
        const std::u16string text = name.ToUtf16();
        dbQuery query;
        query = "m_text=", text.c_str(), "and m_languageCode=", language, "and m_countryCode=", countryId;
        dbReference<DbPhonemData> phonem;
        for (DbString* string = strings.select(query) ? strings.get() : nullptr; string != nullptr;
             string = strings.next()) {
            // The transcription is inserted only at the first matching string, so a name without a
            // match leaves no record behind. Further matches share it: three matching strings give
            // one DbPhonemData and raise the count by 1.
            if (phonem.isNull()) {
                const std::u16string transcription = fields[3].ToUtf16();
                phonem = insert(DbPhonemData(transcription.c_str(), language));
                assigned++;
            }
            string->m_phonem = phonem;
            strings.update();
        }
    }
    logger->Print(kCode, "%d Phonem Data of %d assigned", static_cast<int>(assigned), static_cast<int>(lines));
    return assigned;
}
