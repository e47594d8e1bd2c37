#pragma once

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
