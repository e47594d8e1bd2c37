#include "formats/FormatTable.h"

#include "formats/BaseFormat.h"
#include "formats/FormatFactory.h"
#include "formats/ascii/ASCIIFormat.h"
#include "formats/crs/CRSFormat.h"
#include "formats/csv/ASCFormat.h"
#include "formats/gpx/GPXFormat.h"
#include "formats/kml/KMLFormat.h"
#include "formats/nmealog/LOGFormat.h"
#include "formats/ovl/OVLFormat.h"
#include "formats/pth/PTHFormat.h"
#include "formats/sgn/SGNFormat.h"
#include "formats/tcx/TCXFormat.h"
#include "formats/xol/XOLFormat.h"

#include <QtGlobal>

#include <iterator>

namespace {

template<typename Format> std::unique_ptr<BaseFormat> makeTableFormat()
{
    return std::make_unique<Format>();
}

// An ASCII file as constructed is geographic; the LUREF kind writes the Luxembourg grid.
std::unique_ptr<BaseFormat> makeTableAsciiLuref()
{
    auto format = std::make_unique<ASCIIFormat>();
    format->setCoordSystem(3);
    return format;
}

// A row of the table, said field by field: what a row does not say keeps its default (not read, not
// written, no file type of its own, not in the open dialog, not offered by the save dialog, not in
// "Unterstützte Formate", the first kind of its suffix).
class FormatTableRow {
public:
    constexpr FormatTableRow(const char* name, const char* suffix, std::unique_ptr<BaseFormat> (*make)())
        : row { name, suffix, -1, -1, make, nullptr, false, FileFormat::NotOffered, 0, nullptr }
    {
    }
    // FormatFactory's import and export indices.
    constexpr FormatTableRow importIndex(int type) const { return with(&FileFormat::importType, type); }
    constexpr FormatTableRow exportIndex(int type) const { return with(&FileFormat::exportType, type); }
    // The dialogs' file type with its closing ";;".
    constexpr FormatTableRow fileType(const char* filter) const { return with(&FileFormat::filter, filter); }
    constexpr FormatTableRow inOpenDialog() const { return with(&FileFormat::inOpenDialog, true); }
    constexpr FormatTableRow offered(FileFormat::Offer when) const { return with(&FileFormat::offer, when); }
    // The place of the suffix in the pattern list of "Unterstützte Formate", from 1.
    constexpr FormatTableRow supportedPosition(int place) const { return with(&FileFormat::supportedPosition, place); }
    constexpr FormatTableRow pathMark(const char* word) const { return with(&FileFormat::pathMark, word); }

    constexpr operator FileFormat() const { return row; }

private:
    template<typename Field, typename Value> constexpr FormatTableRow with(Field FileFormat::*field, Value value) const
    {
        FormatTableRow changed = *this;
        changed.row.*field = value;
        return changed;
    }

