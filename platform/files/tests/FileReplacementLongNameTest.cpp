// Temporaries of targets whose names take (nearly) all of NAME_MAX: a name the file system allows must
// not fail at the end of a long write because "<name><suffix>.XXXXXX" is longer than it may be.
#include "platform/files/FileReplacement.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace file_replacement_long_name_test {

namespace fs = std::filesystem;
using platform::FileReplacement;

// Whether the bytes are whole UTF-8 characters (a cut inside one would leave a name no tool shows).
bool WholeUtf8(const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 6                 ? 2
            : (lead >> 4) == 14                ? 3
            : (lead >> 3) == 30                ? 4
                                               : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; k++)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

TEST(FileReplacementLongName, TemporariesFitInAFileNameAndAreFoundAgainAsLeftovers)
{
    TempFolder folder("replace-long");
    struct Case {
        std::string name; // the target's name
        std::string suffix;
    };
    // "ä" is two bytes: in 127 of them a cut after 243 bytes falls inside one.
    std::string umlauts;
    for (int i = 0; i < 127; i++)
        umlauts += "\xC3\xA4";
    const Case cases[] = {
        { std::string(NAME_MAX, 'a'), ".part" },
        { std::string(NAME_MAX - 4, 'b') + ".qvx", "_temp" },
        { std::string(NAME_MAX - 12, 'c'), ".part" }, // just fits whole with ".part.XXXXXX"
        { std::string(NAME_MAX - 11, 'd'), ".part" }, // one byte too long for that
        { umlauts, ".part" },
        { "short.qvx", ".part" },
    };
    for (const Case& c : cases) {
        const std::string target = folder.file(c.name);
        FileReplacement replacement(target, c.suffix);
        ASSERT_TRUE(replacement.open()) << c.name.size() << " bytes: error " << replacement.error();
        const std::string temporary = fs::path(replacement.temporaryPath()).filename().string();
        EXPECT_LE(temporary.size(), static_cast<std::size_t>(NAME_MAX)) << c.name.size();
        EXPECT_TRUE(WholeUtf8(temporary)) << c.name.size();
        EXPECT_TRUE(platform::isReplacementTemporaryName(temporary, c.name, c.suffix)) << temporary;
        EXPECT_EQ(fs::path(replacement.temporaryPath()).parent_path(), fs::path(target).parent_path());
        if (c.name.size() + c.suffix.size() + 7 <= NAME_MAX) {
            EXPECT_EQ(temporary.rfind(c.name + c.suffix + ".", 0), 0u) << "a name that fits keeps its form";
        }
        ASSERT_TRUE(replacement.write("map", 3));
        ASSERT_TRUE(replacement.commit()) << c.name.size() << " bytes: error " << replacement.error();
        EXPECT_EQ(testfiles::readAll(target), "map");

        // A leftover of a killed writer under the cut name goes with the next replacement.
        const std::string leftover = temporary.substr(0, temporary.size() - 6) + "Zz9Yy8";
        testfiles::writeAll(folder.file(leftover), "left over");
        EXPECT_EQ(platform::removeReplacementLeftovers(target, c.suffix), 1) << leftover;
        EXPECT_FALSE(fs::exists(folder.file(leftover)));
        fs::remove(target);
        EXPECT_TRUE(fs::is_empty(folder.path())) << c.name.size();
    }
}

} // namespace file_replacement_long_name_test
