/*
 * Turns a command line into one run of the QVX creator, or into the validation of a CSV file. The
 * constructor copies the arguments and passes them through a fixed chain of checks that fills the
 * input file list, the switch map and the resolved cluster database path, takes the database lock,
 * and stops at the first step that gives a result other than 0. ApplyOptions then translates the
 * switch map into the configuration and hands it to the creator, so it belongs between
 * construction and Run. Run starts the creator when there are input files, else validates the -vs
 * or -v file, else prints the usage. Cleanup takes everything down, the creator before the lock
 * and the configuration it was given.
 */
#include "Projects/QVXCreator/Driver/QVXCreatorApp.h"

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/ClusterDbFiles.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/NonStdCsvHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdCsvHandler.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "platform/files/FileReplacement.h"
#include "tools/common/QuotedValue.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const uint32_t kQVXCreatorAppUserCode = 0x10001000;
// The longest suffix of a file beside the cluster database: its lock ".lock" and its backup ".bak"
// (the database is built anew without a journal).
const char kLongestClusterDbSuffix[] = ".lock";
const char16_t kFrameLine[] = u"################################################";

// A refused switch or value as the messages repeat it: a few dozen of its characters.
ZtString QuotedValue(const ZtString& value)
{
    // The value goes through UTF-8 because the shared quoting helper works on byte strings; its
    // result is read back as UTF-8, so the messages can join it to other text.
    return ZtString::FromUtf8(tools::quotedValue(value.ToUtf8().GetConstData()).c_str());
}

// The accepted switches. ParseSwitches refuses a dash argument that is not in this list, so a new
// switch must be entered here before GetSwitchValue can find it. The order has no meaning: the
// index is only tested for being negative.
const char* const kSwitches[]
    = { "-i", "-o", "-w", "-vs", "-v", "-ma", "-mi", "-mt", "-idx", "-db", "-s", "-supplier", "-media" };

const char* const kUsage[] = {
    "Creates a physical storage format (QVX) file from one or more input files. \n",
    "QVXCreatorCustomerApp [-?] | [-help] | [-i source[,type[,country code]]] | [-vs source| -v source] [-o target] "
    "[-w worldregion] [-ma majorversion] [-mi minorversion] [-mt mastertype]\n",
    "\tsource        source file to read (e.g. input.csv)",
    "\ttype          POI type to use if no type is specified",
    "                      in the source file. Only for non ZP CSV file, ",
    "                      see documentation",
    "\tcountry code  Only for non ZPA CSV file, see documentation",
    "\tworld region  The world region to be set in the QVX, see documentation",
    "\ttarget        The resulting QVX (e.g. output.qvx)",
    "\t-?/-help      Display the usage information",
    "\t-i            Use this input file to create a QVX",
    "\t-o            Specifies the target file",
    "\t-v            Validate input file, which may be of any format",
    "\t-vs           Validate input file, which is a standard ZP CSV file",
    "\t-w            Set this world region in the QVX\n",
    "\t-ma          Set this major content version in the QVX\n",
    "\t-mi          Set this minor content version in the QVX\n",
    "\t-mt          Set this master type in the QVX\n",
    "\t-idx         Create global POI name/telephone indices. 1: only global name indices; 2: only global phone "
    "indices; 3: both\n",
    "\t-supplier    Set supplier in the QVX with the given value\n",
    "\t-media       Create media block for QVX\n",
    "Examples:\n",
    "QVXCreatorCustomerApp -help",
    "QVXCreatorCustomerApp -i c:\\folder\\speedcams.csv -o c:\\folder\\speedcams.qvx -w 0",
    "QVXCreatorCustomerApp -i c:\\folder\\speedcams.asc,400,49 -o c:\\folder\\speedcams.qvx -w 0 -ma 2007 -mi 4 "
    "-mt 304 -idx 3 -supplier 10 -media 1",
};

// Whether the two paths name one file: the same file (also through another spelling or a link),
// or, for files that do not exist yet, the same path once resolved.
bool SameFile(const ZtString& first, const ZtString& second)
{
    // An error here, such as a path that does not exist, counts as "not the same" and leads on to
    // the comparison by name below.
    std::error_code ignored;
    const std::filesystem::path a(NativePath(first));
    const std::filesystem::path b(NativePath(second));
    if (std::filesystem::equivalent(a, b, ignored))
        return true;
    // Each path has its own error code: a later call that succeeds clears the code it is given, so
    // one shared code would lose the failure of the first path.
    std::error_code failedA;
    std::error_code failedB;
    // Made absolute first, because weakly_canonical can leave a relative path relative when
    // nothing of it exists. In the folder /work, "out.qvx" and "/work/x/../out.qvx" both end as
    // "/work/out.qvx", even though neither file is there.
    const std::filesystem::path absoluteA = std::filesystem::absolute(a, failedA);
    const std::filesystem::path absoluteB = std::filesystem::absolute(b, failedB);
    // Paths that cannot be resolved count as different files, so the caller goes on to its other
    // checks.
    if (failedA || failedB)
        return false;
    const std::filesystem::path resolvedA = std::filesystem::weakly_canonical(absoluteA, failedA);
    const std::filesystem::path resolvedB = std::filesystem::weakly_canonical(absoluteB, failedB);
    return !failedA && !failedB && resolvedA == resolvedB;
}

// A decimal number in 0 .. maximum; false when the text is no such number.
bool ParseRange(const ZtString& text, uint32_t maximum, uint32_t& value)
{
    // The number is stored before it is judged: on false the caller's variable may hold a value
    // out of range and must not be used. The maximum itself is allowed, so with 16 the text "16"
    // passes and "17" does not.
    signed char ok = 0;
    value = text.ParseToUInt(&ok, 10);
    return ok != 0 && value <= maximum;
}

} // namespace

