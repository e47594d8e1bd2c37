/*
 * Declares a value type for one 16-bit character unit that can be built from bytes, integers or
 * named constants, queried for its Unicode properties and compared by number. The queries leave
 * the unit unchanged, while the Make and Set methods and the non-const Unicode() modify it in
 * place. Property results use enumerations declared here, so callers need no Qt header for them.
 * Characters above 0xFFFF take two such objects, and nothing here joins the two halves.
 */
#pragma once

#include "ZtString/ZtStringExport.h"

// A declaration is enough for a return type, but code that calls GetDecomposition needs the full
// class.
class ZtString;

// One UTF-16 code unit with the Unicode property queries of the library, and conversions from
// single bytes of several 8-bit code pages. Every char is a Latin-1 byte.
class ZTSTRING_EXPORT ZtChar {
public:
    enum SpecialCharacter {
        Null = 0x0000,
        Nbsp = 0x00a0,
        ReplacementCharacter = 0xfffd,
        ObjectReplacementCharacter = 0xfffc,
        ByteOrderMark = 0xfeff,
        // The byte order mark 0xfeff with its two bytes exchanged; meeting it at the start of a
        // text points to the opposite byte order.
        ByteOrderSwapped = 0xfffe,
        ParagraphSeparator = 0x2029,
        LineSeparator = 0x2028
    };

    // The order is part of the contract: values arrive by cast from QChar::Category, so entries
    // cannot be moved, inserted or removed on their own.
    enum Category {
        Mark_NonSpacing,
        Mark_SpacingCombining,
        Mark_Enclosing,
        Number_DecimalDigit,
        Number_Letter,
        Number_Other,
        Separator_Space,
        Separator_Line,
        Separator_Paragraph,
        Other_Control,
        Other_Format,
        Other_Surrogate,
        Other_PrivateUse,
        Other_NotAssigned,
        Letter_Uppercase,
        Letter_Lowercase,
        Letter_Titlecase,
        Letter_Modifier,
        Letter_Other,
        Punctuation_Connector,
        Punctuation_Dash,
        Punctuation_Open,
        Punctuation_Close,
        Punctuation_InitialQuote,
        Punctuation_FinalQuote,
        Punctuation_Other,
        Symbol_Math,
        Symbol_Currency,
        Symbol_Modifier,
        Symbol_Other
    };

    // Bidirectional classes, numbered as in QChar::Direction because results are cast.
    enum Direction {
        DirL,
        DirR,
        DirEN,
        DirES,
        DirET,
        DirAN,
        DirCS,
        DirB,
        DirS,
        DirWS,
        DirON,
        DirLRE,
        DirLRO,
        DirAL,
        DirRLE,
        DirRLO,
        DirPDF,
        DirNSM,
        DirBN,
        DirLRI,
        DirRLI,
        DirFSI,
        DirPDI
    };

    // Has fewer kinds than Qt's joining types; what matches none of the last three is reported as
    // OtherJoining.
    enum Joining { OtherJoining, Dual, Right, Center };

    // Canonical marks a decomposition without a formatting tag; the entries after it name the tag
    // of a compatibility decomposition.
    enum Decomposition {
        NoDecomposition,
        Canonical,
        Font,
        NoBreak,
        Initial,
        Medial,
        Final,
        Isolated,
        Circle,
        Super,
        Sub,
        Vertical,
        Wide,
        Narrow,
        Small,
        Square,
        Compat,
        Fraction
    };

    // The entries ascend by version, so two assigned results can be compared with less-than;
    // Unicode_Unassigned is 0 and sorts before them.
    enum UnicodeVersion {
        Unicode_Unassigned,
        Unicode_1_1,
        Unicode_2_0,
        Unicode_2_1_2,
        Unicode_3_0,
        Unicode_3_1,
        Unicode_3_2,
        Unicode_4_0,
        Unicode_4_1,
        Unicode_5_0,
        Unicode_5_1,
        Unicode_5_2,
        Unicode_6_0,
        Unicode_6_1,
        Unicode_6_2,
        Unicode_6_3,
        Unicode_7_0,
        Unicode_8_0,
        Unicode_9_0,
        Unicode_10_0,
        Unicode_11_0,
        Unicode_12_0,
        Unicode_12_1,
        Unicode_13_0
    };

