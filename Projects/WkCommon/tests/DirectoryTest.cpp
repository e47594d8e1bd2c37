/*
 * Checks the path functions on plain text and then Directory, FileExists, DirectoryExists and
 * GetFileSystemEntry on real files. Each test that touches the disk works in a TempFolder of its
 * own and points a Directory at it with SetPath, after which relative names are resolved against
 * that folder. List runs a whole enumeration, FindFirst, FindNext until null, then FindClose, and
 * copies the entries into Listed values that can be compared and printed. Windows spellings with
 * backslashes and drive letters stand beside slash paths, because the functions take both.
 */
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace directory_test {

namespace {

// The length is passed along, so the text is not measured by its first zero byte.
ZtString Text(const std::string& utf8)
{
    return ZtString::FromUtf8(utf8.c_str(), static_cast<int32_t>(utf8.size()));
}

std::string Utf8(const ZtString& text)
{
    // Held in a variable because GetConstData points into the array, which has to outlive the
    // copy.
    ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

void Touch(const std::string& path, const std::string& content = "x")
{
    // The stream is a temporary, destroyed at the end of the statement, so the file is written and
    // closed when Touch returns. Binary mode keeps its size equal to that of content, one byte by
    // default.
    std::ofstream(path, std::ios::binary) << content;
}

// A copy of what an entry reports, as the entry itself is deleted during the listing. isFile
// records whether the object is a File by its dynamic type, separately from what IsDirectory
// answers.
struct Listed {
    std::string name;
    bool isDirectory;
    uint64_t size;
    bool isFile;
    bool operator==(const Listed& o) const
    {
        return name == o.name && isDirectory == o.isDirectory && size == o.size && isFile == o.isFile;
    }
};

// Lets a failed comparison print readable entries. isFile is not printed, so two entries that
// differ only there look alike in the message.
std::ostream& operator<<(std::ostream& out, const Listed& entry)
{
    return out << entry.name << (entry.isDirectory ? "/" : "") << " " << entry.size;
}

std::vector<Listed> List(Directory& directory, const char* pattern)
{
    std::vector<Listed> listed;
    for (FileSystemEntry* entry = directory.FindFirst(ZtString(pattern)); entry != nullptr;
         entry = directory.FindNext()) {
        // Entries belong to the caller. This one is deleted at the end of the loop body, before
        // FindNext fetches another.
        std::unique_ptr<FileSystemEntry> owned(entry);
        listed.push_back({ Utf8(entry->GetName()), entry->IsDirectory(), entry->GetEntrySize(),
            dynamic_cast<File*>(entry) != nullptr });
    }
    // Ends the enumeration, even one that found nothing; while one is open, the next FindFirst
    // returns null.
    directory.FindClose();
    return listed;
}

} // namespace

TEST(PathNames, WindowsRulesAsText)
{
    struct Case {
        const char* path;
        bool absolute;
    };
    // One leading separator of either kind is enough. A drive letter needs a separator after its
    // colon, so "D:x" is relative, as is the empty path.
    const Case cases[] = { { "\\\\server\\share", true }, { "D:\\x", true }, { "D:/x", true }, { "/home", true },
        { "\\x", true }, { "x\\y", false }, { "D:x", false }, { "", false } };
    for (const Case& c : cases)
        EXPECT_EQ(IsAbsolutePath(ZtString(c.path)), c.absolute) << c.path;

    struct Steps {
        const char* path;
        std::vector<std::string> steps;
    };
    // The steps are the folders to create, outermost first, each a prefix of the path with its
    // separators unchanged. The drive "C:" is no step of its own, but the server in
    // "\\\\srv\\share\\d" is. A separator at the end adds nothing.
    const Steps steps[] = {
        { "C:\\a\\b", { "C:\\a", "C:\\a\\b" } },
        { "C:\\a\\b\\", { "C:\\a", "C:\\a\\b" } },
        { "\\\\srv\\share\\d", { "\\\\srv", "\\\\srv\\share", "\\\\srv\\share\\d" } },
        { "/tmp/x", { "/tmp", "/tmp/x" } },
        { "rel/dir", { "rel", "rel/dir" } },
    };
    for (const Steps& c : steps) {
        std::vector<std::string> got;
        for (const ZtString& step : PathCreationSteps(ZtString(c.path)))
            got.push_back(Utf8(step));
        EXPECT_EQ(got, c.steps) << c.path;
    }
    // Only the separators change: backslashes become slashes, while the drive and the UTF-8 bytes
    // of the name stay.
    EXPECT_EQ(NativePath(Text("C:\\Ordner\\Stra\xC3\x9F"
                              "e.txt")),
        "C:/Ordner/Stra\xC3\x9F"
        "e.txt");
}

// A name from the system comes back byte for byte, valid UTF-8 or not (Latin-1, cut sequences,
// overlong forms, encoded surrogates, bytes beyond U+10FFFF), and a message shows each stray byte.
TEST(PathNames, NamesThatAreNoUtf8ComeBackByteForByte)
{
    struct Case {
        std::string bytes;
        std::string message; // PathForMessage
    };
    // The message text is Latin-1: the two bytes of a valid U+00DF become the single DF, and a
    // character beyond Latin-1 shows as question marks, two for the emoji. A stray byte is spelled
    // out as a backslash, "x" and two hex digits.
    const Case cases[] = {
        { "M\xFCller.csv", "M\\xFCller.csv" },
        { "Stra\xC3\x9F"
          "e",
            "Stra\xDF"
            "e" },
        { "cut\xE2\x82", "cut\\xE2\\x82" },
        { "over\xC0\x80long", "over\\xC0\\x80long" },
        { "sur\xED\xA0\x80", "sur\\xED\\xA0\\x80" },
        { "big\xF5\x80\x80\x80", "big\\xF5\\x80\\x80\\x80" },
        { "emoji\xF0\x9F\x97\xBA", "emoji??" },
        { "", "" },
    };
    for (const Case& c : cases) {
        const ZtString path = PathFromNative(c.bytes);
        // The way back has to give the exact bytes, or a file with such a name could be listed but
        // not opened.
        EXPECT_EQ(NativePath(path), c.bytes) << c.message;
        EXPECT_EQ(PathForMessage(path), c.message);
    }
    EXPECT_EQ(PathFromNative("Stra\xC3\x9F"
                             "e"),
        Text("Stra\xC3\x9F"
             "e"))
        << "valid UTF-8 is read as such";
}

TEST(PathNames, WildcardsMatchWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "*.*" also takes a name without a dot, as on Windows. '?' needs exactly one character: in
    // "ab" it takes the "b", and nothing is left for the "c" of "a?c". '*' may stand for nothing,
    // as at the end of "a*c*".
    const Case cases[] = { { "Data.CSV", "*.csv", true }, { "data.csv", "d?ta.*", true }, { "noext", "*.*", true },
        { "a.txt", "*.csv", false }, { "ab", "a?c", false }, { "abc", "a*c*", true }, { ".", "*", true } };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(ZtString(c.name), ZtString(c.pattern)), c.matches) << c.name << " " << c.pattern;
}

TEST(Directory, EnumeratesEntriesWithDotsFirst)
{
    TempFolder folder;
    Directory directory;
    ASSERT_TRUE(directory.SetPath(ZtString(folder.path().c_str())));
    // SetPath was given the folder without a separator at its end; the stored path has one.
    EXPECT_TRUE(Utf8(directory.GetPath()).back() == '/');
    EXPECT_EQ(List(directory, "*"), (std::vector<Listed> { { ".", true, 0, false }, { "..", true, 0, false } }))
        << "an empty folder lists itself and its parent";

    Touch(folder.file("b.csv"), "12345");
    Touch(folder.file("A.CSV"));
    Touch(folder.file("\xC3\xA4pfel.txt"), "ab");
    ASSERT_TRUE(directory.CreatePath(ZtString("sub")));
    // The pattern ignores case, and "A.CSV" comes first although "b.csv" was created before it.
    EXPECT_EQ(
        List(directory, "*.csv"), (std::vector<Listed> { { "A.CSV", false, 1, true }, { "b.csv", false, 5, true } }));
    // '?' stands for one character, not one byte: the letter it takes here has two bytes in UTF-8.
    EXPECT_EQ(List(directory, "?pfel.txt"), (std::vector<Listed> { { "\xC3\xA4pfel.txt", false, 2, true } }));
    EXPECT_EQ(List(directory, "s*"), (std::vector<Listed> { { "sub", true, 0, false } }));
    EXPECT_TRUE(List(directory, "none*").empty());

    // The entry is owned here and outlives the enumeration; FindClose does not take it back.
    std::unique_ptr<FileSystemEntry> first(directory.FindFirst(ZtString("*")));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(directory.FindFirst(ZtString("*")), nullptr) << "one enumeration at a time";
    directory.FindClose();
}

TEST(Directory, SetPathTakesOnlyExistingFolders)
{
    TempFolder folder;
    Directory directory;
    ZtString root(folder.path().c_str());
    // The backslash added here is the separator the directory then uses, so "inner" is joined and
    // ended with one as well, next to the slashes of the temporary path.
    ASSERT_TRUE(directory.SetPath(root + "\\"));
    directory.CreatePath(ZtString("inner"));
    EXPECT_TRUE(directory.SetPath(ZtString("inner")));
    EXPECT_EQ(Utf8(directory.GetPath()), folder.path().string() + "\\inner\\") << "keeps the separator in use";
    // A failed SetPath leaves the path as it was, which the next line checks.
    EXPECT_FALSE(directory.SetPath(ZtString("missing")));
    EXPECT_EQ(Utf8(directory.GetPath()), folder.path().string() + "\\inner\\");
}

TEST(Directory, CreatePathCreatesEveryLevel)
{
    TempFolder folder;
    Directory directory;
    ASSERT_TRUE(directory.SetPath(ZtString(folder.path().c_str())));
    EXPECT_TRUE(directory.CreatePath(ZtString("a\\b\\c")));
    EXPECT_TRUE(DirectoryExists(ZtString(folder.file("a/b/c").c_str())));
    // False does not always mean that the folder is missing: it also comes back when there was
    // nothing to create.
    EXPECT_FALSE(directory.CreatePath(ZtString("a\\b"))) << "exists already";
    // An absolute path is used as it stands and not joined to the directory's own.
    ZtString absolute(folder.file("x/y").c_str());
    EXPECT_TRUE(directory.CreatePath(absolute));
    EXPECT_TRUE(DirectoryExists(absolute + "/"));
}

TEST(Directory, MoveAndCopyFiles)
{
    TempFolder folder;
    Directory directory;
    ASSERT_TRUE(directory.SetPath(ZtString(folder.path().c_str())));
    Touch(folder.file("one.txt"), "1");
    Touch(folder.file("two.txt"), "2");
    EXPECT_FALSE(directory.MoveFile(ZtString("one.txt"), ZtString("two.txt"), false)) << "the target exists";
    // With true as its last argument, the move replaces the target, and the source is gone
    // afterwards.
    EXPECT_TRUE(directory.MoveFile(ZtString("one.txt"), ZtString("two.txt"), true));
    EXPECT_FALSE(FileExists(ZtString(folder.file("one.txt").c_str())));
    // CopyFile is static and knows no current folder, so it gets full paths. Unlike MoveFile, it
    // has no switch for an existing target.
    EXPECT_TRUE(
        Directory::CopyFile(ZtString(folder.file("two.txt").c_str()), ZtString(folder.file("three.txt").c_str())));
    EXPECT_TRUE(
        Directory::CopyFile(ZtString(folder.file("two.txt").c_str()), ZtString(folder.file("three.txt").c_str())))
        << "replaces an existing target";
    EXPECT_FALSE(
        Directory::CopyFile(ZtString(folder.file("none.txt").c_str()), ZtString(folder.file("four.txt").c_str())));

    // The file on disk is "three.txt". As with FindFirst, the entry returned belongs to the
    // caller.
    std::unique_ptr<FileSystemEntry> entry(GetFileSystemEntry(ZtString(folder.file("THREE.TXT").c_str())));
    ASSERT_NE(entry, nullptr) << "found without regard to case";
    EXPECT_FALSE(entry->IsDirectory());
    EXPECT_EQ(entry->GetEntrySize(), 1u);
    std::unique_ptr<FileSystemEntry> dir(GetFileSystemEntry(ZtString(folder.path().c_str())));
    ASSERT_NE(dir, nullptr);
    EXPECT_TRUE(dir->IsDirectory());
    // A pattern that matches nothing gives null, not an empty entry.
    EXPECT_EQ(GetFileSystemEntry(ZtString(folder.file("nothing*").c_str())), nullptr);
}

TEST(FileSystem, ExistsForReadableFilesAndFolders)
{
    TempFolder folder;
    Touch(folder.file("f.txt"));
    ZtString file(folder.file("f.txt").c_str());
    ZtString dir(folder.path().c_str());
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir)) << "folders open too";
    EXPECT_TRUE(DirectoryExists(dir + "\\"));
    // True for a file too, so the answer does not tell a folder from a file; IsDirectory of an
    // entry does.
    EXPECT_TRUE(DirectoryExists(file));
    EXPECT_FALSE(FileExists(ZtString(folder.file("none").c_str())));
    EXPECT_FALSE(DirectoryExists(ZtString()));
}

} // namespace directory_test
