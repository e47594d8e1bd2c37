// An empty file opened for writing becomes a new container: the fresh temporary that a file
// replacement makes for a container that is written by name. For reading it stays no container.
#include "mapdata/blob/blobContainer.h"

#include "mapdata/tests/BlobTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace blob_container_empty_file_test {

using namespace blobtest;

TEST(BlobContainerEmptyFileTest, WritingModesMakeAnEmptyFileANewContainerReadingRefusesIt)
{
    TempFolder folder("blob");
    const Bytes data = compressible(200);
    for (int mode : { 1, 2 }) {
        const std::string path = folder.file("empty" + std::to_string(mode) + ".blob");
        writeFile(path, Bytes());
        ::chmod(path.c_str(), 0640);
        blobContainer reader;
        EXPECT_FALSE(reader.open(path.c_str(), 0, 0)) << "an empty file is no container to read";
        {
            blobContainer writer;
            ASSERT_TRUE(writer.open(path.c_str(), mode, 1)) << "mode " << mode;
            ASSERT_TRUE(writer.addEntry("a", data.data(), int(data.size()), false, true));
            ASSERT_TRUE(writer.close());
        }
        struct stat st { };
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file itself was written, not replaced";
        blobContainer again(path.c_str(), 0, 0);
        ASSERT_TRUE(again.isOpen()) << "mode " << mode;
        ASSERT_TRUE(again.selectEntry("a"));
        Bytes out(data.size());
        EXPECT_EQ(again.read(out.data(), int(out.size())), int(out.size()));
        EXPECT_EQ(out, data);
    }
}

} // namespace blob_container_empty_file_test
