#pragma once

#include "Projects/QVXCreator/Configuration/FilePathEntry.h"
#include "Projects/QVXCreator/Driver/ClusterDbLock.h"
#include "Projects/QVXCreator/Driver/PrivateWorkFolder.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class AppConfig;
class QVXCreator;

// The compiler's application object: turns the command line into a job, then validates a POI file
// or runs the job through the pipeline driver.
class QVXCreatorApp {
public:
    // Result codes of the command line.
    enum {
        ResultBadInputSwitch = -2,
        ResultUnknownSwitch = -3,
        ResultMissingValue = -4,
        ResultMissingSwitch = -5,
        ResultNoInputFile = -4002,
        // -db names a folder, an input file or a file that is no cluster database, or a file beside
        // it (its backup, a journal) is no regular file or no cluster database, which the create
        // step would move aside, replace or remove (its code for a cluster database that cannot be
        // moved aside).
        ResultBadClusterDb = -14,
        // The cluster database cannot be made: its folder is missing or cannot be written.
        ResultClusterDatabase = -13,
        // The target (-o) or the statistics file (-s) would replace an input, the cluster database
        // or each other, is no regular file or its folder is missing or cannot be written; the
        // cluster database (-db) is no regular file or is in use by another run (the export's code
        // for a file it cannot create).
        ResultBadTarget = -8
    };

    // The arguments after the program's name.
    QVXCreatorApp(const ZtString* arguments, int32_t count);
    virtual ~QVXCreatorApp();
    QVXCreatorApp(const QVXCreatorApp&) = delete;
    QVXCreatorApp& operator=(const QVXCreatorApp&) = delete;

    // 0 when the command line is good.
    int32_t GetResult() const { return m_result; }

    // The usage text, one logged line per row.
    static void PrintUsage();
    // The index of a switch (-i 0 ... -media 12), compared without regard to case; -1 when unknown.
    static int32_t GetSwitchIndex(const ZtString& text);
    // Whether an argument names a switch, without regard to case.
    static bool IsSwitch(const ZtString& argument, const char* name);
    // -o, -s and -db, whose value is a file the run writes, and -v and -vs, whose value is a file it
    // reads: an empty value names no file.
    static bool IsFileSwitch(const ZtString& argument);

    int32_t CheckRequiredSwitches();
    int32_t ParseInputSwitch();
    int32_t ParseSwitches();
    // For a compilation with -db: refuses, before anything is touched, a cluster database path that
    // names a folder or one of the input files (by identity, whatever the spelling), or whose .bak
    // is an input file; the create step would move that file aside or replace it.
    int32_t CheckClusterDbSwitch();
    // For a compilation: refuses, before anything is touched, a target or statistics file that is
    // one of the input files or the cluster database (by identity, whatever the spelling or link), a
    // statistics file that is the target file, and a target or statistics file that exists and is
    // no regular file or whose folder does not exist or cannot be written.
    int32_t CheckTargetSwitches();
    // For a compilation with -db: takes the database's lock for the run's life; a database that
    // another run holds is refused (ResultBadTarget), as is a lock file that cannot be made for
    // another reason than a missing or closed folder (which Run reports as ResultClusterDatabase).
    int32_t LockClusterDb();
    // For a compilation with -db, once its lock is held: refuses a database that another process
    // holds (also through another name), and an existing file at the path or at its backup that is
    // no cluster database (-14), which the create step would move aside or replace; a database whose
    // build ended before it was closed is noted as left unfinished (its backup is kept).
    int32_t CheckClusterDbContent();
    void ApplyOptions();
    int32_t Run();
    void Cleanup();

    // The value of a switch (lower case, "-ma") when it was given.
    bool GetSwitchValue(const char* name, ZtString& value) const;
    const WkArrayExtL<FilePathEntry>& GetInputFiles() const { return m_inputFiles; }
    AppConfig* GetAppConfig() const { return m_appConfig; }
    QVXCreator* GetCreator() const { return m_creator; }

private:
    static void LogFramed(const ZtString& message);
    // The checks of a file that the run writes at its end (what names it in the messages).
    static int32_t CheckWritableTarget(const ZtString& path, const char* what);
    // For a symbolic link at the path whose file's folder does not exist: intro + " is a link to
    // <file>, whose folder does not exist!"; empty for any other path.
    static ZtString DanglingLinkText(const ZtString& path, const ZtString& intro);
    // A private cluster database for a run without -db: a new folder of its own in the system's
    // temporary folder, removed again by Cleanup (and on an interrupt).
    bool MakePrivateClusterDbPath(ZtString& path);
    void ApplyVersions();
    // After a compilation: the QVX file holds no POIs, and -idx and -media did nothing.
    void TellWhatTheFileLacks() const;

    WkArrayExtL<FilePathEntry> m_inputFiles;
    WkMapExtL<ZtString, const ZtString&, ZtString, const ZtString&> m_switches;
    QVXCreator* m_creator = nullptr;
    AppConfig* m_appConfig = nullptr;
    WkArrayExtL<ZtString> m_arguments;
    int32_t m_result = 0;
    PrivateWorkFolder m_privateFolder;
    ClusterDbLock m_clusterDbLock;
    // The -db database, followed through its links (CheckClusterDbSwitch).
    ZtString m_clusterDbPath;
    // Why the -db database cannot be made, told by Run (empty when it can be).
    ZtString m_clusterDbFault;
};
