/*
 * Checks how locales name themselves, parse and format numbers, and act as the library's default.
 * Two constant locales, English and German, serve most tests; a test that needs other number
 * options changes a separate locale. The default is state shared by the whole process, so the test
 * that changes it here does so through a guard object that puts the old one back. Checks that
 * depend on the machine's locale run in a second process started with a German environment. One
 * more test looks up symbols in the loaded library.
 */
#include "ZtString/ZtLocale.h"

#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace zt_locale_test {

namespace {

// Sets the library's default locale data for the lifetime of the object.
class DefaultLocale {
public:
    // m_previous is default-constructed before this body runs, so it takes the default still in
    // force. Saving it after SetDefault would save the new one and the destructor would restore
    // nothing.
    explicit DefaultLocale(const ZtLocale& locale) { ZtLocale::SetDefault(locale); }
    ~DefaultLocale() { ZtLocale::SetDefault(m_previous); }
    // A copy would have a destructor of its own and would set the default a second time, perhaps
    // after someone else had changed it.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    ZtLocale m_previous;
};

// Both name their language, so a changed default does not affect them. AnyCountry for English
// settles on the United States, as the name en_US shows.
const ZtLocale kEnglish(ZtLocale::English, ZtLocale::AnyCountry);
const ZtLocale kGerman(ZtLocale::German, ZtLocale::Germany);

TEST(ZtLocale, NamesLanguageAndCountry)
{
    // The bare number pins the value of the enumerator itself. A comparison with ZtLocale::English
    // would still pass after a renumbering.
    EXPECT_EQ(kEnglish.GetLanguage(), 31);
    EXPECT_EQ(kEnglish.GetName(), ZtString("en_US"));
    EXPECT_EQ(kGerman.GetName(), ZtString("de_DE"));

    const ZtLocale named(ZtString("de_DE"));
    EXPECT_EQ(named.GetLanguage(), ZtLocale::German);
    EXPECT_EQ(named.GetCountry(), ZtLocale::Germany);
    EXPECT_TRUE(named == kGerman);

    // A name QtCore does not know gives the C locale.
    const ZtLocale unknown(ZtString("xx_YY"));
    // An unknown name raises no error, so a caller has to compare the language with C to notice
    // it.
    EXPECT_EQ(unknown.GetLanguage(), ZtLocale::C);
    EXPECT_TRUE(unknown == ZtLocale::c());
    EXPECT_EQ(ZtLocale::c().GetName(), ZtString("C"));

    EXPECT_EQ(ZtLocale::LanguageToString(ZtLocale::German), ZtString("German"));
    EXPECT_EQ(ZtLocale::CountryToString(ZtLocale::Germany), ZtString("Germany"));
    EXPECT_EQ(ZtLocale::LanguageToString(ZtLocale::Language(1)), ZtString("C"));
}

TEST(ZtLocale, EqualityIgnoresNumberOptionsAndCopiesAreIndependent)
{
    ZtLocale a(ZtLocale::English, ZtLocale::AnyCountry);
    ZtLocale b(ZtLocale::English, ZtLocale::AnyCountry);
    EXPECT_TRUE(a == b);
    // From here a and b format differently but still compare equal, so equality does not promise
    // the same output.
    b.SetNumberOptions(ZtLocale::OmitGroupSeparator);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != kGerman);

    // The options stay with the copy that was changed.
    EXPECT_EQ(a.ToString(int32_t(70000)), ZtString("70,000"));
    EXPECT_EQ(b.ToString(int32_t(70000)), ZtString("70000"));
    ZtLocale c(b);
    // Assignment has to replace the options c took from b, and must not reach back into b, which
    // still omits the separator afterwards.
    c = a;
    EXPECT_EQ(c.ToString(int32_t(70000)), ZtString("70,000"));
    EXPECT_EQ(b.ToString(int32_t(70000)), ZtString("70000"));
}

