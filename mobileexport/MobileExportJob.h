#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <QString>

#include <vector>

// Where an export goes (MobileExportJob::target).
enum ExportTarget { TargetPC = 1, TargetActiveSync = 2, TargetDeviceDrive = 3, TargetPhone = 4 };

// The device families of the map export's commands (WinMobileDeviceExportDialog::startExport).
enum ExportDevice {
    ExportKartello2Go = 1,
    ExportVantel = 2, // also the Becker devices
    ExportRutego = 3,
    ExportMyGuide = 4,
    ExportXplova = 5, // also the Vantel Crossover
    ExportLowrance = 6,
    ExportGarmin = 7,
    ExportMando = 8,
    ExportMyNav = 9,
    ExportIbex = 10,
    ExportPhone = 11, // the phone links
};

// The device families of the map export, one bit each (MobileExportJob::deviceType).
enum MobileDeviceType {
    DeviceNone = 1,
    DeviceKt2Go3 = 2,
    DeviceKt2Go2 = 4,
    DeviceKt2Go1 = 8,
    DeviceVantelTrovel = 16,
    DeviceRutegoTrovel = 32,
    DeviceMyGuideBikeTrovel = 128,
    DeviceXplova = 256,
    DeviceLowrance = 512,
    DeviceGarmin = 1024,
    DeviceMando = 2048,
    DeviceMyNav = 4096,
    DeviceVantelIbex = 8192,
    DeviceIPhone = 16384
};

// What one device map export does; built by the export dialog, read by the driver.
struct MobileExportJob {
    int target = 0;
    int deviceType = 0;
    QString fileName;
    QString folder;
    BBox2D section; // map coordinates
    // 0 "GK", 1 "UTM", 2 "GEO", 3 "LUREF", 4 "CH1903", 5 "BMN"
    int coordinateSystem = 0;
    int coordinateZone = 0;
    int resolutionDivisor = 1;
    double brightnessAll = 0;
    double brightnessGreen = 0;
};

// A path in map coordinates with its bounds.
class ExportLine {
public:
    std::vector<P2D> points;
    BBox2D bounds;
};

// A line with the corridor width around it, in metres.
class ExportCorridor : public ExportLine {
public:
    int width = 500;
};

// What every device road receives.
struct ExportArea {
    BBox2D section;
    double brightnessAll = 0;
    double brightnessGreen = 0;
    int resolutionDivisor = 1;
    ExportCorridor corridor;
};
