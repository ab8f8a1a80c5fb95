// The memory floor of a window program on this machine's GL: an SDL window with a GL 3.3 core
// context and a depth buffer, run for 600 frames, then its peak resident memory (VmHWM) printed.
//   window_floor clear   only clears the window each frame
//   window_floor draw    also draws one textured, blended quad with one shader program: the least
//                        any program that draws pays (the software renderer compiles and keeps the
//                        shader's code, and touches more of its compiler's pages)
#include "app/desktop/GlApi.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 600;

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
out vec2 uv;
void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); })";

constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, uv) * vec4(0.5, 0.6, 0.7, 0.9); })";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "window_floor: a shader did not compile\n");
    }
    return shader;
}

// One program, one quad and one small texture: what a UI's first draw needs.
struct Quad {
    GLuint program = 0;
    GLuint vertexArray = 0;
};

Quad MakeQuad() {
    Quad quad;
    quad.program = glCreateProgram();
    glAttachShader(quad.program, Compile(GL_VERTEX_SHADER, kVertexSource));
    glAttachShader(quad.program, Compile(GL_FRAGMENT_SHADER, kFragmentSource));
    glLinkProgram(quad.program);

    constexpr std::array<float, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer = 0;
    glGenVertexArrays(1, &quad.vertexArray);
    glBindVertexArray(quad.vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    const std::vector<unsigned char> pixels(64 * 64 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return quad;
}

std::string PeakMemoryLine() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return line;
        }
    }
    return "VmHWM: unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const bool draw = argc > 1 && std::strcmp(argv[1], "draw") == 0;
    if (argc > 1 && !draw && std::strcmp(argv[1], "clear") != 0) {
        std::fprintf(stderr, "usage: window_floor [clear|draw]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("window_floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const Quad quad = draw ? MakeQuad() : Quad{};
    for (int frame = 0; frame < kFrames; ++frame) {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        }
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (draw) {
            glUseProgram(quad.program);
            glBindVertexArray(quad.vertexArray);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(window);
        SDL_Delay(16);
    }
    std::printf("%s %s\n", draw ? "draw" : "clear", PeakMemoryLine().c_str());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
