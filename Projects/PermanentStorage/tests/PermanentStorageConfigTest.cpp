// The permanent store's configuration, the sources of its password and its exception.
#include "StoreTestSupport.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace permanent_storage_config_test {

using StoreTest::WriteTextFile;

// Init has to take the attributes of the last Config element: the earlier Config and the Other
// element both carry a server that must not show up. The test also holds Init to returning false
// for a file cut off inside its element.
TEST(PermanentStorage, ConfigurationOfTheLastConfigElement)
{
    TempFolder folder;
    WriteTextFile(folder.file("store.xml"),
        "<Stores><Config server=\"a\" port=\"1\"/><Other server=\"b\"/>"
        "<Config server=\"db.local\" port=\"70000\" user=\"u\" "
        "password=\"p&amp;w\" database=\"pst\"/></Stores>");
    // Has to exist before Init runs, since the narrowed port is reported while the configuration
    // is read.
    AssertionRecorder recorder;
    std::unique_ptr<PermanentStorage> store(
        CreatePermanentStorage(ZtString::FromUtf8(folder.file("store.xml").c_str())));
    ASSERT_TRUE(store->Init());
    // GetConfig is reached through the implementation, while the factory hands out the interface;
    // the cast holds as long as the factory makes a PermanentStorageImpl.
    const PermanentStorageConfig& config = static_cast<PermanentStorageImpl&>(*store).GetConfig();
    EXPECT_EQ(config.m_server, "db.local");
    // 70000 does not fit 16 bits: 70000 - 65536 = 4464 is what stays.
    EXPECT_EQ(config.m_port, 70000 & 0xFFFF) << "narrowed with a report";
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(config.m_user, "u");
    EXPECT_EQ(config.m_password, "p&w");
    EXPECT_EQ(config.m_database, "pst");
    // Counting opens and closes needs the server: PermanentStorageOpenTest.

    WriteTextFile(folder.file("broken.xml"), "<Config server=\"x\"");
    std::unique_ptr<PermanentStorage> broken(
        CreatePermanentStorage(ZtString::FromUtf8(folder.file("broken.xml").c_str())));
    EXPECT_FALSE(broken->Init());
    std::unique_ptr<PermanentStorage> missing(CreatePermanentStorage(ZtString("")));
    EXPECT_FALSE(missing->Init());
}

TEST(PermanentStorage, ExceptionKindNames)
{
    // The index is the numeric kind, so the names stand in the order of the kinds, and the loop's
    // bound of 10 has to grow with the array. Kinds 0 and 9 lie just outside the named range 1 to
    // 8.
    const char* const names[] = { "", "QueryError", "DatabaseOpenError", "FileError", "OutOfMemoryError",
        "DatabaseReadOnly", "LibraryInitError", "ConnectionError", "DatabaseInconsistence", "" };
    for (int32_t type = 0; type < 10; type++)
        EXPECT_EQ(PSTException(type, ZtString("m")).GetTypeName(), names[type]) << type;
    const PSTException exception(PSTException::ConnectionError, ZtString::FromUtf8("k\xc3\xa4se"), 4);
    EXPECT_STREQ(exception.what(), "k\xc3\xa4se");
    EXPECT_EQ(exception.GetParameter(), 4);
}

namespace {

// Sets or clears the password variable for its lifetime, restoring what was there.
class PasswordVariable {
public:
    explicit PasswordVariable(const char* value)
    {
        // getenv returns a pointer into the environment that a later setenv may invalidate, so the
        // text is copied into m_old before anything is changed.
        const char* old = std::getenv(kPermanentStoragePasswordVariable);
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        if (value != nullptr)
            setenv(kPermanentStoragePasswordVariable, value, 1);
        else
            unsetenv(kPermanentStoragePasswordVariable);
    }
    ~PasswordVariable()
    {
        if (m_had)
            setenv(kPermanentStoragePasswordVariable, m_old.c_str(), 1);
        else
            unsetenv(kPermanentStoragePasswordVariable);
    }

private:
    // Tells a variable that was unset from one that was set but empty; the destructor unsets the
    // first and puts back the second.
    bool m_had = false;
    std::string m_old;
};

} // namespace

