// Program building, through a scratch context or in place.
#include "platform/render/gl_util.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/window.h"

namespace {

// There is no #version line here, although layout(location) needs one in standard GLSL, so it has
// to be put in front of the source before compiling.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";
const char* const kFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
// The undeclared name fails when the fragment stage is compiled, before any linking, so the error
// can be tied to that stage.
const char* const kBroken = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = undeclared; }
)";

// The bool parameter goes straight to BuildPrograms, so each test runs once per mode, with its own
// window and context.
class BuildProgramsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        platform::WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        auto opened = platform::Window::Open(options);
        // A skip in SetUp also keeps the test body from running, so a machine without OpenGL
        // reports a skip and the null window is never used.
        if (!opened) GTEST_SKIP() << "no OpenGL context: " << opened.Error();
        window = std::move(opened).Value();
        context = SDL_GL_GetCurrentContext();
    }

    std::unique_ptr<platform::Window> window;
    // Only a handle to compare against; the window keeps the context alive.
    SDL_GLContext context = nullptr;
};

TEST_P(BuildProgramsTest, ProgramsLinkedInTheCallersContextAndItStaysCurrent) {
    std::string error;
    const std::vector<GLuint> programs = platform::render::BuildPrograms(
        {{"one", kVertex, kFragment}, {"two", kVertex, kFragment}}, GetParam(), error);
    // This has to stop the test on failure, since both elements are indexed below.
    ASSERT_EQ(programs.size(), 2u) << error;
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
    for (GLuint p : programs) {
        // Program names are visible only within a group of sharing contexts, so this fails if a
        // program was built in a context that shares nothing with the caller's.
        ASSERT_TRUE(glIsProgram(p));
        GLint linked = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        glUseProgram(p);
        // glUseProgram raises an error for a program that is not linked, so this also checks that
        // it can be used here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    EXPECT_NE(programs[0], programs[1]);
    glUseProgram(0);
}

TEST_P(BuildProgramsTest, OneBrokenShaderBuildsNoneAndNamesItsProgramAndStage) {
    std::string error;
    const std::vector<GLuint> programs = platform::render::BuildPrograms(
        {{"fine", kVertex, kFragment}, {"broken", kVertex, kBroken}}, GetParam(), error);
    // The first program is valid on its own, so an empty result shows that one failure discards
    // the whole batch.
    EXPECT_TRUE(programs.empty());
    EXPECT_NE(error.find("broken fragment shader"), std::string::npos) << error;
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
}

// The returned text becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
std::string ModeName(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "ScratchContext" : "InPlace";
}

INSTANTIATE_TEST_SUITE_P(InPlaceAndScratch, BuildProgramsTest, ::testing::Bool(), ModeName);

}  // namespace
