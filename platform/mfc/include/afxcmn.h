#pragma once
// Part of the framework kept under its usual header name.
#include <afxwin.h>
#include <commctrl.h>
#include <mfc/CHeaderCtrl.h>
#include <mfc/CListCtrl.h>
#include <mfc/CRichEditCtrl.h>
#include <mfc/CSliderCtrl.h>
#include <mfc/CToolTipCtrl.h>
#include <mfc/CTreeCtrl.h>