// Runs the checks in an order they depend on. The input files come first, since the later database
// and target checks do nothing without them; the switch map must be filled before a value is
// looked up; CheckClusterDbSwitch sets the path that is then locked; and the content is judged
// last, under the lock, whose record of an unfinished run it consults.
QVXCreatorApp::QVXCreatorApp(const ZtString* arguments, int32_t count)
{
    GetLogger()->Print(
        kQVXCreatorAppUserCode, "QVXCreatorCustomerApp version: %d.%d (Rev. %u, Build %s)", 136, 0, 0u, "25");
    GetLogger()->Print(kQVXCreatorAppUserCode, "Supported QVX version: %d", 50);
    for (int32_t i = 0; i < count; i++)
        m_arguments.Add(arguments[i]);
    // From here m_result holds the first failure: each following step runs only while it is still
    // 0, so one run reports one refusal.
    m_result = CheckRequiredSwitches();
    if (m_result == 0)
        m_result = ParseInputSwitch();
    if (m_result == 0)
        m_result = ParseSwitches();
    if (m_result == 0)
        m_result = CheckClusterDbSwitch();
    if (m_result == 0)
        m_result = CheckTargetSwitches();
    if (m_result == 0)
        m_result = LockClusterDb();
    if (m_result == 0)
        m_result = CheckClusterDbContent();
    // After a refusal neither the creator nor the configuration is made. ApplyOptions and Run test
    // these pointers, because the input list may already be filled when a later check fails.
    if (m_result != 0)
        return;
    m_creator = new QVXCreator();
    m_appConfig = new AppConfig(true);
}

QVXCreatorApp::~QVXCreatorApp()
{
    Cleanup();
}

void QVXCreatorApp::PrintUsage()
{
    // The lines are passed as arguments of "%s" and not as formats, so a percent sign in the text
    // would be printed as it stands.
    for (const char* line : kUsage)
        GetLogger()->Print(kQVXCreatorAppUserCode, "%s", line);
}

// Gives the position of the text in the switch list, or -1 when it is no known switch.
int32_t QVXCreatorApp::GetSwitchIndex(const ZtString& text)
{
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof kSwitches / sizeof kSwitches[0]); i++) {
        if (IsSwitch(text, kSwitches[i]))
            return i;
    }
    return -1;
}

bool QVXCreatorApp::IsSwitch(const ZtString& argument, const char* name)
{
    // Letter case is ignored, so "-DB" is recognised as a switch, although a value stored under
    // that spelling is not found by GetSwitchValue("-db").
    return argument.Compare(name, ZtString::CaseInsensitive) == 0;
}

bool QVXCreatorApp::IsFileSwitch(const ZtString& argument)
{
    // The switches whose value is a path. The input switch is not among them, because
    // ParseInputSwitch has already refused a blank source with its own result code.
    return IsSwitch(argument, "-o") || IsSwitch(argument, "-s") || IsSwitch(argument, "-db") || IsSwitch(argument, "-v")
        || IsSwitch(argument, "-vs");
}

// Prints a message between two lines of # signs. The message is an argument and never the format,
// so a percent sign in a file name does no harm.
void QVXCreatorApp::LogFramed(const ZtString& message)
{
    GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s", kFrameLine);
    GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s", message.ToUtf16());
    GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s", kFrameLine);
}

bool QVXCreatorApp::GetSwitchValue(const char* name, ZtString& value) const
{
    // The name must be the lower-case spelling: the map is keyed by the switch as it was typed.
    return m_switches.Lookup(ZtString(name), value);
}

int32_t QVXCreatorApp::CheckRequiredSwitches()
{
    // Every run names its input, output and world region, a validation too; the three are looked
    // for exactly as written (-I is no -i).
    const char* const required[] = { "-i", "-o", "-w" };
    for (const char* name : required) {
        // Only the presence of the switch is tested, at whatever position. Whether a value follows
        // it is left to ParseSwitches, which runs later.
        bool found = false;
        for (int32_t i = 0; i < m_arguments.GetSize() && !found; i++)
            found = m_arguments[i] == name;
        if (!found) {
            LogFramed(ZtString("# Error: missing command switch ") + name);
            PrintUsage();
            return ResultMissingSwitch;
        }
    }
    return 0;
}

