// OpenGL helpers of the renderer: program building and the dialect in use.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2: OpenGL ES 3.0 with no loader
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <vector>

namespace platform {

namespace render {

/// True on desktop OpenGL, false on OpenGL ES (the same shaders serve both).
bool IsDesktopGl();

/// Compiles and links a program from the bodies of a vertex and a fragment shader, prefixed
/// with the version line of the current context. 0 and a message naming the stage on failure.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);

struct ProgramSource {
    const char* name;
    const char* vertexBody;
    const char* fragmentBody;
};

/// Builds the programs in order, all or none (an empty list and the first failure's message).
/// `scratchContext`: compile in a short-lived second context of the current window and load the
/// results here as program binaries. Mesa keeps its whole GLSL built-in library, megabytes, for
/// the life of any context that ever compiled; this one then never does. Falls back to compiling
/// here when binaries or a second context are not to be had.
std::vector<GLuint> BuildPrograms(const std::vector<ProgramSource>& sources,
                                  bool scratchContext,
                                  std::string& error);

}  // namespace render

}  // namespace platform
