#pragma once

#include <cstdint>

class InputStream;
class OutputStream;

// Opening and closing of a stream, and its other interfaces.
class StreamControl {
public:
    virtual ~StreamControl() { }
    virtual int32_t Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual InputStream* AsInputStream() = 0;
    virtual OutputStream* AsOutputStream() = 0;
};
