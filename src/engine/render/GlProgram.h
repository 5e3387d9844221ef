#pragma once
// A linked vertex + fragment shader program with its uniforms looked up by name once.
#include <string>
#include <unordered_map>

namespace skraal::engine {

class GlProgram {
  public:
    // Throws std::runtime_error with the compiler's log when a shader does not build.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    // -1 for a uniform the program does not use.
    int uniform(const std::string& name);

  private:
    unsigned int program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace skraal::engine
