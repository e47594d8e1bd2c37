/*
 * Takes connections one after another on a worker thread, reads each request up to its
 * Content-Length, passes it to the handler, records it and sends the reply. Qt's blocking waits
 * drive the sockets, so no event loop is needed. The handler runs on the worker thread, so
 * whatever it captures must outlive the server object and must tolerate use from there.
 */
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback HTTP server for the portal client's tests, on a thread of its own (the client blocks
// the test's thread). Each connection carries one request; `answer` gives the reply's status and
// body for it. Every request is kept as it arrived. Stops with the object, and by itself after 30 s
// (or the lifetime given).
class LocrStubServer {
public:
    struct Request {
        QByteArray verb;
        QByteArray target;
        QByteArray head; // the header lines as sent
        QByteArray body;
        QByteArray header(const char* name) const
        {
            for (const QByteArray& line : head.split('\n')) {
                const int colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == QByteArray(name).toLower())
                    return line.mid(colon + 1).trimmed();
            }
            return QByteArray();
        }
    };
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    using Handler = std::function<Answer(const Request&)>;

    explicit LocrStubServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(30))
        : answer(std::move(handler))
        , lifetime(lifetime)
    {
        std::promise<int> ready;
        std::future<int> port = ready.get_future();
        // The thread starts in the body, not in the initializer list, because run uses members
        // that are declared after worker. port.get() below then blocks until run has reported, so
        // run must set the value on each of its paths.
        worker = std::thread([this, &ready] { run(ready); });
        listenPort = port.get();
    }
    ~LocrStubServer()
    {
        stopping = true;
        worker.join();
    }

    int port() const { return listenPort; }
    std::vector<Request> requests() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return received;
    }

private:
    void run(std::promise<int>& ready)
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        const auto end = std::chrono::steady_clock::now() + lifetime;
        while (!stopping && std::chrono::steady_clock::now() < end) {
            // The short wait lets the loop notice stopping or the end of the lifetime within about
            // 20 ms when idle.
            if (!server.waitForNewConnection(20))
                continue;
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                serve(*socket);
                delete socket;
            }
        }
    }

    void serve(QTcpSocket& socket)
    {
        QByteArray raw;
        int headEnd = -1;
        long long length = 0;
        while (socket.waitForReadyRead(2000) || socket.bytesAvailable() > 0) {
            raw += socket.readAll();
            headEnd = raw.indexOf("\r\n\r\n");
            if (headEnd < 0)
                continue;
            Request parsed = parse(raw, headEnd);
            length = parsed.header("Content-Length").toLongLong();
            // The 4 is the blank line's "\r\n\r\n": with the head ending at 100 and a length of
            // 10, 114 bytes are needed.
            if (raw.size() - headEnd - 4 >= length)
                break;
        }
        if (headEnd < 0)
            return;
        Request request = parse(raw, headEnd);
        request.body = raw.mid(headEnd + 4);
        const Answer reply = answer(request);
        {
            // Recorded before the reply goes out, so a client that has its answer also finds its
            // request in requests().
            std::lock_guard<std::mutex> guard(lock);
            received.push_back(request);
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Length: "
            + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
        socket.write(out);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) { }
        socket.disconnectFromHost();
        // The disconnect may already be complete, and Qt does not allow waiting for it in the
        // unconnected state.
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    }

    static Request parse(const QByteArray& raw, int headEnd)
    {
        Request request;
        const QByteArray head = raw.left(headEnd);
        const int lineEnd = head.indexOf("\r\n");
        const QList<QByteArray> first = head.left(lineEnd < 0 ? head.size() : lineEnd).split(' ');
        if (first.size() >= 2) {
            request.verb = first.at(0);
            request.target = first.at(1);
        }
        request.head = lineEnd < 0 ? QByteArray() : head.mid(lineEnd + 2);
        request.head.replace("\r\n", "\n");
        return request;
    }

    Handler answer;
    std::chrono::seconds lifetime;
    std::thread worker;
    int listenPort = 0;
    std::atomic<bool> stopping { false };
    mutable std::mutex lock; // guards received
    std::vector<Request> received;
};
