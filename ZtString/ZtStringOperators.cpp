// The free operators of ZtString and the null string constant.

#include "ZtString/ZtString.h"

#include "ZtString/ZtStringImpl.h"

const ZtString NULLString;

bool operator==(const char* latin1, const ZtString& s)
{
    return s == latin1;
}

bool operator!=(const char* latin1, const ZtString& s)
{
    return s != latin1;
}

bool operator<(const char* latin1, const ZtString& s)
{
    return s > latin1;
}

bool operator>(const char* latin1, const ZtString& s)
{
    return s < latin1;
}

bool operator<=(const char* latin1, const ZtString& s)
{
    return s >= latin1;
}

bool operator>=(const char* latin1, const ZtString& s)
{
    return s <= latin1;
}

const ZtString operator+(const ZtString& a, const ZtString& b)
{
    return ZtStringAccess::Wrap(Q(a) + Q(b));
}

const ZtString operator+(const ZtString& a, ZtChar b)
{
    return ZtStringAccess::Wrap(Q(a) + Q(b));
}

const ZtString operator+(ZtChar a, const ZtString& b)
{
    return ZtStringAccess::Wrap(Q(a) + Q(b));
}

const ZtString operator+(const ZtString& a, const char* latin1)
{
    return ZtStringAccess::Wrap(Q(a) + FromLatin1Text(latin1));
}

const ZtString operator+(const char* latin1, const ZtString& b)
{
    return ZtStringAccess::Wrap(FromLatin1Text(latin1) + Q(b));
}

const ZtString operator+(const ZtString& a, char latin1)
{
    return ZtStringAccess::Wrap(Q(a) + QLatin1Char(latin1));
}

const ZtString operator+(char latin1, const ZtString& b)
{
    return ZtStringAccess::Wrap(QLatin1Char(latin1) + Q(b));
}

const ZtString operator+(const ZtString& a, const ZtByteArray& latin1)
{
    return ZtStringAccess::Wrap(Q(a) + FromLatin1CString(Q(latin1)));
}

const ZtString operator+(const ZtByteArray& latin1, const ZtString& b)
{
    return ZtStringAccess::Wrap(FromLatin1CString(Q(latin1)) + Q(b));
}
