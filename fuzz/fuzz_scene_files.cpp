// Scene configuration files with their material blocks, the vector map's design file and camera
// path files.

#include "fuzz/FuzzSupport.h"

#include "engine3d/gl/CameraPathFile.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "resources/files/CCfgFileResource.h"

#include <string>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    scene, // a scene configuration (".cfg"), read twice as the program does: keys, then materials
    designs, // the design file, then the designs of a few sub-types and every road class
    cameras, // a camera path file
    readerCount
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case scene: {
        CCfgFileResource resource;
        resource.openByName(fuzz::writeScratch("scene.cfg", in.rest()).c_str());
        resource.release();
        break;
    }
    case designs: {
        FeatureDesignManager manager;
        manager.readConfig(fuzz::writeScratch("designs.cfg", in.rest()).c_str());
        for (std::uint32_t code : { 0u, 7u, 29999u, 30000u, 0xFFFFFFFFu })
            manager.getDesign(code);
        for (int roadClass = 0; roadClass <= 13; ++roadClass)
            manager.getStreetDesign(roadClass);
        break;
    }
    case cameras:
        readCameraList(fuzz::writeScratch("cameras.txt", in.rest()).c_str());
        break;
    }
    return 0;
}

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    std::string designText = "# designs\nPOI\n7\nICONFILE\nFeatures/Icons/bahnhof.png\nEND\n-\n";
    for (int c = 1; c <= 12; ++c) {
        designText += "STREET\n" + std::to_string(c) + "\n";
        for (int level = 0; level <= 14; ++level)
            designText += "WIDTH\n" + std::to_string(level) + " 3\n";
        designText += "BACKCOLOR\n1 0 0\nEND\n-";
        if (c < 12)
            designText += "\n";
    }
    return {
        { "scene",
            InputWriter(scene)
                .rest(bytesOf("# scene\nNORTH 0.5 0.5 1\nSOUTH 1 0 0\nSIZEX 7\nSIZEY 5\nSPHEREPOS 1.5 2\n"
                              "SPHEREPOS -3 4.25\nCAMERAS data\\cams.txt\nANIM_TIME 2.5\nSCALEZ 1e-3\n"
                              "CAMERANUMBER 4\nFS_START 9\nFIXED_EPS .25\nBACKGROUND\nARBITRARY_DIRECTION\n"
                              "PARAMMRMODEL ./model/param.mr\n"))
                .take() },
        { "materials",
            InputWriter(scene)
                .rest(bytesOf("MATERIALNAME  Wiese gruen\r\nAMBIENT 0.1 0.2 0.3 0.4\nDIFFUSE 1 1 1\n"
                              "SPECULAR 0 0 0 1\nEMISSIVE 0 0 0 1\nSHININESS 12\n"
                              "TEXTUREPIC .\\tex\\gras.jpg\nDETAILPIC fein.png 0.5\nDETAILPIC mittel.png\n"
                              "TEXTUREMODE MODULATE\nMESHDISPLAYMODE 3\nMIPMAPPING_FOR_THIS_TEXTURE 1\n"
                              "LOWRES_MIPMAPPING 1\nENDMATERIAL\nMATERIALNAME second\nTEXTUREMODE BLEND\n"
                              "ENDMATERIAL\n"))
                .take() },
        { "designs", InputWriter(designs).rest(bytesOf(designText)).take() },
        { "cameras",
            InputWriter(cameras)
                .rest(bytesOf("RESOLUTION 640 480\nBEGIN_CAMERAS\nEYE 0 0 0\nPOI 0 0 -1\nUP 0 1 0\nFOVX 30\n"
                              "FOVY 45\nCLIP 0.1 1000\nVELOCITY 2\nTENSION 0.5\nBIAS -0.5\n"
                              "ORIENTATION_INTERPOLATION_PROPERTY linear\nWINDOW 0 0 320 240\nCALCFRAME\n"
                              "EYE 1 2 3\nCALCFRAME\n"))
                .take() },
    };
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    return {};
}
