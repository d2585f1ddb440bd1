#pragma once
// Object of a tooltip control.

#include <mfc/CWnd.h>
