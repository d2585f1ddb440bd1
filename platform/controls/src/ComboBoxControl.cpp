#include "Registration.h"

namespace controls {
namespace detail {

// Not registered yet.
void registerComboBoxClass() {}

}  // namespace detail
}  // namespace controls
