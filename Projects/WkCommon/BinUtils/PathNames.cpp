#include "Projects/WkCommon/BinUtils/PathNames.h"

bool IsPathSeparator(char16_t unit)
{
    return unit == u'\\' || unit == u'/';
}

bool IsAbsolutePath(const ZtString& path)
{
    int32_t length = path.GetLength();
    if (length >= 1 && IsPathSeparator(path.GetAt(0).Unicode()))
        return true;
    return length >= 3 && path.GetAt(1).Unicode() == u':' && IsPathSeparator(path.GetAt(2).Unicode());
}

std::string NativePath(const ZtString& path)
{
    ZtByteArray utf8 = path.ToUtf8();
    std::string native(utf8.GetConstData(), static_cast<size_t>(utf8.GetSize()));
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

std::vector<ZtString> PathCreationSteps(const ZtString& path)
{
    std::vector<ZtString> steps;
    int32_t length = path.GetLength();
    int32_t start = 0;
    if (length >= 2 && IsPathSeparator(path.GetAt(0).Unicode()) && IsPathSeparator(path.GetAt(1).Unicode()))
        start = 2;
    else if (length >= 1 && IsPathSeparator(path.GetAt(0).Unicode()))
        start = 1;
    else if (length >= 3 && path.GetAt(1).Unicode() == u':' && IsPathSeparator(path.GetAt(2).Unicode()))
        start = 3;
    for (int32_t i = start; i < length; i++) {
        bool separator = IsPathSeparator(path.GetAt(i).Unicode());
        if (separator || i == length - 1) {
            ZtString prefix = path.Left(separator ? i : i + 1);
            if (!prefix.IsEmpty() && (steps.empty() || steps.back() != prefix))
                steps.push_back(prefix);
        }
    }
    return steps;
}
