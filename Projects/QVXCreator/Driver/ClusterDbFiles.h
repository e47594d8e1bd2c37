#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

// The files of a cluster database named with -db: the database and what stands beside it under its
// name, which the run makes, moves or removes: its journals (which SQLite would make or leave), its
// lock and its backup. Each is checked before anything is moved, as the run's target file is: it
// must be a regular file (or absent) that the user may write, and no input or output of the run;
// the database must not be held by another process (also through another name: a hard link), and
// only a cluster database is moved to the backup, which only a cluster database may stand at.
class ClusterDbFiles {
public:
    struct Companion {
        const char* suffix;
        const char* what; // in messages: "the journal of the cluster database"
    };
    // The database itself first ("" and "the cluster database"), then the files beside it.
    static const Companion kCompanions[6];
    static const Companion& Database() { return kCompanions[0]; }
    static const Companion& Backup() { return kCompanions[5]; }

    // What stands at a path as far as the move aside is concerned.
    enum Content {
        Absent,
        ClusterDatabase, // a finished cluster database
        Unfinished, // a cluster database whose build ended before it was closed
        Empty, // no bytes
        ForeignDatabase, // an SQLite database that is no cluster database (or one cut short)
        OtherFile // anything else: a QVX file, a CSV file, NUL bytes
    };
    static Content ContentOf(const std::string& path);

    // Whether another process holds a lock on the file (SQLite's, while a run builds or reads the
    // database), whatever name it opened it by.
    static bool IsHeldElsewhere(const std::string& path);

    // For the files of the database at databasePath (the -db path followed through its links; the
    // backup only when the database exists): 0, or the result code of the first that cannot be used
    // with its framed message in message: a journal or backup that is no regular file (-14; the
    // database's own kind is the command line's check, the lock's the lock's), a file the user may
    // not write (-8).
    static int32_t CheckKinds(const ZtString& databasePath, bool databaseExists, ZtString& message);
    // The name of the file of the database at databasePath with the companion's suffix.
    static ZtString PathOf(const ZtString& databasePath, const Companion& companion)
    {
        return databasePath + companion.suffix;
    }
};
