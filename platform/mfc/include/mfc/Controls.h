#pragma once
// Objects for the platform's controls. They create the control of their
// window class and take the owner-draw messages their parent receives about
// them: the parent's default handling reflects WM_DRAWITEM,
// WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM to these virtual members.

#include <mfc/CButton.h>
#include <mfc/CComboBox.h>
#include <mfc/CEdit.h>
#include <mfc/CListBox.h>
#include <mfc/CScrollBar.h>
#include <mfc/CStatic.h>