    ZtChar();
    // The constructors are implicit, and each integer type has its own: a plain literal such as
    // 0x41 matches int32_t exactly instead of being ambiguous between the narrower types.
    ZtChar(char latin1);
    ZtChar(unsigned char latin1);
    // The low byte comes first, the reverse of how the number is written.
    ZtChar(unsigned char cell, unsigned char row);
    // The low 16 bits of the value.
    ZtChar(int16_t value);
    ZtChar(uint16_t value);
    ZtChar(int32_t value);
    ZtChar(uint32_t value);
    ZtChar(SpecialCharacter value);
    ZtChar(const ZtChar& other) = default;
    ~ZtChar() = default;

    ZtChar& operator=(const ZtChar& other) = default;
    ZtChar& operator=(char latin1);

    unsigned short Unicode() const;
    unsigned short& Unicode();
    unsigned char Cell() const;
    unsigned char Row() const;
    void SetCell(unsigned char cell);
    void SetRow(unsigned char row);

    // The unit as a Latin-1 byte, or 0 when it is above 255.
    char ToAscii() const;
    // Covers the full range 0 to 255, not only 7-bit characters, and ToAscii gives the same
    // result.
    char ToLatin1() const;
    static ZtChar FromAscii(char latin1);
    static ZtChar FromLatin1(char latin1);

    // One byte of an 8-bit code page; a byte that the code page leaves undefined gives the null
    // character.
    static ZtChar FromLatin2(char byte);
    static ZtChar FromLatin4(char byte);
    static ZtChar FromCyrillic(char byte);
    static ZtChar FromGreek(char byte);
    static ZtChar FromTurkish(char byte);

    // These two return a new character and leave this one alone; MakeLower and MakeUpper change it
    // and return it for chaining.
    ZtChar ToLower() const;
    ZtChar ToUpper() const;
    ZtChar& MakeLower();
    ZtChar& MakeUpper();

    // The tests return 1 or 0 in a signed char.
    signed char IsNull() const;
    signed char IsPrint() const;
    signed char IsPunct() const;
    signed char IsSpace() const;
    signed char IsMark() const;
    signed char IsLetter() const;
    signed char IsNumber() const;
    signed char IsLetterOrNumber() const;
    // Narrower than IsNumber: U+00BD (one half) is a number but no digit.
    signed char IsDigit() const;
    signed char IsSymbol() const;
    signed char IsLower() const;
    signed char IsUpper() const;

    // The decimal digit value, -1 for a character that is no digit.
    int32_t GetDigitValue() const;
    Category GetCategory() const;
    Direction GetDirection() const;
    Joining GetJoining() const;
    Decomposition DecompositionTag() const;
    UnicodeVersion GetUnicodeVersion() const;
    // 0 for characters that do not reorder; the combining acute accent U+0301 has 230.
    unsigned char CombiningClass() const;
    signed char HasMirrored() const;
    ZtChar MirroredChar() const;
    ZtString GetDecomposition() const;

private:
    // The whole state of the object. Any 16-bit value is allowed, including a lone surrogate.
    unsigned short m_unit;
};

// Comparisons by code unit value; a char is taken as Latin-1.
ZTSTRING_EXPORT bool operator==(ZtChar a, ZtChar b);
ZTSTRING_EXPORT bool operator!=(ZtChar a, ZtChar b);
ZTSTRING_EXPORT bool operator<(ZtChar a, ZtChar b);
ZTSTRING_EXPORT bool operator>(ZtChar a, ZtChar b);
ZTSTRING_EXPORT bool operator<=(ZtChar a, ZtChar b);
ZTSTRING_EXPORT bool operator>=(ZtChar a, ZtChar b);
// A char on the left works as well, because ZtChar(char) converts implicitly.
ZTSTRING_EXPORT bool operator==(ZtChar a, char b);
ZTSTRING_EXPORT bool operator!=(ZtChar a, char b);
ZTSTRING_EXPORT bool operator<(ZtChar a, char b);
ZTSTRING_EXPORT bool operator>(ZtChar a, char b);
ZTSTRING_EXPORT bool operator<=(ZtChar a, char b);
ZTSTRING_EXPORT bool operator>=(ZtChar a, char b);
