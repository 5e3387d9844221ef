#pragma once
// A linked vertex + fragment shader program.

namespace skraal::engine {

class GlProgram {
  public:
    // Throws std::runtime_error with the compiler's log when a shader does not build.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    // The location of a uniform, -1 for one the program does not use; a search by name, so callers
    // keep what it returns.
    int uniform(const char* name) const;

  private:
    unsigned int program_ = 0;
};

}  // namespace skraal::engine
