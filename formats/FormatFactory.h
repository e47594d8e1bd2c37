#pragma once

#include <QString>

#include <functional>
#include <memory>

class BaseFormat;
class KtGeoObject;

// Runs one operation of a track, route and overlay format named by its type index: creates the
// format, runs it, keeps its status code, destroys it and answers its result. There is one factory
// for imports and one for exports, each with the status of its own last run. GUI thread only.
//
// The indices and their formats are the rows of FormatTable.h; import and export count apart.
// Tests install a format class of their own by index (installImportFormat, installExportFormat).
class FormatFactory {
public:
    // Status codes the formats leave.
    enum Status {
        Success = 0,
        NoObjectsSelected = 10,
        NoSuitableObjects = 11,
        TooManyObjects = 12,
        NotOpened = 20,
        NotRead = 21,
        NotWritten = 22,
        WrongFormat = 23,
        RunError = 24,
        OutOfMemory = 30,
        OtherError = 50,
    };
    // One past the highest index of each table; FormatTable.cpp checks that every index has its row.
    static constexpr int importTypeCount = 13;
    static constexpr int exportTypeCount = 11;
    // Single-object exports take the export indices below 10.
    static constexpr int exportObjectTypeCount = 10;

    // Makes the format of an index, given the index it runs for.
    using Creator = std::function<std::unique_ptr<BaseFormat>(int type)>;

    static FormatFactory* importInstance();
    static FormatFactory* exportInstance();

    // Installs the format class of an import or export index; an empty creator brings back the
    // program's own format of that index. An index outside the table is ignored.
    static void installImportFormat(int type, Creator creator);
    static void installExportFormat(int type, Creator creator);

    // An index outside the table answers false and keeps the status of the run before. An index
    // whose format is not installed answers false with OtherError.
    bool importFile(int type, const QString& file);
    bool exportObjects(int type, const QString& file);
    bool exportObject(int type, const QString& file, KtGeoObject* object);

    int status() const { return statusCode; }
    // What the last run's format could not read of its file (BaseFormat::unreadText): the lines
    // and reasons of a file read in part, or of one that failed for them; after an import also the
    // points, objects and values its reader left out as damaged (ObjectReadNotes). Empty otherwise.
    const QString& unreadText() const { return unread; }
    // The file the last run's failure was about (BaseFormat::failedFile); empty: the file given.
    const QString& failedFile() const { return failed; }

private:
    FormatFactory() = default;

    template<typename Operation> bool run(const Creator* creators, int count, int type, Operation operation);

    int statusCode = 0;
    QString unread;
    QString failed;
};
