#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerListBoxClass() {}

}  // namespace detail
}  // namespace controls
