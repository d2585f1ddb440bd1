#pragma once
// Automation: class factories and the OLE start-up of the application.
#include <afxwin.h>
#include <mfc/COleObjectFactory.h>
