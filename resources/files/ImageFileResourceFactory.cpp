/*
 * Maps the kind of a file name to a new image resource object and hands it to the caller with the
 * name already set. The choice rests on the extension alone, so a name with a known extension gets
 * an object even if its content is something else. Nothing is kept between calls.
 */
#include "resources/files/ImageFileResourceFactory.h"

#include "resources/files/CImageFileResourceBLOBPNE.h"
#include "resources/files/CImageFileResourceBMP.h"
#include "resources/files/CImageFileResourceCMR.h"
#include "resources/files/CImageFileResourceCWM.h"
#include "resources/files/CImageFileResourceECW.h"
#include "resources/files/CImageFileResourceJPG.h"
#include "resources/files/CImageFileResourcePNG.h"
#include "resources/files/CImageFileResourceQTF.h"
#include "resources/files/CImageFileResourceTIFF.h"

#include <memory>

CImageFileResource* createImageFileResource(const char* fileName)
{
    if (!fileName)
        return nullptr;
    // Owns the object until the name is accepted, so the early return below frees it.
    std::unique_ptr<CImageFileResource> resource;
    switch (fileKindFromName(fileName)) {
    case fileKindBmp:
        resource = std::make_unique<CImageFileResourceBMP>();
        break;
    case fileKindPng:
        resource = std::make_unique<CImageFileResourcePNG>();
        break;
    case fileKindTiff:
        resource = std::make_unique<CImageFileResourceTIFF>();
        break;
    case fileKindJpg:
        resource = std::make_unique<CImageFileResourceJPG>();
        break;
    case fileKindPne:
        resource = std::make_unique<CImageFileResourcePNE>();
        break;
    case fileKindQtf:
        resource = std::make_unique<CImageFileResourceQTF>();
        break;
    case fileKindJp2:
    case fileKindEcw:
        resource = std::make_unique<CImageFileResourceECW>();
        break;
    case fileKindBlobPne:
        resource = std::make_unique<CImageFileResourceBLOBPNE>();
        break;
    case fileKindCmr:
        resource = std::make_unique<CImageFileResourceCMR>();
        break;
    case fileKindCwm:
        resource = std::make_unique<CImageFileResourceCWM>();
        break;
    // Covers unknown extensions as well as known kinds without a class here: epf, epc, mpf, cfg
    // and qthf.
    default:
        return nullptr;
    }
    if (!resource->setFileName(fileName))
        return nullptr;
    // Ownership passes to the caller, who must delete the object.
    return resource.release();
}
