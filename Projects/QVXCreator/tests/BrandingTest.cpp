// Re-branding of QVX files (mode 3 of the pipeline driver) on files the writer made: the metadata
// block gets the brand name in place or behind the file's last block, nothing else changes, twice
// gives the same file; files and locations that cannot be branded fail the run and stay unchanged.
#include "QVXFileReader.h"
#include "TestSupport.h"
#include "WrittenQvx.h"

#include "Projects/QVXCreator/Branding/QVXBranding.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace branding_test {

namespace {

// Key of the brand name among the metadata entries; the first test checks that it is a string key.
const uint32_t kBrandKey = 2;

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    return QVXFileReader(path).bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncating matters where a test writes the same path again: a shorter file must not keep the
    // tail of a longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteQvx(const std::string& path)
{
    // ASSERT_EQ needs a function that returns void, hence this wrapper; a failure leaves this
    // function only, not the caller.
    ASSERT_EQ(WriteMapFormatQvx(path), 0);
}

// The entries of a metadata block as "key=value" texts, in the order of the block.
class EntryTexts : public MetaDataReceiver {
public:
    // std::to_string turns 8-bit values into digits, where a stream would write them as
    // characters.
    bool SetInt8(uint32_t key, int8_t value) override { return Add(key, std::to_string(value)); }
    bool SetUInt8(uint32_t key, uint8_t value) override { return Add(key, std::to_string(value)); }
    bool SetInt16(uint32_t key, int16_t value) override { return Add(key, std::to_string(value)); }
    bool SetUInt16(uint32_t key, uint16_t value) override { return Add(key, std::to_string(value)); }
    bool SetInt32(uint32_t key, int32_t value) override { return Add(key, std::to_string(value)); }
    bool SetUInt32(uint32_t key, uint32_t value) override { return Add(key, std::to_string(value)); }
    bool SetString(uint32_t key, const ZtString& value) override { return Add(key, value.ToUtf8().GetConstData()); }
    bool SetInt8List(uint32_t key, const std::vector<int8_t>& value) override { return List(key, value); }
    bool SetUInt8List(uint32_t key, const std::vector<uint8_t>& value) override { return List(key, value); }
    bool SetInt16List(uint32_t key, const std::vector<int16_t>& value) override { return List(key, value); }
    bool SetUInt16List(uint32_t key, const std::vector<uint16_t>& value) override { return List(key, value); }
    bool SetInt32List(uint32_t key, const std::vector<int32_t>& value) override { return List(key, value); }
    bool SetUInt32List(uint32_t key, const std::vector<uint32_t>& value) override { return List(key, value); }
    bool SetStringList(uint32_t key, const std::vector<ZtString>& value) override
    {
        // Each element is closed by "|", so a list with one element differs from the plain string
        // of the same text.
        std::string text;
        for (const ZtString& s : value)
            text += std::string(s.ToUtf8().GetConstData()) + "|";
        return Add(key, text);
    }

    std::vector<std::string> m_texts;

private:
    bool Add(uint32_t key, const std::string& value)
    {
        // Returning true accepts the entry, so a failed parse comes from the block and not from
        // this receiver.
        m_texts.push_back(std::to_string(key) + "=" + value);
        return true;
    }
    template<class T> bool List(uint32_t key, const std::vector<T>& value)
    {
        std::string text;
        for (const T& v : value)
            text += std::to_string(v) + ",";
        return Add(key, text);
    }
};

// The metadata entries the header of a file locates, sorted; "unreadable" when they do not parse.
std::vector<std::string> MetaDataEntries(const std::vector<uint8_t>& file)
{
    // The header keeps the block's offset at byte 386 and its size at byte 390, 32 bits each. The
    // file has to have at least 394 bytes, which is not checked here.
    const uint32_t offset = OnBByteOrder::ReadU32(&file[386]);
    const uint32_t size = OnBByteOrder::ReadU32(&file[390]);
    // Added in 64 bits: in 32 bits an offset of 1000 and a size of 0xFFFFFFFF would wrap to 999
    // and seem to fit.
    if (uint64_t(offset) + size > file.size())
        return { "unreadable" };
    EntryTexts entries;
    if (!OnBStorageMetaDataController::Parse(file.data() + offset, size, entries))
        return { "unreadable" };
    // Sorted because the tests compare which entries there are, not their order in the block.
    std::sort(entries.m_texts.begin(), entries.m_texts.end());
    return entries.m_texts;
}

// Builds the expected entries of a branded file: the old ones with the brand entry replaced, or
// added if there was none. An unreadable file cannot match by accident, since "unreadable" would
// then stand beside the brand entry.
std::vector<std::string> WithBrand(std::vector<std::string> entries, const std::string& brand)
{
    // The "=" belongs to the compared prefix, so that key 2 does not also match keys such as 20 or
    // 21.
    const std::string key = std::to_string(kBrandKey) + "=";
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                      [&](const std::string& entry) { return entry.compare(0, key.size(), key) == 0; }),
        entries.end());
    entries.push_back(key + brand);
    // Sorted again to match MetaDataEntries, since the brand was added at the end.
    std::sort(entries.begin(), entries.end());
    return entries;
}

