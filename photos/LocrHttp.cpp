/*
 * Sends one HTTP request over a fresh blocking socket and takes the raw reply apart into status
 * and body. request() asks proxyFor() for the route, writes the head and body, collects bytes
 * until the reply is complete, the connection ends or a wait times out, and hands them to parse().
 * No state is kept between calls, so each one stands alone. Failures before the reply give an
 * empty Reply with status 0.
 */
#include "photos/LocrHttp.h"

#include "app/config/ConfigManager.h"

#include <QList>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Lower-cased header names of a header block.
QList<QByteArray> locrHttpHeaderNames(const std::string& headers)
{
    QList<QByteArray> names;
    for (const QByteArray& line : QByteArray::fromStdString(headers).split('\n')) {
        const int colon = line.indexOf(':');
        // A line that starts with its colon has no name and is ignored. Lower case makes the later
        // comparison case-blind, as header names are.
        if (colon > 0)
            names << line.left(colon).trimmed().toLower();
    }
    return names;
}

// The chunks of a chunked body joined; what arrived when the chunking is cut short.
QByteArray locrHttpDechunk(const QByteArray& data)
{
    QByteArray out;
    int pos = 0;
    // "5\r\nhello\r\n0\r\n\r\n" runs like this: the size line ends at 1, the data starts at 3, and
    // pos moves to 3 + 5 + 2 = 10, where the size 0 ends the loop.
    while (pos < data.size()) {
        const int lineEnd = data.indexOf("\r\n", pos);
        if (lineEnd < 0)
            break;
        QByteArray sizeText = data.mid(pos, lineEnd - pos);
        // A size line may carry extensions after a semicolon, which are no part of the number.
        const int extension = sizeText.indexOf(';');
        if (extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        // Chunk sizes are hexadecimal: "1A" means 26 bytes.
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size <= 0)
            break;
        const qlonglong start = lineEnd + 2;
        // Limits a chunk to the bytes that arrived, so a size larger than the data cannot read
        // past its end.
        const qlonglong available = qMin<qlonglong>(size, data.size() - start);
        out.append(data.constData() + start, static_cast<int>(available));
        if (available < size)
            break;
        // Reached only when the whole chunk was there, so the size fits an int; the 2 skips the
        // line break behind the data.
        pos = static_cast<int>(start + size + 2);
    }
    return out;
}

} // namespace

LocrHttp::Reply LocrHttp::parse(const QByteArray& raw)
{
    Reply reply;
    const int headEnd = raw.indexOf("\r\n\r\n");
    const QByteArray head = headEnd < 0 ? raw : raw.left(headEnd);
    // Split at the line feed alone; the carriage return left at each line's end goes with
    // trimmed().
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty() || !lines.first().startsWith("HTTP/"))
        return reply;
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    // "HTTP/1.1 200 OK" gives 200 from its second word; a word that is no number gives 0.
    if (statusLine.size() >= 2)
        reply.status = statusLine.at(1).toInt();
    // A head without its closing blank line still reports its status, with an empty body.
    if (headEnd < 0)
        return reply;
    bool chunked = false;
    // -1 stands for no usable length, which differs from a stated length of 0.
    qlonglong length = -1;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
        const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
        if (name == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
        else if (name == "content-length") {
            bool ok = false;
            const qlonglong n = value.toLongLong(&ok);
            if (ok && n >= 0)
                length = n;
        }
    }
    const QByteArray rest = raw.mid(headEnd + 4);
    // Chunking wins over a length. Otherwise bytes beyond the stated length are cut off, and a
    // body shorter than it is returned as it arrived.
    if (chunked)
        reply.body = locrHttpDechunk(rest);
    else if (length >= 0 && length < rest.size())
        reply.body = rest.left(static_cast<int>(length));
    else
        reply.body = rest;
    return reply;
}

QNetworkProxy LocrHttp::proxyFor(const std::string& host, int port)
{
    const ConfigManager* config = ConfigManager::instance();
    const QString configured = config->proxyHostname().trimmed();
    if (config->proxyType == 2 && !configured.isEmpty()) {
        const int proxyPort = config->proxyPort > 0 && config->proxyPort < 65536 ? config->proxyPort : 80;
        return QNetworkProxy(QNetworkProxy::HttpProxy, configured, static_cast<quint16>(proxyPort));
    }
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QString::fromLatin1(host.c_str()));
    address.setPort(port);
    // The first entry that names a real proxy is taken. DefaultProxy is passed over because it
    // names no server, just Qt's application setting.
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(address)))
        if (proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy)
            return proxy;
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

