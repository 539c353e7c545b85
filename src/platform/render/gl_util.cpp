/*
 * Builds shader programs for desktop OpenGL and OpenGL ES from the same shader bodies, choosing
 * the header by the current context. BuildPrograms can first try a scratch context, where each
 * program is compiled, read back as a binary and then loaded into the main context. If any part of
 * that is refused, it compiles everything in the main context instead. All of it needs a current
 * context, and a failed build leaves no programs behind.
 */
#include "platform/render/gl_util.h"

#include <algorithm>
#include <string>
#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

namespace platform {

namespace render {
namespace {

// ES requires a default float precision in fragment shaders; desktop GLSL ignores it.
constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";

GLuint Compile(GLenum stage, const char* body, std::string& log) {
    // The header is a separate first string because the version directive must come before any
    // other code; GL joins the two parts itself.
    const char* parts[2] = {IsDesktopGl() ? kDesktopHeader : kEsHeader, body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating null, so 0 or 1 means there is no message;
        // one character is still allocated.
        log.assign(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

#ifndef __EMSCRIPTEN__
// The format is the driver's own tag for the bytes and must be handed back with them when loading.
struct ProgramBinary {
    GLenum format = 0;
    std::vector<char> bytes;
};

/// False (and nothing built) when any step is refused; the current context is restored.
bool BuildViaScratchContext(const std::vector<ProgramSource>& sources, std::vector<GLuint>& programs) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext main = SDL_GL_GetCurrentContext();
    if (formats <= 0 || !window || !main) return false;
    SDL_GLContext scratch = SDL_GL_CreateContext(window);  // made current
    if (!scratch) {
        SDL_GL_MakeCurrent(window, main);
        return false;
    }
    std::vector<ProgramBinary> binaries;
    // Failures inside the loop only clear this flag and break, so that every path still switches
    // back to the main context and deletes the scratch one.
    bool ok = true;
    for (const ProgramSource& s : sources) {
        std::string ignored;  // a failure is reported by the plain build that follows
        const GLuint p = BuildProgram(s.name, s.vertexBody, s.fragmentBody, ignored);
        if (!p) {
            ok = false;
            break;
        }
        GLint length = 0;
        glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
        ProgramBinary b;
        b.bytes.resize(static_cast<size_t>(std::max(length, 0)));
        GLsizei written = 0;
        if (length > 0) glGetProgramBinary(p, length, &written, &b.format, b.bytes.data());
        glDeleteProgram(p);
        // Written stays 0 when the driver offers no binary or the read fails, and either one ends
        // the attempt.
        if (written <= 0) {
            ok = false;
            break;
        }
        b.bytes.resize(static_cast<size_t>(written));
        binaries.push_back(std::move(b));
    }
    // The main context becomes current before the scratch one is deleted, and the programs created
    // below must belong to it.
    SDL_GL_MakeCurrent(window, main);
    SDL_GL_DeleteContext(scratch);
    if (!ok) return false;
    for (const ProgramBinary& b : binaries) {
        const GLuint p = glCreateProgram();
        glProgramBinary(p, b.format, b.bytes.data(), static_cast<GLsizei>(b.bytes.size()));
        GLint linked = 0;
        // A driver may reject a binary; it reports this through the link status, just as for a
        // normal link.
        glGetProgramiv(p, GL_LINK_STATUS, &linked);
        if (!linked) {
            glDeleteProgram(p);
            for (GLuint q : programs) glDeleteProgram(q);
            // The caller goes on to fill this same vector when compiling directly, so leftovers
            // would shift the programs out of step with their sources.
            programs.clear();
            return false;
        }
        programs.push_back(p);
    }
    return true;
}
#endif

}  // namespace

bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them when the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        log.assign(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        error = std::string(name) + " program: " + log;
        return 0;
    }
    return program;
}

std::vector<GLuint> BuildPrograms(const std::vector<ProgramSource>& sources,
                                  bool scratchContext,
                                  std::string& error) {
    std::vector<GLuint> programs;
#ifndef __EMSCRIPTEN__
    if (scratchContext && BuildViaScratchContext(sources, programs)) return programs;
#else
    (void)scratchContext;
#endif
    for (const ProgramSource& s : sources) {
        const GLuint p = BuildProgram(s.name, s.vertexBody, s.fragmentBody, error);
        if (!p) {
            for (GLuint q : programs) glDeleteProgram(q);
            // The names in programs have just been deleted, so an empty list is returned in their
            // place; error already holds the message from BuildProgram.
            return {};
        }
        programs.push_back(p);
    }
    return programs;
}

}  // namespace render

}  // namespace platform
