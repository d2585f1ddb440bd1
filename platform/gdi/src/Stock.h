#pragma once
// Stock objects: made once, never deleted.

#include "GdiObject.h"

#include <memory>

namespace gdi {

std::shared_ptr<GdiObject> stockObject(int index);

}  // namespace gdi
