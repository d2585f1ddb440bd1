#pragma once
// In-memory dialog templates.
//
// A DialogTemplate writes the platform's binary template (DLGTEMPLATE, then
// each control's DLGITEMTEMPLATE, with their 16-bit strings) that
// CDialog::InitModalIndirect and CreateIndirect take. Templates registered
// under a resource id are what CDialog(nIDTemplate) finds, as the program's
// resources would provide them. Units are dialog units.

#include <kernel/base.h>
#include <win/dialogs.h>

#include <string>
#include <vector>

namespace mfc {

class DialogTemplate {
 public:
  // An empty class name makes a window of the system's dialog class.
  DialogTemplate(DWORD style, short x, short y, short cx, short cy, const std::wstring& caption,
                 DWORD exStyle = 0, const std::wstring& fontFace = L"MS Shell Dlg", WORD pointSize = 8,
                 const std::wstring& className = std::wstring());

  // A control of a window class by name ("Button", "Edit", "Static"...).
  DialogTemplate& add(const std::wstring& className, const std::wstring& text, WORD id, DWORD style, short x,
                      short y, short cx, short cy, DWORD exStyle = 0);

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  size_t sizeInBytes() const { return words_.size() * sizeof(WORD); }

  // Keeps a copy under `id` for the life of the process (a later one replaces it).
  void registerAs(UINT id) const;
  // The template registered under `id`, or null.
  static const DLGTEMPLATE* find(UINT id);

 private:
  void putDword(DWORD value);
  void putString(const std::wstring& text);
  void alignToDword();

  std::vector<WORD> words_;
};

// What a binary template says, read back: the dialog and its controls.
struct DialogTemplateItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  std::wstring className;  // predefined classes by their names
  std::wstring text;
};

struct DialogTemplateContents {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::wstring className;  // empty: the dialog class
  std::wstring caption;
  std::wstring fontFace;   // empty without DS_SETFONT
  WORD pointSize = 0;
  std::vector<DialogTemplateItem> items;
};

// False for a form this reader does not take (the extended template).
bool readDialogTemplate(const DLGTEMPLATE* dialogTemplate, DialogTemplateContents& contents);

}  // namespace mfc
