#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include <cstring>
#include <memory>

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
        m_config.m_port = ok ? SecureCast<uint16_t>(value) : 0;
        m_config.m_user = Text(attributes, "user");
        m_config.m_password = Text(attributes, "password");
        m_config.m_server = Text(attributes, "server");
        m_config.m_database = Text(attributes, "database");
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

} // namespace

PermanentStorage* CreatePermanentStorage(const ZtString& configurationFile)
{
    return new PermanentStorageImpl(configurationFile);
}

PermanentStorageImpl::PermanentStorageImpl(const ZtString& configurationFile)
    : m_configurationFile(configurationFile)
{
}

PermanentStorageImpl::~PermanentStorageImpl()
{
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
    m_initialised = parser->ParseStream(&stream);
    return m_initialised;
}

void PermanentStorageImpl::Shutdown()
{
    m_initialised = false;
}

void PermanentStorageImpl::Open()
{
    m_openCount++;
}

void PermanentStorageImpl::Close()
{
    if (m_openCount > 0)
        m_openCount--;
}

void PermanentStorageImpl::DeleteAgents()
{
}