// Fills the input list from the first -i that has an argument after it. A plain file gives one
// entry with its type and country code; a pattern gives one entry for each matching file, with 0
// for both. A result of 0 with an empty list is allowed and means that no QVX is created.
int32_t QVXCreatorApp::ParseInputSwitch()
{
    int32_t index = -1;
    // The bound i + 1 keeps the value inside the list. An -i that is the last argument is
    // therefore not taken here; ParseSwitches then reports its missing value.
    for (int32_t i = 0; i + 1 < m_arguments.GetSize() && index < 0; i++) {
        if (IsSwitch(m_arguments[i], "-i"))
            index = i;
    }
    if (index < 0)
        return 0;
    ZtString value = m_arguments[index + 1];
    // The value is brought to the form source,type,country before it is split, so that the code
    // below can rely on exactly two commas: "cams.csv" becomes "cams.csv,0,0", while
    // "cams.asc,400,49" stays as it is.
    const int32_t commas = value.Count(ZtChar(','));
    if (commas == 0)
        value += ",0,0";
    else if (commas == 1)
        value = value.Left(value.IndexOf(ZtChar(','))) + ",0,0";
    if (value.Count(ZtChar(',')) != 2) {
        LogFramed(ZtString("# Error: incorrect Type or CountryCode for input file"));
        PrintUsage();
        return ResultBadInputSwitch;
    }
    // For "cam.asc,400,49" the commas are at 7 and 11: the source is the first 7 characters, the
    // type the 3 characters from 8 and the country code the text from 12.
    const int32_t first = value.IndexOf(ZtChar(','));
    const int32_t second = value.IndexOf(ZtChar(','), first + 1);
    const ZtString source = value.Left(first);
    if (source.Trimmed().IsEmpty()) {
        LogFramed(ZtString("# ERROR: no input file is specified. QVX will not be created."));
        PrintUsage();
        return ResultNoInputFile;
    }

    if (source.Contains(ZtChar('*')) || source.Contains(ZtChar('?'))) {
        // Every file (not folder) that the pattern matches in its folder.
        int32_t separator = source.GetLength() - 1;
        while (separator >= 0 && !IsPathSeparator(source.GetAt(separator).Unicode()))
            separator--;
        const ZtString folder = source.Left(separator + 1);
        const ZtString pattern = source.Mid(separator + 1);
        Directory directory;
        // An empty folder is searched as "./", but the paths below are built from the folder as
        // typed, so the file names carry no added prefix.
        if (!directory.SetPath(folder.IsEmpty() ? ZtString("./") : folder)) {
            // WhyNotReadable judges files, so for a folder that exists its answer can be "is a
            // folder". That would explain nothing here and is replaced by "cannot be read".
            const ZtString why = WhyNotReadable(folder);
            GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s",
                (ZtString("Warning: the folder ") + PathForWideMessage(folder) + " of the input file pattern "
                    + (why.IsEmpty() || why == "is a folder" ? ZtString("cannot be read") : why)
                    + ", no QVX is created.")
                    .ToUtf16());
            // Not a failure of the command line: the input list stays empty, the database and
            // target steps pass at once, and Run goes on to validation or the usage.
            return 0;
        }
        // Holds the first match that is not a regular file. Once it is set, the loop adds no more
        // files but still walks to the end, because each entry it is given has to be deleted.
        ZtString refused;
        for (FileSystemEntry* entry = directory.FindFirst(pattern); entry != nullptr; entry = directory.FindNext()) {
            if (!entry->IsDirectory() && refused.IsEmpty()) {
                const ZtString path = folder + entry->GetName();
                // A FIFO would be waited on for ever: the run is refused before any file is read.
                if (WhyNotReadable(path) == "is not a regular file")
                    refused = path;
                else
                    m_inputFiles.Add(FilePathEntry(path, 0, 0));
            }
            // The entries handed out by FindFirst and FindNext belong to this loop, folders and
            // refused files included.
            delete entry;
        }
        directory.FindClose();
        if (!refused.IsEmpty()) {
            LogFramed(ZtString("# Error: Input file (") + PathForWideMessage(refused) + ") is not a regular file!");
            PrintUsage();
            // Files matched before the refused one are already in the list; they are dropped so
            // that a refused pattern leaves no input behind.
            m_inputFiles.RemoveAll();
            return ResultNoInputFile;
        }
        // Nothing to compile: Run shows the usage (or validates the -v/-vs file).
        if (m_inputFiles.GetSize() == 0)
            GetLogger()->PrintW(kQVXCreatorAppUserCode, u"Warning: no input file matches %s, no QVX is created.",
                PathForWideMessage(source).ToUtf16());
        return 0;
    }

    // Told as it is: a file that is missing, one that cannot be read, or a folder.
    const ZtString fault = WhyNotReadable(source);
    // An empty text means that the file can be read. Otherwise the text is the second half of the
    // message, except that "does not exist" is worded as "not found!".
    if (!fault.IsEmpty()) {
        LogFramed(ZtString("# Error: Input file (") + PathForWideMessage(source)
            + (fault == "does not exist" ? ZtString(") not found!") : ZtString(") ") + fault + "!"));
        PrintUsage();
        return ResultNoInputFile;
    }

    const ZtString typeText = value.Mid(first + 1, second - first - 1);
    const ZtString countryText = value.Mid(second + 1);
    int32_t type = 0;
    int32_t country = 0;
    // Each field may be left empty by itself: "cams.asc,,49" logs the notice for the type, keeps
    // type 0 and still reads country code 49.
    if (typeText.IsEmpty())
        GetLogger()->Print(kQVXCreatorAppUserCode, "Wrong type, using default value %s from now on.", "0");
    else
        type = typeText.ParseToInt(nullptr, 10);
    if (countryText.IsEmpty())
        GetLogger()->Print(kQVXCreatorAppUserCode, "Wrong country code, using default value %s from now on.", "0");
    else
        country = countryText.ParseToInt(nullptr, 10);
    // The cast turns a negative type into a very large number, -1 into 4294967295, so one
    // comparison refuses both ends of the range; 65536 itself still passes. One bad value resets
    // both: "cams.asc,400,300" is read with type 0 and country code 0.
    if (static_cast<uint32_t>(type) > 65536 || country < 0 || country > 255) {
        GetLogger()->Print(kQVXCreatorAppUserCode,
            "Wrong type or country code, using default value %s (type) and %s (country code)  from now "
            "on.",
            "0", "0");
        type = 0;
        country = 0;
    }
    m_inputFiles.Add(FilePathEntry(source, type, country));
    return 0;
}

// Fills the switch map from pairs of a switch and its value. The value is tested before the name,
// so an unknown switch at the end of the line is reported as having no parameter and not as
// unknown.
int32_t QVXCreatorApp::ParseSwitches()
{
    for (int32_t i = 0; i < m_arguments.GetSize(); i++) {
        const ZtString& argument = m_arguments[i];
        // Text without a dash that is not the value of a switch is passed over without a message.
        if (!argument.StartsWith("-"))
            continue;
        // A following argument that begins with a dash is taken as the next switch, never as a
        // value: "-w -1" is refused as -w without a parameter, and a file named "-x.csv" has to be
        // written as "./-x.csv".
        if (i + 1 >= m_arguments.GetSize() || m_arguments[i + 1].StartsWith("-")) {
            LogFramed(ZtString("# Error: The parameter for switch \"") + QuotedValue(argument) + "\" was not found!");
            PrintUsage();
            return ResultMissingValue;
        }
        if (GetSwitchIndex(argument) < 0) {
            LogFramed(ZtString("# Error: unknown switch \"") + QuotedValue(argument) + "\"");
            PrintUsage();
            return ResultUnknownSwitch;
        }
        // A file switch whose value is empty names no file: refused as a switch without a value.
        if (IsFileSwitch(argument) && m_arguments[i + 1].Trimmed().IsEmpty()) {
            LogFramed(ZtString("# Error: The parameter for switch \"") + QuotedValue(argument) + "\" is empty!");
            PrintUsage();
            return ResultMissingValue;
        }
        // Kept under the switch as typed (a repeated switch keeps its last value); values are
        // looked up by the lower-case name, so -MA is known but not used.
        m_switches[argument] = m_arguments[i + 1];
        // Steps over the value just stored; the loop's own increment then moves on to the next
        // switch.
        i++;
    }
    return 0;
}

