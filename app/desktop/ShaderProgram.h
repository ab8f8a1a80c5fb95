#pragma once
// One compiled GL program and the locations of its uniforms, looked up once by name.

#include <string>
#include <string_view>
#include <unordered_map>

#include "app/desktop/GlApi.h"
#include "engine/math/MathTypes.h"

namespace game {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Compiles and links; false, with the driver's message in error, when it fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    bool IsBuilt() const { return program != 0; }
    bool HasFailed() const { return failed; }  // the last Build did not link
    void Use() const { glUseProgram(program); }

    // -1 for a uniform the program does not use (the setters then do nothing, as GL does).
    GLint Location(const char* name);
    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, float value) { glUniform1f(Location(name), value); }
    void Set(const char* name, const engine::Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const engine::Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const engine::Vector4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const glm::mat4& m);
    void Set(const char* name, const glm::mat3& m);

private:
    GLuint program = 0;
    bool failed = false;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace game
