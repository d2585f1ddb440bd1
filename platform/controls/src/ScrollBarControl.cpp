#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerScrollBarClass() {}

}  // namespace detail
}  // namespace controls
