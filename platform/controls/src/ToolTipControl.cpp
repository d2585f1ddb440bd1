#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerToolTipClass() {}

}  // namespace detail
}  // namespace controls
