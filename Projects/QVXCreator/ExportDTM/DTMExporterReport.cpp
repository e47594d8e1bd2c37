// The header report of the terrain export.
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// Logs the fields of a terrain file header as readable text, decoding the packed date, the time
// stamp and the scaled rectangle on the way. It works on the header bytes alone and uses no state
// of an export, so it can be called at any time on a complete header.
const uint32_t kDtmHeaderReport = 0x10000200;

} // namespace

void DTMExporter::PrintFileHeader(const uint8_t* bytes)
{
    typedef OnBDTMFileHeaderWriter H;
    // The writer only reads here.
    const H header(const_cast<uint8_t*>(bytes));
    Logger* logger = GetLogger();
    const uint32_t code = kDtmHeaderReport;
    LogCenteredText(code, ZtString("OnBDTMFileHeader"), u'-', 0, 50);
    const uint32_t type = header.GetU16(H::kFileType);
    logger->Print(code, " File Type ..................... : %X (%s)", type, type == 1 ? "OK" : "ERROR");
    const uint32_t major = header.GetU16(H::kFormatMajor);
    const uint32_t minor = header.GetU16(H::kFormatMinor);
    logger->Print(code, " Format Version ................ : %d.%d", static_cast<int>(major), static_cast<int>(minor));
    logger->Print(code, " QVXCreator Version ............ : %d.%d", static_cast<int>(header.GetU16(H::kCreatorMajor)),
        static_cast<int>(header.GetU16(H::kCreatorMinor)));
    // An older format only brings a warning; the report goes on and prints the fields at their
    // usual places.
    if (header.CompareFormatVersion(0, 2) < 0) {
        logger->Print(code, "%s", "");
        logger->Print(code, "The minimum compatible header version is %d.%d.", 0, 2);
        logger->Print(code, "This log will contain errors.");
        logger->Print(code, "%s", "");
    }
    logger->Print(code, " Size of Header ................ : %u", header.GetU32(H::kHeaderSize));

    const uint32_t total = header.GetU32(H::kTotalFileSize);
    ZtString unit;
    // The units are binary and each limit belongs to the larger one: 1048576 bytes is 1 MB, and
    // 2621440 gives 2.5. Below 1024 the text stays empty and only the byte count is shown.
    if (total >= (1u << 20))
        unit = ZtString("(%1 MB)").Argument(total / 1048576.0);
    else if (total >= 1024)
        unit = ZtString("(%1 KB)").Argument(total / 1024.0);
    logger->Print(code, " Total File Size ............... : %u %s", total, unit.ToLatin1().GetConstData());

    // The value packs five numbers as pairs of decimal digits, the last two being hour and minute.
    // 1503211407 splits into 15, 3, 21, 14 and 7, and 2000 is added to the third for the year.
    const uint32_t date = header.GetU32(H::kCreationDate);
    logger->Print(code, " Creation Date ................. : %d/%d/%d, %d:%02dh", static_cast<int>(date / 100000000),
        static_cast<int>(date / 1000000 % 100), static_cast<int>(2000 + date / 10000 % 100),
        static_cast<int>(date / 100 % 100), static_cast<int>(date % 100));
    logger->Print(code, " Source Database ............... : %s", header.GetSourceDatabase().c_str());
    // The stamp counts seconds in a calendar of fixed units, not real elapsed time: a month is 32
    // days (2764800) and a year 13 such months (35942400), so day and month numbers can be stored
    // from 1 without a shift. Year 5, month 3, day 10 at 1:02:03 is 179712000 + 8294400 + 864000 +
    // 3723 = 188874123, and the divisions here take it apart again.
    const uint32_t stamp = header.GetU32(H::kSourceTimeStamp);
    logger->Print(code, " Source Database Time Stamp .... : %u (%u/%u/%u, %u:%02u:%02u)", stamp,
        stamp % 2764800 / 86400, stamp % 35942400 / 2764800, 2000 + stamp / 35942400, stamp % 86400 / 3600,
        stamp % 3600 / 60, stamp % 60);
    logger->Print(code, " Supplier ...................... : %d", static_cast<int>(header.GetU16(H::kSupplier)));
    logger->Print(code, " Content Version ............... : %d.%d", static_cast<int>(header.GetU16(H::kContentMajor)),
        static_cast<int>(header.GetU16(H::kContentMinor)));
    logger->Print(code, " Customer ID ................... : %d", static_cast<int>(header.GetU32(H::kCustomerId)));
    // The labels follow the index order of GetWgsRect, which is left, bottom, right, top. It
    // differs from the argument order of SetWgsRect in the height pass, so the two must not be
    // matched by position.
    static const char* const kRectLines[4]
        = { " WGS Rectangle left ............ : %f", "               bottom .......... : %f",
              "               right ........... : %f", "               top ............. : %f" };
    // The coordinates are integers in units of 1e-7 degrees: 115000000 prints as 11.500000. The
    // value is narrowed to float, so the last printed decimals can differ slightly from the stored
    // integer.
    for (uint32_t i = 0; i < 4; i++)
        logger->Print(code, kRectLines[i], static_cast<double>(static_cast<float>(header.GetWgsRect(i) * 1e-7f)));
    logger->Print(code, " DTM Configuration Offset ...... : %u", header.GetU32(H::kConfigurationOffset));
    logger->Print(code, "                   Size ........ : %u", header.GetU32(H::kConfigurationSize));
    logger->Print(code, " Index Header Offset ........... : %u", header.GetU32(H::kIndexHeaderOffset));
    logger->Print(code, "              Size ............. : %u", header.GetU32(H::kIndexHeaderSize));
    // The sizes marked "in QVX" are those of the records as they lie in the file; the others are
    // the record sizes before compression. Without compression the two agree.
    logger->Print(code, " Max. DTM Cluster Size in QVX .. : %u", header.GetU16(H::kMaxClusterSizeInFile));
    logger->Print(code, " Max. DTM Cluster Size ......... : %u", header.GetU16(H::kMaxClusterSize));
    logger->Print(code, " Max. Normal Cluster Size in QVX : %u", header.GetU16(H::kMaxNormalSizeInFile));
    logger->Print(code, " Max. Normal Cluster Size ...... : %u", header.GetU16(H::kMaxNormalSize));
    logger->Print(
        code, " Cluster Compression ........... : %d", static_cast<int>(header.GetU16(H::kClusterCompression)));
    logger->Print(
        code, " Normal Compression ............ : %d", static_cast<int>(header.GetU16(H::kNormalCompression)));
    // These fields are read only from format 1.1 on; for an older header the section is left out.
    if (header.CompareFormatVersion(1, 1) >= 0) {
        LogCenteredText(code, ZtString("Format Version >= 1.1"), u'-', 1, 34);
        logger->Print(
            code, " Content Type .................. : %s", header.GetContentType() != 0 ? "SEA LEVEL" : "REGULAR");
        logger->Print(code, " Minimum Application Version ... : %d.%d",
            static_cast<int>(header.GetU16(H::kMinAppMajor)), static_cast<int>(header.GetU16(H::kMinAppMinor)));
    }
    LogIndentedLine(code, u'-', 0, 50);
    logger->Print(code, "%s", "");
}
