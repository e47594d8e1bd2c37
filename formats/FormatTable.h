#pragma once

#include <QString>

#include <memory>

class BaseFormat;

// One row per kind of track, route and overlay file: the format class that reads and writes it, its
// type indices in FormatFactory, and how the object window's open and save dialogs offer it. The
// factory builds its tables from these rows and the window takes its suffixes and file types from
// them, so a kind is added here and nowhere else.
//
// The indices are part of stored settings and of the callers' interfaces (the device export names
// 0 GPX and 3 PTH): a row keeps its numbers, and a new kind takes the next free index of each table.
// Import and export count apart: import 7 is ASC and export 7 CRS, import 8 CSV and export 8 SGN.
struct FileFormat {
    // When the save dialog offers the kind's file type, by what is selected
    // (WinObject::exportFilterList); the list holds the groups in this order.
    enum Offer {
        NotOffered, // no writer, or no file type of its own
        AnySelection, // something is selected
        CurrentLine, // the window's current object is a path
        CurrentPoint, // the window's current object is a point
        AnyPath, // a path is current or selected
    };

    const char* name; // "GPX", "ASCII (LUREF)": for tests and developers
    const char* suffix; // lower case, without the dot; null: the window takes no file as this kind
    int importType; // -1: not read
    int exportType; // -1: not written
    std::unique_ptr<BaseFormat> (*make)();
    // The dialogs' file type with its closing ";;", the source text of the translation context
    // "WinObject"; null: none of its own.
    const char* filter;
    bool inOpenDialog;
    Offer offer;
    // Where the suffix stands in the pattern list of the open dialog's "Unterstützte Formate", whose
    // order is its own; 0: not listed there (the kind is not opened by name, or its suffix is
    // listed by the row before).
    int supportedPosition;
    // Kinds of one suffix (the two ASCII grids) are told apart by the chosen file type; without
    // one, by this word in the path (any letter case). Null: the first kind of the suffix.
    const char* pathMark;

    bool hasSuffix(const QString& text) const
    {
        return suffix != nullptr && text.compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
    }
};

// The rows in the order the dialogs list their file types. Suffixes are compared in this order too:
// the first row of a suffix that reads it reads every file of it ("txt" whichever its grid).
class FileFormats {
public:
    const FileFormat* begin() const;
    const FileFormat* end() const;

    // The row of an index; null when the index has none.
    static const FileFormat* ofImport(int type);
    static const FileFormat* ofExport(int type);
};

inline FileFormats fileFormats()
{
    return FileFormats();
}
