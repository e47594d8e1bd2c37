/*
 * Sets up China's rules: names are looked up and indexed whole, and a Chinese name yields its
 * pinyin initials as search text along with a pair of pinyin and name. The constructor fills the
 * table of provinces, and the remaining overrides return fixed answers.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsChinaFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/PinyinInitials.h"

SettingsChinaFI::SettingsChinaFI()
{
    const char16_t* const names[] = { u"安徽省", u"福建省", u"甘肃省", u"广东省", u"贵州省", u"海南省", u"河北省",
        u"黑龙江省", u"河南省", u"湖北省", u"湖南省", u"江苏省", u"江西省", u"吉林省", u"辽宁省", u"青海省", u"陕西省",
        u"山东省", u"山西省", u"四川省", u"云南省", u"浙江省", u"新疆维吾尔自治区", u"宁夏回族自治区", u"内蒙古自治区",
        u"广西壮族自治区", u"西藏自治区", u"北京市", u"重庆市", u"上海市", u"天津市", u"香港", u"澳门", u"台湾省" };
    // Key and value are the same text, so the table still lists all 34 names for code that reads
    // it directly.
    for (const char16_t* name : names)
        m_abbreviations.Add(StringPair(ZtString(name), ZtString(name)));
}

int32_t SettingsChinaFI::GetLanguageCode() const
{
    return 40;
}

bool SettingsChinaFI::UsesStreetFirstIndex() const
{
    return true;
}

bool SettingsChinaFI::HasAbbreviations() const
{
    return true;
}

// The table is not searched, so a name missing from it also comes back unchanged and nothing is
// reported.
ZtString SettingsChinaFI::GetAbbreviation(const ZtString& fullName) const
{
    return fullName;
}

bool SettingsChinaFI::UsesRouteNumbersAsStreetNames() const
{
    return true;
}

int32_t SettingsChinaFI::GetNameScheme() const
{
    return 2;
}

bool SettingsChinaFI::IndexesWholeNamesOnly() const
{
    return true;
}

bool SettingsChinaFI::AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const
{
    return AddChineseNameTexts(string, texts, pair);
}

bool SettingsChinaFI::AddChineseNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const
{
    dbCursor<DbString> cursor;
    const DbString* record = cursor.at(string);
    // 40 is the code GetLanguageCode returns; for another language the function leaves before pair
    // or texts is touched.
    if (record->m_languageCode != 40)
        return false;
    const ZtString text = DbTextToZt(record->m_text);
    const ZtString pinyin = DbTextToZt(record->m_transliteration);
    pair.m_key = pinyin;
    pair.m_value = text;
    ZtString initials;
    // The initials are built from both the characters and their pinyin, so both texts must be read
    // before this call.
    CreatePinyinInitials(text, pinyin, initials);
    texts.Add(initials);
    return true;
}
