#pragma once
// A window's controls made in one step: a control that cannot be made
// becomes the window's own creation exception.

#include <string>
#include <utility>

#include "Controls/ComponentExceptions.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

// Reports the throw once, in the form every window's creation failure takes
// ("Throwing " the exception's name and message " : " with the system's
// error codes), and throws `Exception(message)`. `message` is a literal: the
// exception keeps it as given.
template <class Exception>
[[noreturn]] void throwCreationFailure(const char* message) {
  Exception thrown(message);
  const std::string construction = std::string(thrown.typeName()) + "(\"" + message + "\")";
  VRQ_THROW_AS_(construction.c_str(), thrown, "");
}

// Runs `makeControls`; a control that cannot be made becomes the window's
// creation exception.
template <class Exception, class MakeControls>
void createOrFail(const char* failureMessage, MakeControls&& makeControls) {
  try {
    std::forward<MakeControls>(makeControls)();
  } catch (const ComponentException&) {
    throwCreationFailure<Exception>(failureMessage);
  }
}

}  // namespace UI
}  // namespace VRQ
