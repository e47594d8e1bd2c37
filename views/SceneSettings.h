#pragma once

#include "engine3d/core/RenderState.h"
#include "geometry/meshes/RGBAColor.h"

#include <cstdint>
#include <string>

// The 3D view's scene settings: what its settings file (Settings3DFile.h) gives, with the values it
// takes for a keyword the file does not name. A value record; the view keeps one and a rebuild reads
// the new file over it, so that a setting the new file does not name keeps its value.
struct SceneSettings {
    // The defaults, with the set-up's start flag.
    static SceneSettings defaults(int startFlag);

    int detailLevel = 1;
    int coordSystem = 1; // copied from the user settings on a data switch
    int coordSubsystem = 0;
    std::string terrainModel; // QTHFMODEL: the heightfield tile set, below the data path
    std::string parameterModel; // PARAMMRMODEL, kept only
    std::string cameraFile; // CAMERAS: the camera list to start from; empty for none
    float cameraHeightFactor = 1.0f; // SCALEZ: multiplies the eye height of each listed camera
    int cameraCount = 0;
    int projectionDirection = 0; // VERTICAL 0, ARBITRARY_DIRECTION 1
    std::string overlookCameraFile; // OVERLOOKCAM
    double overlookRadius = 0.0;
    int overlookOnly = 0;
    RenderState overlookState; // OVERLOOKMODE: its preset
    RenderState normalState; // NORMALMODE: the scene's render state and the meshes' draw type
    int sizeX = 1;
    int sizeY = 1;
    float fixedEpsilon = -1.0f;
    float epsilonFactor[2] = { 1.0f, 1.0f };
    int maxIdleCounter = 10;
    int calculateNormals = 0;
    int controlStep = 1;
    bool background = false; // a gradient background
    RGBAColor north { 0.4f, 0.7f, 0.9f, 1.0f }; // its upper colour
    RGBAColor south { 0.8f, 0.9f, 1.0f, 1.0f }; // its lower colour
    float horizon = 0.8f; // the gradient's horizon height (a share of the view's height)
    int stereo = 0;
    float stereoZeroParallax = 1.0f;
    float stereoEyeDistance = 0.06f;
    int rgb = 1;
    int directRender = 1;
    int doubleBuffer = 0;
    int mipmapping = 1;
    int trilinear = 1;
    int textureBorder = 0;
    int backfaceRemoval = 1;
    float borderOffset = 0.0f;
    float surveyEpsilon = 5.0f;
    float surveyRadius = 25.0f;
    int useLowResolution = 1;
    int fog = 0;
    int fogMode = 9729; // GL_LINEAR; GL_EXP 2048, GL_EXP2 2049
    float fogDensity = 1.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    RGBAColor fogColour { 0, 0, 0, 1 };
    int startFlag = 1;
    std::string dataPath; // prefix of the terrain model's and the textures' file names
    double minimumClearance = 50.0; // the eye stays this high above the terrain (map units)
    RGBAColor colour { 1, 1, 1, 1 }; // the display manager's material colour
};
