/*
 * Stores one UTF-16 unit and answers Unicode questions by building a temporary QChar from it, then
 * converting the result back to the library's own types. Enumeration results are cast number for
 * number, which the compile-time asserts guard, except joining, which goes through a switch. Code
 * page conversions share one table lookup. Because a single unit is all that is looked at, half of
 * a surrogate pair is classified as a surrogate and not as the character that the pair encodes.
 */
#include "ZtString/ZtChar.h"

#include "ZtString/ZtCodePages.h"
#include "ZtString/ZtStringImpl.h"

#include <QChar>

// The enumerations pass Qt's values through unchanged.
static_assert(ZtChar::Symbol_Other == static_cast<int>(QChar::Symbol_Other), "Category follows QChar");
// GetCategory casts by number, so the asserts sample an inner value and the last one; an
// enumerator inserted on one side only would shift them.
static_assert(ZtChar::Letter_Uppercase == static_cast<int>(QChar::Letter_Uppercase), "Category follows QChar");
static_assert(ZtChar::DirPDI == static_cast<int>(QChar::DirPDI), "Direction follows QChar");
static_assert(ZtChar::Fraction == static_cast<int>(QChar::Fraction), "Decomposition follows QChar");
static_assert(ZtChar::Unicode_13_0 == static_cast<int>(QChar::Unicode_13_0), "UnicodeVersion follows QChar");
// These are literals because GetJoining translates by name: QChar::JoiningType numbers its values
// differently, so a cast would give wrong results.
static_assert(ZtChar::Center == 3 && ZtChar::Dual == 1 && ZtChar::Right == 2, "Joining as QChar::Joining");

namespace {

// The parameter is a reference to exactly 96 entries, so a table of another size does not compile.
ZtChar FromCodePage(const uint16_t (&table)[96], char byte)
{
    // Where char is signed, byte 0xE1 would be -31 and pass the test below as a small value; as
    // unsigned it is 225 and selects entry 0x41.
    unsigned char b = static_cast<unsigned char>(byte);
    if (b < 0xA0)
        return ZtChar(b);
    // b is 0xA0 to 0xFF here, so the index stays within 0 to 95.
    return ZtChar(table[b - 0xA0]);
}

} // namespace

ZtChar::ZtChar()
    : m_unit(0)
{
}

// Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
ZtChar::ZtChar(char latin1)
    : m_unit(static_cast<unsigned char>(latin1))
{
}

ZtChar::ZtChar(unsigned char latin1)
    : m_unit(latin1)
{
}

// The row is the high byte: cell 0xAC with row 0x20 gives 0x20AC.
ZtChar::ZtChar(unsigned char cell, unsigned char row)
    : m_unit(static_cast<unsigned short>(row << 8 | cell))
{
}

ZtChar::ZtChar(int16_t value)
    : m_unit(static_cast<unsigned short>(value))
{
}

ZtChar::ZtChar(uint16_t value)
    : m_unit(value)
{
}

// Higher bits are dropped without notice: 0x1F600 becomes 0xF600, so a code point above 0xFFFF has
// to be split into surrogates by the caller.
ZtChar::ZtChar(int32_t value)
    : m_unit(static_cast<unsigned short>(value & 0xFFFF))
{
}

ZtChar::ZtChar(uint32_t value)
    : m_unit(static_cast<unsigned short>(value & 0xFFFF))
{
}

ZtChar::ZtChar(SpecialCharacter value)
    : m_unit(static_cast<unsigned short>(value))
{
}

ZtChar& ZtChar::operator=(char latin1)
{
    m_unit = static_cast<unsigned char>(latin1);
    return *this;
}

unsigned short ZtChar::Unicode() const
{
    return m_unit;
}

// Hands out the stored unit itself, so a write through the reference changes this character and
// accepts any 16-bit value.
unsigned short& ZtChar::Unicode()
{
    return m_unit;
}

unsigned char ZtChar::Cell() const
{
    return static_cast<unsigned char>(m_unit & 0xFF);
}

unsigned char ZtChar::Row() const
{
    return static_cast<unsigned char>(m_unit >> 8);
}

// Masking keeps the row: 0x0141 with cell 0x42 becomes 0x0142.
void ZtChar::SetCell(unsigned char cell)
{
    m_unit = static_cast<unsigned short>((m_unit & 0xFF00) | cell);
}

void ZtChar::SetRow(unsigned char row)
{
    m_unit = static_cast<unsigned short>((m_unit & 0x00FF) | (row << 8));
}

char ZtChar::ToAscii() const
{
    return ToLatin1();
}

// A result of 0 is ambiguous, since both U+0000 and a unit such as 0x20AC give it; IsNull tells
// them apart.
char ZtChar::ToLatin1() const
{
    return m_unit <= 0xFF ? static_cast<char>(m_unit) : 0;
}

ZtChar ZtChar::FromAscii(char latin1)
{
    return ZtChar(latin1);
}

ZtChar ZtChar::FromLatin1(char latin1)
{
    return ZtChar(latin1);
}

ZtChar ZtChar::FromLatin2(char byte)
{
    return FromCodePage(kCodePageLatin2, byte);
}

ZtChar ZtChar::FromLatin4(char byte)
{
    return FromCodePage(kCodePageLatin4, byte);
}