TEST(ZtLocale, ParsesIntegersByItsOwnFormat)
{
    // A row runs through three parsers, but only the int result is compared by value; short and
    // unsigned are judged by their flag. 70000 fits an int but not a short (at most 32767), -12
    // fits both but no unsigned type, and 2147483648 is one too many for int yet fits unsigned.
    struct {
        const ZtLocale* locale;
        const char* text;
        // Base 0 takes the base from the prefix: 0x1F is hexadecimal 31, and 017 is octal, 1 * 8 +
        // 7 = 15.
        int32_t base;
        signed char intOk;
        int32_t intValue;
        signed char shortOk;
        signed char uintOk;
    } const cases[] = {
        { &kEnglish, "70000", 10, 1, 70000, 0, 1 },
        { &kGerman, "70000", 10, 1, 70000, 0, 1 },
        { &kGerman, "70.000", 10, 1, 70000, 0, 1 }, // its group separator
        { &kEnglish, "70,000", 10, 1, 70000, 0, 1 },
        { &kGerman, "70,000", 10, 0, 0, 0, 0 }, // a decimal comma is no integer
        { &kEnglish, "-12", 10, 1, -12, 1, 0 },
        { &kEnglish, "12a", 10, 0, 0, 0, 0 },
        { &kEnglish, "2147483648", 10, 0, 0, 0, 1 },
        { &kEnglish, "4294967296", 10, 0, 0, 0, 0 },
        { &kEnglish, "ff", 16, 1, 255, 1, 1 },
        { &kEnglish, "0x1F", 0, 1, 31, 1, 1 },
        { &kEnglish, "017", 0, 1, 15, 1, 1 },
        { &kGerman, "1.0", 16, 0, 0, 0, 0 }, // no group separators in other bases
        { &kEnglish, "", 10, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        // The flag starts at -1, which is neither success nor failure, so a parser that forgets to
        // write it is caught.
        signed char ok = -1;
        EXPECT_EQ(c.locale->ParseToInt(ZtString(c.text), &ok, c.base), c.intValue) << c.text;
        EXPECT_EQ(ok, c.intOk) << c.text;
        ok = -1;
        c.locale->ParseToShort(ZtString(c.text), &ok, c.base);
        EXPECT_EQ(ok, c.shortOk) << c.text;
        ok = -1;
        c.locale->ParseToUInt(ZtString(c.text), &ok, c.base);
        EXPECT_EQ(ok, c.uintOk) << c.text;
    }
    signed char ok = 0;
    EXPECT_EQ(kEnglish.ParseToUInt(ZtString("4294967295"), &ok), 4294967295u);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(kEnglish.ParseToUShort(ZtString("65535"), &ok), 65535);
    EXPECT_EQ(ok, 1);
    // Cut to 16 bits, 65536 would be 0 as well. Only the flag tells a refused number from a
    // wrapped or a real zero.
    EXPECT_EQ(kEnglish.ParseToUShort(ZtString("65536"), &ok), 0);
    EXPECT_EQ(ok, 0);
    // The flag is optional: a null pointer is accepted when the caller does not want it.
    EXPECT_EQ(kEnglish.ParseToShort(ZtString("-32768"), nullptr), -32768);

    // The option goes on a copy, because kGerman is constant and shared with the other tests,
    // which expect "70.000" to parse.
    ZtLocale strict(kGerman);
    strict.SetNumberOptions(ZtLocale::RejectGroupSeparator);
    EXPECT_EQ(strict.ParseToInt(ZtString("70.000"), &ok), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(strict.ParseToInt(ZtString("70000"), &ok), 70000);
}

TEST(ZtLocale, ParsesDecimalsByItsOwnFormat)
{
    // 3.5e38 is here because it fits a double but lies above the largest float, about 3.403e38.
    // The float checks after the loop use the same text.
    struct {
        const ZtLocale* locale;
        const char* text;
        signed char ok;
        double value;
    } const cases[] = {
        { &kEnglish, "3.75", 1, 3.75 },
        { &kGerman, "3,75", 1, 3.75 },
        { &kGerman, "1.234,5", 1, 1234.5 },
        { &kEnglish, "-1e3", 1, -1000.0 },
        { &kEnglish, "3.5e38", 1, 3.5e38 },
        { &kEnglish, "abc", 0, 0.0 },
        { &kEnglish, "", 0, 0.0 },
    };
    for (const auto& c : cases) {
        signed char ok = -1;
        EXPECT_DOUBLE_EQ(c.locale->ParseToDouble(ZtString(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    signed char ok = -1;
    EXPECT_FLOAT_EQ(kEnglish.ParseToFloat(ZtString("3.4e38"), &ok), 3.4e38f);
    EXPECT_EQ(ok, 1);
    // Out of range gives 0 and a cleared flag, not infinity, and the negative side behaves alike.
    EXPECT_EQ(kEnglish.ParseToFloat(ZtString("3.5e38"), &ok), 0.0f);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(kEnglish.ParseToFloat(ZtString("-3.5e38"), &ok), 0.0f);
    EXPECT_EQ(ok, 0);
    EXPECT_FLOAT_EQ(kGerman.ParseToFloat(ZtString("2,5"), nullptr), 2.5f);
}

TEST(ZtLocale, FormatsNumbersAndNamesByItsData)
{
    EXPECT_EQ(kGerman.ToString(1234.5, 'f', 1), ZtString("1.234,5"));
    EXPECT_EQ(kEnglish.ToString(1234.5, 'f', 2), ZtString("1,234.50"));
    EXPECT_EQ(kEnglish.ToString(0.5f, 'e', 1), ZtString("5.0e-01"));
    // The first member is the low half, the second the signed high half: -2 * 4294967296 +
    // 4294967295 = -4294967297.
    EXPECT_EQ(kGerman.ToString(Int64Win32 { 0xFFFFFFFFu, -2 }), ZtString("-4.294.967.297"));
    // The same layout unsigned: 1 * 4294967296 + 0.
    EXPECT_EQ(kGerman.ToString(UInt64Win32 { 0, 1 }), ZtString("4.294.967.296"));
    EXPECT_EQ(kEnglish.ToString(static_cast<short>(-5)), ZtString("-5"));
    EXPECT_EQ(kEnglish.ToString(static_cast<unsigned short>(65535)), ZtString("65,535"));
    EXPECT_EQ(kEnglish.ToString(uint32_t(4000000000u)), ZtString("4,000,000,000"));

    EXPECT_EQ(kGerman.DecimalPoint(), ZtChar(','));
    EXPECT_EQ(kGerman.GroupSeparator(), ZtChar('.'));
    EXPECT_EQ(kEnglish.DecimalPoint(), ZtChar('.'));
    EXPECT_EQ(kEnglish.GroupSeparator(), ZtChar(','));
    EXPECT_EQ(kEnglish.Percent(), ZtChar('%'));
    EXPECT_EQ(kEnglish.ZeroDigit(), ZtChar('0'));
    EXPECT_EQ(kEnglish.NegativeSign(), ZtChar('-'));
    EXPECT_EQ(kEnglish.Exponential(), ZtChar('e'));

    // Months and days count from 1, and the week starts on Monday, so Sunday is 7. Numbers outside
    // give an empty string, as 13 and 0 show below.
    EXPECT_EQ(kGerman.MonthName(1), ZtString("Januar"));
    EXPECT_EQ(kGerman.DayName(1), ZtString("Montag"));
    EXPECT_EQ(kEnglish.MonthName(12, ZtLocale::LongFormat), ZtString("December"));
    EXPECT_EQ(kEnglish.DayName(7, ZtLocale::ShortFormat), ZtString("Sun"));
    EXPECT_TRUE(kEnglish.MonthName(13).IsEmpty());
    EXPECT_TRUE(kEnglish.DayName(0).IsEmpty());
}

TEST(ZtLocale, SetDefaultDecidesHowStringsParseDecimals)
{
    // Made before the default changes. It has to keep its data inside the block, and after it
    // serves as the value the default must have returned to.
    const ZtLocale before;
    const ZtString beforeName = before.GetName();
    {
        ZtLocale strictGerman(kGerman);
        strictGerman.SetNumberOptions(ZtLocale::RejectGroupSeparator);
        // The guard lives until the end of the block, so the old default returns even when the
        // block is left early.
        DefaultLocale german(strictGerman);
        signed char ok = 0;
        EXPECT_DOUBLE_EQ(ZtString("2,5").ParseToDouble(&ok), 2.5);
        EXPECT_EQ(ok, 1);
        // With German data the point separates groups and is not a decimal point, so the text is
        // refused.
        EXPECT_EQ(ZtString("2.5").ParseToDouble(&ok), 0.0) << "no second try with the C locale";
        EXPECT_EQ(ok, 0);
        EXPECT_FLOAT_EQ(ZtString("2,5").ParseToFloat(&ok), 2.5f);

        // The default's data, without the options of the locale it came from.
        const ZtLocale now;
        EXPECT_EQ(now.GetLanguage(), ZtLocale::German);
        EXPECT_TRUE(now == kGerman);
        EXPECT_DOUBLE_EQ(now.ParseToDouble(ZtString("1.000,5"), &ok), 1000.5);
        EXPECT_EQ(ok, 1);
        // The grouped text passes although the guard was given a locale that rejects group
        // separators. The option has not come along with the default.
        EXPECT_DOUBLE_EQ(ZtString("1.000,5").ParseToDouble(&ok), 1000.5);

        // Locales made earlier keep their data; explicit ones ignore the default.
        EXPECT_EQ(before.GetName(), beforeName);
        EXPECT_DOUBLE_EQ(kEnglish.ParseToDouble(ZtString("3.75"), &ok), 3.75);
        EXPECT_EQ(ok, 1);
    }
    EXPECT_TRUE(ZtLocale() == before);
}

TEST(ZtLocale, IsExportedByTheLibrary)
{
    Dl_info info {};
    // The address of a known function leads to the file that holds it, so no library path is
    // written down here.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&ZtLocale::SetDefault), &info), 0);
    // RTLD_NOLOAD gives a handle only if the library is already loaded. A second copy can not slip
    // in and be tested instead.
    void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << info.dli_fname;
    // dlsym knows only mangled names. These contain the parameter types, so changing a signature
    // means changing the string here too.
    for (const char* symbol : { "_ZN8ZtLocale10SetDefaultERKS_", "_ZN8ZtLocaleC1ENS_8LanguageENS_7CountryE",
             "_ZNK8ZtLocale13ParseToDoubleERK8ZtStringPa", "_ZN8ZtString19IntelligentDownCaseEv",
             "_ZN8ZtString12HasEquivCharE6ZtChara", "_ZN8ZtString16GetMainEquivCharEa" })
        EXPECT_NE(dlsym(library, symbol), nullptr) << symbol;
    // The pool stays inside.
    EXPECT_EQ(dlsym(library, "_Z15StringHeapAllocm"), nullptr);
    // RTLD_NOLOAD still adds a reference to the library, and this gives it back.
    dlclose(library);
}

// The machine's locale is read by QtCore from the environment once, at its first use: the cases of
// GermanMachine run in a fresh process of this program whose environment names a German locale.
TEST(ZtLocale, ParsesEnglishNumbersOnAGermanMachine)
{
    // A fork alone would inherit whatever locale QtCore has already read. The exec below starts
    // the program afresh, with the variables set in the child only.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        setenv("LANG", "de_DE.UTF-8", 1);
        // The filter must match the suite name below, and it also keeps this test out of the new
        // process, which would otherwise fork again. The second flag is needed because the test's
        // name begins with DISABLED_.
        execl("/proc/self/exe", "ZtString_tests", "--gtest_filter=GermanMachine.*", "--gtest_also_run_disabled_tests",
            static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and output buffers copied
        // from the parent, and 127 makes the parent's check fail.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED comes first because a child killed by a signal has no exit status to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the GermanMachine output above";
}

// Run by ParsesEnglishNumbersOnAGermanMachine only.
TEST(GermanMachine, DISABLED_EnglishParsingIgnoresTheMachine)
{
    // This is a precondition: if the environment did not give a German locale, the checks below
    // would prove nothing.
    ASSERT_EQ(ZtLocale::System().GetName(), ZtString("de_DE"));
    ASSERT_EQ(ZtLocale().GetName(), ZtString("de_DE")) << "the default is the machine's until SetDefault";

    signed char ok = 0;
    EXPECT_DOUBLE_EQ(ZtLocale(ZtLocale::English, ZtLocale::AnyCountry).ParseToDouble(ZtString("3.75"), &ok), 3.75);
    EXPECT_EQ(ok, 1);
    // The string follows the default, which is still the machine's, so the comma is its decimal
    // point.
    EXPECT_DOUBLE_EQ(ZtString("3,75").ParseToDouble(&ok), 3.75);
    EXPECT_EQ(ok, 1);

    // The default is not put back, since this process ends after the suite.
    ZtLocale::SetDefault(ZtLocale(ZtLocale::English, ZtLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(ZtString("3.75").ParseToDouble(&ok), 3.75);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtLocale::System().GetName(), ZtString("de_DE")) << "System stays the machine's";
}

} // namespace

} // namespace zt_locale_test
