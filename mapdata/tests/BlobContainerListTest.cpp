/*
 * Checks how a list of containers is filled, ordered and searched, with real files in a temporary
 * folder. A list is filled by readList(), either from a text file of paths or from the static
 * registry under a name, and in both cases the later entry ends up in front. A lookup moves the
 * container that answers to the front, and the reads that follow go to it, so the result of one
 * lookup depends on those before it. The registry is shared by the whole process, so the test that
 * uses it clears it before and after.
 */
#include "mapdata/blob/blobContainerList.h"
#include "mapdata/blob/blobContainer.h"

#include "mapdata/tests/BlobTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>

namespace blob_container_list_test {

using namespace blobtest;

namespace {

void makeContainer(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    blobContainer c(path.c_str(), 2, 0);
    for (const auto& e : entries)
        c.addEntry(e.first.c_str(), e.second.data(), int(e.second.size()), false, false);
    c.close();
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the selected entry whole and returns failures as text, so that a failed comparison shows
// what went wrong; with nothing selected the size is 0 and the result is "<size 0>".
std::string readSelected(blobContainerList& list)
{
    const int size = list.getEntrySize();
    if (size <= 0)
        return "<size " + std::to_string(size) + ">";
    std::string out(size_t(size), '\0');
    if (list.read(&out[0], size) != size)
        return "<read failed>";
    return out;
}

TEST(BlobContainerListTest, ListFileGivesContainersInReverseOrder)
{
    TempFolder folder("bloblist");
    const std::string base = folder.path().string() + "/";
    struct Case {
        const char* what;
        std::string text;
        std::list<std::string> paths;
    };
    // A line of 250 characters is cut after 199, which leaves pieces of 199 and 51. Each gets the
    // folder in front, and the 51 come first because later pieces go ahead of earlier ones.
    const std::string longName(250, 'n');
    const Case cases[] = {
        { "two lines", "a.blob\nb.blob\n", { base + "b.blob", base + "a.blob" } },
        { "no final line feed", "a.blob\nb.blob", { base + "b.blob", base + "a.blob" } },
        { "carriage returns", "a.blob\r\nb.blob\r\n", { base + "b.blob", base + "a.blob" } },
        { "drive letter taken unchanged", "C:\\maps\\x.blob\nsub/y.blob\n",
            { base + "sub/y.blob", "C:\\maps\\x.blob" } },
        { "blank line gives the folder alone", "a.blob\n\nb.blob\n", { base + "b.blob", base, base + "a.blob" } },
        { "a long line is taken as several", longName + "\n",
            { base + longName.substr(199), base + longName.substr(0, 199) } },
        { "empty file", "", {} },
    };
    for (const Case& c : cases) {
        const std::string listFile = folder.file("list.txt");
        writeText(listFile, c.text);
        // A new list for each case, as one that holds paths refuses a further readList().
        blobContainerList list;
        // An empty list file yields no paths and counts as a failure, the same result as a missing
        // file.
        EXPECT_EQ(list.readList(listFile.c_str()), !c.paths.empty()) << c.what;
        EXPECT_EQ(list.paths(), c.paths) << c.what;
        // A filled list is never read again.
        if (!c.paths.empty()) {
            EXPECT_FALSE(list.readList(listFile.c_str())) << c.what;
        }
    }

    blobContainerList list;
    EXPECT_FALSE(list.readList(nullptr));
    EXPECT_FALSE(list.readList(folder.file("missing.txt").c_str()));
    EXPECT_EQ(list.getCount(), 0);
}

TEST(BlobContainerListTest, LookupsMoveTheAnsweringContainerToTheFront)
{
    TempFolder folder("bloblist");
    makeContainer(folder.file("a.blob"), { { "shared", "from a" }, { "only-a", "only in a" } });
    makeContainer(folder.file("b.blob"), { { "shared", "from b" }, { "only-b", "only in b!" } });
    // Four lines make four elements, the missing file and the blank line included; reversed, the
    // search order is b.blob, the bare folder, missing.blob, a.blob.
    writeText(folder.file("list.txt"), "a.blob\nmissing.blob\n\nb.blob\n");

    blobContainerList list;
    ASSERT_TRUE(list.readList(folder.file("list.txt").c_str()));
    EXPECT_EQ(list.getCount(), 4);
    char buffer[32];
    EXPECT_EQ(list.read(buffer, 32), 0); // before any lookup
    EXPECT_EQ(list.getEntrySize(), 0);

    // The front container (b) answers for a shared name.
    ASSERT_TRUE(list.selectEntry("shared"));
    EXPECT_EQ(readSelected(list), "from b");
    // A name only the back container holds brings it to the front, past the missing and blank ones.
    ASSERT_TRUE(list.selectEntry("only-a"));
    EXPECT_EQ(list.paths().front(), folder.file("a.blob"));
    EXPECT_EQ(readSelected(list), "only in a");
    // The lookup before moved a.blob ahead of b.blob, so the same name now gives other content.
    ASSERT_TRUE(list.selectEntry("shared"));
    EXPECT_EQ(readSelected(list), "from a");

    // findContainer() reorders the list just as selectEntry() does, but returns the container
    // itself.
    blobContainer* holder = list.findContainer("only-b");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->contains("only-b"));
    EXPECT_EQ(list.paths().front(), folder.file("b.blob"));
    EXPECT_EQ(list.findContainer("nowhere"), nullptr);
    EXPECT_EQ(list.findContainer(nullptr), nullptr);
    EXPECT_FALSE(list.find("nowhere"));
    EXPECT_FALSE(list.selectEntry("nowhere"));

    // A container that was missing is tried again at the next lookup.
    makeContainer(folder.file("missing.blob"), { { "late", "arrived" } });
    ASSERT_TRUE(list.selectEntry("late"));
    EXPECT_EQ(readSelected(list), "arrived");

    // clear() also drops the selection, so reading gives 0 again as it did before the first
    // lookup.
    EXPECT_TRUE(list.clear());
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_EQ(list.read(buffer, 32), 0);
    EXPECT_EQ(list.getEntrySize(), 0);
    // A cleared list can be filled again.
    EXPECT_TRUE(list.readList(folder.file("list.txt").c_str()));
    EXPECT_EQ(list.getCount(), 4);
}

TEST(BlobContainerListTest, RegisteredListsByName)
{
    TempFolder folder("bloblist");
    makeContainer(folder.file("one.blob"), { { "x", "one" } });
    makeContainer(folder.file("two.blob"), { { "x", "two" }, { "y", "why" } });
    blobContainerList::clearRegistry();
    // With true the name is normalised, so both spellings become TILES/ORTHO:MAP and share one
    // list, with two.blob, registered last, in front. With false the backslash stays and only the
    // case is levelled.
    blobContainerList::registerContainer("Tiles\\Ortho:MAP", folder.file("one.blob").c_str(), true);
    blobContainerList::registerContainer("tiles/ortho:MAP", folder.file("two.blob").c_str(), true);
    blobContainerList::registerContainer("Raw\\Name:MAP", folder.file("one.blob").c_str(), false);

    struct Case {
        const char* name;
        std::list<std::string> paths;
    };
    const Case cases[] = {
        { "TILES/ORTHO:MAP", { folder.file("two.blob"), folder.file("one.blob") } },
        { "tiles/Ortho:MAP", { folder.file("two.blob"), folder.file("one.blob") } },
        // Lookups only upper-case: a backslash in the asked name does not match a normalised one.
        { "Tiles\\Ortho:MAP", {} },
        { "RAW\\NAME:MAP", { folder.file("one.blob") } },
        { "raw/name:MAP", {} },
        { "unknown:MAP", {} },
    };
    for (const Case& c : cases) {
        blobContainerList list;
        EXPECT_EQ(list.readList(c.name), !c.paths.empty()) << c.name;
        EXPECT_EQ(list.paths(), c.paths) << c.name;
    }

    blobContainerList list;
    ASSERT_TRUE(list.readList("TILES/ORTHO:MAP"));
    ASSERT_TRUE(list.selectEntry("x"));
    EXPECT_EQ(readSelected(list), "two");

    blobContainerList::clearRegistry();
    blobContainerList empty;
    EXPECT_FALSE(empty.readList("TILES/ORTHO:MAP"));
}

} // namespace

} // namespace blob_container_list_test
