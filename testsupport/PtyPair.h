#pragma once

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

// A pseudo-terminal pair for the tests of serial links: the program opens slaveName() as its port,
// the test plays the device on the master side. Both ends are raw.
class PtyPair {
public:
    PtyPair()
    {
        char name[256] = {};
        termios tio {};
        ::cfmakeraw(&tio);
        if (::openpty(&m_master, &m_slave, name, &tio, nullptr) == 0)
            m_slaveName = name;
    }
    ~PtyPair()
    {
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return m_master >= 0 && !m_slaveName.empty(); }
    int master() const { return m_master; }
    const std::string& slaveName() const { return m_slaveName; }
    void writeMaster(const std::string& bytes) const
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1; // kept open so that the slave side does not hang up between the program's opens
    std::string m_slaveName;
};
