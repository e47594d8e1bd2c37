#pragma once

class CImageFileResource;

// Makes a new, unopened image resource of the class that the name's kind selects, with the name
// set: bmp, png, tif/tiff, jpg, pne, jpc/jp2/ecw (the region reader), blobpne, qtf, cmr and cwm;
// null for every other kind and for no name.
CImageFileResource* createImageFileResource(const char* fileName);
