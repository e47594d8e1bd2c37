// The client library reads its default socket once, when it first starts: the store's tests name
// the test server's socket before anything else runs, and connect to "localhost".
#include <cstdlib>

namespace store_test_environment {

namespace {

bool NameTestServerSocket()
{
    const char* socket = std::getenv("VENTORA_TEST_MYSQL_SOCKET");
    if (socket != nullptr && *socket != '\0')
        setenv("MYSQL_UNIX_PORT", socket, 1);
    return true;
}

const bool g_socketNamed = NameTestServerSocket();

} // namespace

} // namespace store_test_environment