LocrHttp::Reply LocrHttp::request(const std::string& host, int port, const char* verb, const std::string& path,
    const std::string& headers, const QByteArray& body, int timeoutMs)
{
    // A path from a reply that holds blanks or line breaks would split the request line.
    for (char c : path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return Reply();
    // An HTTP proxy takes the request itself, naming the server in the request line; other kinds
    // (SOCKS) carry the connection to the server.
    const QNetworkProxy proxy = proxyFor(host, port);
    const bool viaHttpProxy = proxy.type() == QNetworkProxy::HttpProxy;
    QTcpSocket socket;
    if (viaHttpProxy) {
        // Set explicitly, since a socket otherwise follows the application-wide proxy even on its
        // way to this one.
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(proxy.hostName(), proxy.port());
    } else {
        socket.setProxy(proxy);
        socket.connectToHost(QString::fromLatin1(host.c_str()), static_cast<quint16>(port));
    }
    if (!socket.waitForConnected(timeoutMs))
        return Reply();

    // The portal's paths come without their leading slash; the request line needs one.
    const QByteArray hostPart = port == 80 ? QByteArray::fromStdString(host)
                                           : QByteArray::fromStdString(host) + ':' + QByteArray::number(port);
    const QByteArray target = (viaHttpProxy ? "http://" + hostPart : QByteArray())
        + (!path.empty() && path[0] == '/' ? "" : "/") + QByteArray::fromStdString(path);
    const QList<QByteArray> given = locrHttpHeaderNames(headers);
    QByteArray request = QByteArray(verb) + ' ' + target + " HTTP/1.1\r\n";
    // Writes a default header unless the caller supplies one of that name, so none goes out twice.
    auto add = [&](const char* name, const QByteArray& value) {
        if (!given.contains(QByteArray(name).toLower()))
            request += QByteArray(name) + ": " + value + "\r\n";
    };
    add("Host", hostPart);
    if (viaHttpProxy && !proxy.user().isEmpty())
        add("Proxy-Authorization", "Basic " + (proxy.user() + ':' + proxy.password()).toUtf8().toBase64());
    add("User-Agent", "KtLocr");
    add("Cache-Control", "no-cache");
    add("Pragma", "no-cache");
    add("Connection", "close");
    // A POST states its length even when the body is empty, as "Content-Length: 0".
    if (!body.isEmpty() || qstrcmp(verb, "POST") == 0)
        add("Content-Length", QByteArray::number(body.size()));
    // Blank lines are dropped because one would end the head early and turn the remaining headers
    // into body.
    for (const QByteArray& line : QByteArray::fromStdString(headers).split('\n'))
        if (!line.trimmed().isEmpty())
            request += line.trimmed() + "\r\n";
    request += "\r\n";
    request += body;

    socket.write(request);
    // write() only fills the socket's buffer; this loop waits until it has drained, with the
    // timeout applying to each wait.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return Reply();

    // The server closes the connection after its reply (we asked it to); stop early once a reply
    // with a length is complete.
    QByteArray raw;
    for (;;) {
        raw += socket.readAll();
        const int headEnd = raw.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            const QByteArray lower = raw.left(headEnd).toLower();
            // The leading line feed ties the match to the start of a line, so a header that merely
            // ends in this name does not count. The searched text is 16 characters long, hence the
            // offset below.
            const int at = lower.indexOf("\ncontent-length:");
            if (at >= 0 && !lower.contains("transfer-encoding")) {
                const int lineEnd = lower.indexOf('\n', at + 1);
                const qlonglong length
                    = lower.mid(at + 16, lineEnd < 0 ? -1 : lineEnd - at - 16).trimmed().toLongLong();
                // The 4 is the blank line: with the head ending at 200 and a length of 1000, the
                // reply is complete at 1204 bytes.
                if (raw.size() - headEnd - 4 >= length)
                    break;
            }
        }
        // Bytes still buffered after the server closed are picked up by another round before the
        // loop ends.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        // The timeout covers one wait, not the whole reply, so a slow transfer may take far longer
        // in total.
        if (!socket.waitForReadyRead(timeoutMs) && socket.bytesAvailable() == 0)
            break;
    }
    return parse(raw);
}