// Each case writes its own store.xml, runs Init and then asks for the password that results. The
// password attribute is present in all cases, so a refused file also shows that Init does not fall
// back to it.
TEST(PermanentStorage, PasswordComesFromVariableThenFileThenAttribute)
{
    struct Case {
        const char* name;
        const char* variable; // null: not set
        const char* fileText; // null: no passwordFile attribute
        // 0 means that the file is named in the configuration but not created.
        mode_t fileMode;
        bool initialises;
        const char* password;
    };
    // Modes 0400 and 0600 give rights to the owner alone and pass; a single group or other bit, as
    // in 0640, 0604 or 0602, is enough for a refusal.
    const Case cases[] = {
        { "attribute only", nullptr, nullptr, 0600, true, "from-xml" },
        { "variable wins over file and attribute", "from-env", "from-file\n", 0600, true, "from-env" },
        { "empty variable counts as unset", "", nullptr, 0600, true, "from-xml" },
        { "file wins over attribute, first line only", nullptr, "from-file\r\nsecond line\n", 0600, true, "from-file" },
        { "file without line end", nullptr, "p\xc3\xa4ss word", 0400, true, "p\xc3\xa4ss word" },
        { "file readable by the group is refused", nullptr, "from-file", 0640, false, "" },
        { "file readable by others is refused", nullptr, "from-file", 0604, false, "" },
        { "file writable by others is refused", nullptr, "from-file", 0602, false, "" },
        { "missing file is refused", nullptr, "", 0, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Lives for one pass of the loop, so the environment is back to its former state before
        // the next case.
        PasswordVariable variable(c.variable);
        std::string attributes = "password=\"from-xml\"";
        const std::string secret = folder.file("secret");
        if (c.fileText != nullptr) {
            attributes += " passwordFile=\"" + StoreTest::XmlEscaped(secret) + "\"";
            if (c.fileMode != 0) {
                WriteTextFile(secret, c.fileText);
                // The mode is set after writing, because the mode of a new file depends on the
                // umask and 0400 would bar an ordinary owner from opening it to write.
                ASSERT_EQ(chmod(secret.c_str(), c.fileMode), 0);
            }
        }
        WriteTextFile(folder.file("store.xml"), "<Config server=\"localhost\" " + attributes + "/>");
        StoreTest::StoreLog log;
        PermanentStorageImpl store(ZtString::FromUtf8(folder.file("store.xml").c_str()));
        ASSERT_EQ(store.Init(), c.initialises);
        if (!c.initialises) {
            EXPECT_EQ(store.GetDatabase(), nullptr);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(secret), std::string::npos) << "names the file";
            EXPECT_FALSE(log.Mentions("from-file")) << "never its contents";
            continue;
        }
        ZtString password;
        ASSERT_TRUE(ResolvePermanentStoragePassword(store.GetConfig(), password));
        EXPECT_EQ(StoreTest::Utf8(password), c.password);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(PermanentStorage, PasswordFileMustBeARegularFile)
{
    TempFolder folder;
    // A password variable from the caller's environment would win over the file and hide what is
    // tested.
    PasswordVariable variable(nullptr);
    // A folder passes the mode check but holds no password.
    const std::string secret = folder.file("secret.d");
    ASSERT_EQ(mkdir(secret.c_str(), 0700), 0);
    WriteTextFile(folder.file("store.xml"), "<Config passwordFile=\"" + StoreTest::XmlEscaped(secret) + "\"/>");
    PermanentStorageImpl store(ZtString::FromUtf8(folder.file("store.xml").c_str()));
    EXPECT_FALSE(store.Init());
}

} // namespace permanent_storage_config_test
