/*
 * Maps stored port numbers to device files and back, and runs a non-blocking termios descriptor
 * with a small read-ahead buffer. open() turns a number into a device and hands over to
 * openDevice(), which checks the settings, opens the file and switches it to raw mode. After that
 * readByte() and write() wait in poll(), because the descriptor itself does not block. An fd of -1
 * marks a closed port, and the read-ahead range must be emptied whenever the port is closed or its
 * input dropped.
 */
#include "platform/serial/SerialPort.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include <libserialport.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program; availablePorts() walks it.
extern char** environ;

namespace platform {

namespace {

// Device files numbered by their name: numbers first .. first + 99.
struct SerialDeviceKind {
    const char* prefix;
    int first;
};
// The ranges 1..100, 101..200 and 201..300 must not overlap, or a number would no longer lead back
// to one device.
const SerialDeviceKind kSerialDeviceKinds[] = { { "/dev/ttyS", 1 }, { "/dev/ttyUSB", 101 }, { "/dev/ttyACM", 201 } };
const int kSerialDevicesPerKind = 100;

// termios takes speed codes, not plain numbers, so a rate must match an entry exactly. On false,
// speed is left unset and must not be used.
bool speedConstant(int baud, speed_t& speed)
{
    static const struct {
        int baud;
        speed_t speed;
    } speeds[] = { { 300, B300 }, { 600, B600 }, { 1200, B1200 }, { 2400, B2400 }, { 4800, B4800 }, { 9600, B9600 },
        { 19200, B19200 }, { 38400, B38400 }, { 57600, B57600 }, { 115200, B115200 }, { 230400, B230400 },
        { 460800, B460800 }, { 921600, B921600 } };
    for (const auto& s : speeds) {
        if (s.baud == baud) {
            speed = s.speed;
            return true;
        }
    }
    return false;
}

tcflag_t dataBitsFlag(int dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    case 8:
        return CS8;
    default:
        return 0;
    }
}

} // namespace

SerialPort::~SerialPort()
{
    close();
}

std::string SerialPort::deviceName(int portNumber)
{
    if (portNumber < 1)
        return {};
    const std::string variable = "VENTORA_COM" + std::to_string(portNumber);
    // The environment goes before the numbering, and a variable set to nothing counts as not set.
    if (const char* named = std::getenv(variable.c_str()); named && *named)
        return named;
    // For 112 the ttyUSB range matches, and 112 - 101 = 11 gives /dev/ttyUSB11.
    for (const SerialDeviceKind& kind : kSerialDeviceKinds)
        if (portNumber >= kind.first && portNumber < kind.first + kSerialDevicesPerKind)
            return kind.prefix + std::to_string(portNumber - kind.first);
    return {};
}

int SerialPort::portNumber(const std::string& device)
{
    for (const SerialDeviceKind& kind : kSerialDeviceKinds) {
        const std::string prefix = kind.prefix;
        if (device.size() <= prefix.size() || device.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = device.substr(prefix.size());
        // Two digits at most keep the number inside its kind's range. /dev/ttyS100 would otherwise
        // become 101, which belongs to /dev/ttyUSB0.
        if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        return kind.first + std::stoi(digits);
    }
    return 0;
}

std::vector<SerialPort::PortInfo> SerialPort::availablePorts()
{
    // The map sorts by number and holds one entry per number, which gives the result its order.
    std::map<int, PortInfo> ports;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const std::string prefix = "VENTORA_COM";
        const std::size_t equals = text.find('=');
        // One to three characters must stand between the prefix and the equals sign, and a value
        // must follow. In VENTORA_COM250=/dev/x the sign is at 14 and the prefix is 11 long, which
        // leaves 3. The limit also keeps std::stoi from overflowing.
        if (text.compare(0, prefix.size(), prefix) != 0 || equals == std::string::npos || equals == prefix.size()
            || equals - prefix.size() > 3 || equals + 1 == text.size())
            continue;
        const std::string digits = text.substr(prefix.size(), equals - prefix.size());
        // The digit check must come first, because std::stoi throws on text without a number.
        if (digits.find_first_not_of("0123456789") != std::string::npos || std::stoi(digits) < 1)
            continue;
        const int number = std::stoi(digits);
        ports[number] = PortInfo { number, text.substr(equals + 1), std::string() };
    }
    sp_port** list = nullptr;
    if (sp_list_ports(&list) == SP_OK) {
        for (sp_port** port = list; *port; ++port) {
            const std::string device = sp_get_port_name(*port);
            const int number = portNumber(device);
            // A device without a number could not be chosen in the settings. A number the
            // environment has named already keeps that device, just as deviceName() would resolve
            // it.
            if (number == 0 || ports.count(number))
                continue;
            const char* description = sp_get_port_description(*port);
            // A description that merely repeats part of the device path, such as ttyS0 for
            // /dev/ttyS0, is left out.
            ports[number] = PortInfo { number, device,
                description && device.find(description) == std::string::npos ? description : std::string() };
        }
        // The names belong to the list, so it is freed after they have been copied into strings.
        sp_free_port_list(list);
    }
    std::vector<PortInfo> result;
    for (auto& entry : ports)
        result.push_back(std::move(entry.second));
    return result;
}

