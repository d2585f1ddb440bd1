#pragma once
// Placing one rectangle inside another by an alignment pair.

#include <utility>

#include <windows.h>

namespace VRQ {

// Vertical code first, then horizontal: 0 top/left, 1 bottom/right,
// 2 centre; any other code leaves that axis alone.
typedef std::pair<int, int> AlignmentPair;

// Moves `child` inside `parent` without changing its size.
void alignRect(RECT& child, const RECT& parent, const AlignmentPair& align);

}  // namespace VRQ
