#include "Keyboard.h"

#include <cstring>

namespace {

thread_local BYTE t_keys[256];
thread_local bool t_altAlone = false;

bool isAlt(WPARAM vk) { return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU; }

bool down(int vk) { return (t_keys[vk] & 0x80) != 0; }

// The US layout: the character a key makes under the given key state.
WCHAR characterForKeyIn(UINT vk, LPARAM keyData, const BYTE* keys);

void setKey(UINT vk, bool isDown) {
  vk &= 0xFF;
  if (isDown && !(t_keys[vk] & 0x80)) t_keys[vk] ^= 0x01;
  t_keys[vk] = static_cast<BYTE>(isDown ? (t_keys[vk] | 0x80) : (t_keys[vk] & ~0x80));
}

// Left and right variants also move the generic key.
void setWithGeneric(UINT vk, bool isDown) {
  setKey(vk, isDown);
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: setKey(VK_SHIFT, isDown || down(VK_LSHIFT) || down(VK_RSHIFT)); break;
    case VK_LCONTROL: case VK_RCONTROL: setKey(VK_CONTROL, isDown || down(VK_LCONTROL) || down(VK_RCONTROL)); break;
    case VK_LMENU: case VK_RMENU: setKey(VK_MENU, isDown || down(VK_LMENU) || down(VK_RMENU)); break;
    default: break;
  }
}

}  // namespace

namespace win {
namespace detail {

void updateKeyState(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // A held Alt repeats: it stays alone until another key comes.
      if (!isAlt(msg.wParam)) t_altAlone = false;
      else if (!down(VK_MENU)) t_altAlone = true;
      setWithGeneric(static_cast<UINT>(msg.wParam), true);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      setWithGeneric(static_cast<UINT>(msg.wParam), false);
      return;
    default:
      break;
  }
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL &&
      msg.message != WM_MOUSEHWHEEL) {
    WPARAM k = msg.wParam;
    if (k & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) t_altAlone = false;
    setKey(VK_LBUTTON, k & MK_LBUTTON);
    setKey(VK_RBUTTON, k & MK_RBUTTON);
    setKey(VK_MBUTTON, k & MK_MBUTTON);
  }
}

WCHAR characterForKey(UINT vk, LPARAM keyData) { return characterForKeyIn(vk, keyData, t_keys); }

bool altPressedAlone() { return t_altAlone; }

}  // namespace detail
}  // namespace win

namespace {

WCHAR characterForKeyIn(UINT vk, LPARAM keyData, const BYTE* keys) {
  auto down = [keys](int key) { return (keys[key] & 0x80) != 0; };
  if (vk == VK_PACKET) return static_cast<WCHAR>(static_cast<ULONG_PTR>(keyData) >> 32);
  bool shift = down(VK_SHIFT);
  bool ctrl = down(VK_CONTROL) && !down(VK_MENU);
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<WCHAR>(vk - 'A' + 1);
    bool upper = shift != ((keys[VK_CAPITAL] & 0x01) != 0);
    return static_cast<WCHAR>(upper ? vk : vk - 'A' + 'a');
  }
  if (ctrl) {
    // Control with a non-letter key types nothing, except the control codes
    // Windows keeps for these.
    switch (vk) {
      case VK_BACK: return 0x7F;
      case VK_RETURN: return L'\n';
      case VK_ESCAPE: return 0x1B;
      default: return 0;
    }
  }
  if (vk >= '0' && vk <= '9') return shift ? L")!@#$%^&*("[vk - '0'] : static_cast<WCHAR>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>(L'0' + (vk - VK_NUMPAD0));
  struct Oem {
    UINT vk;
    WCHAR plain;
    WCHAR shifted;
  };
  static const Oem table[] = {
      {VK_SPACE, L' ', L' '},      {VK_RETURN, L'\r', L'\r'},   {VK_BACK, 8, 8},           {VK_TAB, L'\t', L'\t'},
      {VK_ESCAPE, 0x1B, 0x1B},     {VK_OEM_1, L';', L':'},      {VK_OEM_PLUS, L'=', L'+'}, {VK_OEM_COMMA, L',', L'<'},
      {VK_OEM_MINUS, L'-', L'_'},  {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},    {VK_OEM_3, L'`', L'~'},
      {VK_OEM_4, L'[', L'{'},      {VK_OEM_5, L'\\', L'|'},     {VK_OEM_6, L']', L'}'},    {VK_OEM_7, L'\'', L'"'},
      {VK_MULTIPLY, L'*', L'*'},   {VK_ADD, L'+', L'+'},        {VK_SUBTRACT, L'-', L'-'}, {VK_DECIMAL, L'.', L'.'},
      {VK_DIVIDE, L'/', L'/'},
  };
  for (const auto& e : table) {
    if (e.vk == vk) return shift ? e.shifted : e.plain;
  }
  return 0;
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
  BYTE k = t_keys[virtualKey & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

BOOL GetKeyboardState(BYTE* keyState) {
  if (keyState == nullptr) return FALSE;
  std::memcpy(keyState, t_keys, sizeof t_keys);
  return TRUE;
}

int ToUnicode(UINT virtualKey, UINT, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT) {
  if (keyState == nullptr || buffer == nullptr || bufferSize < 1 || virtualKey == VK_PACKET) return 0;
  const WCHAR c = characterForKeyIn(virtualKey & 0xFF, 0, keyState);
  if (c == 0) return 0;
  buffer[0] = c;
  if (bufferSize > 1) buffer[1] = 0;
  return 1;
}
