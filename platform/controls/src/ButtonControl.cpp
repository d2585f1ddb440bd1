#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerButtonClass() {}

}  // namespace detail
}  // namespace controls
