#pragma once
// GlCore: the few OpenGL helpers (3.3 core and ES 3.0 alike) the desktop renderer's parts share: shader programs
// compiled from source with their uniform locations looked up once, owning handles for buffers, textures, vertex arrays
// and framebuffers (moved, never copied; deleted with the GL context still current), and the one-time error report.
// Only app/desktop includes GL.

#include "app/desktop/GlHeaders.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/desktop/ShaderSource.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace desktop {

// An owned GL object name with its deleter; 0 when empty.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : _name(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            _name = std::exchange(other._name, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return _name; }
    explicit operator bool() const { return _name != 0; }
    void Reset() {
        if (_name != 0) Delete(_name);
        _name = 0;
    }

private:
    GLuint _name = 0;
};

void DeleteBuffer(GLuint name);
void DeleteTexture(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteFramebuffer(GLuint name);
void DeleteRenderbuffer(GLuint name);
void DeleteProgram(GLuint name);

using GlBuffer = GlHandle<DeleteBuffer>;
using GlTexture = GlHandle<DeleteTexture>;
using GlVertexArray = GlHandle<DeleteVertexArray>;
using GlFramebuffer = GlHandle<DeleteFramebuffer>;
using GlRenderbuffer = GlHandle<DeleteRenderbuffer>;

GlBuffer MakeBuffer();
GlTexture MakeTexture();
GlVertexArray MakeVertexArray();
GlFramebuffer MakeFramebuffer();
GlRenderbuffer MakeRenderbuffer();

// A linked program, its stages composed for `profile` from the parts given (ShaderSource). Compile and link errors are
// logged with the program's name; the program is then empty and Use() binds nothing, so the frame goes on without that
// pass.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string name, GlslProfile profile, std::initializer_list<std::string_view> vertexParts,
                  std::initializer_list<std::string_view> fragmentParts);

    bool valid() const { return static_cast<bool>(_program); }
    GLuint id() const { return _program.get(); }
    void Use() const { glUseProgram(_program.get()); }

    // Location of a uniform (cached; -1 when the program has none by that name: setting it is a no-op).
    GLint Location(const char* uniform) const;
    void Set(const char* uniform, int value) const { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) const { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, float x, float y) const { glUniform2f(Location(uniform), x, y); }
    void Set(const char* uniform, engine::Vector3 v) const { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, engine::Color c) const { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
    void SetRgb(const char* uniform, engine::Color c) const { glUniform3f(Location(uniform), c.r, c.g, c.b); }
    void Set(const char* uniform, const engine::Matrix4x4& m) const {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m);
    }

private:
    std::string _name;
    GlHandle<DeleteProgram> _program;
    // Keyed by the name's address: callers pass string literals, and a second address for the same name only
    // costs one more lookup.
    mutable std::unordered_map<const char*, GLint> _locations;
};

// Logs the first GL error seen at `where` (once per run: a broken driver must not flood the log).
void CheckGlError(const char* where);

// Whether the current context offers this extension ("GL_EXT_texture_filter_anisotropic"), asked the way
// OpenGL 3.3 core and OpenGL ES 3.0 both answer.
bool HasGlExtension(std::string_view name);

}  // namespace desktop