// Checks the -db path by its name and by the kinds of the files around it, and sets
// m_clusterDbPath, which the lock, the content check and ApplyOptions use afterwards. Nothing is
// opened for its content here: that waits until the lock is held.
int32_t QVXCreatorApp::CheckClusterDbSwitch()
{
    ZtString value;
    if (m_inputFiles.GetSize() == 0 || !GetSwitchValue("-db", value))
        return 0;
    // Messages show the path as the user typed it, even where the work is done on the file that a
    // link leads to.
    const ZtString shown = PathForWideMessage(value);
    // A link is followed to the file it names, as for -o: the lock and the backup go beside that
    // file, so that every name of one database takes one lock.
    const platform::ReplaceTarget resolved = platform::resolveReplaceTarget(NativePath(value));
    // True only for a regular file that is there now. It decides below whether the backup matters,
    // since without a database nothing is moved onto it.
    const bool exists = resolved.kind == platform::ReplaceTarget::Kind::Regular;
    // A link whose file's folder is missing stays a link: the database is not made in its place.
    m_clusterDbPath = resolved.kind == platform::ReplaceTarget::Kind::Absent || exists
            || resolved.kind == platform::ReplaceTarget::Kind::NoFolder
        ? PathFromNative(resolved.path)
        : value;
    if (resolved.kind == platform::ReplaceTarget::Kind::Unresolvable) {
        const ZtString why = WhyNotReachable(value);
        if (!why.IsEmpty()) {
            LogFramed(ZtString("# Error: The cluster database (") + shown + ") " + why + "!");
            return ResultBadTarget;
        }
    }
    // The files beside the database take its name and a suffix: one that would not fit in a name
    // of its folder would fail only once the old database was moved aside or the import was done.
    const std::string native = NativePath(m_clusterDbPath);
    // Splits the path at its last slash: "/data/db.dbs" gives the folder "/data", "/db.dbs" gives
    // "/" and "db.dbs" gives ".". The root needs its own case, because cutting before the slash
    // would leave an empty folder.
    const std::string::size_type slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
        : slash == 0                                      ? std::string("/")
                                                          : native.substr(0, slash);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    // pathconf gives -1 when the folder cannot be asked or sets no limit; NAME_MAX is used then.
    // The limit counts bytes. With a limit of 255, the 5 bytes of ".lock" leave 250 for the name
    // of the database.
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t longestSuffix = std::strlen(kLongestClusterDbSuffix);
    const size_t allowed = static_cast<size_t>(nameMax > 0 ? nameMax : NAME_MAX) - longestSuffix;
    if (name.size() > allowed) {
        LogFramed(ZtString("# Error: The file name of the cluster database (") + shown + ") has "
            + ZtString::FromNumber(static_cast<int32_t>(name.size())) + " bytes: at most "
            + ZtString::FromNumber(static_cast<int32_t>(allowed))
            + " leave room for the names of its lock and backup files beside it!");
        return ResultBadTarget;
    }
    std::error_code ignored;
    const std::filesystem::path database(NativePath(value));
    const std::filesystem::path backup(NativePath(m_clusterDbPath + ".bak"));
    // Asked of the path as typed; is_directory follows links, so a link to a folder is refused
    // here as well. It stands before the test for other irregular kinds so that a folder gets its
    // own wording and result code.
    if (std::filesystem::is_directory(database, ignored)) {
        LogFramed(ZtString("# Error: The cluster database (") + shown + ") is a folder!");
        return ResultBadClusterDb;
    }
    // A device, FIFO or socket (or a link to one) is never moved aside, replaced or removed.
    if (resolved.kind == platform::ReplaceTarget::Kind::NotRegular) {
        LogFramed(ZtString("# Error: The cluster database (") + shown + ") is not a regular file!");
        return ResultBadTarget;
    }
    // An existing database is moved to its backup: what stands there must be a file the move may
    // replace, else the create step could not move the database aside.
    const ZtString backupShown = PathForWideMessage(m_clusterDbPath + ".bak");
    if (exists
        && platform::resolveReplaceTarget(NativePath(m_clusterDbPath + ".bak")).kind
            == platform::ReplaceTarget::Kind::NotRegular) {
        LogFramed(ZtString("# Error: The backup of the cluster database (") + backupShown + ") is "
            + (std::filesystem::is_directory(backup, ignored) ? "a folder" : "not a regular file")
            + ": the existing database cannot be moved there!");
        return ResultBadClusterDb;
    }
    // The files beside it are checked as the target file is, before anything is moved.
    ZtString refusal;
    // A result other than 0 comes with the finished message in refusal, which only has to be
    // framed and logged.
    if (const int32_t result = ClusterDbFiles::CheckKinds(m_clusterDbPath, exists, refusal)) {
        LogFramed(refusal);
        return result;
    }
    for (int32_t i = 0; i < m_inputFiles.GetSize(); i++) {
        const ZtString& input = m_inputFiles[i].m_path;
        const std::filesystem::path file(NativePath(input));
        // Compares the files themselves and not their names, so an input reached through a link or
        // a hard link is found too. If the comparison fails, as when the database does not exist
        // yet, the two count as different.
        if (std::filesystem::equivalent(database, file, ignored)) {
            LogFramed(ZtString("# Error: The cluster database (") + shown + ") is the input file "
                + PathForWideMessage(input) + "!");
            return ResultBadClusterDb;
        }
        if (std::filesystem::equivalent(backup, file, ignored)) {
            LogFramed(ZtString("# Error: The backup of the cluster database (") + shown + ".bak) is the input file "
                + PathForWideMessage(input) + "!");
            return ResultBadClusterDb;
        }
        // Its journals and its lock are made, written or removed by the run.
        for (const ClusterDbFiles::Companion& companion : ClusterDbFiles::kCompanions) {
            const ZtString beside = ClusterDbFiles::PathOf(m_clusterDbPath, companion);
            // Database and backup were compared just above with messages of their own. They are
            // recognised by address, which works because the list is walked by reference; a copy
            // of the entry would never match.
            if (&companion == &ClusterDbFiles::Database() || &companion == &ClusterDbFiles::Backup()
                || !std::filesystem::equivalent(std::filesystem::path(NativePath(beside)), file, ignored))
                continue;
            // The description also serves in mid-sentence in CheckTargetSwitches. Here it opens
            // the sentence, so its first letter is skipped and a capital T put in its place; the
            // description must therefore begin with a "t".
            LogFramed(ZtString("# Error: T") + (companion.what + 1) + " (" + PathForWideMessage(beside)
                + ") is the input file " + PathForWideMessage(input) + "!");
            return ResultBadClusterDb;
        }
    }
    return 0;
}

