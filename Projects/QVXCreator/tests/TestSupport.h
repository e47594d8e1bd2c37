#pragma once

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A ZPA standard POI file with one good POI line.
inline std::string StandardPoiFile()
{
    return "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n"
           "DEU;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n";
}

// The names in the folder that start with prefix (a file and its temporaries, "out.qvx.part.XXXXXX").
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}
