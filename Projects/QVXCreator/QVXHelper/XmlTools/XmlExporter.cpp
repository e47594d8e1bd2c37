/*
 * Collects a flat list of items and writes it as indented text in one pass. AddItem appends, the
 * getters read single items back by index, and Export walks the list, choosing tag form and indent
 * by kind and sending each piece through Write. The caller supplies the nesting: tags come out in
 * list order, just as they were added.
 */
#include "Projects/QVXCreator/QVXHelper/XmlTools/XmlExporter.h"

#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <charconv>
#include <cstdio>
#include <string>

ZtString XmlIntegerValue::GetText() const
{
    return ZtString("%1").Argument(m_value);
}

ZtString XmlDoubleValue::GetText() const
{
    // "%f": six decimals, in the C locale.
    char text[64];
    // to_chars writes no terminating zero, so one byte of the buffer is kept back for it; 2.5
    // becomes "2.500000".
    const std::to_chars_result result
        = std::to_chars(text, text + sizeof text - 1, m_value, std::chars_format::fixed, 6);
    *result.ptr = 0;
    return ZtString(text);
}

XmlExporter::~XmlExporter()
{
    for (int32_t i = 0; i < m_items.GetSize(); i++) {
        // The list stores plain pointers, so each value and its item are freed here; deleting a
        // null value does nothing.
        delete m_items[i]->m_value;
        delete m_items[i];
    }
}

void XmlExporter::AddItem(int32_t kind, const ZtString& tag, XmlExportValue* value)
{
    Item* item = new Item();
    item->m_kind = kind;
    item->m_tag = tag;
    item->m_value = value;
    m_items.Add(item);
}

int32_t XmlExporter::GetKind(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize()) {
        WK_ASSERTION_FAILED();
        return -1;
    }
    return m_items[index]->m_kind;
}

ZtString XmlExporter::GetTag(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize()) {
        WK_ASSERTION_FAILED();
        return ZtString();
    }
    return m_items[index]->m_tag;
}

const XmlExportValue* XmlExporter::GetValueObject(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize()) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return m_items[index]->m_value;
}

ZtString XmlExporter::GetValueText(int32_t index) const
{
    const XmlExportValue* value = GetValueObject(index);
    // Null means either an index out of range, already asserted in GetValueObject, or an item
    // without a value; both give an empty text.
    return value != nullptr ? value->GetText() : ZtString();
}

ZtString XmlExporter::Escape(const ZtString& text)
{
    ZtString escaped = text;
    // '&' first: the other entities bring their own.
    escaped.Replace(ZtString("&"), ZtString("&amp;"));
    escaped.Replace(ZtString("<"), ZtString("&lt;"));
    escaped.Replace(ZtString(">"), ZtString("&gt;"));
    escaped.Replace(ZtString("\""), ZtString("&quot;"));
    escaped.Replace(ZtString("'"), ZtString("&apos;"));
    return escaped;
}

bool XmlExporter::Write(File& file, const ZtString& text)
{
    if (!file.IsOpen()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const ZtByteArray bytes = text.ToUtf8();
    uint32_t written = 0;
    const uint32_t size = static_cast<uint32_t>(bytes.GetSize());
    // The size is counted in UTF-8 bytes, not characters, and a write that stops short is a
    // failure even when File::Write returns 0.
    return file.Write(bytes.GetConstData(), size, &written) == 0 && written == size;
}

bool XmlExporter::Export(const ZtString& fileName, const ZtString& folder)
{
    Directory directory;
    directory.CreatePath(folder);
    const ZtString path = folder + "/" + fileName;
    // Written under a fresh temporary name and moved into place when complete: a reader never finds
    // a list cut short.
    ReplacementFile output(path);
    File file;
    if (!output.Open(file)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    bool ok = true;
    int32_t indent = 0;
    for (int32_t i = 0; i < m_items.GetSize() && ok; i++) {
        const Item& item = *m_items[i];
        const ZtString blanks = ZtString(std::string(static_cast<size_t>(indent), ' ').c_str());
        switch (item.m_kind) {
        case 1: {
            // No line break follows the value, so that a kind 3 item can close the element on the
            // same line; that is also why kind 3 is written without leading blanks. A missing
            // value becomes a single blank.
            const ZtString value = item.m_value != nullptr ? Escape(item.m_value->GetText()) : ZtString(" ");
            ok = Write(file, ZtString("%1%2%3").Argument(blanks, ZtString("<") + item.m_tag + ">", value));
            break;
        }
        case 3:
            ok = Write(file, ZtString("%1%2").Argument(ZtString(""), ZtString("</") + item.m_tag + ">\n"));
            break;
        case 5:
            ok = Write(file, ZtString("%1%2").Argument(blanks, ZtString("<") + item.m_tag + ">\n"));
            indent += 4;
            break;
        case 6:
            // Reduced before writing, so the closing tag lines up with its opening tag: from 8 it
            // goes out at 4. A surplus closing item stays at 0, since a negative count would turn
            // into a huge string length.
            indent = indent >= 4 ? indent - 4 : 0;
            ok = Write(file,
                ZtString("%1%2").Argument(ZtString(std::string(static_cast<size_t>(indent), ' ').c_str()),
                    ZtString("</") + item.m_tag + ">\n"));
            break;
        case 0:
        case 2:
        case 4:
            ok = Write(file, ZtString("%1%2").Argument(blanks, ZtString("<") + item.m_tag + ">\n"));
            break;
        // An unknown kind writes nothing and does not fail the export.
        default:
            break;
        }
    }
    file.Close();
    // The file is closed before Commit moves it into place; after a failed write Commit is not
    // reached.
    return ok && output.Commit();
}
