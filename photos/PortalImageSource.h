#pragma once

#include <QImage>

#include <string>

// Where the image viewer gets the pictures of a portal photo from: the photo layer, which asks the
// portal client, or a stand-in. Hosts: null or empty for the portal's own.
class PortalImageSource {
public:
    virtual ~PortalImageSource() = default;
    // The picture at the path on the server; a null image when nothing came back.
    virtual QImage loadPortalImage(const std::string& path, const std::string* host) = 0;
    // Bits of the size variants of base (1 "_S.", 2 "_M.", 4 "_L.", 8 "." before ext).
    virtual int probePortalImageSizes(const std::string& base, const std::string& ext, const std::string* host) = 0;
};