class Branding : public ::testing::Test {
protected:
    Branding()
    {
        WriteQvx(m_folder.file("written.qvx"));
        // The untouched bytes that the tests compare with and derive their damaged files from.
        m_written = ReadBytes(m_folder.file("written.qvx"));
        m_config.Reset();
    }

    // Brands input into output with the given brand name; the run's result.
    int32_t Run(const std::string& input, const std::string& output, const std::string& brand = "Brand A")
    {
        // All three settings are set on every run, so nothing is left over from an earlier one.
        m_config.m_brandingInputLocation = ZtString::FromUtf8(input.c_str());
        m_config.m_brandingOutputLocation = ZtString::FromUtf8(output.c_str());
        m_config.m_brandName = ZtString::FromUtf8(brand.c_str());
        QVXBranding branding(m_config);
        return branding.Run();
    }
    // Brands one file in place, without the copying from input to output that Run does first.
    bool BrandFile(const std::string& path, const std::string& brand = "Brand A")
    {
        m_config.m_brandName = ZtString::FromUtf8(brand.c_str());
        QVXBranding branding(m_config);
        return branding.BrandFile(ZtString::FromUtf8(path.c_str()));
    }

    TempFolder m_folder;
    std::vector<uint8_t> m_written;
    ExportConfig m_config;
};

} // namespace

TEST_F(Branding, TheWritersMetadataBlockIsReplacedInPlace)
{
    ASSERT_EQ(OnBStorageMetaDataController::GetKeyType(kBrandKey), OnBStorageMetaDataController::TypeString);
    const uint32_t offset = OnBByteOrder::ReadU32(&m_written[386]);
    // The precondition for replacing in place: with nothing behind the block, it can change its
    // size without moving other data.
    ASSERT_EQ(uint64_t(offset) + OnBByteOrder::ReadU32(&m_written[390]), m_written.size()) << "the block ends the file";
    const std::string input = m_folder.file("written.qvx");
    const std::string output = m_folder.file("branded.qvx");

    LogCapture log;
    EXPECT_EQ(Run(input, output), QVXBranding::ResultOk);
    EXPECT_TRUE(log.Has("Branding '" + output + "'"));
    EXPECT_TRUE(log.Has("QVX Branding Finished!"));
    EXPECT_EQ(ReadBytes(input), m_written) << "the input stays as it was";
    const std::vector<uint8_t> branded = ReadBytes(output);
    // The offset stays, and offset plus new size is again the end of the file, so the old block
    // leaves no remains.
    EXPECT_EQ(OnBByteOrder::ReadU32(&branded[386]), offset);
    EXPECT_EQ(uint64_t(offset) + OnBByteOrder::ReadU32(&branded[390]), branded.size());
    // The bytes 386 to 393, offset and size of the block, are left out of this comparison and the
    // next; the size may differ after branding.
    EXPECT_TRUE(std::equal(m_written.begin(), m_written.begin() + 386, branded.begin()));
    EXPECT_TRUE(std::equal(m_written.begin() + 394, m_written.begin() + offset, branded.begin() + 394))
        << "every byte before the block but its place and size stays";
    EXPECT_EQ(MetaDataEntries(branded), WithBrand(MetaDataEntries(m_written), "Brand A"));

    // Twice gives the same file, in place or by a second run.
    ASSERT_TRUE(BrandFile(output));
    EXPECT_EQ(ReadBytes(output), branded);
    // This run copies the unbranded input over the branded output before branding it, so the
    // result does not depend on what the output held.
    EXPECT_EQ(Run(input, output), QVXBranding::ResultOk);
    EXPECT_EQ(ReadBytes(output), branded);
    // Another brand replaces the first one.
    ASSERT_TRUE(BrandFile(output, "Brand B"));
    // The entries are compared as a whole, so a leftover "Brand A" beside the new name would fail
    // here.
    EXPECT_EQ(MetaDataEntries(ReadBytes(output)), WithBrand(MetaDataEntries(m_written), "Brand B"));

    // Without a brand name the metadata block is written back as it was.
    EXPECT_EQ(Run(input, output, ""), QVXBranding::ResultOk);
    EXPECT_EQ(ReadBytes(output), m_written);
}

