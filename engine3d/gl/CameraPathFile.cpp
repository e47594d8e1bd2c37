/*
 * Turns the text of a camera path into a list of cameras. readCameraList opens the file, cuts each
 * line into a key and the rest, and handles the header itself; after BEGIN_CAMERAS it passes each
 * line to readCameraLine. One PathValues object lives for the whole file and collects what the
 * lines set, so the order of lines matters: CALCFRAME builds a camera from whatever stands there
 * at that moment. Number parsing depends on the thread's locale, which CNumberLocale switches for
 * the length of the read.
 */
#include "engine3d/gl/CameraPathFile.h"

#include "geometry/base/ErrorReporting.h"
#include "platform/paths/FilePath.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

// scanf reads numbers in the C locale while the reader runs.
class CNumberLocale {
public:
    // When newlocale fails, c is null, the thread's locale is left alone and the destructor has
    // nothing to undo. uselocale acts on the calling thread only, so other threads keep their
    // number format.
    CNumberLocale()
        : c(newlocale(LC_NUMERIC_MASK, "C", nullptr))
        , previous(c ? uselocale(c) : nullptr)
    {
    }
    ~CNumberLocale()
    {
        // The old locale goes back first: a locale object must not be freed while the thread still
        // uses it.
        if (c) {
            uselocale(previous);
            freelocale(c);
        }
    }
    // A copy would free the same locale object a second time.
    CNumberLocale(const CNumberLocale&) = delete;
    CNumberLocale& operator=(const CNumberLocale&) = delete;

private:
    locale_t c;
    locale_t previous;
};

// The values in force between two lines. The initial ones apply to each camera made before the
// file sets its own.
struct PathValues {
    P3D eye;
    P3D poi;
    V3D up { 0, 0, 0 };
    float fovY = 45;
    float fovX = 45;
    int width = 720;
    int height = 576;
    bool resolutionInHeader = false;
    // Negative means not given: CALCFRAME sets clip planes only when both distances are zero or
    // more.
    float nearDistance = -1;
    float farDistance = -1;
    float velocity = 1;
    float tension = 0;
    float bias = 0;
    int cubic = 1;
    bool windowRead = false;
    float window[4] = { 0, 0, 0, 0 };
};

