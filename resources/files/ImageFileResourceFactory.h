#pragma once

class CImageFileResource;

// Makes a new, unopened image resource of the class that the name's kind selects, with the name
// set: bmp, png, tif/tiff, jpg, pne and qtf; null for every other kind (the region and blob readers
// join as they are built) and for no name.
CImageFileResource* createImageFileResource(const char* fileName);
