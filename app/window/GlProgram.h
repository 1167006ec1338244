#pragma once
// GlProgram: a linked OpenGL shader program made from vertex and fragment sources. Needs a
// current GL context for its whole life.
#include <epoxy/gl.h>

namespace app {

class GlProgram {
 public:
  // Throws engine::ServiceError with the driver's log when a stage does not compile or link.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(_id); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

 private:
  GLuint _id = 0;
};

}  // namespace app
