#pragma once

#include "geometry/base/P2D.h"
#include "resources/files/CFileResource.h"
#include "resources/files/CfgMaterial.h"

#include <cstdint>
#include <string>
#include <vector>

// A scene configuration file of the 3D view (extension cfg): a keyword file read twice, once for the
// scene keys (two colours, the model parameter file, the camera file, a background switch and the
// view parameters) and once for its material blocks, each closed by ENDMATERIAL. Lines are read in
// pieces of at most 499 characters; leading blanks go, empty lines and lines starting with '#' are
// skipped; the key is the first word of the line in upper case (anything before it is ignored) and
// the value is read from the rest of the line, numbers in the C locale. Unknown keys are ignored.
//
// Errors: a file that cannot be opened leaves "Can't open file" as the error (getError) and the
// reading answers false; malformed values leave their fields as the key tables say. Reading appends
// to the lists: a second reading without a reset adds the sphere positions and materials again.
class CCfgFileResource : public CFileResource {
public:
    CCfgFileResource();

    // The file resource's reset, then every field back to its empty value.
    void reset() override;
    void release() override;
    bool open(const FileOpenParams& params) override;
    // Stores the name, reads the scene keys and, when that succeeded, the material blocks; answers
    // the material reading's result.
    bool openByName(const char* fileName) override;
    bool load() override;
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    int type() const override { return 8; }

    std::int32_t flags = 0; // bit 0: BACKGROUND
    std::string modelParameterFile;
    float northColor[4] = { 1, 1, 1, 1 };
    float southColor[4] = { 1, 1, 1, 1 };
    std::string spareText; // never set from the file
    std::string cameraFile;
    float animTime = 0;
    float cameraScale = 0;
    float fixedEps = 0;
    std::int32_t overlookMode = 0;
    std::int32_t normalMode = 0;
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;
    float scaleZ = 0;
    std::int32_t cameraNumber = 0;
    std::int32_t frontSphere = 0;
    std::int32_t frontSphereStart = 0;
    std::int32_t sphere = 0;
    std::int32_t sphereStart = 0;
    std::int32_t directionMode = 0; // 0 VERTICAL, 1 ARBITRARY_DIRECTION
    std::vector<P2D> spherePositions;
    std::vector<CfgMaterial> materials;

private:
    bool readSceneKeys();
    bool readMaterials();
    void clearFields();
};
