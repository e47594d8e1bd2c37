#pragma once

#include "geometry/meshes/RGBAColor.h"

// A light of the 3D scene: the values of one OpenGL light source. The three kinds (omni, spot,
// directional) hold their values here; sending them to OpenGL and drawing the marker sphere is the
// GL library's (GLLights.h). The display manager applies its lights every frame and, for a
// headlight, first moves the light's position to the camera's eye; the creator writes the plain
// members directly. Colours and vectors are four floats, homogeneous with w last.
class Light {
public:
    enum Kind { omni = 0, spot = 1, directional = 2 };

    virtual ~Light() = default;

    // Sends the light as the OpenGL light of that number (GL_LIGHT0 + n) and enables it; draws the
    // marker first when showMarker is set.
    virtual void apply(unsigned int light) = 0;
    // A wire sphere of the marker colour and size at the light's position.
    virtual void drawMarker() = 0;

    // Store all four components.
    void setAmbient(const RGBAColor& colour) { store(ambient, colour); }
    void setDiffuse(const RGBAColor& colour) { store(diffuse, colour); }
    void setSpecular(const RGBAColor& colour) { store(specular, colour); }

    RGBAColor markerColour { 1, 1, 1, 1 }; // alpha not used
    int markerSize = 0; // the marker sphere's radius; each kind sets it
    float position[4] = { 0, 0, 0, 1 }; // GL_POSITION of omni and spot lights
    float ambient[4] = { 0, 0, 0, 1 };
    float diffuse[4] = { 0, 0, 0, 1 };
    float specular[4] = { 0, 0, 0, 1 };
    float linearAttenuation = 0.0f;
    bool headlight = false; // the display manager puts the light at the eye before applying it
    float constantAttenuation = 1.0f;
    float quadraticAttenuation = 0.0f;
    int kind = omni;
    int number = 0; // the light's number in its scene (the 3D view's addLight)
    bool showMarker = false;

protected:
    static void store(float values[4], const RGBAColor& colour)
    {
        values[0] = colour.r;
        values[1] = colour.g;
        values[2] = colour.b;
        values[3] = colour.a;
    }
};

// A point light shining in all directions; red marker of radius 1000.
class OmniLight : public Light {
public:
    OmniLight()
    {
        kind = omni;
        markerColour = RGBAColor(1, 0, 0, 1);
        markerSize = 1000;
    }
};

// A cone of light: exponent 0 and cut-off 180 degrees (uniform emission) until set; blue marker.
class SpotLight : public Light {
public:
    SpotLight()
    {
        kind = spot;
        markerColour = RGBAColor(0, 0, 1, 1);
        markerSize = 1000;
    }

    void setExponent(float value) { exponent = value; }
    void setCutOff(float degrees) { cutOff = degrees; }
    // (x, y, z, 1)
    void setSpotDirection(float x, float y, float z)
    {
        spotDirection[0] = x;
        spotDirection[1] = y;
        spotDirection[2] = z;
        spotDirection[3] = 1.0f;
    }

    float exponent = 0.0f;
    float cutOff = 180.0f;
    float spotDirection[4] = { 0, 0, -1, 1 };
};

// A light at infinity shining along its direction (w = 0); green marker, drawn at the position
// member, which its creator sets as for the other kinds.
class DirectionalLight : public Light {
public:
    DirectionalLight()
    {
        kind = directional;
        markerColour = RGBAColor(0, 1, 0, 1);
        markerSize = 1000;
    }

    // (x, y, z, 0)
    void setDirection(float x, float y, float z)
    {
        direction[0] = x;
        direction[1] = y;
        direction[2] = z;
        direction[3] = 0.0f;
    }

    float direction[4] = { 0, 0, 1, 0 };
};