TEST_F(Branding, NoBlockIsEverCutAway)
{
    // With 300 bytes behind it, the metadata block no longer ends the file, and a longer block
    // written in its place would run into them.
    std::vector<uint8_t> behind = m_written;
    const std::vector<uint8_t> tail(300, 0x77);
    behind.insert(behind.end(), tail.begin(), tail.end());
    std::vector<uint8_t> without = m_written;
    // Offset and size 0 stand for a file without a metadata block. The bytes of the old block are
    // still in the file, and they have to stay like all others.
    std::fill(without.begin() + 386, without.begin() + 394, 0);
    struct Case {
        const char* name;
        // A reference to one of the vectors above, which live until the end of the test.
        const std::vector<uint8_t>& file;
        bool oldBlockKept;
    };
    const Case cases[] = {
        { "a block behind the metadata block", behind, true },
        { "no metadata block", without, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.file("file.qvx");
        WriteBytes(path, c.file);
        ASSERT_TRUE(BrandFile(path));
        const std::vector<uint8_t> branded = ReadBytes(path);
        ASSERT_GT(branded.size(), c.file.size());
        // Everything from byte 394 to the old end is compared, so the old metadata block is
        // covered as well, although the header no longer points to it.
        EXPECT_TRUE(std::equal(c.file.begin() + 394, c.file.end(), branded.begin() + 394)) << "every block stays";
        // The new offset equals the old file size, which means the block was appended.
        EXPECT_EQ(OnBByteOrder::ReadU32(&branded[386]), c.file.size()) << "the new block follows the last one";
        EXPECT_EQ(c.file.size() + OnBByteOrder::ReadU32(&branded[390]), branded.size());
        const std::vector<std::string> entries = MetaDataEntries(branded);
        EXPECT_TRUE(std::find(entries.begin(), entries.end(), "2=Brand A") != entries.end());
        // If the header located a block, its entries are carried over into the new one. Without
        // one there is nothing to carry over, and the brand is the only entry.
        if (c.oldBlockKept)
            EXPECT_EQ(entries, WithBrand(MetaDataEntries(m_written), "Brand A"));
        else
            EXPECT_EQ(entries, (std::vector<std::string> { "2=Brand A" }));
        // Now the block ends the file: branding again changes nothing.
        ASSERT_TRUE(BrandFile(path));
        EXPECT_EQ(ReadBytes(path), branded);
    }
}

TEST_F(Branding, FilesThatCannotBeBrandedStayUnchanged)
{
    // Gives a copy of the written file with one 32-bit value replaced, so each case differs from a
    // valid file in a single field.
    auto with = [&](size_t position, uint32_t value) {
        std::vector<uint8_t> file = m_written;
        OnBByteOrder::WriteU32(&file[position], value);
        return file;
    };
    const uint32_t offset = OnBByteOrder::ReadU32(&m_written[386]);
    const uint32_t size = OnBByteOrder::ReadU32(&m_written[390]);
    std::vector<uint8_t> badType = m_written;
    // Damages the content of the block but not its offset or size, so the range checks pass and
    // only the parsing can fail.
    badType[offset + 3] = 99;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* message;
    };
    // The block of the written file ends exactly at the end of the file, so adding 1 to either the
    // offset or the size is enough to leave it. With the size 0xFFFFFFFF, a 32-bit sum would be
    // offset - 1 and look valid. An offset of 100 lies within the file but in front of byte 394,
    // where the header's own fields are.
    const Case cases[] = {
        { "format version 49", with(2, 49), "QVXVersion not compatible!!! Ignoring File: '%s'" },
        { "shorter than a header", std::vector<uint8_t>(m_written.begin(), m_written.begin() + 100),
            "Unable to read from file: '%s'" },
        { "block beyond the end", with(386, offset + 1), "Meta data block of file '%s' lies outside the file!" },
        { "size beyond the end", with(390, size + 1), "Meta data block of file '%s' lies outside the file!" },
        { "offset and size wrapping round", with(390, 0xFFFFFFFFu),
            "Meta data block of file '%s' lies outside the file!" },
        { "block inside the header", with(386, 100), "Meta data block of file '%s' lies outside the file!" },
        { "block that does not parse", badType, "Unable to parse meta data block of file: '%s'" },
    };
    const std::string input = m_folder.file("input.qvx");
    const std::string output = m_folder.file("output.qvx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(input, c.file);
        LogCapture log;
        AssertionRecorder recorder;
        EXPECT_EQ(Run(input, output), QVXBranding::ResultFailed);
        // The messages name the output, because the file is copied first and the copy is what gets
        // examined.
        std::string message = c.message;
        message.replace(message.find("%s"), 2, output);
        EXPECT_TRUE(log.Has(message));
        // The closing line is logged for a failed run too, so it is no sign of success.
        EXPECT_TRUE(log.Has("QVX Branding Finished!"));
        // The output exists even after a failure and equals the input byte for byte.
        EXPECT_EQ(ReadBytes(output), c.file) << "copied, never changed";
    }
}