// Applies one line of the camera section. The key comes in upper case; values points just behind
// it, and the blanks there are skipped by sscanf. An unknown key matches no branch and changes
// nothing.
void readCameraLine(
    const std::string& key, const char* values, PathValues& v, std::vector<std::unique_ptr<Camera>>& cameras)
{
    // The numbers go into temporaries first because sscanf stores what it has read before it
    // stops. For "EYE 1 2" it fills a and b and returns 2, so v.eye keeps its old value.
    double a = 0;
    double b = 0;
    double c = 0;
    float f[4];
    int n = 0;
    if (key == "EYE") {
        if (std::sscanf(values, "%lf %lf %lf", &a, &b, &c) == 3)
            v.eye = P3D(a, b, c);
    } else if (key == "POI") {
        if (std::sscanf(values, "%lf %lf %lf", &a, &b, &c) == 3)
            v.poi = P3D(a, b, c);
    } else if (key == "UP") {
        if (std::sscanf(values, "%lf %lf %lf", &a, &b, &c) == 3)
            v.up = V3D(a, b, c);
    } else if (key == "FOVY") {
        if (std::sscanf(values, "%f", &f[0]) == 1)
            v.fovY = f[0];
    } else if (key == "FOVX") {
        if (std::sscanf(values, "%f", &f[0]) == 1)
            v.fovX = f[0];
    } else if (key == "XRES") {
        if (!v.resolutionInHeader && std::sscanf(values, "%d", &n) == 1)
            v.width = n;
    } else if (key == "YRES") {
        if (!v.resolutionInHeader && std::sscanf(values, "%d", &n) == 1)
            v.height = n;
    } else if (key == "CLIP") {
        if (std::sscanf(values, "%f %f", &f[0], &f[1]) == 2) {
            v.nearDistance = f[0];
            v.farDistance = f[1];
        }
    } else if (key == "VELOCITY") {
        if (std::sscanf(values, "%f", &f[0]) == 1)
            v.velocity = f[0];
    } else if (key == "TENSION") {
        if (std::sscanf(values, "%f", &f[0]) == 1)
            v.tension = f[0];
    } else if (key == "BIAS") {
        if (std::sscanf(values, "%f", &f[0]) == 1)
            v.bias = f[0];
    } else if (key == "ORIENTATION_INTERPOLATION_PROPERTY") {
        // Unlike the key, these words are matched in lower case only; a line with neither keeps
        // the current setting.
        if (std::strstr(values, "linear"))
            v.cubic = 0;
        else if (std::strstr(values, "cubic"))
            v.cubic = 1;
    } else if (key == "WINDOW") {
        if (std::sscanf(values, "%f %f %f %f", &f[0], &f[1], &f[2], &f[3]) == 4) {
            std::copy(f, f + 4, v.window);
            v.windowRead = true;
        }
    } else if (key == "CALCFRAME") {
        auto camera = std::make_unique<Camera>(v.eye, v.poi, v.up, v.fovX, v.fovY, v.width, v.height);
        if (v.nearDistance >= 0 && v.farDistance >= 0)
            camera->setClipPlanes(v.nearDistance, v.farDistance);
        camera->velocity = v.velocity;
        camera->tension = v.tension;
        camera->bias = v.bias;
        camera->cubicOrientation = v.cubic;
        if (v.windowRead)
            camera->setSubWindow(v.window[0], v.window[1], v.window[2], v.window[3]);
        // The list owns the camera from here on; later lines change only v, not the cameras
        // already made.
        cameras.push_back(std::move(camera));
        v.tension = 0;
        v.bias = 0;
        v.cubic = 1;
    }
}

} // namespace

// An empty result can also mean a readable file without any CALCFRAME line in its camera section.
// A null path is treated as an empty one.
std::vector<std::unique_ptr<Camera>> readCameraList(const char* path)
{
    std::vector<std::unique_ptr<Camera>> cameras;
    const std::string resolved = platform::resolveFilePath(path ? path : "");
    FILE* file = resolved.empty() ? nullptr : std::fopen(resolved.c_str(), "r");
    if (!file) {
        reportError(4, "readCameraList()", "Can't open camera file");
        return cameras;
    }
    // Needed before the first sscanf: in a locale with a decimal comma, "0.5" would be read as 0.
    CNumberLocale cNumbers;
    PathValues values;
    bool inCameras = false;
    // The remainder of a longer line arrives with the next fgets and is treated as a line of its
    // own, its first word taken as a key.
    char line[500];
    while (std::fgets(line, sizeof line, file)) {
        const char* start = line;
        while (*start == ' ' || *start == '\t')
            ++start;
        if (*start == '\0' || *start == '\n' || *start == '\r' || *start == '#')
            continue;
        // After this loop end marks both the end of the key and the start of the values. The cast
        // to unsigned char is required, as isspace and toupper are undefined for negative char
        // values.
        const char* end = start;
        while (*end && !std::isspace(static_cast<unsigned char>(*end)))
            ++end;
        std::string key(start, end);
        for (char& ch : key)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Once set, inCameras stays true to the end of the file, so a RESOLUTION line in the
        // camera section has no effect.
        if (!inCameras) {
            int w = 0;
            int h = 0;
            if (key == "RESOLUTION" && std::sscanf(end, "%d %d", &w, &h) == 2) {
                values.width = w;
                values.height = h;
                values.resolutionInHeader = true;
            } else if (key == "BEGIN_CAMERAS") {
                inCameras = true;
            }
            continue;
        }
        readCameraLine(key, end, values, cameras);
    }
    std::fclose(file);
    return cameras;
}