ZtChar ZtChar::FromCyrillic(char byte)
{
    return FromCodePage(kCodePageCyrillic, byte);
}

ZtChar ZtChar::FromGreek(char byte)
{
    return FromCodePage(kCodePageGreek, byte);
}

ZtChar ZtChar::FromTurkish(char byte)
{
    return FromCodePage(kCodePageTurkish, byte);
}

ZtChar ZtChar::ToLower() const
{
    return Z(QChar(m_unit).toLower());
}

// The mapping is one unit to one unit, so a character whose upper case needs two letters, such as
// U+00DF, comes back unchanged.
ZtChar ZtChar::ToUpper() const
{
    return Z(QChar(m_unit).toUpper());
}

ZtChar& ZtChar::MakeLower()
{
    m_unit = QChar(m_unit).toLower().unicode();
    return *this;
}

ZtChar& ZtChar::MakeUpper()
{
    m_unit = QChar(m_unit).toUpper().unicode();
    return *this;
}

signed char ZtChar::IsNull() const
{
    return m_unit == 0;
}

signed char ZtChar::IsPrint() const
{
    return QChar(m_unit).isPrint();
}

signed char ZtChar::IsPunct() const
{
    return QChar(m_unit).isPunct();
}

signed char ZtChar::IsSpace() const
{
    return QChar(m_unit).isSpace();
}

signed char ZtChar::IsMark() const
{
    return QChar(m_unit).isMark();
}

signed char ZtChar::IsLetter() const
{
    return QChar(m_unit).isLetter();
}

signed char ZtChar::IsNumber() const
{
    return QChar(m_unit).isNumber();
}

signed char ZtChar::IsLetterOrNumber() const
{
    return QChar(m_unit).isLetterOrNumber();
}

signed char ZtChar::IsDigit() const
{
    return QChar(m_unit).isDigit();
}

signed char ZtChar::IsSymbol() const
{
    return QChar(m_unit).isSymbol();
}

signed char ZtChar::IsLower() const
{
    return QChar(m_unit).isLower();
}

signed char ZtChar::IsUpper() const
{
    return QChar(m_unit).isUpper();
}

int32_t ZtChar::GetDigitValue() const
{
    return QChar(m_unit).digitValue();
}

ZtChar::Category ZtChar::GetCategory() const
{
    return static_cast<Category>(QChar(m_unit).category());
}

ZtChar::Direction ZtChar::GetDirection() const
{
    return static_cast<Direction>(QChar(m_unit).direction());
}

// Lossy on purpose of the smaller enumeration: left-joining, transparent and non-joining
// characters all end up as OtherJoining.
ZtChar::Joining ZtChar::GetJoining() const
{
    switch (QChar(m_unit).joiningType()) {
    case QChar::Joining_Causing:
        return Center;
    case QChar::Joining_Dual:
        return Dual;
    case QChar::Joining_Right:
        return Right;
    default:
        return OtherJoining;
    }
}

ZtChar::Decomposition ZtChar::DecompositionTag() const
{
    return static_cast<Decomposition>(QChar(m_unit).decompositionTag());
}

ZtChar::UnicodeVersion ZtChar::GetUnicodeVersion() const
{
    return static_cast<UnicodeVersion>(QChar(m_unit).unicodeVersion());
}

unsigned char ZtChar::CombiningClass() const
{
    return QChar(m_unit).combiningClass();
}

signed char ZtChar::HasMirrored() const
{
    return QChar(m_unit).hasMirrored();
}

// An opening parenthesis gives the closing one; a character without a mirror image gives itself.
ZtChar ZtChar::MirroredChar() const
{
    return Z(QChar(m_unit).mirroredChar());
}

// For U+00E9 the text is the letter e followed by U+0301; a character without a decomposition
// gives an empty text.
ZtString ZtChar::GetDecomposition() const
{
    return ZtStringAccess::Wrap(QChar(m_unit).decomposition());
}

bool operator==(ZtChar a, ZtChar b)
{
    return a.Unicode() == b.Unicode();
}

bool operator!=(ZtChar a, ZtChar b)
{
    return a.Unicode() != b.Unicode();
}

// The order is numeric, not alphabetical for any language: Z (0x5A) sorts before a (0x61).
bool operator<(ZtChar a, ZtChar b)
{
    return a.Unicode() < b.Unicode();
}

bool operator>(ZtChar a, ZtChar b)
{
    return a.Unicode() > b.Unicode();
}

bool operator<=(ZtChar a, ZtChar b)
{
    return a.Unicode() <= b.Unicode();
}

bool operator>=(ZtChar a, ZtChar b)
{
    return a.Unicode() >= b.Unicode();
}

bool operator==(ZtChar a, char b)
{
    // The explicit conversion selects the overload for two ZtChar operands; passing b as it is
    // would call this same function again without end.
    return a == ZtChar(b);
}

bool operator!=(ZtChar a, char b)
{
    return a != ZtChar(b);
}

bool operator<(ZtChar a, char b)
{
    return a < ZtChar(b);
}

bool operator>(ZtChar a, char b)
{
    return a > ZtChar(b);
}

bool operator<=(ZtChar a, char b)
{
    return a <= ZtChar(b);
}

bool operator>=(ZtChar a, char b)
{
    return a >= ZtChar(b);
}
