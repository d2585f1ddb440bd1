#pragma once
// The application and window framework, as the system's code includes it.
#include <windows.h>
#include <win/dialogs.h>
#include <win/ownerdraw.h>

#include <mfc/Types.h>
#include <mfc/CObject.h>
#include <mfc/CException.h>
#include <mfc/CGdiObject.h>
#include <mfc/CDC.h>
#include <mfc/CImageList.h>
#include <mfc/CMenu.h>
#include <mfc/CCmdTarget.h>
#include <mfc/MessageMap.h>
#include <mfc/CWnd.h>
#include <mfc/CWinApp.h>
#include <mfc/CFrameWnd.h>
#include <mfc/CDialog.h>
#include <mfc/CDataExchange.h>
#include <mfc/DialogTemplate.h>
#include <mfc/MessageBox.h>
#include <mfc/Controls.h>
#include <mfc/SafeHandles.h>
