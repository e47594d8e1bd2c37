#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCountry.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/BorderImpl/PSTBorderAgentImpl.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/ClusterImpl/PSTClusterAgentImpl.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/CountryImpl/PSTCountryAgentImpl.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include <mysql.h>

#include <cstring>
#include <mutex>

namespace {

// Reads the attributes of the last "Config" element.
class PermanentStorageConfigReader : public SaxContentHandler {
public:
    explicit PermanentStorageConfigReader(PermanentStorageConfig& config)
        : m_config(config)
    {
    }
    void StartDocument() override { m_config = PermanentStorageConfig(); }
    void EndDocument() override { }
    void StartElement(const char*, const char*, const char* name, const XmlAttributes& attributes) override
    {
        if (std::strcmp(name, "Config") != 0)
            return;
        const ZtString port = Text(attributes, "port");
        signed char ok = 0;
        const uint32_t value = port.ParseToUInt(&ok, 10);
        // A port that does not parse stays 0: the client library's default.
        m_config.m_port = ok ? SecureCast<uint16_t>(value) : 0;
        m_config.m_user = Text(attributes, "user");
        m_config.m_password = Text(attributes, "password");
        m_config.m_server = Text(attributes, "server");
        m_config.m_database = Text(attributes, "database");
        m_config.m_passwordFile = Text(attributes, "passwordFile");
    }
    void EndElement(const char*, const char*, const char*) override { }
    void Characters(const char*, int32_t) override { }

private:
    static ZtString Text(const XmlAttributes& attributes, const char* name)
    {
        const char* value = attributes.GetValue(name);
        return value != nullptr ? ZtString::FromUtf8(value) : ZtString("");
    }

    PermanentStorageConfig& m_config;
};

// The client library is initialised once for all stores of the process and ended with the last.
std::mutex g_libraryLock;
uint32_t g_libraryUsers = 0;

void AcquireClientLibrary()
{
    std::lock_guard<std::mutex> guard(g_libraryLock);
    if (g_libraryUsers == 0 && mysql_library_init(0, nullptr, nullptr) != 0)
        throw PSTException(PSTException::LibraryInitError, ZtString("PST Error occured in calling mysql_library_init"));
    g_libraryUsers++;
}

void ReleaseClientLibrary()
{
    std::lock_guard<std::mutex> guard(g_libraryLock);
    if (g_libraryUsers > 0 && --g_libraryUsers == 0)
        mysql_library_end();
}

} // namespace

PermanentStorage* CreatePermanentStorage(const ZtString& configurationFile)
{
    return new PermanentStorageImpl(configurationFile);
}

PermanentStorageImpl::PermanentStorageImpl(const ZtString& configurationFile)
    : m_configurationFile(configurationFile)
    , m_borderAgent(new PSTBorderAgentImpl())
    , m_countryAgent(new PSTCountryAgentImpl())
    , m_clusterAgent(new PSTClusterAgentImpl())
{
}

PermanentStorageImpl::~PermanentStorageImpl()
{
    Shutdown();
    DeleteAgents();
}

void PermanentStorageImpl::GiveAgents(MySQLDatabase* database)
{
    if (m_borderAgent != nullptr)
        m_borderAgent->SetDatabase(database);
    if (m_countryAgent != nullptr)
        m_countryAgent->SetDatabase(database);
    if (m_clusterAgent != nullptr)
        m_clusterAgent->SetDatabase(database);
}

bool PermanentStorageImpl::Init()
{
    File file(m_configurationFile, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (m_configurationFile.IsEmpty() || file.Open() != WK_STREAM_OK)
        return false;
    BufferedInputStream stream(&file, 1024);
    PermanentStorageConfigReader reader(m_config);
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    if (parser == nullptr)
        return false;
    parser->SetContentHandler(&reader);
    if (!parser->ParseStream(&stream))
        return false;
    ZtString password;
    if (!ResolvePermanentStoragePassword(m_config, password))
        return false;

    // A second Init replaces the connection object; nobody keeps the old one.
    GiveAgents(nullptr);
    m_database.reset();
    m_openCount = 0;
    m_database.reset(new MySQLDatabase(m_config.m_server, m_config.m_port, m_config.m_user, password));
    m_database->SetDatabaseName(m_config.m_database);
    if (!m_usesLibrary) {
        AcquireClientLibrary();
        m_usesLibrary = true;
    }
    return true;
}

void PermanentStorageImpl::Shutdown()
{
    if (m_database == nullptr)
        return;
    GiveAgents(nullptr);
    m_database.reset();
    m_openCount = 0;
    if (m_usesLibrary) {
        ReleaseClientLibrary();
        m_usesLibrary = false;
    }
}

void PermanentStorageImpl::Open()
{
    if (m_openCount == 0) {
        if (m_database == nullptr) {
            // Open before Init.
            WK_ASSERTION_FAILED();
            MySQLDatabase::ThrowError(PSTException::ConnectionError, ZtString(MySQLDatabase::kNotConnected));
        }
        try {
            const ZtString& name = m_database->GetDatabaseName();
            if (!m_database->Connect(name)) {
                // No such database yet (or no server: then creating it fails with the reason).
                m_database->Connect(ZtString(""));
                m_database->CreateDatabase(name);
                m_database->CreateTables();
            }
            // What the country tables met on an earlier connection may be gone (another database
            // behind the same name).
            if (MySQLCountry* country = m_database->GetCountryTables())
                country->ForgetKnownIds();
            GiveAgents(m_database.get());
            m_database->SetClusterAgent(m_clusterAgent.get());
            m_database->SetCharacterSet();
        } catch (...) {
            // Open and connected go together: a failed first Open leaves no connection behind.
            m_database->Disconnect();
            throw;
        }
    }
    m_openCount++;
}

void PermanentStorageImpl::Close()
{
    if (m_openCount == 0)
        return;
    if (--m_openCount == 0 && m_database != nullptr)
        m_database->Disconnect();
}

void PermanentStorageImpl::DeleteAgents()
{
    if (m_database != nullptr)
        m_database->SetClusterAgent(nullptr);
    m_borderAgent.reset();
    m_countryAgent.reset();
    m_clusterAgent.reset();
}

PSTBorderAgent* PermanentStorageImpl::GetBorderAgent()
{
    return m_borderAgent.get();
}

PSTCountryAgent* PermanentStorageImpl::GetCountryAgent()
{
    return m_countryAgent.get();
}

PSTClusterAgent* PermanentStorageImpl::GetClusterAgent()
{
    return m_clusterAgent.get();
}
