#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerEditClass() {}

}  // namespace detail
}  // namespace controls