TEST_F(Branding, FolderTreesAreCopiedAndBranded)
{
    namespace fs = std::filesystem;
    const fs::path in = m_folder.path() / "in";
    const fs::path out = m_folder.path() / "out";
    // Files on three levels, so that the descent into folders is tested beyond the first one.
    fs::create_directories(in / "sub" / "deeper");
    fs::create_directories(out);
    for (const fs::path& file : { in / "a.qvx", in / "sub" / "b.qvx", in / "sub" / "deeper" / "c.qvx" })
        WriteBytes(file.string(), m_written);

    LogCapture log;
    // Backslashes name folders as well.
    std::string inText = in.string();
    // Only the input is spelt with backslashes; the output keeps the platform's own form.
    std::replace(inText.begin(), inText.end(), '/', '\\');
    EXPECT_EQ(Run(inText, out.string()), QVXBranding::ResultOk);
    for (const char* name : { "a.qvx", "sub/b.qvx", "sub/deeper/c.qvx" }) {
        SCOPED_TRACE(name);
        // The subfolders below the output are made by the run, since only the output folder itself
        // existed.
        EXPECT_EQ(MetaDataEntries(ReadBytes((out / name).string())), WithBrand(MetaDataEntries(m_written), "Brand A"));
        EXPECT_EQ(ReadBytes((in / name).string()), m_written);
    }

    // A file that cannot be branded fails the run; the others are branded all the same.
    std::vector<uint8_t> old = m_written;
    OnBByteOrder::WriteU32(&old[2], 49);
    WriteBytes((in / "sub" / "b.qvx").string(), old);
    // The output is emptied so that files branded by the run before cannot pass for results of
    // this one.
    fs::remove_all(out);
    fs::create_directories(out);
    EXPECT_EQ(Run(in.string(), out.string()), QVXBranding::ResultFailed);
    // The file with the wrong version is still copied, just not branded.
    EXPECT_EQ(ReadBytes((out / "sub" / "b.qvx").string()), old);
    EXPECT_EQ(MetaDataEntries(ReadBytes((out / "sub" / "deeper" / "c.qvx").string())),
        WithBrand(MetaDataEntries(m_written), "Brand A"));

    // A file that cannot be copied ends its folder: the files after it are left out.
    WriteBytes((in / "sub" / "b.qvx").string(), m_written);
    WriteBytes((in / "sub" / "e.qvx").string(), m_written);
    WriteBytes((in / "z.qvx").string(), m_written);
    fs::remove_all(out);
    // A folder with the name of the output file makes copying b.qvx fail, while the folder "sub"
    // itself can be used.
    fs::create_directories(out / "sub" / "b.qvx");
    // Drops the messages of the earlier runs, so that the one checked below has to come from this
    // run.
    log.Clear();
    EXPECT_EQ(Run(in.string(), out.string()), QVXBranding::ResultFailed);
    EXPECT_TRUE(log.Has("Cannot copy file: " + in.string() + "/./sub/b.qvx to " + out.string() + "/./sub/b.qvx!"));
    // Entries come in the order of their names: "deeper" and "e.qvx" follow "b.qvx".
    EXPECT_FALSE(fs::exists(out / "sub" / "deeper"));
    EXPECT_FALSE(fs::exists(out / "sub" / "e.qvx"));
    // Lies in the top folder, whose files are not affected by the failure in "sub".
    EXPECT_TRUE(fs::exists(out / "a.qvx"));
    EXPECT_TRUE(fs::exists(out / "z.qvx")) << "the folder above goes on";
}

