#pragma once
// OpenGL 3.3 core, called straight through the system's GL library (Mesa's exports every core
// function, so no loader is needed).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
