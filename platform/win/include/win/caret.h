#pragma once
// The caret.

#include <win/base.h>
