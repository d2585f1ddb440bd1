#include "TestWindowClass.h"

#include <set>
#include <string>

namespace uitest {

LPCWSTR testWindowClass(LPCWSTR name, WNDPROC proc) {
  static std::set<std::wstring> registered;
  if (registered.insert(name).second) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
  }
  return name;
}

}  // namespace uitest
