#pragma once

// Helpers of the permanent store's tests: a scratch database on the test server, a plain client
// connection to look at the tables, the store's log lines and child processes that run at once.

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StoreTest {

// The socket of the test server; empty outside the MariaDB fixture.
inline std::string ServerSocket()
{
    const char* socket = std::getenv("VENTORA_TEST_MYSQL_SOCKET");
    return socket != nullptr ? socket : "";
}

inline void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A text with XML's special characters escaped, for attribute values.
inline std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A database name as a quoted identifier.
inline std::string Identifier(const std::string& name)
{
    std::string quoted = "`";
    for (const char c : name)
        quoted += c == '`' ? std::string("``") : std::string(1, c);
    return quoted + "`";
}

inline std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// A plain client connection as root, for looking at and preparing the tables behind the store's
// back. A lock held by another connection makes its statements fail after a second instead
// of waiting.
class RawConnection {
public:
    RawConnection()
    {
        m_connection = mysql_init(nullptr);
        mysql_options(m_connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (mysql_real_connect(m_connection, "localhost", "root", "", nullptr, 0, ServerSocket().c_str(), 0) == nullptr)
            ADD_FAILURE() << "no connection to the test server: " << mysql_error(m_connection);
        else
            Execute("SET SESSION lock_wait_timeout=1, SESSION innodb_lock_wait_timeout=1");
    }
    ~RawConnection() { mysql_close(m_connection); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // True when the server took the statement; the rows, if any, are dropped.
    bool Execute(const std::string& statement)
    {
        if (mysql_real_query(m_connection, statement.data(), static_cast<unsigned long>(statement.size())) != 0)
            return false;
        MYSQL_RES* result = mysql_store_result(m_connection);
        if (result != nullptr)
            mysql_free_result(result);
        return true;
    }
    std::string Error() { return mysql_error(m_connection); }
    unsigned int ErrorNumber() { return mysql_errno(m_connection); }

    // The rows of a query, each column as text ("NULL" for SQL NULL); a failed query gives none and
    // fails the test.
    std::vector<std::vector<std::string>> Rows(const std::string& statement)
    {
        std::vector<std::vector<std::string>> rows;
        if (mysql_real_query(m_connection, statement.data(), static_cast<unsigned long>(statement.size())) != 0) {
            ADD_FAILURE() << statement << ": " << mysql_error(m_connection);
            return rows;
        }
        MYSQL_RES* result = mysql_store_result(m_connection);
        if (result == nullptr)
            return rows;
        const unsigned int fields = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            std::vector<std::string> columns;
            for (unsigned int i = 0; i < fields; i++)
                columns.push_back(row[i] != nullptr ? std::string(row[i], lengths[i]) : std::string("NULL"));
            rows.push_back(columns);
        }
        mysql_free_result(result);
        return rows;
    }
    // The first column of the first row; "" without one.
    std::string Value(const std::string& statement)
    {
        const auto rows = Rows(statement);
        return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    }
    long Count(const std::string& database, const std::string& table)
    {
        return std::stol("0" + Value("SELECT COUNT(*) FROM " + Identifier(database) + "." + table));
    }

private:
    MYSQL* m_connection = nullptr;
};

// The rows of the six border tables and the chunk table, to compare the store before and after.
inline std::vector<std::vector<std::string>> BorderTableRows(RawConnection& raw, const std::string& database)
{
    const char* const queries[] = {
        "SELECT COUNT(*), COALESCE(SUM(chunkOffset), 0) FROM TRoutingCluster",
        "SELECT * FROM TExportZones ORDER BY zone",
        "SELECT bpId, nodeId1, nodeId2, edgeId, isSupraPoint+0 FROM TBorderPoints ORDER BY bpId, isSupraPoint",
        "SELECT bpId, AsText(xyCoord), zCoord FROM TPositions ORDER BY bpId",
        "SELECT nodeId, zone, nodeNumber, clusterNumber, isSupraNode+0 FROM TBorderNodes ORDER BY nodeId",
        "SELECT edgeId, zone, edgeNumber, clusterNumber, isSupraEdge+0 FROM TBorderEdges ORDER BY edgeId",
        "SELECT bpId, nameType, nameString FROM TNames ORDER BY bpId, nameType, nameString",
    };
    std::vector<std::vector<std::string>> all;
    raw.Execute("USE `" + database + "`");
    for (const char* query : queries) {
        for (auto& row : raw.Rows(query))
            all.push_back(row);
        all.push_back({ "--" });
    }
    return all;
}

// Collects the store's log lines (channel 3) without their time prefix while it lives.
class StoreLog : public LogCapture {
public:
    StoreLog()
        : LogCapture(kAllCategories, 3)
    {
    }
};

// Runs body in count child processes that start at the same moment. Each child's text output
// (what body returns) and exit status come back in order of the children. A child that throws
// reports "exception: " and the message, and exits with 1.
struct ChildResult {
    std::string m_output;
    int m_status = -1;
};
inline std::vector<ChildResult> RunTogether(int count, const std::function<std::string(int child)>& body)
{
    int start[2];
    if (pipe(start) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::vector<pid_t> children;
    std::vector<int> outputs;
    for (int child = 0; child < count; child++) {
        int output[2];
        if (pipe(output) != 0) {
            ADD_FAILURE() << "no pipe";
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            close(output[0]);
            char go = 0;
            // Every child wakes up when the parent closes the start pipe.
            (void)read(start[0], &go, 1);
            std::string text;
            int status = 0;
            try {
                text = body(child);
            } catch (const PSTException& exception) {
                text = std::string("exception: ") + exception.what();
                status = 1;
            } catch (const std::exception& exception) {
                text = std::string("exception: ") + exception.what();
                status = 1;
            }
            size_t written = 0;
            while (written < text.size()) {
                const ssize_t n = write(output[1], text.data() + written, text.size() - written);
                if (n <= 0)
                    break;
                written += static_cast<size_t>(n);
            }
            close(output[1]);
            _exit(status);
        }
        close(output[1]);
        children.push_back(pid);
        outputs.push_back(output[0]);
    }
    close(start[0]);
    close(start[1]);
    std::vector<ChildResult> results(children.size());
    for (size_t i = 0; i < children.size(); i++) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(outputs[i], buffer, sizeof(buffer))) > 0)
            results[i].m_output.append(buffer, static_cast<size_t>(n));
        close(outputs[i]);
        int status = 0;
        waitpid(children[i], &status, 0);
        results[i].m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return results;
}

// A scratch database on the test server for one test, dropped at its end, with a store configured
// for it (server "localhost": the client library reaches the test server's socket through
// MYSQL_UNIX_PORT, see StoreTestEnvironment.cpp). Skips the test outside the MariaDB fixture.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ServerSocket().empty())
            GTEST_SKIP() << "needs the MariaDB test server (VENTORA_TEST_MYSQL_SOCKET)";
        unsetenv(kPermanentStoragePasswordVariable);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_databaseName = std::string("pst_") + std::to_string(getpid()) + "_" + test->name();
        if (m_databaseName.size() > 60)
            m_databaseName.resize(60);
        m_raw.reset(new RawConnection());
        m_raw->Execute("DROP DATABASE IF EXISTS `" + m_databaseName + "`");
        m_store = MakeStore(m_databaseName);
        ASSERT_TRUE(m_store->Init());
    }
    void TearDown() override
    {
        m_store.reset();
        if (m_raw != nullptr) {
            for (const std::string& name : m_extraDatabases)
                m_raw->Execute("DROP DATABASE IF EXISTS " + Identifier(name));
            m_raw->Execute("DROP DATABASE IF EXISTS `" + m_databaseName + "`");
        }
    }

    // A configuration file for database with the given further attributes (raw XML text); the
    // server is "localhost" unless they name one.
    std::string WriteConfig(const std::string& database, const std::string& attributes = "user=\"root\"")
    {
        const std::string path = m_folder.file("store" + std::to_string(m_configCount++) + ".xml");
        const std::string server = attributes.find("server=") == std::string::npos ? "server=\"localhost\" " : "";
        WriteTextFile(path,
            "<Stores><Config " + server + "database=\"" + XmlEscaped(database) + "\" " + attributes + "/></Stores>");
        return path;
    }
    std::unique_ptr<PermanentStorageImpl> MakeStore(
        const std::string& database, const std::string& attributes = "user=\"root\"")
    {
        return std::unique_ptr<PermanentStorageImpl>(
            new PermanentStorageImpl(ZtString::FromUtf8(WriteConfig(database, attributes).c_str())));
    }
    // Another database of this test, dropped at its end.
    void AlsoDrop(const std::string& name) { m_extraDatabases.push_back(name); }

    MySQLDatabase& Database() { return *m_store->GetDatabase(); }
    std::vector<std::vector<std::string>> BorderRows() { return BorderTableRows(*m_raw, m_databaseName); }

    TempFolder m_folder;
    std::string m_databaseName;
    std::unique_ptr<RawConnection> m_raw;
    std::unique_ptr<PermanentStorageImpl> m_store;
    std::vector<std::string> m_extraDatabases;
    int m_configCount = 0;
};

} // namespace StoreTest
