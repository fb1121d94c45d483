#pragma once
#include <cstdlib>
// A hidden window with a GL 3.x core context for the tests that draw. Run
// them under Xvfb (Mesa's llvmpipe); it depends on nothing but SDL, GLEW
// and GoogleTest. Scenes drawn at the game's size define
// WRAITHLY_GL_TEST_WIDTH and WRAITHLY_GL_TEST_HEIGHT before including it.
//
//   class MyGlTest : public GlTest {};
//   TEST_F(MyGlTest, Draws) { ... ReadPixel(x, y) ... }
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#ifndef WRAITHLY_GL_TEST_WIDTH
#define WRAITHLY_GL_TEST_WIDTH 64
#endif
#ifndef WRAITHLY_GL_TEST_HEIGHT
#define WRAITHLY_GL_TEST_HEIGHT 64
#endif

struct GlTestContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
    int width = WRAITHLY_GL_TEST_WIDTH;
    int height = WRAITHLY_GL_TEST_HEIGHT;
};

// One context for the whole test program, made on first use; the window
// asks for what the game asks for (3.0 core, 8-bit stencil).
inline GlTestContext& SharedGlContext() {
    static GlTestContext c = [] {
        GlTestContext made;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            made.error = std::string("SDL video did not start: ") + SDL_GetError();
            return made;
        }
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // WRAITHLY_GL_TEST_SAMPLES=4 draws multisampled, as the game does
        // on a hardware renderer (for measuring what that costs).
        if (const char* samples = std::getenv("WRAITHLY_GL_TEST_SAMPLES"); samples && std::atoi(samples) > 0) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::atoi(samples));
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        made.window = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, made.width,
                                       made.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!made.window) {
            made.error = std::string("no window (is a display, e.g. Xvfb, running?): ") + SDL_GetError();
            return made;
        }
        made.context = SDL_GL_CreateContext(made.window);
        if (!made.context) {
            made.error = std::string("no GL context: ") + SDL_GetError();
            return made;
        }
        glewExperimental = GL_TRUE;
        GLenum glew = glewInit();
        if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
            made.error = "GLEW did not start";
            SDL_GL_DeleteContext(made.context);
            made.context = nullptr;
        }
        return made;
    }();
    return c;
}

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlTestContext& c = SharedGlContext();
        ASSERT_NE(c.context, nullptr) << c.error;
        SDL_GL_MakeCurrent(c.window, c.context);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, c.width, c.height);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // One RGBA pixel of the bound framebuffer, (0, 0) bottom-left.
    static std::array<int, 4> ReadPixel(int x, int y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
};

// Compares an RGBA pixel with a tolerance of `slack` per channel.
inline ::testing::AssertionResult PixelNear(const std::array<int, 4>& got, const std::array<int, 4>& want,
                                            int slack = 2) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > slack)
            return ::testing::AssertionFailure()
                   << "pixel (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3] << ") wanted ("
                   << want[0] << ", " << want[1] << ", " << want[2] << ", " << want[3] << ")";
    return ::testing::AssertionSuccess();
}
