#include "Projects/QVXCreator/Import/TmcFI/TMCServerSQL/TMCServerSQLHandler.h"

#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

bool TMCServerSQLHandler::Write()
{
    File script(m_scriptFileName, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (script.Open() != WK_STREAM_OK) {
        const ZtByteArray name = m_scriptFileName.ToLatin1();
        GetLogger()->Print(0x10000001, "Error: can't open File %s", name.GetConstData());
        return false;
    }
    script.Close();
    return true;
}
