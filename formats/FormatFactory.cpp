/*
 * Looks up a creator by type index, makes a format object for a single operation and keeps that
 * object's status and texts after it is gone. The creators live in two tables, one for import and
 * one for export, filled from the format table at start-up. The install functions replace single
 * entries, and both kinds of export read the same table.
 */
#include "formats/FormatFactory.h"

#include "formats/BaseFormat.h"
#include "formats/FormatTable.h"
#include "geoobjects/ObjectReadNotes.h"

#include <QFileInfo>

namespace {

// The program's own format of an index (FormatTable.h); none where the table has none.
FormatFactory::Creator builtIn(const FileFormat* row)
{
    if (row == nullptr)
        return {};
    // Copies the row's function pointer and ignores the index, because a row already makes exactly
    // one kind of format.
    return [make = row->make](int) { return make(); };
}

template<int count> struct FactoryCreators {
    explicit FactoryCreators(const FileFormat* (*rowOf)(int))
    {
        for (int type = 0; type < count; ++type)
            creators[type] = builtIn(rowOf(type));
    }
    FormatFactory::Creator creators[count];
};

// Filled before main runs. The rows are compile-time constants, so the order in which source files
// are initialised does not matter.
FactoryCreators<FormatFactory::importTypeCount> importFormats(FileFormats::ofImport);
FactoryCreators<FormatFactory::exportTypeCount> exportFormats(FileFormats::ofExport);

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
        importFormats.creators[type] = creator ? std::move(creator) : builtIn(FileFormats::ofImport(type));
}

void FormatFactory::installExportFormat(int type, Creator creator)
{
    if (type >= 0 && type < exportTypeCount)
        exportFormats.creators[type] = creator ? std::move(creator) : builtIn(FileFormats::ofExport(type));
}

template<typename Operation> bool FormatFactory::run(const Creator* creators, int count, int type, Operation operation)
{
    // Returns before anything is cleared, so a bad index leaves the status and texts of the run
    // before.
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
    // The format is destroyed on return, so whatever callers may ask for later is copied out here.
    statusCode = format->status();
    unread = format->unreadText();
    if (!ok)
        failed = format->failedFile();
    return ok;
}

bool FormatFactory::importFile(int type, const QString& file)
{
    // What the readers leave out of the objects they make follows the lines they could not read.
    ObjectReadNotes notes;
    const bool ok = run(
        importFormats.creators, importTypeCount, type, [&file](BaseFormat& format) { return format.importFile(file); });
    const QString leftOut = notes.text(QFileInfo(file).fileName());
    if (!leftOut.isEmpty())
        unread = unread.isEmpty() ? leftOut : unread + QStringLiteral("\n\n") + leftOut;
    return ok;
}

bool FormatFactory::exportObjects(int type, const QString& file)
{
    return run(exportFormats.creators, exportTypeCount, type,
        [&file](BaseFormat& format) { return format.exportObjects(file); });
}

bool FormatFactory::exportObject(int type, const QString& file, KtGeoObject* object)
{
    // Passes the smaller count for the same table: index 10 works in exportObjects but is turned
    // away here.
    return run(exportFormats.creators, exportObjectTypeCount, type,
        [&file, object](BaseFormat& format) { return format.exportObject(object, file); });
}
