/*
 * Maps dial-pad commands to characters and types them into edit fields, and finds this process's
 * windows by localised caption so that callers can raise, message or close them. The caption
 * functions go through findOwnWindowByCaptionId, which turns the text key into a title and lets
 * matchCaption test each top-level window. Nothing is cached between calls: each one enumerates
 * afresh and reports a missing window as null or false. The handle functions check theirs with
 * IsWindow where they read from or type into the control.
 */
#include "ViewKit/Dialogs/UIUtils.h"

#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"

namespace VRQ {

namespace {

// Lives on the stack of findOwnWindowByCaptionId. That works because EnumWindows is synchronous:
// matchCaption no longer runs once the call has returned.
struct CaptionSearch {
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK matchCaption(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<CaptionSearch*>(lParam);
  DWORD process = 0;
  ::GetWindowThreadProcessId(hwnd, &process);
  // Another program's window of the same title is never ours to close.
  if (process != ::GetCurrentProcessId()) return TRUE;
  // TRUE goes on to the next window; the FALSE after a match ends the enumeration, so the first of
  // several windows with the same title wins.
  if (UI::windowTextOf(hwnd) != *search->title) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

wchar_t keyPadCharacter(UINT commandId) {
  if (commandId < kDialPadButtonFirst || commandId > kDialPadButtonLast) return 0;
  static const wchar_t kKeys[] = L"0123456789*#";
  // The id's offset is the index into the string: 5034 gives index 0, "0", and 5044 gives index
  // 10, "*". The range check above has to come first, as the unsigned subtraction would wrap for
  // smaller ids.
  return kKeys[commandId - kDialPadButtonFirst];
}

void processKeyPadEvent(UINT commandId, HWND edit, bool moveCaretToEnd, bool appendByText) {
  VRQ_TRACE_FUNCTION();
  if (!::IsWindow(edit)) {
    VRQ_TRACE_ERROR("processKeyPadEvent: Invalid window handle: " << edit);
    return;
  }
  const wchar_t key = keyPadCharacter(commandId);
  if (!key) return;  // only the dial pad's buttons type
  const int length = ::GetWindowTextLengthW(edit);
  // Rewrites the whole text with the key at its end and ignores moveCaretToEnd. The other way
  // inserts through the selection, as typing does.
  if (appendByText) {
    ::SetWindowTextW(edit, (UI::windowTextOf(edit) + key).c_str());
    return;
  }
  // An empty selection at the text's length puts the caret behind the last character. Without this
  // step EM_REPLACESEL inserts at the current caret, or overwrites whatever is selected.
  if (moveCaretToEnd) ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  const wchar_t typed[2] = {key, L'\0'};
  ::SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(typed));
}

HWND getEditHWNDFromCombo(HWND combo) {
  VRQ_TRACE_FUNCTION();
  if (!::IsWindow(combo)) {
    VRQ_TRACE_ERROR("getEditHWNDFromCombo: Invalid window handle: " << combo);
    return nullptr;
  }
  const LONG_PTR style = ::GetWindowLongPtrW(combo, GWL_STYLE);
  // CBS_DROPDOWNLIST is 3, the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2) together, so the masked
  // value must be compared. An editable CBS_DROPDOWN combo gives 2, which a plain non-zero test
  // would wrongly reject.
  if ((style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
    VRQ_TRACE_ERROR("getEditHWNDFromCombo, the combo does not have inner edit window");
    return nullptr;
  }
  return ::GetWindow(combo, GW_CHILD);
}

bool flashWindowEx(HWND hwnd, bool flash, UINT timeout) {
  VRQ_TRACE_FUNCTION();
  FLASHWINFO info;
  info.cbSize = sizeof info;
  info.hwnd = hwnd;
  // With FLASHW_TIMERNOFG the flashing goes on until the window comes to the foreground, so no
  // count is needed. A timeout of 0 means the default cursor blink rate.
  info.dwFlags = flash ? (FLASHW_ALL | FLASHW_TIMERNOFG) : FLASHW_STOP;
  info.uCount = 0;
  info.dwTimeout = timeout;
  ::FlashWindowEx(&info);
  return true;
}

HWND findOwnWindowByCaptionId(const std::wstring& captionId) {
  const std::wstring title = Data::ResourcesManager::instance().getString(captionId);
  CaptionSearch search{&title, nullptr};
  ::EnumWindows(&matchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool setToForegroundByCaptionId(const std::wstring& captionId) {
  VRQ_TRACE_FUNCTION();
  HWND hwnd = findOwnWindowByCaptionId(captionId);
  if (!hwnd) return false;
  ::SetForegroundWindow(hwnd);
  return true;
}

// SendMessageW returns after the target has handled the message, so pointers passed in lParam need
// to live only for this call. The message's own result is dropped; true means that a window was
// found.
bool sendMessageToWindowByCaptionId(const std::wstring& captionId, UINT message, WPARAM wParam, LPARAM lParam) {
  VRQ_TRACE_FUNCTION();
  HWND hwnd = findOwnWindowByCaptionId(captionId);
  if (!hwnd) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "sendMessageToWindowByCaptionId - window not found ... ");
    return false;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "sendMessageToWindowByCaptionId - window found ... sending message");
  ::SendMessageW(hwnd, message, wParam, lParam);
  return true;
}

bool closeMessageBoxByCaptionId(const std::wstring& captionId) {
  VRQ_TRACE_FUNCTION();
  HWND hwnd = findOwnWindowByCaptionId(captionId);
  if (!hwnd) return false;
  ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
  return true;
}

std::wstring getAppImageFullPath(const std::wstring& imageName) {
  VRQ_TRACE_FUNCTION();
  return Skin::SkinManager::instance().resolveFilePath(L"Images/Application/" + imageName);
}

}  // namespace VRQ
