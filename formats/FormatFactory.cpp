#include "formats/FormatFactory.h"

#include "formats/BaseFormat.h"

namespace {

FormatFactory::Creator importFormats[FormatFactory::importTypeCount];
FormatFactory::Creator exportFormats[FormatFactory::exportTypeCount];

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
        importFormats[type] = std::move(creator);
}

void FormatFactory::installExportFormat(int type, Creator creator)
{
    if (type >= 0 && type < exportTypeCount)
        exportFormats[type] = std::move(creator);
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
