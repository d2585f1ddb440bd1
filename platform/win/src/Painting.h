#pragma once
// Update regions inside the layer.

#include <windows.h>

namespace win {
namespace detail {

struct Window;

// Caller holds user().lock.
bool needsPaintLocked(const Window& w);
void clearUpdateLocked(Window& w);

}  // namespace detail
}  // namespace win