// Decides from what the files hold whether an existing database may be replaced. It needs the lock
// taken by LockClusterDb, both to keep other runs away from the path and to learn whether an
// earlier run was left unfinished.
int32_t QVXCreatorApp::CheckClusterDbContent()
{
    ZtString value;
    // With a fault noted by LockClusterDb no lock is held, and Run will report the fault; there is
    // nothing to inspect until then.
    if (m_inputFiles.GetSize() == 0 || !GetSwitchValue("-db", value) || !m_clusterDbFault.IsEmpty())
        return 0;
    const ZtString shown = PathForWideMessage(value);
    const std::string database = NativePath(m_clusterDbPath);
    // Another run builds or reads it, perhaps by another name (a hard link): the lock beside this
    // name does not tell.
    if (ClusterDbFiles::IsHeldElsewhere(database)) {
        LogFramed(ZtString("# Error: The cluster database (") + shown + ") is in use by another run!");
        return ResultBadTarget;
    }
    // Words for the three kinds that lead to a refusal. The last text is the answer for whatever
    // is neither empty nor another kind of file, so it must not be asked about an accepted kind.
    const auto kindOf = [](ClusterDbFiles::Content content) {
        return content == ClusterDbFiles::Empty    ? "an empty file"
            : content == ClusterDbFiles::OtherFile ? "a file of another kind"
                                                   : "an SQLite database of another kind";
    };
    const ClusterDbFiles::Content content = ClusterDbFiles::ContentOf(database);
    switch (content) {
    case ClusterDbFiles::Absent:
        return 0;
    // The finding is noted through the lock before the run goes on. If that note cannot be written
    // the run is refused, since the unfinished state would otherwise go unrecorded.
    case ClusterDbFiles::Unfinished:
        // Its build ended before it was closed: its backup holds the last good database.
        if (!m_clusterDbLock.NoteLeftUnfinished()) {
            LogFramed(ZtString("# Error: The lock file of the cluster database (")
                + PathForWideMessage(m_clusterDbPath + ".lock")
                + ") cannot be written: " + ZtString::FromUtf8(std::strerror(m_clusterDbLock.GetError())) + "!");
            return ResultBadTarget;
        }
        return 0;
    case ClusterDbFiles::Empty:
    case ClusterDbFiles::ForeignDatabase:
        // What a run that ended abnormally leaves of the database it began (its lock says so).
        if (m_clusterDbLock.WasLeftUnfinished())
            return 0;
        // Without the note of an unfinished run, an empty file or a foreign database is somebody's
        // own file and is refused like any other kind.
        [[fallthrough]];
    // Refused whatever the lock says: the note of an unfinished run excuses only the two cases
    // above.
    case ClusterDbFiles::OtherFile:
        LogFramed(ZtString("# Error: The cluster database (") + shown + ") is " + kindOf(content)
            + ", no cluster database: it is neither moved aside nor replaced!");
        return ResultBadClusterDb;
    case ClusterDbFiles::ClusterDatabase:
        break;
    }
    // The database goes to its backup, which it replaces: only a cluster database is replaced.
    if (m_clusterDbLock.WasLeftUnfinished())
        return 0;
    const ZtString backup = ClusterDbFiles::PathOf(m_clusterDbPath, ClusterDbFiles::Backup());
    const ClusterDbFiles::Content backupContent = ClusterDbFiles::ContentOf(NativePath(backup));
    // These three may be replaced or need no replacing: no backup, an earlier cluster database, or
    // one whose build did not end. Anything else at the backup's name would be lost when the
    // database is moved there, so the run stops.
    if (backupContent == ClusterDbFiles::Absent || backupContent == ClusterDbFiles::ClusterDatabase
        || backupContent == ClusterDbFiles::Unfinished)
        return 0;
    LogFramed(ZtString("# Error: The backup of the cluster database (") + PathForWideMessage(backup) + ") is "
        + kindOf(backupContent) + ", no cluster database: the existing database would replace it; it is left alone!");
    return ResultBadClusterDb;
}

// Makes sure that writing the -o and -s files cannot overwrite something else the run uses. The
// comparisons with other files come before CheckWritableTarget, so that a clash is named as a
// clash.
int32_t QVXCreatorApp::CheckTargetSwitches()
{
    if (m_inputFiles.GetSize() == 0)
        return 0;
    struct Target {
        const char* name;
        const char* what;
    };
    static const Target kTargets[] = { { "-o", "target file" }, { "-s", "statistics file" } };
    ZtString database;
    const bool hasDatabase = GetSwitchValue("-db", database);
    ZtString output;
    const bool hasOutput = GetSwitchValue("-o", output);
    for (const Target& target : kTargets) {
        ZtString value;
        if (!GetSwitchValue(target.name, value))
            continue;
        // The shared start of the clash messages; each test below adds which file the target
        // collides with.
        const ZtString intro = ZtString("# Error: The ") + target.what + " (" + PathForWideMessage(value) + ") is ";
        for (int32_t i = 0; i < m_inputFiles.GetSize(); i++) {
            const ZtString& input = m_inputFiles[i].m_path;
            // SameFile also compares resolved names, so a clash is found when a file is not there
            // yet, which a plain equivalence test would miss.
            if (SameFile(value, input)) {
                LogFramed(intro + "the input file " + PathForWideMessage(input) + "!");
                return ResultBadTarget;
            }
        }
        // The cluster database is made by the run: it need not exist yet.
        if (hasDatabase && (SameFile(value, database) || SameFile(value, database + ".bak"))) {
            LogFramed(intro + "the cluster database " + PathForWideMessage(database) + " or its backup!");
            return ResultBadTarget;
        }
        // The lock, and the journals that SQLite would make beside it or the next run remove.
        for (const ClusterDbFiles::Companion& companion : ClusterDbFiles::kCompanions) {
            // Without -db the database text is empty and the suffix alone would be compared as a
            // file name, hence the first condition. Database and backup were already tested above.
            if (!hasDatabase || &companion == &ClusterDbFiles::Database() || &companion == &ClusterDbFiles::Backup()
                || !SameFile(value, database + companion.suffix))
                continue;
            LogFramed(intro + companion.what + " " + PathForWideMessage(database) + "!");
            return ResultBadTarget;
        }
        // The statistics are written after the QVX file: into it, they would replace the map.
        if (hasOutput && target.name != kTargets[0].name && SameFile(value, output)) {
            LogFramed(intro + "the target file " + PathForWideMessage(output) + "!");
            return ResultBadTarget;
        }
        const int32_t result = CheckWritableTarget(value, target.what);
        if (result != 0)
            return result;
    }
    return 0;
}

