// The permanent store's configuration and its exception.
#include "TestSupport.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "Projects/WkCommon/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(PermanentStorage, ConfigurationOfTheLastConfigElement)
{
    TempFolder folder;
    WriteTextFile(folder.File("store.xml"),
        "<Stores><Config server=\"a\" port=\"1\"/><Other server=\"b\"/>"
        "<Config server=\"db.local\" port=\"70000\" user=\"u\" "
        "password=\"p&amp;w\" database=\"pst\"/></Stores>");
    AssertionRecorder recorder;
    std::unique_ptr<PermanentStorage> store(
        CreatePermanentStorage(ZtString::FromUtf8(folder.File("store.xml").c_str())));
    ASSERT_TRUE(store->Init());
    const PermanentStorageConfig& config = static_cast<PermanentStorageImpl&>(*store).GetConfig();
    EXPECT_EQ(config.m_server, "db.local");
    EXPECT_EQ(config.m_port, 70000 & 0xFFFF) << "narrowed with a report";
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(config.m_user, "u");
    EXPECT_EQ(config.m_password, "p&w");
    EXPECT_EQ(config.m_database, "pst");

    // Opening and closing are counted; a close too many does nothing.
    PermanentStorageImpl& impl = static_cast<PermanentStorageImpl&>(*store);
    store->Open();
    store->Open();
    store->Close();
    EXPECT_EQ(impl.GetOpenCount(), 1u);
    store->Close();
    store->Close();
    EXPECT_EQ(impl.GetOpenCount(), 0u);

    WriteTextFile(folder.File("broken.xml"), "<Config server=\"x\"");
    std::unique_ptr<PermanentStorage> broken(
        CreatePermanentStorage(ZtString::FromUtf8(folder.File("broken.xml").c_str())));
    EXPECT_FALSE(broken->Init());
    std::unique_ptr<PermanentStorage> missing(CreatePermanentStorage(ZtString("")));
    EXPECT_FALSE(missing->Init());
}

TEST(PermanentStorage, ExceptionKindNames)
{
    const char* const names[] = { "", "QueryError", "DatabaseOpenError", "FileError", "OutOfMemoryError",
        "DatabaseReadOnly", "LibraryInitError", "ConnectionError", "DatabaseInconsistence", "" };
    for (int32_t type = 0; type < 10; type++)
        EXPECT_EQ(PSTException(type, ZtString("m")).GetTypeName(), names[type]) << type;
    const PSTException exception(PSTException::ConnectionError, ZtString::FromUtf8("k\xc3\xa4se"), 4);
    EXPECT_STREQ(exception.what(), "k\xc3\xa4se");
    EXPECT_EQ(exception.GetParameter(), 4);
}
