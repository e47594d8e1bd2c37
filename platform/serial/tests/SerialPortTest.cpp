/*
 * Tests the numbering of ports through the environment and device names, then the traffic on an
 * open port. A pseudo-terminal pair stands in for the hardware: SerialPort opens the slave side
 * while the test plays the peer on the master side. Environment variables are shared by the whole
 * process, so the tests that set them remove them again.
 */
#include "platform/serial/SerialPort.h"

#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::SerialPort;

TEST(SerialPort, PortNumbersNameDevicesThroughTheEnvironment)
{
    ::setenv("VENTORA_COM7", "/dev/ttyUSB3", 1);
    EXPECT_EQ(SerialPort::deviceName(7), "/dev/ttyUSB3");
    ::unsetenv("VENTORA_COM7");
    // Without the variable the numbering applies: 7 - 1 = 6.
    EXPECT_EQ(SerialPort::deviceName(7), "/dev/ttyS6");
    EXPECT_EQ(SerialPort::deviceName(0), "");
    EXPECT_EQ(SerialPort::deviceName(-3), "");
}

TEST(SerialPort, DevicesKeepTheirNumberBothWays)
{
    const struct {
        int number;
        const char* device;
    } cases[] = { { 1, "/dev/ttyS0" }, { 16, "/dev/ttyS15" }, { 101, "/dev/ttyUSB0" }, { 112, "/dev/ttyUSB11" },
        { 201, "/dev/ttyACM0" }, { 299, "/dev/ttyACM98" } };
    // Each pair is checked in both directions, for example 299 - 201 = 98 and 201 + 98 = 299. The
    // way from number to device relies on no VENTORA_COM variable being set for these numbers.
    for (const auto& c : cases) {
        EXPECT_EQ(SerialPort::deviceName(c.number), c.device);
        EXPECT_EQ(SerialPort::portNumber(c.device), c.number);
    }
    // These fail for different reasons: an unknown kind, no digits, a letter, three digits, no
    // /dev/ and an empty name.
    for (const char* outside : { "/dev/ttyAMA0", "/dev/ttyUSB", "/dev/ttyUSBx", "/dev/ttyS100", "ttyS0", "" })
        EXPECT_EQ(SerialPort::portNumber(outside), 0) << outside;
    // The last range ends at 300, which is /dev/ttyACM99.
    EXPECT_EQ(SerialPort::deviceName(301), "");
}

TEST(SerialPort, PortsNamedInTheEnvironmentAreListedInNumberOrder)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    ::setenv("VENTORA_COM250", pty.slaveName().c_str(), 1);
    ::setenv("VENTORA_COM3", "/dev/gps-logger", 1);
    ::setenv("VENTORA_COMX", "/dev/not-a-port", 1);
    const std::vector<SerialPort::PortInfo> ports = SerialPort::availablePorts();
    ::unsetenv("VENTORA_COM250");
    ::unsetenv("VENTORA_COM3");
    ::unsetenv("VENTORA_COMX");
    std::vector<std::string> named;
    int last = 0;
    for (const SerialPort::PortInfo& port : ports) {
        // Strictly rising numbers show the order and also that no number is listed twice.
        EXPECT_GT(port.number, last) << port.device;
        last = port.number;
        // The machine's own ports may be in the list as well, so just the two numbers set here are
        // collected.
        if (port.number == 3 || port.number == 250)
            named.push_back(port.device);
        EXPECT_NE(port.device, "/dev/not-a-port");
    }
    // Order is by value, not by text, where 250 would come before 3.
    EXPECT_EQ(named, std::vector<std::string>({ "/dev/gps-logger", pty.slaveName() }));
}

TEST(SerialPort, ExchangesBytesWithThePeerAndTimesOut)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    ::setenv("VENTORA_COM3", pty.slaveName().c_str(), 1);
    SerialPort port;
    ASSERT_TRUE(port.open(3, 115200, 8, SerialPort::OneStopBit, SerialPort::NoParity, true)) << port.error();
    ::unsetenv("VENTORA_COM3");
    port.setReadTimeout(50);

    pty.writeMaster("$\r");
    char c = 0;
    ASSERT_EQ(port.readByte(c), 1);
    EXPECT_EQ(c, '$');
    ASSERT_EQ(port.readByte(c), 1);
    // The carriage return must arrive as it is; a terminal outside raw mode may turn it into a
    // newline.
    EXPECT_EQ(c, '\r');
    EXPECT_EQ(port.readByte(c), 0); // silence: the time-out, not a failure

    ASSERT_TRUE(port.write("AB\r\n", 4));
    char got[4] = {};
    // The same holds for output: with newline translation on, the peer would see a second carriage
    // return in place of the newline.
    ASSERT_EQ(::read(pty.master(), got, 4), 4);
    EXPECT_EQ(std::string(got, 4), "AB\r\n");
    port.close();
    // A closed port answers -1, which callers can tell from the 0 of a silent one.
    EXPECT_EQ(port.readByte(c), -1);
}

// Bytes that arrived together are handed out one by one, in order, and dropped with the rest of the
// input: what was read ahead is never taken for a later reply.
TEST(SerialPort, BytesReadAheadAreHandedOutInOrderAndDiscardedWithTheInput)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    SerialPort port;
    ASSERT_TRUE(port.openDevice(pty.slaveName(), 115200, 8, SerialPort::OneStopBit, SerialPort::NoParity, true))
        << port.error();
    port.setReadTimeout(50);
    // Both lines make 18 bytes, which fit into one read of the port's buffer. After the first 9
    // are taken, the stale 9 may sit in the port object rather than in the driver.
    pty.writeMaster("$GPS,1*\r\n$STALE*\r\n");
    std::string read;
    char c = 0;
    while (read.size() < 9 && port.readByte(c) == 1)
        read += c;
    EXPECT_EQ(read, "$GPS,1*\r\n");
    port.discardInput();
    EXPECT_EQ(port.readByte(c), 0) << "a byte read ahead outlived discardInput: " << c;
    pty.writeMaster("$NEW*\r");
    read.clear();
    // The loop ends with the 50 ms time-out, so any leftover byte would show up in the text.
    while (port.readByte(c) == 1)
        read += c;
    EXPECT_EQ(read, "$NEW*\r");
}

TEST(SerialPort, RefusesWhatTermiosCannotDo)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    // The first three rows are valid, among them one and a half stop bits. Each later row breaks a
    // single setting: speed, data bits, stop bits, then parity.
    struct Case {
        int baud, dataBits, stopBits, parity;
        bool opens;
    } cases[] = {
        { 4800, 8, 0, 0, true },
        { 9600, 7, 2, 2, true },
        { 4800, 8, 1, 1, true },
        { 12345, 8, 0, 0, false },
        { 4800, 9, 0, 0, false },
        { 4800, 8, 3, 0, false },
        { 4800, 8, 0, 5, false },
    };
    for (const Case& c : cases) {
        SerialPort port;
        EXPECT_EQ(port.openDevice(pty.slaveName(), c.baud, c.dataBits, c.stopBits, c.parity, false), c.opens)
            << c.baud << " " << c.dataBits << " " << c.stopBits << " " << c.parity;
        EXPECT_EQ(port.isOpen(), c.opens);
    }
    SerialPort missing;
    EXPECT_FALSE(missing.openDevice("/nonexistent/tty", 4800, 8, 0, 0, false));
    EXPECT_FALSE(missing.error().empty());
    // This device opens without trouble and is refused when its terminal settings are asked for.
    EXPECT_FALSE(missing.openDevice("/dev/null", 4800, 8, 0, 0, false)); // no terminal
}
