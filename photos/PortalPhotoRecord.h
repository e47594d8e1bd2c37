#pragma once

#include "geometry/base/P2D.h"

#include <string>

// A flat copy of one photo of the portal: what the portal client reads from a reply and what the
// photo layer keeps in its request cache to make photos from later.
struct PortalPhotoRecord {
    P2D position; // x longitude, y latitude, degrees
    std::string id;
    std::string fileName;
    std::string title;
    std::string description;
    std::string placeName;
    std::string userName;
    std::string uploadTime;
    std::string creationTime;
    std::string pageUrl;
    std::string serverHost;
    std::string serverPath;
    std::string fileExtension;
    int source = 0; // 1 for the Locr portal
};