bool SerialPort::open(int portNumber, int baud, int dataBits, int stopBits, int parity, bool forWriting)
{
    const std::string device = deviceName(portNumber);
    if (device.empty()) {
        // Closing here too keeps the rule that a failed open leaves no earlier port open.
        close();
        lastError = "no such port: " + std::to_string(portNumber);
        return false;
    }
    return openDevice(device, baud, dataBits, stopBits, parity, forWriting);
}

bool SerialPort::openDevice(
    const std::string& device, int baud, int dataBits, int stopBits, int parity, bool forWriting)
{
    close();
    speed_t speed;
    const tcflag_t size = dataBitsFlag(dataBits);
    if (!speedConstant(baud, speed) || size == 0 || parity < NoParity || parity > EvenParity || stopBits < OneStopBit
        || stopBits > TwoStopBits) {
        lastError = "unsupported port settings";
        return false;
    }
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of programs started later. With O_NONBLOCK the open does not wait for a
    // carrier, and the loop in discardInput() can end.
    fd = ::open(device.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        lastError = device + ": " + std::strerror(errno);
        return false;
    }
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        // The message is built before close(), which may change errno.
        lastError = device + ": " + std::strerror(errno);
        close();
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    // CLOCAL ignores the modem control lines, so a cable without them works; CREAD turns the
    // receiver on.
    tio.c_cflag |= size | CLOCAL | CREAD;
    if (parity != NoParity)
        tio.c_cflag |= PARENB | (parity == OddParity ? PARODD : 0);
    if (stopBits != OneStopBit)
        tio.c_cflag |= CSTOPB;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0 || ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        lastError = device + ": " + std::strerror(errno);
        close();
        return false;
    }
    lastError.clear();
    return true;
}

void SerialPort::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    // Bytes left from this device must not be handed out after the next open.
    readStart = readEnd = 0;
}

int SerialPort::readByte(char& byte)
{
    if (fd < 0)
        return -1;
    if (readStart < readEnd) {
        byte = readBuffer[readStart++];
        return 1;
    }
    pollfd p { fd, POLLIN, 0 };
    int ready;
    do
        ready = ::poll(&p, 1, readTimeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return -1;
    if (ready == 0)
        return 0;
    const ssize_t n = ::read(fd, readBuffer, sizeof readBuffer);
    if (n > 0) {
        // The first byte is returned right away, so the rest starts at 1. After a read of 5 bytes
        // the next four calls are served from the buffer without a system call.
        readStart = 1;
        readEnd = static_cast<std::size_t>(n);
        byte = readBuffer[0];
        return 1;
    }
    // A wake-up with nothing to read counts as silence, not as a failure.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    // Hang-up (the other side closed) or an error.
    if (n == 0 || (p.revents & (POLLHUP | POLLERR)))
        return -1;
    return -1;
}

void SerialPort::discardInput()
{
    // The bytes read ahead are out of the driver's reach, so tcflush() alone would leave them to
    // be taken for a later reply.
    readStart = readEnd = 0;
    if (fd < 0)
        return;
    ::tcflush(fd, TCIFLUSH);
    // The port is non-blocking: read what arrived meanwhile until nothing is left.
    char buffer[256];
    while (::read(fd, buffer, sizeof buffer) > 0) { }
}

bool SerialPort::write(const char* data, std::size_t size)
{
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        // The driver may take just part of the data; done moves on by what it took.
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p { fd, POLLOUT, 0 };
            // Each wait for room is limited to one second. On false, part of the data may already
            // have gone out.
            if (::poll(&p, 1, 1000) <= 0)
                return false;
            continue;
        }
        lastError = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace platform
