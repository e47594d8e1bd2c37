/*
 * Simulates the logger device for tests by serving commands from a pty on a thread of its own. The
 * thread collects bytes into lines, records each line, works out the answer from the stored tables
 * and writes it back, after an optional hook has had the chance to replace it. Tests prepare the
 * tables or the hook and read back what was received, and they share all of this with the thread
 * under one mutex.
 */
#pragma once

#include "testsupport/PtyPair.h"

#include <poll.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A Navibe logger played on the master side of a pty: it keeps four stored positions, 99 route
// slots and a log, answers the "$BG728" commands and records them. `reply` may override the answer
// to a command (an empty answer is silence).
class ScriptedLogger {
public:
    explicit ScriptedLogger(PtyPair& pty)
        : pty(pty)
    {
        for (int i = 0; i < 4; ++i)
            positions[i] = { 99, 199 };
        for (int i = 1; i <= 99; ++i)
            routeSlots[i] = { 99, 199 };
        // Started last, because the thread may answer from the tables at once.
        thread = std::thread([this] { serve(); });
    }
    ~ScriptedLogger()
    {
        // The thread looks at the flag at least after each poll timeout of 20 ms. It must be
        // joined before the members it uses are destroyed.
        stop = true;
        thread.join();
    }

    struct LatLon {
        double lat, lon;
    };
    // A test has to hold it too while it reads the records or changes the tables once the thread
    // runs.
    std::mutex lock; // guards everything below
    LatLon positions[4];
    std::map<int, LatLon> routeSlots;
    std::vector<std::string> log; // the fields 4 to 13 of each logged point
    std::vector<std::string> received;
    std::function<std::string(const std::string& command, const std::string& answer)> reply;

private:
    static std::string checksummed(const std::string& body)
    {
        int sum = 0;
        for (std::size_t i = 1; i < body.size(); ++i)
            sum ^= static_cast<unsigned char>(body[i]);
        // Two digits and the terminating zero.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", sum);
        return body + "*" + digits + "\r\n";
    }
    static std::vector<std::string> fields(const std::string& command)
    {
        // The checksum is cut off at the star; without a star the whole command is used.
        // "$BG728,0,15,7*.." gives the four fields "$BG728", "0", "15" and "7", the last of them
        // added after the loop since no comma follows it.
        std::vector<std::string> result;
        std::string field;
        for (char c : command.substr(0, command.find('*'))) {
            if (c == ',') {
                result.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        result.push_back(field);
        return result;
    }
    static std::string num(double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", v);
        return text;
    }
    std::string answer(const std::string& command)
    {
        const std::vector<std::string> f = fields(command);
        if (f.size() < 3)
            return {};
        // The first number tells reading (0) from writing (1) for the positions and route slots,
        // the second names what is addressed.
        const std::string kind = f[1] + "," + f[2];
        // Four pairs follow the three leading fields, hence at least 11 fields; the last pair is
        // f[9] and f[10]. A write then falls through to the answer for a read, which gives back
        // the values just stored.
        if (kind == "1,14" && f.size() >= 11)
            for (int i = 0; i < 4; ++i)
                positions[i] = { std::atof(f[3 + 2 * i].c_str()), std::atof(f[4 + 2 * i].c_str()) };
        if (kind == "0,14" || kind == "1,14") {
            std::string body = "$BG728," + f[1] + ",14";
            for (const LatLon& p : positions)
                body += "," + num(p.lat) + "," + num(p.lon);
            return checksummed(body);
        }
        if ((kind == "0,15" || kind == "1,15") && f.size() >= 4) {
            // A slot number that is not in the map gets a new entry at (0, 0) when it is looked
            // up.
            const int slot = std::atoi(f[3].c_str());
            if (kind == "1,15" && f.size() >= 6)
                routeSlots[slot] = { std::atof(f[4].c_str()), std::atof(f[5].c_str()) };
            return checksummed(
                "$BG728," + f[1] + ",15," + f[3] + "," + num(routeSlots[slot].lat) + "," + num(routeSlots[slot].lon));
        }
        if (kind == "0,16")
            return checksummed("$BG728,0,16," + std::to_string(log.size()));
        if (kind == "0,17" && f.size() >= 4) {
            // Log entries are numbered from 0. A negative number becomes very large in the cast
            // and so ends in silence like any other past the end.
            const std::size_t n = static_cast<std::size_t>(std::atoi(f[3].c_str()));
            return n < log.size() ? checksummed("$BG728,0,17," + f[3] + "," + log[n]) : std::string();
        }
        if (kind == "1,20")
            return checksummed("$BG728,1,20,OK");
        return {};
    }
    void serve()
    {
        std::string line;
        while (!stop) {
            pollfd p { pty.master(), POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(pty.master(), buffer, sizeof buffer);
            // One read may hold part of a command or several, so the line is kept across reads. A
            // failed read gives a negative n and skips the loop.
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] == '\n') {
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    std::string out;
                    {
                        std::lock_guard<std::mutex> guard(lock);
                        received.push_back(line);
                        out = answer(line);
                        // The hook runs with the mutex held: it may use the tables directly but
                        // must not lock again, as std::mutex is not recursive.
                        if (reply)
                            out = reply(line, out);
                    }
                    // Written after the lock is released, so a slow write does not block a test
                    // that wants the records.
                    pty.writeMaster(out);
                    line.clear();
                } else {
                    line += buffer[i];
                }
            }
        }
    }

    PtyPair& pty;
    std::atomic<bool> stop { false };
    std::thread thread;
};
