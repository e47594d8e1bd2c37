/*
 * Moves slides by changing the current GL matrix. Call update before apply, except for
 * AlphaTransition, which reads end and t directly.
 */
#include "views/SlideTransitions.h"

#include <GL/gl.h>

#include <cmath>

void Transition::update()
{
    for (int i = 0; i < 3; ++i)
        current[i] = start[i] + t * (end[i] - start[i]);
}

void Transition::apply()
{
    glTranslated(current[0], current[1], current[2]);
}

void RotTransition::apply()
{
    glTranslated(current[0], current[1], current[2]);
    // The angle is 0 at t = 0, 90 at 0.5 and 0 again at 1, so the slide starts and lands unturned.
    glRotated(90.0 * std::sin(3.14159265358979323846 * t), 0, 1, 0);
}

void AlphaTransition::apply()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(1, 1, 1, t);
    glTranslated(end[0], end[1], end[2]);
}
