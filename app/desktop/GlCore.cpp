/*
 * Wraps raw OpenGL calls so that every object made here ends up in an owning handle or is deleted
 * on the spot. The Make functions generate a name and hand it to a handle, whose destructor calls
 * the matching Delete function. A ShaderProgram compiles two stages, links them and keeps the
 * result only on success; its setters then go through Location. All of it needs a current GL
 * context, destruction included.
 */
#include "app/desktop/GlCore.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/log/Log.h"

namespace desktop {

// GlHandle takes its deleter as a template argument of type void(GLuint), while most GL delete
// calls want a count and a pointer, so each kind of object gets a small adapter.
void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}
void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}

GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}
GlTexture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}
GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}
GlFramebuffer MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(name);
}
GlRenderbuffer MakeRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return GlRenderbuffer(name);
}

namespace {

// Returns a shader the caller must delete, or 0 after logging the driver's message.
GLuint Compile(GLenum stage, std::string_view source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null character.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint size = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
        // At least one zeroed byte, so an empty log (size 0) still reads as a terminated empty
        // string below.
        std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
        glGetShaderInfoLog(shader, size, nullptr, log.data());
        engine::Log::Error("renderer: shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           ") does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, GlslProfile profile, std::initializer_list<std::string_view> vertexParts,
                             std::initializer_list<std::string_view> fragmentParts)
    : _name(std::move(name)) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, ComposeShader(profile, ShaderStage::Vertex, vertexParts), _name);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, ComposeShader(profile, ShaderStage::Fragment, fragmentParts), _name);
    // Tested only after both stages were compiled, so a single run logs the errors of both.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it once the program itself
    // goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint size = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &size);
        std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
        glGetProgramInfoLog(program, size, nullptr, log.data());
        engine::Log::Error("renderer: shader '" + _name + "' does not link: " + log.data());
        glDeleteProgram(program);
        return;
    }
    _program = GlHandle<DeleteProgram>(program);
}

GLint ShaderProgram::Location(const char* uniform) const {
    // Returned before the cache is touched; glUniform calls silently ignore location -1.
    if (!_program) return -1;
    auto found = _locations.find(uniform);
    if (found != _locations.end()) return found->second;
    GLint location = glGetUniformLocation(_program.get(), uniform);
    // A -1 is stored too, so a uniform the linker dropped is asked for only once.
    _locations.emplace(uniform, location);
    return location;
}

bool HasGlExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Names are compared whole, one index at a time, since core 3.3 no longer offers the single
    // extension string.
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* extension = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (extension != nullptr && name == reinterpret_cast<const char*>(extension)) return true;
    }
    return false;
}

void CheckGlError(const char* where) {
    static bool reported = false;
    // Read before the reported test, so later calls still clear a pending error flag.
    GLenum error = glGetError();
    if (error == GL_NO_ERROR || reported) return;
    reported = true;
    engine::Log::Error(std::string("renderer: OpenGL error 0x") +
                       [&] {
                           char hex[16];
                           // Pads to four digits: 1282 prints as 0502.
                           std::snprintf(hex, sizeof hex, "%04X", error);
                           return std::string(hex);
                       }() +
                       " at " + where + " (reported once)");
}

}  // namespace desktop
