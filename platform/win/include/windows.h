#pragma once
// The platform's Win32 surface: include this, as the system's code would.
#include <win/base.h>
#include <win/errors.h>
#include <win/codepage.h>
#include <win/formatmessage.h>
#include <win/handles.h>
#include <win/hresult.h>
#include <win/inifile.h>
#include <win/paths.h>
#include <win/process.h>
#include <win/registry.h>
#include <win/shellapi.h>
#include <win/shellfileops.h>
#include <win/shlwapi.h>
#include <gdi/gdi.h>