// Returns 0 when the target can be replaced or newly made, else logs the reason and returns
// ResultBadTarget. Nothing is created or changed by the test.
int32_t QVXCreatorApp::CheckWritableTarget(const ZtString& path, const char* what)
{
    // The file is written at the end of the run: a folder that is missing or closed, or a target
    // that is no regular file (which would be replaced by one), is told now, not after the import.
    const platform::ReplaceTarget target = platform::resolveReplaceTarget(NativePath(path));
    const ZtString intro = ZtString("# Error: The ") + what + " (" + PathForWideMessage(path) + ")";
    const ZtString folderIntro = ZtString("# Error: The folder of the ") + what + " (" + PathForWideMessage(path) + ")";
    std::error_code ignored;
    switch (target.kind) {
    case platform::ReplaceTarget::Kind::NotRegular:
        LogFramed(intro
            + (std::filesystem::is_directory(target.path, ignored) ? " is a folder!" : " is not a regular file!"));
        return ResultBadTarget;
    case platform::ReplaceTarget::Kind::NoFolder:
        // An empty text from DanglingLinkText means that the path is no link, so the folder of the
        // path itself is the one that is absent.
        LogFramed(
            DanglingLinkText(path, intro).IsEmpty() ? folderIntro + " does not exist!" : DanglingLinkText(path, intro));
        return ResultBadTarget;
    case platform::ReplaceTarget::Kind::Unresolvable: {
        // A name too long for its folder, a loop of links, a closed folder: each in its own words.
        const ZtString why = WhyNotReachable(path);
        LogFramed(intro + " " + (why.IsEmpty() ? ZtString("cannot be looked up") : why) + "!");
        return ResultBadTarget;
    }
    case platform::ReplaceTarget::Kind::Regular:
        // Its folder would let the rename replace it.
        if (const int error = platform::replaceTargetWriteError(target)) {
            LogFramed(intro + " cannot be written: " + std::strerror(error) + "!");
            return ResultBadTarget;
        }
        break;
    case platform::ReplaceTarget::Kind::Absent:
        break;
    }
    // The resolved path is used, so for a link the folder tested is that of the file it names and
    // not the one the link lies in.
    const std::filesystem::path file(target.path);
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "out.qvx" has an empty parent path, which access would reject; it stands
    // for the current folder.
    if (folder.empty())
        folder = ".";
    // Making or renaming an entry in a folder needs both write and search permission on it, so
    // both are asked for.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        LogFramed(folderIntro + " cannot be written!");
        return ResultBadTarget;
    }
    return 0;
}

// Returns the whole message for a link whose target folder is absent, or an empty text when the
// path is no link. It does not test the folder itself: callers use it only after learning that
// something on the path does not exist.
ZtString QVXCreatorApp::DanglingLinkText(const ZtString& path, const ZtString& intro)
{
    // Said as the link it is: its own folder is there, the one of the file it names is not.
    std::error_code failed;
    const std::filesystem::path link(NativePath(path));
    // is_symlink looks at the path itself and does not follow it, so it also answers true for a
    // link that leads nowhere.
    if (!std::filesystem::is_symlink(link, failed))
        return ZtString("");
    const platform::ReplaceTarget target = platform::resolveReplaceTarget(link.string());
    // A relative link is resolved against its own folder: "./x" is shown as the link has it, "x".
    const std::string file = target.path.compare(0, 2, "./") == 0 ? target.path.substr(2) : target.path;
    return intro + " is a link to " + PathForWideMessage(PathFromNative(file)) + ", whose folder does not exist!";
}

// Takes the lock beside the resolved database. Refusals end the run at once, but a folder that is
// absent or closed is only kept in m_clusterDbFault with a result of 0, so that ApplyOptions can
// still give its warnings before Run reports it.
int32_t QVXCreatorApp::LockClusterDb()
{
    ZtString database;
    if (m_inputFiles.GetSize() == 0 || !GetSwitchValue("-db", database))
        return 0;
    const ZtString lockPath = PathForWideMessage(m_clusterDbPath + ".lock");
    switch (m_clusterDbLock.Acquire(m_clusterDbPath)) {
    case ClusterDbLock::Locked:
        return 0;
    case ClusterDbLock::InUse:
        LogFramed(
            ZtString("# Error: The cluster database (") + PathForWideMessage(database) + ") is in use by another run!");
        return ResultBadTarget;
    case ClusterDbLock::NotALockFile:
        LogFramed(ZtString("# Error: The lock file of the cluster database (") + lockPath
            + ") is a file of another kind; it is left alone!");
        return ResultBadTarget;
    case ClusterDbLock::LinkedElsewhere:
        LogFramed(ZtString("# Error: The lock file of the cluster database (") + lockPath
            + ") is linked elsewhere: another name reaches the same file; it is left alone!");
        return ResultBadTarget;
    case ClusterDbLock::CannotCreate:
        break;
    }
    // Reached only when the lock file could not be made; the error number tells a fault of the
    // folder from other failures.
    const int error = m_clusterDbLock.GetError();
    // A database that cannot be made in its folder is the create step's failure: told after the
    // warnings of the other switches, with the step's result code (Run).
    if (error == ENOENT || error == ENOTDIR) {
        const ZtString intro = ZtString("# Error: The cluster database (") + PathForWideMessage(database) + ")";
        m_clusterDbFault = DanglingLinkText(database, intro);
        if (m_clusterDbFault.IsEmpty())
            m_clusterDbFault = ZtString("# Error: The folder of the cluster database (") + PathForWideMessage(database)
                + ") does not exist!";
        return 0;
    }
    // The folder exists but does not let this run write: permission denied, a read-only file
    // system or a forbidden operation.
    if (error == EACCES || error == EROFS || error == EPERM) {
        m_clusterDbFault = ZtString("# Error: The folder of the cluster database (") + PathForWideMessage(database)
            + ") cannot be written!";
        return 0;
    }
    // Other errors, a full disk for example, say nothing about the folder and are reported at
    // once.
    LogFramed(ZtString("# Error: The lock file of the cluster database (") + lockPath
        + ") cannot be made: " + ZtString::FromUtf8(std::strerror(error)) + "!");
    return ResultBadTarget;
}

// Names a database in a new temporary folder for a run without -db. On false the path is left
// untouched and m_privateFolder holds the error. The folder is a member because it has to last
// until Cleanup removes it.
bool QVXCreatorApp::MakePrivateClusterDbPath(ZtString& path)
{
    if (!m_privateFolder.Create())
        return false;
    path = m_privateFolder.GetPath() + "/db.dbs";
    return true;
}

