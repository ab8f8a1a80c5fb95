/*
 * Builds a GL program from two sources and sets its uniforms by name. Build compiles both stages,
 * links them and replaces the held program only once the link succeeds; Location then caches what
 * GL answers for each name. The setters write to the program GL has in use, so Use must come
 * before them.
 */
#include "app/desktop/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace game {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    failed = true;  // until it links
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(linked, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(linked);
        return false;
    }
    // The old program is let go only here, so a failed rebuild leaves it held, with IsBuilt and
    // HasFailed both true.
    if (program) glDeleteProgram(program);
    program = linked;
    // Locations hold for one linked program; the new one may number its uniforms differently.
    locations.clear();
    failed = false;
    return true;
}

GLint ShaderProgram::Location(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const GLint location = glGetUniformLocation(program, name);
    // A -1 is kept too, so an unused name asks GL only once.
    locations.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace game
