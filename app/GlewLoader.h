#pragma once

#include <QString>

// glewInit() with the current GL context; false with GLEW's error text for the code.
bool initGlew(QString& errorText);
