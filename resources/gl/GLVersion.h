#pragma once

// The OpenGL version of the current context, read once per process: the texture upload decides its
// wrap mode by it and the display manager answers it to the views.

// The version parsed from the GL_VERSION string, cached after the first successful parse. Without a
// string (no current context) or when it parses to 0 the answer is 1.3, not cached, so that the next
// call asks again.
double glVersion();

// The leading run of digits with at most one dot of the first 200 characters of the text, as a
// number ("2.1.8784 vendor" gives 2.1); 0 for a null or empty text or one that starts otherwise.
double parseGLVersion(const char* text);
