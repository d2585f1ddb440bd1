#pragma once
// A system library loaded on first use rather than with the program, and
// its functions bound one by one: what the program's own modules use where
// a library and what it brings along would cost memory from the start.

#include <dlfcn.h>

#include <string>

namespace win {

// Opens the library for the rest of the run; nullptr with `whyNot` set when
// it cannot be loaded.
inline void* openSystemLibrary(const char* name, std::string& whyNot) {
  void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = ::dlerror();
    whyNot = error != nullptr ? error : name;
  }
  return library;
}

// Binds one function of a library openSystemLibrary gave; false with
// `whyNot` naming the function when the library has none of that name.
template <typename Function>
bool bindSystemFunction(void* library, const char* libraryName, const char* name, Function& to,
                        std::string& whyNot) {
  to = reinterpret_cast<Function>(::dlsym(library, name));
  if (to == nullptr) whyNot = std::string(libraryName) + " has no " + name;
  return to != nullptr;
}

}  // namespace win
