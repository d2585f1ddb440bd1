#pragma once
// The browser control and its document object model: see html/browser.h.
#include <html/browser.h>
