#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A serial port on termios, raw 8-bit, opened by the Windows port number the program keeps in its
// settings. COM port n is the device that the environment variable VENTORA_COM<n> names, else a device
// numbered by its name, so that a stored number keeps meaning the same port: /dev/ttyS<k> is k+1,
// /dev/ttyUSB<k> is 101+k and /dev/ttyACM<k> is 201+k. Failures answer false (or -1) and leave error()
// with the reason.
class SerialPort {
public:
    // A port of the machine: its number in the settings, its device file and what the system says of
    // it (a USB adapter's product name, say; may be empty).
    struct PortInfo {
        int number = 0;
        std::string device;
        std::string description;
    };

    // Codes of the stop bits and parity as the settings keep them.
    enum StopBits { OneStopBit = 0, OneAndHalfStopBits = 1, TwoStopBits = 2 };
    enum Parity { NoParity = 0, OddParity = 1, EvenParity = 2 };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // The device file of COM port n; empty for n < 1 or beyond the numbered devices.
    static std::string deviceName(int portNumber);
    // The number of a device file under the numbering above; 0 for a device outside it.
    static int portNumber(const std::string& device);
    // The ports a user can choose, in number order: those the VENTORA_COM<n> variables name and the
    // serial ports the system reports (through libserialport: UARTs that exist, USB and modem ports).
    static std::vector<PortInfo> availablePorts();

    // Opens COM port n (see deviceName) or a device file. One and a half stop bits are set as two,
    // which termios has. A port open already is closed first. False for a device that does not
    // exist or is no terminal, a baud rate termios lacks, data bits outside 5..8 or an unknown
    // parity code; the port is then closed.
    bool open(int portNumber, int baud, int dataBits, int stopBits, int parity, bool forWriting);
    bool openDevice(const std::string& device, int baud, int dataBits, int stopBits, int parity, bool forWriting);
    void close();
    bool isOpen() const { return fd >= 0; }

    // The longest a readByte waits, in milliseconds (1000 when not set).
    void setReadTimeout(int ms) { readTimeoutMs = ms; }
    // 1 with a byte read, 0 when none came within the read time-out, -1 on failure or a closed port.
    // What has arrived is taken in one read and handed out a byte at a time (a byte a call cost a
    // poll and a read: bench/gps_track_download spent most of its time in the kernel).
    int readByte(char& byte);
    // Drops every byte received and not yet read (what the driver holds and what is waiting in it).
    void discardInput();
    // Writes every byte (waiting while the driver's buffer is full); false on failure.
    bool write(const char* data, std::size_t size);

    const std::string& error() const { return lastError; }

private:
    int fd = -1;
    int readTimeoutMs = 1000;
    // Bytes read and not yet handed out: [readStart, readEnd) of readBuffer.
    char readBuffer[256] = {};
    std::size_t readStart = 0;
    std::size_t readEnd = 0;
    std::string lastError;
};

} // namespace platform