TEST_F(Branding, LocationsMustBeOfOneKindAndApart)
{
    namespace fs = std::filesystem;
    const fs::path in = m_folder.path() / "maps";
    // The folder inside the input exists from the start, so that its case is refused for its place
    // and not because it is missing.
    fs::create_directories(in / "branded");
    WriteBytes((in / "a.qvx").string(), m_written);
    const std::string file = m_folder.file("written.qvx");
    const std::string loopMessage
        = "Output directory must not be subdirectory of input directory. Else process may end up in endless copy loop.";
    const std::string typeMessage = "Input and Output Location must be of same type (both directory or both files)!";
    struct Case {
        const char* name;
        std::string input;
        std::string output;
        std::string message;
        bool finished;
    };
    // An output that does not exist counts as a different type when the input is a folder. The
    // respelt pair shows that paths are resolved before they are compared: "maps/../maps/branded"
    // lies in "maps/." although the texts do not begin alike. Copying a single file onto itself
    // fails without the closing line, hence the one false.
    const Case cases[] = {
        { "no input", m_folder.file("none.qvx"), m_folder.file("x.qvx"),
            "Cannot identify Input Location or Output Location", true },
        { "folder to file", in.string(), file, typeMessage, true },
        { "folder to nothing", in.string(), m_folder.file("nothing"), typeMessage, true },
        { "file to folder", file, in.string(), typeMessage, true },
        { "output inside the input", in.string(), (in / "branded").string(), loopMessage, true },
        { "the same, spelt otherwise", (in / ".").string(), (m_folder.path() / "maps/../maps/branded").string(),
            loopMessage, true },
        { "a file onto itself", file, file, "Cannot copy file " + file + " to " + file + "!", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Run(c.input, c.output), QVXBranding::ResultFailed);
        EXPECT_TRUE(log.Has(c.message));
        EXPECT_EQ(log.Has("QVX Branding Finished!"), c.finished);
        // A refused run must not have copied anything first; a.qvx in the inner folder would be
        // the trace of it.
        EXPECT_FALSE(fs::exists(in / "branded" / "a.qvx"));
        // This file is the output of one case, the input of another and both at once in the last,
        // so it is compared after each.
        EXPECT_EQ(ReadBytes(file), m_written);
    }
    // Beside the input, the same texts pass.
    fs::create_directories(m_folder.path() / "maps-branded");
    // "maps-branded" begins with the text "maps" but is not inside that folder, so comparing mere
    // text prefixes would refuse it wrongly.
    EXPECT_EQ(Run(in.string(), (m_folder.path() / "maps-branded").string()), QVXBranding::ResultOk);
}

TEST_F(Branding, TheDriverRunsItInMode3)
{
    // Goes through the driver instead of QVXBranding, to show that the mode and the three settings
    // of the job reach the branding.
    AppConfig job(true);
    job.m_mode = AppConfig::ModeBranding;
    job.m_exportConfig.m_brandingInputLocation = ZtString::FromUtf8(m_folder.file("written.qvx").c_str());
    job.m_exportConfig.m_brandingOutputLocation = ZtString::FromUtf8(m_folder.file("driven.qvx").c_str());
    job.m_exportConfig.m_brandName = ZtString("Brand C");
    QVXCreator creator;
    // The creator gets the job's address: the input location changed below takes effect in the
    // second Run without another SetAppConfig.
    creator.SetAppConfig(&job);
    LogCapture log;
    EXPECT_EQ(creator.Run(), 0);
    EXPECT_EQ(
        MetaDataEntries(ReadBytes(m_folder.file("driven.qvx"))), WithBrand(MetaDataEntries(m_written), "Brand C"));
    EXPECT_TRUE(log.Has("QVX Creator finished"));

    job.m_exportConfig.m_brandingInputLocation = ZtString::FromUtf8(m_folder.file("none.qvx").c_str());
    // The driver hands on the result of the branding, so the caller sees the failure.
    EXPECT_EQ(creator.Run(), QVXBranding::ResultFailed) << "a run that branded nothing fails";
}

} // namespace branding_test
