#include "ViewKit/Dialogs/UIRecorderHooks.h"

#include <cwctype>
#include <stdexcept>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {

namespace {

constexpr LPARAM kTransitionBit = static_cast<LPARAM>(1u << 31);
constexpr LPARAM kContextBit = 1 << 29;
constexpr LONG_PTR kCaptionBits = 0x00C00000;  // WS_CAPTION
constexpr LONG_PTR kPasswordStyle = 0x0020;    // ES_PASSWORD

// The recorder's hooks and filter: touched on the user-interface thread only.
HHOOK g_mouseHook = nullptr;
HHOOK g_keyboardHook = nullptr;
IUIRecordSink* g_sink = nullptr;
std::string g_ownTitle;
int g_lastKey = 0;
LPARAM g_lastFlags = 0;

std::string windowText(HWND hwnd) {
  wchar_t buffer[100] = {};
  ::GetWindowTextW(hwnd, buffer, 100);
  return toUtf8(buffer);
}

bool isAltKey(int vk) { return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU; }

}  // namespace

std::string KeyboardCommand::FunctionalKey(int virtualKey) {
  return "{F" + std::to_string(virtualKey - VK_F1 + 1) + "}";
}

const KeyCommandTables& KeyCommandTables::instance() {
  static const KeyCommandTables tables = [] {
    KeyCommandTables t;
    auto& r = t.releaseTable;
    r[VK_DOWN] = "{DOWN}";
    r[VK_UP] = "{UP}";
    r[VK_RIGHT] = "{RIGHT}";
    r[VK_LEFT] = "{LEFT}";
    for (int vk : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}) r[vk] = "{CTRLUP}";
    for (int vk : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}) r[vk] = "{SHIFTUP}";
    for (int vk : {VK_MENU, VK_LMENU, VK_RMENU}) r[vk] = "{ALTUP}";
    r[VK_PRIOR] = "{PGUP}";
    r[VK_NEXT] = "{PGDN}";
    r[VK_SNAPSHOT] = "{PRINTSCREEN}";
    r[VK_INSERT] = "{INS}";
    r[VK_HOME] = "{HOME}";
    r[VK_END] = "{END}";
    r[VK_DELETE] = "{DEL}";
    r[VK_BACK] = "{BS}";
    r[VK_RETURN] = "{ENTER}";
    r[VK_SEPARATOR] = "{ENTER}";
    r[VK_ESCAPE] = "{ESC}";
    r[VK_TAB] = "{TAB}";
    r[VK_DECIMAL] = r[VK_OEM_PERIOD] = ".";
    r[VK_OEM_COMMA] = ",";
    r[VK_SUBTRACT] = r[VK_OEM_MINUS] = "-";
    r[VK_ADD] = r[VK_OEM_PLUS] = "+";
    r[VK_MULTIPLY] = "*";
    r[VK_DIVIDE] = "/";
    for (int vk = VK_NUMPAD0; vk <= VK_NUMPAD9; ++vk) r[vk] = std::to_string(vk - VK_NUMPAD0);
    for (int vk = VK_F1; vk <= VK_F24; ++vk) r[vk] = KeyboardCommand::FunctionalKey(vk);
    auto& p = t.pressTable;
    for (int vk : {VK_MENU, VK_LMENU, VK_RMENU}) p[vk] = "{ALTDOWN}";
    for (int vk : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}) p[vk] = "{CTRLDOWN}";
    for (int vk : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}) p[vk] = "{SHIFTDOWN}";
    return t;
  }();
  return tables;
}

bool KeyEvent::buildKeyboardCommand(std::string& text) const {
  const KeyCommandTables& tables = KeyCommandTables::instance();
  if (flags_ & kTransitionBit) {
    const bool keypadOrFunction = virtualKey_ >= 96 && virtualKey_ <= 135;
    const bool letterOrDigit = (virtualKey_ >= 'A' && virtualKey_ <= 'Z') || (virtualKey_ >= '0' && virtualKey_ <= '9');
    if (letterOrDigit && !keypadOrFunction) {
      text.assign(1, static_cast<char>(virtualKey_ >= 'A' ? virtualKey_ - 'A' + 'a' : virtualKey_));
      return true;
    }
    auto found = tables.releaseTable.find(virtualKey_);
    if (found != tables.releaseTable.end()) {
      text = found->second;
      return true;
    }
    VRQ_TRACE_ERROR("Unknown special key pressed, vkCode = " << virtualKey_);
    return false;
  }
  auto found = tables.pressTable.find(virtualKey_);
  if (found == tables.pressTable.end()) return false;
  if (isAltKey(virtualKey_) && !(flags_ & kContextBit)) throw std::runtime_error("Unexpected Alt key event");
  text = found->second;
  return true;
}

