#pragma once

#include <QByteArray>
#include <QNetworkProxy>

#include <string>

// The blocking HTTP/1.1 client of the photo portal client: one request per connection, made and
// used on the calling thread (the photo layer's worker or the GUI thread), so no socket is shared
// between threads. Sends the agent "KtLocr" and never caches. Goes through the proxy that proxyFor
// names, when it names one.
class LocrHttp {
public:
    struct Reply {
        int status = 0; // 0 when no status line came back
        QByteArray body;
    };

    // Sends `verb` for `path` to host:port, through proxyFor(host, port): to an HTTP proxy as an
    // absolute address ("GET http://host/path"), through any other kind as Qt's sockets do.
    // `headers` holds extra "Name: value" lines separated by line feeds; each goes out unless the
    // client already sends a header of that name. Waits at most `timeoutMs` for the connection and
    // for each piece of the reply. A path holding blanks or control characters is not sent (status
    // 0). Never throws: a failed connection or a reply cut short gives what arrived (status 0
    // without a status line).
    static Reply request(const std::string& host, int port, const char* verb, const std::string& path,
        const std::string& headers = std::string(), const QByteArray& body = QByteArray(), int timeoutMs = 120000);

    // The proxy of a request to host:port: the settings' own (proxy type 2 with a host; port 80
    // when none is stored), else the system's for an http address as Qt reads it ($http_proxy,
    // without the hosts of $no_proxy); NoProxy when neither names one. Read at every request.
    static QNetworkProxy proxyFor(const std::string& host, int port);

    // The body of a raw reply (status line, headers, body), de-chunked when it says so.
    static Reply parse(const QByteArray& raw);
};
