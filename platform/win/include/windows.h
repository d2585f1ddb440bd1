#pragma once
// The platform's Win32 surface: include this, as the system's code would.
#include <win/base.h>
#include <win/errors.h>
#include <win/handles.h>
#include <win/process.h>
#include <win/registry.h>
#include <win/shellapi.h>