std::string rootWindowTitle(HWND hwnd) {
  if (!hwnd) throw std::runtime_error("Invalid control handle");
  HWND root = hwnd;
  for (;;) {
    if (::GetWindowLongPtrW(root, GWL_STYLE) & kCaptionBits) break;
    HWND parent = ::GetParent(root);
    if (!parent) break;
    root = parent;
  }
  return windowText(root);
}

bool isPasswordField(HWND hwnd) {
  if (!hwnd) return false;
  wchar_t cls[32] = {};
  ::GetClassNameW(hwnd, cls, 32);
  std::wstring name = cls;
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  return name == L"EDIT" && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & kPasswordStyle);
}

void UIRecorderHooks::install(IUIRecordSink* sink, const std::string& ownTitle) {
  g_sink = sink;
  g_ownTitle = ownTitle;
  const DWORD thread = ::GetCurrentThreadId();
  g_mouseHook = ::SetWindowsHookExW(WH_MOUSE, &UIRecorderHooks::MouseProc, nullptr, thread);
  g_keyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, &UIRecorderHooks::KeyboardProc, nullptr, thread);
}

void UIRecorderHooks::remove() {
  if (g_mouseHook) ::UnhookWindowsHookEx(g_mouseHook);
  if (g_keyboardHook) ::UnhookWindowsHookEx(g_keyboardHook);
  g_sink = nullptr;
}

void UIRecorderHooks::resetDuplicateFilter() {
  g_lastKey = 0;
  g_lastFlags = 0;
}

LRESULT CALLBACK UIRecorderHooks::MouseProc(int code, WPARAM message, LPARAM hookRecord) {
  if (code >= 0 && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN)) {
    try {
      const auto* record = reinterpret_cast<const MOUSEHOOKSTRUCT*>(hookRecord);
      if (!record) throw std::runtime_error("Invalid mouse hook structure");
      MouseRecord click;
      click.windowTitle = rootWindowTitle(record->hwnd);
      click.controlId = ::GetDlgCtrlID(record->hwnd);
      // A password field's text is what it hides: its name stays empty.
      if (!isPasswordField(record->hwnd)) click.controlName = windowText(record->hwnd);
      click.button = message == WM_RBUTTONDOWN ? "right" : "left";
      click.clickCount = message == WM_LBUTTONDBLCLK ? 2 : 1;
      if (click.windowTitle != g_ownTitle && g_sink) g_sink->logMouse(click);
    } catch (const std::exception& e) {
      VRQ_TRACE_ERROR(e.what());
    }
  }
  return ::CallNextHookEx(g_mouseHook, code, message, hookRecord);
}

LRESULT CALLBACK UIRecorderHooks::KeyboardProc(int code, WPARAM virtualKey, LPARAM flags) {
  bool passes = false;
  if (code == HC_ACTION && !(static_cast<int>(virtualKey) == g_lastKey && flags == g_lastFlags)) {
    g_lastKey = static_cast<int>(virtualKey);
    g_lastFlags = flags;
    passes = true;
  }
  if (passes) {
    try {
      HWND focus = ::GetFocus();
      const std::string title = rootWindowTitle(focus);
      // What is typed into a password field never reaches the script.
      std::string text;
      if (!isPasswordField(focus) && KeyEvent(virtualKey, flags).buildKeyboardCommand(text) && title != g_ownTitle &&
          g_sink)
        g_sink->logKeyboard(text);
    } catch (const std::exception& e) {
      VRQ_TRACE_ERROR(e.what());
    }
  }
  return ::CallNextHookEx(g_keyboardHook, code, virtualKey, flags);
}

}  // namespace UI
}  // namespace VRQ
