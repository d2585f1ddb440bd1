#pragma once
// The drawing interface as the system's code sees it through windows.h.

#include <gdi/types.h>
#include <gdi/dc.h>
#include <gdi/bitmaps.h>
#include <gdi/drawing.h>
#include <gdi/regions.h>
#include <gdi/text.h>
#include <gdi/colors.h>
#include <gdi/icons.h>
#include <gdi/imagelist.h>
