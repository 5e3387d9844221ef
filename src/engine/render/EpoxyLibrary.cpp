// libepoxy, opened when a window first draws rather than at start: a headless run never calls OpenGL,
// and the library's thousands of entries took their share of every start's linking. Each OpenGL entry
// the engine, its tests and benchmarks call is one of epoxy's entry pointers, defined here with a first
// value that opens the library, calls through the library's own pointer (which resolves the driver's
// function on its first call) and then keeps what that pointer has become, so later calls go straight to
// the driver. One missing here is a link error. Without the library no window opens (epoxyLibraryFault).
#include "engine/render/EpoxyLibrary.h"

#include <epoxy/gl.h>

#include <type_traits>

#include "engine/runtime/LazyLibrary.h"

namespace skraal::engine {

namespace {

const LazyLibrary& library() {
    static const LazyLibrary opened("libepoxy.so.0");
    return opened;
}

// The first call through one of our entry pointers `Ours`, named `Name` in the library.
template <auto* Ours, const char* Name, class Entry = std::remove_pointer_t<decltype(Ours)>>
struct FirstCall;

template <auto* Ours, const char* Name, class Result, class... Args>
struct FirstCall<Ours, Name, Result (*)(Args...)> {
    static Result call(Args... args) {
        using Entry = Result (*)(Args...);
        auto* theirs = library().entry<Entry*>(Name);
        if (!theirs) return Result();
        if constexpr (std::is_void_v<Result>) {
            (*theirs)(args...);
            *Ours = *theirs;
        } else {
            Result result = (*theirs)(args...);
            *Ours = *theirs;
            return result;
        }
    }
};

}  // namespace

const std::string& epoxyLibraryFault() {
    return library().fault();
}

}  // namespace skraal::engine

// One entry: its name in the library, and our pointer starting at its first call.
#define SKRAAL_LAZY_GL(name)                       \
    namespace skraal::engine {                     \
    namespace {                                    \
    constexpr char name##Entry[] = "epoxy_" #name; \
    }                                              \
    }                                              \
    decltype(epoxy_##name) epoxy_##name =          \
        &skraal::engine::FirstCall<&epoxy_##name, skraal::engine::name##Entry>::call;

SKRAAL_LAZY_GL(glActiveTexture)
SKRAAL_LAZY_GL(glAttachShader)
SKRAAL_LAZY_GL(glBindBuffer)
SKRAAL_LAZY_GL(glBindFramebuffer)
SKRAAL_LAZY_GL(glBindRenderbuffer)
SKRAAL_LAZY_GL(glBindTexture)
SKRAAL_LAZY_GL(glBindVertexArray)
SKRAAL_LAZY_GL(glBlendFunc)
SKRAAL_LAZY_GL(glBlitFramebuffer)
SKRAAL_LAZY_GL(glBufferData)
SKRAAL_LAZY_GL(glClear)
SKRAAL_LAZY_GL(glClearColor)
SKRAAL_LAZY_GL(glClearDepth)
SKRAAL_LAZY_GL(glCompileShader)
SKRAAL_LAZY_GL(glCreateProgram)
SKRAAL_LAZY_GL(glCreateShader)
SKRAAL_LAZY_GL(glDeleteBuffers)
SKRAAL_LAZY_GL(glDeleteFramebuffers)
SKRAAL_LAZY_GL(glDeleteProgram)
SKRAAL_LAZY_GL(glDeleteRenderbuffers)
SKRAAL_LAZY_GL(glDeleteShader)
SKRAAL_LAZY_GL(glDeleteTextures)
SKRAAL_LAZY_GL(glDeleteVertexArrays)
SKRAAL_LAZY_GL(glDepthFunc)
SKRAAL_LAZY_GL(glDepthMask)
SKRAAL_LAZY_GL(glDisable)
SKRAAL_LAZY_GL(glDrawArrays)
SKRAAL_LAZY_GL(glDrawBuffer)
SKRAAL_LAZY_GL(glDrawElements)
SKRAAL_LAZY_GL(glEnable)
SKRAAL_LAZY_GL(glEnableVertexAttribArray)
SKRAAL_LAZY_GL(glFinish)
SKRAAL_LAZY_GL(glFramebufferRenderbuffer)
SKRAAL_LAZY_GL(glFramebufferTexture2D)
SKRAAL_LAZY_GL(glGenBuffers)
SKRAAL_LAZY_GL(glGenFramebuffers)
SKRAAL_LAZY_GL(glGenRenderbuffers)
SKRAAL_LAZY_GL(glGenTextures)
SKRAAL_LAZY_GL(glGenVertexArrays)
SKRAAL_LAZY_GL(glGenerateMipmap)
SKRAAL_LAZY_GL(glGetProgramInfoLog)
SKRAAL_LAZY_GL(glGetProgramiv)
SKRAAL_LAZY_GL(glGetShaderInfoLog)
SKRAAL_LAZY_GL(glGetShaderiv)
SKRAAL_LAZY_GL(glGetTexImage)
SKRAAL_LAZY_GL(glGetTexLevelParameteriv)
SKRAAL_LAZY_GL(glGetUniformLocation)
SKRAAL_LAZY_GL(glLinkProgram)
SKRAAL_LAZY_GL(glPixelStorei)
SKRAAL_LAZY_GL(glPolygonOffset)
SKRAAL_LAZY_GL(glReadBuffer)
SKRAAL_LAZY_GL(glReadPixels)
SKRAAL_LAZY_GL(glRenderbufferStorage)
SKRAAL_LAZY_GL(glScissor)
SKRAAL_LAZY_GL(glShaderSource)
SKRAAL_LAZY_GL(glTexImage2D)
SKRAAL_LAZY_GL(glTexParameteri)
SKRAAL_LAZY_GL(glUniform1f)
SKRAAL_LAZY_GL(glUniform1i)
SKRAAL_LAZY_GL(glUniform2f)
SKRAAL_LAZY_GL(glUniform3f)
SKRAAL_LAZY_GL(glUniform4f)
SKRAAL_LAZY_GL(glUniformMatrix3fv)
SKRAAL_LAZY_GL(glUniformMatrix4fv)
SKRAAL_LAZY_GL(glUseProgram)
SKRAAL_LAZY_GL(glVertexAttribPointer)
SKRAAL_LAZY_GL(glViewport)
