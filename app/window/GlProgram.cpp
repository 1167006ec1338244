/*
 * Compiles a vertex and a fragment shader, links them into one program and owns that program until
 * destruction.
 */
#include "app/window/GlProgram.h"

#include <string>

#include "engine/core/Errors.h"

namespace app {
namespace {

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // The shader object is deleted once its log has been read, as no caller receives its id after
  // the throw.
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw engine::ServiceError(std::string("Shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  _id = glCreateProgram();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // Deleting an attached shader just marks it; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(_id, sizeof log, nullptr, log);
    // Needed here because the destructor does not run after a throwing constructor.
    glDeleteProgram(_id);
    throw engine::ServiceError(std::string("Shader program does not link: ") + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

}  // namespace app
