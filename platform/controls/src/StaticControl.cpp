#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerStaticClass() {}

}  // namespace detail
}  // namespace controls
