#include "formats/FormatFactory.h"

#include "formats/BaseFormat.h"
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

namespace {

template <typename Format>
std::unique_ptr<BaseFormat> make(int)
{
    return std::make_unique<Format>();
}

// Export 4 writes geographic coordinates, export 5 LUREF ones.
std::unique_ptr<BaseFormat> makeAsciiExport(int type)
{
    auto format = std::make_unique<ASCIIFormat>();
    format->setCoordSystem(type == 5 ? 3 : 1);
    return format;
}

// The formats the program brings, by index.
FormatFactory::Creator builtIn(bool import, int type)
{
    switch (type) {
    case 0: return make<GPXFormat>;
    case 1: return make<OVLFormat>;
    case 2: return make<KMLFormat>;
    case 3: return make<PTHFormat>;
    case 4: return import ? make<SGNFormat> : makeAsciiExport;
    case 5: return import ? make<ASCIIFormat> : makeAsciiExport;
    case 6: return make<XOLFormat>;
    case 7: return import ? make<ASCFormat> : make<CRSFormat>;
    case 8: return import ? make<CSVFormat> : make<SGNFormat>;
    case 9: return import ? make<CRSFormat> : make<KMLFormat>;
    case 10: return import ? make<KMLFormat> : make<TCXFormat>;
    case 11: return import ? make<TCXFormat> : FormatFactory::Creator();
    case 12: return import ? make<LOGFormat> : FormatFactory::Creator();
    default: return {};
    }
}

FormatFactory::Creator importFormats[FormatFactory::importTypeCount] = {
    builtIn(true, 0), builtIn(true, 1), builtIn(true, 2),  builtIn(true, 3),  builtIn(true, 4),
    builtIn(true, 5), builtIn(true, 6), builtIn(true, 7),  builtIn(true, 8),  builtIn(true, 9),
    builtIn(true, 10), builtIn(true, 11), builtIn(true, 12) };
FormatFactory::Creator exportFormats[FormatFactory::exportTypeCount] = {
    builtIn(false, 0), builtIn(false, 1), builtIn(false, 2), builtIn(false, 3), builtIn(false, 4),
    builtIn(false, 5), builtIn(false, 6), builtIn(false, 7), builtIn(false, 8), builtIn(false, 9),
    builtIn(false, 10) };

} // namespace

FormatFactory* FormatFactory::importInstance()
{
    static FormatFactory* factory = new FormatFactory;
    return factory;
}

FormatFactory* FormatFactory::exportInstance()
{
    static FormatFactory* factory = new FormatFactory;
    return factory;
}

void FormatFactory::installImportFormat(int type, Creator creator)
{
    if (type >= 0 && type < importTypeCount)
        importFormats[type] = creator ? std::move(creator) : builtIn(true, type);
}

void FormatFactory::installExportFormat(int type, Creator creator)
{
    if (type >= 0 && type < exportTypeCount)
        exportFormats[type] = creator ? std::move(creator) : builtIn(false, type);
}

template <typename Operation>
bool FormatFactory::run(const Creator* creators, int count, int type, Operation operation)
{
    if (type < 0 || type >= count)
        return false;
    std::unique_ptr<BaseFormat> format = creators[type] ? creators[type](type) : nullptr;
    unread.clear();
    failed.clear();
    if (!format) {
        statusCode = OtherError;
        return false;
    }
    const bool ok = operation(*format);
    statusCode = format->status();
    unread = format->unreadText();
    if (!ok)
        failed = format->failedFile();
    return ok;
}

bool FormatFactory::importFile(int type, const QString& file)
{
    return run(importFormats, importTypeCount, type, [&file](BaseFormat& format) { return format.importFile(file); });
}

bool FormatFactory::exportObjects(int type, const QString& file)
{
    return run(exportFormats, exportTypeCount, type,
               [&file](BaseFormat& format) { return format.exportObjects(file); });
}

bool FormatFactory::exportObject(int type, const QString& file, KtGeoObject* object)
{
    return run(exportFormats, exportObjectTypeCount, type,
               [&file, object](BaseFormat& format) { return format.exportObject(object, file); });
}
