// The dialog helpers over the check state of buttons.

#include <windows.h>

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessageW(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!IsWindow(dialog)) return FALSE;
  // Both ends are included and ids without a control are skipped. With 10 to 12 and checkId 11, 11
  // is checked and 10 and 12 are cleared.
  for (int id = firstId; id <= lastId; ++id)
    if (HWND button = GetDlgItem(dialog, id)) SendMessageW(button, BM_SETCHECK, id == checkId ? BST_CHECKED : 0, 0);
  return TRUE;
}