// Translates the switches into the configuration. Bad optional values are logged and replaced by a
// default or ignored; none of them stops the run. It does nothing when there are no input files or
// when the constructor refused the command line.
void QVXCreatorApp::ApplyOptions()
{
    if (m_inputFiles.GetSize() == 0 || m_appConfig == nullptr)
        return;
    AppConfig& job = *m_appConfig;
    ClusterDbConfig& cluster = job.m_clusterDbConfig;
    ExportConfig& exportConfig = job.m_exportConfig;
    ZtString value;

    if (GetSwitchValue("-db", value)) {
        // The resolved path is used, not the typed one, so the database that is built is the one
        // whose lock is held.
        job.m_clusterDbPath = m_clusterDbPath;
        job.m_clusterDbName = m_clusterDbPath;
        // The creator only borrows the lock. It stays a member of this object and is released in
        // Cleanup, after the creator is gone.
        m_creator->SetClusterDbLock(&m_clusterDbLock);
    } else {
        job.m_clusterDbName = ZtString("db.dbs");
        // A database nobody asked for by name is marked for removal; its folder goes in Cleanup.
        job.m_clusterDbRemovedAtEnd = true;
        // A failure is logged here but sets no result: the path is emptied and the configuration
        // is still completed.
        if (!MakePrivateClusterDbPath(job.m_clusterDbPath)) {
            GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s",
                (ZtString("Error: cannot create a temporary folder for the cluster database in ")
                    + PathFromNative(PrivateWorkFolder::TemporaryRoot()) + ": "
                    + ZtString::FromUtf8(std::strerror(m_privateFolder.GetError()))
                    + ". Name the cluster database with -db, or set TMPDIR to a folder that can be written.")
                    .ToUtf16());
            job.m_clusterDbPath = ZtString("");
        }
    }
    job.m_writeBrandNames = false;

    if (!GetSwitchValue("-o", value))
        value = ZtString("content.qvx");
    exportConfig.m_outputPath = value;
    exportConfig.m_outputFolder = value;

    // The choice of content is fixed, whatever the switches: POIs, map and country table are
    // built, while routing, geocoding, TMC and traffic patterns are not.
    cluster.m_createRoutingGuidance = false;
    cluster.m_createGeocoding = false;
    cluster.m_geocodeRoutingClusters = false;
    cluster.m_createPOIs = true;
    cluster.m_createMap = true;
    cluster.m_createMap2 = true;
    cluster.m_createTMC = false;
    cluster.m_createCountryTable = true;
    cluster.m_createTrafficPatterns = false;
    job.m_export = true;

    // Only the starting value: a readable -idx turns the geocoding export on again below.
    exportConfig.GetGeocodingExportConfig()->m_export = false;
    exportConfig.GetPOIExportConfig()->m_export = true;
    exportConfig.GetRoutingGuidanceExportConfig()->m_export = false;
    exportConfig.GetRoutingGuidanceExportConfig()->SetExportTrafficPattern(false);
    exportConfig.m_exportRoadNames = false;
    exportConfig.m_exportTMC = false;
    exportConfig.m_exportMap = true;
    exportConfig.m_tmcExportOption = 0;

    exportConfig.m_worldRegion = GetSwitchValue("-w", value) ? value.ParseToInt(nullptr, 10) : 0;
    ApplyVersions();

    POIExportConfig* poi = exportConfig.GetPOIExportConfig();
    if (GetSwitchValue("-idx", value)) {
        signed char ok = 0;
        const int32_t indices = value.ParseToInt(&ok, 10);
        // Any readable number switches the geocoding export on, but only 1, 2 and 3 add an index:
        // 1 the names, 2 the phone numbers, 3 both.
        if (ok) {
            exportConfig.GetGeocodingExportConfig()->m_export = true;
            if (indices == 1 || indices == 3)
                poi->SetExportGlobalPOINameIndices(true);
            if (indices == 2 || indices == 3)
                poi->SetExportPOIPhoneIndices(true);
        } else {
            LogFramed(ZtString("# WARNING: invalid index info: %1, no indices will be created.")
                          .Argument(QuotedValue(value)));
            poi->SetExportPOIPhoneIndices(false);
        }
    } else {
        poi->SetExportPOIPhoneIndices(false);
    }

    if (GetSwitchValue("-s", value)) {
        job.m_writeClusterStatistics = true;
        job.m_statisticsPOIs = true;
        job.m_statisticsPath = value;
    } else {
        job.m_writeClusterStatistics = false;
    }

    if (GetSwitchValue("-supplier", value)) {
        uint32_t supplier = 0;
        // Accepts 0 to 16. For anything else only the warning is given and SetSupplier is not
        // called.
        if (ParseRange(value, 16, supplier))
            m_creator->SetSupplier(static_cast<int32_t>(supplier));
        else
            GetLogger()->PrintW(
                kQVXCreatorAppUserCode, u"Warning: invalid supplier value: %s", QuotedValue(value).ToUtf16());
    }

    if (GetSwitchValue("-media", value)) {
        signed char ok = 0;
        const uint32_t media = value.ParseToUInt(&ok, 10);
        if (!ok) {
            GetLogger()->PrintW(kQVXCreatorAppUserCode, u"Warning: invalid value for creating media block: %s",
                QuotedValue(value).ToUtf16());
        } else if (media % 256 != 0) {
            exportConfig.m_mediaBlockForPOIs = true;
            cluster.m_importMedia = true;
        } else {
            exportConfig.m_mediaBlockForPOIs = false;
        }
    }

    exportConfig.m_exportMode = ExportConfig::ExportZoneList;
    // Emptied first, so that calling this method again does not enter the same files twice.
    cluster.m_inputFiles.RemoveAll();
    for (int32_t i = 0; i < m_inputFiles.GetSize(); i++)
        cluster.m_inputFiles.Add(m_inputFiles[i]);
    // Handed over last, when all fields are set. The creator gets a pointer to the configuration
    // that this object owns, so the configuration has to outlive it.
    m_creator->SetAppConfig(&job);
}