    FileFormat row;
};

constexpr FileFormat kFormatTableRows[] = {
    FormatTableRow("GPX", "gpx", makeTableFormat<GPXFormat>)
        .importIndex(0)
        .exportIndex(0)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "GPX Datei (*.gpx);;"))
        .inOpenDialog()
        .offered(FileFormat::AnySelection)
        .supportedPosition(1),
    FormatTableRow("KML", "kml", makeTableFormat<KMLFormat>)
        .importIndex(2)
        .exportIndex(2)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Google Earth Datei (*.kml);;"))
        .inOpenDialog()
        .offered(FileFormat::AnySelection)
        .supportedPosition(6),
    // The KML class tells a KMZ archive by the file's name when writing and by its bytes when reading.
    FormatTableRow("KMZ", "kmz", makeTableFormat<KMLFormat>)
        .importIndex(10)
        .exportIndex(9)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Komprimierte Google Earth Datei (*.kmz);;"))
        .inOpenDialog()
        .offered(FileFormat::AnySelection)
        .supportedPosition(7),
    FormatTableRow("OVL", "ovl", makeTableFormat<OVLFormat>)
        .importIndex(1)
        .exportIndex(1)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "ASCII OVL Datei (*.ovl);;"))
        .inOpenDialog()
        .offered(FileFormat::AnySelection)
        .supportedPosition(3),
    // Opened under "Unterstützte Formate" only; its export writes nothing.
    FormatTableRow("XOL", "xol", makeTableFormat<XOLFormat>).importIndex(6).exportIndex(6).supportedPosition(4),
    FormatTableRow("PTH", "pth", makeTableFormat<PTHFormat>)
        .importIndex(3)
        .exportIndex(3)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Kartello Pfad Datei (*.pth);;"))
        .inOpenDialog()
        .offered(FileFormat::CurrentLine)
        .supportedPosition(2),
    // Both grids read through one reader, which tells them by each line.
    FormatTableRow("ASCII (geographic)", "txt", makeTableFormat<ASCIIFormat>)
        .importIndex(5)
        .exportIndex(4)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Kartello ASCII Datei (Geographisch) (*.txt);;"))
        .inOpenDialog()
        .offered(FileFormat::CurrentLine)
        .supportedPosition(5),
    FormatTableRow("ASCII (LUREF)", "txt", makeTableAsciiLuref)
        .importIndex(5)
        .exportIndex(5)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Kartello ASCII Datei (Luref) (*.txt);;"))
        .inOpenDialog()
        .offered(FileFormat::CurrentLine)
        .pathMark("luref"),
    FormatTableRow("SGN", "sgn", makeTableFormat<SGNFormat>)
        .importIndex(4)
        .exportIndex(8)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Kartello Schilder Datei (*.sgn);;"))
        .inOpenDialog()
        .offered(FileFormat::CurrentPoint)
        .supportedPosition(8),
    FormatTableRow("CRS", "crs", makeTableFormat<CRSFormat>)
        .importIndex(9)
        .exportIndex(7)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Garmin Training Center Datei (*.crs);;"))
        .offered(FileFormat::AnyPath)
        .supportedPosition(9),
    FormatTableRow("TCX", "tcx", makeTableFormat<TCXFormat>)
        .importIndex(11)
        .exportIndex(10)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "Garmin TCX Datei (*.tcx);;"))
        .inOpenDialog()
        .offered(FileFormat::CurrentLine)
        .supportedPosition(10),
    // No writer of log files: the save dialog offers none.
    FormatTableRow("NMEA log", "log", makeTableFormat<LOGFormat>)
        .importIndex(12)
        .fileType(QT_TRANSLATE_NOOP("WinObject", "NMEA LOG Datei (*.log);;"))
        .inOpenDialog()
        .supportedPosition(11),
    // Point files that only the factory's callers name by index: the window reads no file as either.
    FormatTableRow("ASC", nullptr, makeTableFormat<ASCFormat>).importIndex(7),
    FormatTableRow("CSV", nullptr, makeTableFormat<CSVFormat>).importIndex(8),
};

constexpr bool formatTableSameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Every index of the factory's tables has a row. An export index has one row; the kinds of one
// suffix may share their import index (its first row reads them all), no other kinds.
constexpr bool formatTableIsWhole(bool import, int count)
{
    for (int type = 0; type < count; ++type) {
        const FileFormat* first = nullptr;
        for (const FileFormat& row : kFormatTableRows) {
            if ((import ? row.importType : row.exportType) != type)
                continue;
            if (first != nullptr && (!import || !formatTableSameText(first->suffix, row.suffix)))
                return false;
            if (first == nullptr)
                first = &row;
        }
        if (first == nullptr)
            return false;
    }
    for (const FileFormat& row : kFormatTableRows)
        if (row.importType >= FormatFactory::importTypeCount || row.exportType >= FormatFactory::exportTypeCount)
            return false;
    return true;
}

static_assert(formatTableIsWhole(true, FormatFactory::importTypeCount),
    "an import index without its row, or shared by two suffixes");
static_assert(
    formatTableIsWhole(false, FormatFactory::exportTypeCount), "an export index without its row, or with two");

const FileFormat* findFormatTableRow(int FileFormat::*index, int type)
{
    if (type < 0)
        return nullptr;
    for (const FileFormat& row : kFormatTableRows)
        if (row.*index == type)
            return &row;
    return nullptr;
}

} // namespace

const FileFormat* FileFormats::begin() const
{
    return std::begin(kFormatTableRows);
}

const FileFormat* FileFormats::end() const
{
    return std::end(kFormatTableRows);
}

const FileFormat* FileFormats::ofImport(int type)
{
    return findFormatTableRow(&FileFormat::importType, type);
}

const FileFormat* FileFormats::ofExport(int type)
{
    return findFormatTableRow(&FileFormat::exportType, type);
}
