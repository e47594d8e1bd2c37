/*
 * Keeps a stack of the input files being read, linked through the objects themselves: the
 * constructor makes its object the current one and the destructor brings back the one before.
 * Objects must therefore end in the reverse order of their creation.
 */
#include "Projects/WkCommon/UtilProcs/InputPosition.h"

#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

InputPosition* g_currentInputPosition = nullptr;

} // namespace

InputPosition::InputPosition(const ZtString& file)
    // As the logger shows a path: a byte of a name that is no UTF-8 stays visible as \xNN.
    : m_file(Utf16ToUtf8(file.ToUtf16(), static_cast<size_t>(file.GetLength())))
    , m_enclosing(g_currentInputPosition)
{
    g_currentInputPosition = this;
}

InputPosition::~InputPosition()
{
    g_currentInputPosition = m_enclosing;
}

void InputPosition::SetCurrentLine(int32_t line)
{
    if (g_currentInputPosition != nullptr)
        g_currentInputPosition->m_line = line;
}

bool InputPosition::GetCurrent(std::string& file, int32_t& line)
{
    if (g_currentInputPosition == nullptr)
        return false;
    file = g_currentInputPosition->m_file;
    line = g_currentInputPosition->m_line;
    return true;
}

void InputPosition::Warn(const ZtString& what)
{
    std::string file;
    int32_t line = 0;
    std::string where;
    if (GetCurrent(file, line))
        where = (line > 0 ? "line " + std::to_string(line) + " of " : std::string()) + file + ": ";
    // The text goes in as an argument of %s, so a percent sign in a file name or message is not
    // read as a conversion.
    GetLogger()->PrintW(
        0x10001000, u"%s", (ZtString("WARNING: ") + ZtString::FromUtf8(where.c_str()) + what).ToUtf16());
}
