#pragma once
// A small menu with every kind of item, for the menu tests.

#include <windows.h>

namespace WinTest {

// Open(10), Save(11, greyed), separator, Recent > [One(20), Two(21, checked)], Exit(12)
struct FileMenu {
  HMENU top = CreatePopupMenu();
  HMENU recent = CreatePopupMenu();
  FileMenu() {
    AppendMenuW(recent, MF_STRING, 20, L"&One");
    AppendMenuW(recent, MF_STRING | MF_CHECKED, 21, L"&Two");
    AppendMenuW(top, MF_STRING, 10, L"&Open\tCtrl+O");
    AppendMenuW(top, MF_STRING | MF_GRAYED, 11, L"&Save");
    AppendMenuW(top, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"&Recent");
    AppendMenuW(top, MF_STRING, 12, L"E&xit");
  }
  ~FileMenu() { DestroyMenu(top); }
  FileMenu(const FileMenu&) = delete;
  FileMenu& operator=(const FileMenu&) = delete;
};

}  // namespace WinTest
