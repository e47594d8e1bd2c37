#include "formats/FormatFactory.h"

#include "formats/BaseFormat.h"
#include "formats/gpx/GPXFormat.h"

namespace {

template <typename Format>
std::unique_ptr<BaseFormat> make(int)
{
    return std::make_unique<Format>();
}

// The formats the program brings, by index.
FormatFactory::Creator builtIn(bool import, int type)
{
    (void)import;
    switch (type) {
    case 0: return make<GPXFormat>;
    default: return {};
    }
}

FormatFactory::Creator importFormats[FormatFactory::importTypeCount] = { builtIn(true, 0) };
FormatFactory::Creator exportFormats[FormatFactory::exportTypeCount] = { builtIn(false, 0) };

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
    if (!format) {
        statusCode = OtherError;
        return false;
    }
    const bool ok = operation(*format);
    statusCode = format->status();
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