// Sets the two content versions and the POI master type. Each is 0 unless its switch holds a
// usable number, and each outcome of a version is logged.
void QVXCreatorApp::ApplyVersions()
{
    ExportConfig& exportConfig = m_appConfig->m_exportConfig;
    ZtString value;
    // One row for each version switch: where the number goes and the three messages. The texts for
    // a missing and a valid value are formats that take one number; the one for an invalid value
    // has its %1 filled with the quoted input.
    struct Version {
        const char* name;
        int32_t* target;
        const char16_t* missing;
        const char* valid;
        const char* invalid;
    };
    const Version versions[] = {
        { "-ma", &exportConfig.m_majorVersion, u"major version not specified, using default major version: %d",
            "major version: %d", "# WARNING: invalid major version: %1, using default major version: 0" },
        { "-mi", &exportConfig.m_minorVersion, u"minor version not specified, using default minor version: %d",
            "minor version: %d", "# WARNING: invalid minor version: %1, using default minor version: 0" },
    };
    // The 0 is stored before the switch is looked up, so the missing and the invalid case need no
    // assignment of their own.
    for (const Version& version : versions) {
        *version.target = 0;
        if (!GetSwitchValue(version.name, value)) {
            GetLogger()->PrintW(kQVXCreatorAppUserCode, version.missing, 0);
            continue;
        }
        uint32_t number = 0;
        // The range is 0 to 65535: "65535" is taken, while "65536" brings the warning and leaves
        // the version at 0.
        if (ParseRange(value, 65535, number)) {
            *version.target = static_cast<int32_t>(number);
            GetLogger()->Print(kQVXCreatorAppUserCode, version.valid, *version.target);
        } else {
            LogFramed(ZtString(version.invalid).Argument(QuotedValue(value)));
        }
    }

    POIExportConfig* poi = exportConfig.GetPOIExportConfig();
    // Stays 0 when -mt is absent or unreadable. This differs from a typed 0, which the calculation
    // below turns into 65535.
    poi->m_poiMasterType = 0;
    if (!GetSwitchValue("-mt", value)) {
        GetLogger()->PrintW(kQVXCreatorAppUserCode, u"POI master type not specified, using default master type: %d", 0);
        return;
    }
    signed char ok = 0;
    // A number may be written in hexadecimal after "0x": "0x130" and "304" give the same master
    // type.
    const uint32_t masterType = value.StartsWith("0x") ? value.Mid(2).ParseToUInt(&ok, 16) : value.ParseToUInt(&ok, 10);
    // The number goes into the upper 16 bits and the lower 16 are all set: 304 is 0x130 and is
    // stored as 0x0130FFFF, which is 19988479.
    if (ok)
        poi->m_poiMasterType = (masterType << 16) | 0xFFFF;
    else
        LogFramed(
            ZtString("# WARNING: invalid master type: %1, using default master type: 0").Argument(QuotedValue(value)));
}

// Returns the result of the one thing it does, in this order: report a database fault, run the
// creator, validate for -vs, validate for -v, print the usage. It does not look at m_result
// itself.
int32_t QVXCreatorApp::Run()
{
    // The fault that LockClusterDb put aside. It is tested before the creator is started, since no
    // lock was obtained and the database could not be made.
    if (m_inputFiles.GetSize() != 0 && !m_clusterDbFault.IsEmpty()) {
        ZtString database;
        GetSwitchValue("-db", database);
        LogFramed(m_clusterDbFault);
        GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s",
            (ZtString("ERROR: Cannot open db file ") + PathForWideMessage(database) + "!").ToUtf16());
        return ResultClusterDatabase;
    }
    if (m_inputFiles.GetSize() != 0 && m_creator != nullptr) {
        const int32_t result = m_creator->RunGuarded();
        if (result == 0)
            TellWhatTheFileLacks();
        return result;
    }

    // With an accepted command line this point is reached only when the -i pattern gave no files:
    // a plain input file that can be read has already led to the creator.
    ZtString file;
    if (GetSwitchValue("-vs", file)) {
        StdCsvHandler standard;
        const int32_t result = standard.Validate(file);
        GetLogger()->PrintW(kQVXCreatorAppUserCode, u"File %s", PathForWideMessage(file).ToUtf16());
        GetLogger()->Print(kQVXCreatorAppUserCode, result == 0 ? "Validation OK!" : "Validation Failed!");
        return result;
    }
    // Tries the standard format first and the free format second; the result of the last handler
    // tried is the one returned.
    if (GetSwitchValue("-v", file)) {
        StdCsvHandler standard;
        int32_t result = standard.Validate(file);
        GetLogger()->PrintW(kQVXCreatorAppUserCode, u"File %s", PathForWideMessage(file).ToUtf16());
        // A file that cannot be read, or holds no line to read, is no better in the other format: its
        // error is told once.
        if (result != 0 && WhyNotReadable(file).IsEmpty()
            && CustomPOIFileHandler::TextShapeOf(file) == CustomPOIFileHandler::TextLines) {
            // This closes the first attempt only. A file in the free format therefore logs
            // "Validation Failed!" and afterwards "Validation OK!", and the last line is the one
            // that counts.
            GetLogger()->Print(kQVXCreatorAppUserCode, "Validation Failed!");
            NonStdCsvHandler free;
            result = free.Validate(file);
        }
        GetLogger()->Print(kQVXCreatorAppUserCode, result == 0 ? "Validation OK!" : "Validation Failed!");
        return result;
    }
    PrintUsage();
    return 0;
}

// Called by Run only after the creator returned 0, so these notes accompany a success and never an
// error.
void QVXCreatorApp::TellWhatTheFileLacks() const
{
    // Said once, at the end: a run of many POIs that writes a small file would otherwise look like a
    // fault, or like a success with POIs.
    ZtString output;
    // The same fallback name as in ApplyOptions; the two must stay equal for the note to name the
    // file that was written.
    if (!GetSwitchValue("-o", output))
        output = ZtString("content.qvx");
    GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s",
        (ZtString("NOTE: The POIs were imported into the cluster database, but the QVX file ")
            + PathForWideMessage(output) + " holds no POI block: no POI block layout is known.")
            .ToUtf16());
    ZtString unused;
    // Collects the switches that were given, with their values: "-idx 3 -media 1" yields "-idx 3
    // and -media 1". With neither switch the text stays empty and the second note is left out.
    for (const char* name : { "-idx", "-media" }) {
        ZtString value;
        if (GetSwitchValue(name, value))
            unused += (unused.IsEmpty() ? ZtString("") : ZtString(" and ")) + name + " " + value;
    }
    if (!unused.IsEmpty())
        GetLogger()->PrintW(kQVXCreatorAppUserCode, u"%s",
            (ZtString("NOTE: ") + unused + " had no effect: no POI index or media block layout is known.").ToUtf16());
}

// Undoes the run in the reverse of its dependencies. The pointers are cleared after deletion, so
// the destructor can call this again after an earlier call without deleting twice.
void QVXCreatorApp::Cleanup()
{
    // The creator goes first, because it was given pointers to both the lock and the
    // configuration, which are released below.
    delete m_creator;
    m_creator = nullptr;
    m_clusterDbLock.Release();
    // The private cluster database of a run without -db is this run's alone: it goes with its folder.
    m_privateFolder.Remove();
    delete m_appConfig;
    m_appConfig = nullptr;
    m_inputFiles.RemoveAll();
    m_switches.RemoveAll();
    m_arguments.RemoveAll();
}
