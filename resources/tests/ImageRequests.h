#pragma once

// Pixel requests of the reader tests, answered through a file manager of the test's own.

#include "resources/files/CFileManager.h"

#include <ace/OS_NS_sys_time.h>
#include <ace/Time_Value.h>

#include <gtest/gtest.h>

namespace imagerequests {

// Requests the image at the required priority in a channel count (4 RGBA, 3 RGB, 2 luminance with
// alpha, any other luminance) and waits at most ten seconds for the answer; a wait that runs out
// fails the test and answers an empty result.
inline ImageFileData readImage(CFileManager& files, CFileManager::Handle h, const ImageRequest& r, int channels)
{
    CImageFileResource::Future future;
    switch (channels) {
    case 4:
        future = files.requestImageRGBA(h, r, imagePriorityRequired);
        break;
    case 3:
        future = files.requestImageRGB(h, r, imagePriorityRequired);
        break;
    case 2:
        future = files.requestImageLuminanceAlpha(h, r, imagePriorityRequired);
        break;
    default:
        future = files.requestImageLuminance(h, r, imagePriorityRequired);
        break;
    }
    ImageFileData result;
    ACE_Time_Value deadline = ACE_OS::gettimeofday() + ACE_Time_Value(10);
    EXPECT_EQ(future.get(result, &deadline), 0);
    return result;
}

} // namespace imagerequests
