#pragma once

#include <string>

// One photo of a photo set or of the portal: its texts (UTF-8), the parts of its stored image file
// names and where it comes from.
class Photo {
public:
    std::string title;
    std::string description;
    std::string locationName;
    std::string userName;
    std::string created;   // "yyyy-MM-dd HH:mm:ss"
    std::string submitted; // the same form
    std::string link;      // the photo's page on the portal
    std::string folder;    // with its trailing separator
    std::string baseName;
    std::string extension; // without the point
    std::string container; // empty for the default store
    int source = 0;        // 1 for a photo of the locr portal
};
