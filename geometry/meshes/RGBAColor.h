#pragma once

// A colour with red, green, blue and alpha, each from 0 to 1.
struct RGBAColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr RGBAColor() = default;
    constexpr RGBAColor(float r_, float g_, float b_, float a_ = 1.0f)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }
};

// The colour of 8-bit channels (0 to 255 each), opaque.
inline RGBAColor makeRGBAColor(int red, int green, int blue)
{
    return RGBAColor(
        static_cast<float>(red / 255.0), static_cast<float>(green / 255.0), static_cast<float>(blue / 255.0), 1.0f);
}
