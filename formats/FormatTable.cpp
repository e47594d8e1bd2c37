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

constexpr FileFormat kFormatTableRows[] = {
    // name, suffix, import, export, class, file type, in the open dialog, in the save dialog,
    // place in "Unterstützte Formate", word in the path
    { "GPX", "gpx", 0, 0, makeTableFormat<GPXFormat>, QT_TRANSLATE_NOOP("WinObject", "GPX Datei (*.gpx);;"), true,
        FileFormat::AnySelection, 1, nullptr },
    { "KML", "kml", 2, 2, makeTableFormat<KMLFormat>, QT_TRANSLATE_NOOP("WinObject", "Google Earth Datei (*.kml);;"),
        true, FileFormat::AnySelection, 6, nullptr },
    // The KML class tells a KMZ archive by the file's name when writing and by its bytes when reading.
    { "KMZ", "kmz", 10, 9, makeTableFormat<KMLFormat>,
        QT_TRANSLATE_NOOP("WinObject", "Komprimierte Google Earth Datei (*.kmz);;"), true, FileFormat::AnySelection, 7,
        nullptr },
    { "OVL", "ovl", 1, 1, makeTableFormat<OVLFormat>, QT_TRANSLATE_NOOP("WinObject", "ASCII OVL Datei (*.ovl);;"), true,
        FileFormat::AnySelection, 3, nullptr },
    // Opened under "Unterstützte Formate" only; its export writes nothing.
    { "XOL", "xol", 6, 6, makeTableFormat<XOLFormat>, nullptr, false, FileFormat::NotOffered, 4, nullptr },
    { "PTH", "pth", 3, 3, makeTableFormat<PTHFormat>, QT_TRANSLATE_NOOP("WinObject", "Kartello Pfad Datei (*.pth);;"),
        true, FileFormat::CurrentLine, 2, nullptr },
    // Both grids read through one reader, which tells them by each line.
    { "ASCII (geographic)", "txt", 5, 4, makeTableFormat<ASCIIFormat>,
        QT_TRANSLATE_NOOP("WinObject", "Kartello ASCII Datei (Geographisch) (*.txt);;"), true, FileFormat::CurrentLine,
        5, nullptr },
    { "ASCII (LUREF)", "txt", 5, 5, makeTableAsciiLuref,
        QT_TRANSLATE_NOOP("WinObject", "Kartello ASCII Datei (Luref) (*.txt);;"), true, FileFormat::CurrentLine, 0,
        "luref" },
    { "SGN", "sgn", 4, 8, makeTableFormat<SGNFormat>,
        QT_TRANSLATE_NOOP("WinObject", "Kartello Schilder Datei (*.sgn);;"), true, FileFormat::CurrentPoint, 8,
        nullptr },
    { "CRS", "crs", 9, 7, makeTableFormat<CRSFormat>,
        QT_TRANSLATE_NOOP("WinObject", "Garmin Training Center Datei (*.crs);;"), false, FileFormat::AnyPath, 9,
        nullptr },
    { "TCX", "tcx", 11, 10, makeTableFormat<TCXFormat>, QT_TRANSLATE_NOOP("WinObject", "Garmin TCX Datei (*.tcx);;"),
        true, FileFormat::CurrentLine, 10, nullptr },
    // No writer of log files: the save dialog offers none.
    { "NMEA log", "log", 12, -1, makeTableFormat<LOGFormat>, QT_TRANSLATE_NOOP("WinObject", "NMEA LOG Datei (*.log);;"),
        true, FileFormat::NotOffered, 11, nullptr },
    // Point files that only the factory's callers name by index: the window reads no file as either.
    { "ASC", nullptr, 7, -1, makeTableFormat<ASCFormat>, nullptr, false, FileFormat::NotOffered, 0, nullptr },
    { "CSV", nullptr, 8, -1, makeTableFormat<CSVFormat>, nullptr, false, FileFormat::NotOffered, 0, nullptr },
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
