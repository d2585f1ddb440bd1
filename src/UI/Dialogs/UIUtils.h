#pragma once
// Small recurring jobs of the user interface: typing dial-pad keys into edit
// fields, the edit field of a combo box, flashing a task-bar button, reaching
// this program's own windows by their localised caption, and finding
// application images in the current theme.

#include <windows.h>

#include <string>

namespace VRQ {

// The dial-pad buttons' command ids: 5034 to 5043 type "0" to "9", 5044 "*"
// and 5045 "#".
constexpr UINT kDialPadButtonFirst = 5034;
constexpr UINT kDialPadButtonLast = 5045;

// The character of a dial-pad button; 0 for any other command id.
wchar_t keyPadCharacter(UINT commandId);

void processKeyPadEvent(UINT commandId, HWND edit, bool moveCaretToEnd, bool appendByText);
HWND getEditHWNDFromCombo(HWND combo);
bool flashWindowEx(HWND hwnd, bool flash, UINT timeout);

// A top-level window of this process whose title is the text of the key
// (the key itself when the string table lacks it); null when none.
HWND findOwnWindowByCaptionId(const std::wstring& captionId);
bool setToForegroundByCaptionId(const std::wstring& captionId);
bool sendMessageToWindowByCaptionId(const std::wstring& captionId, UINT message, WPARAM wParam, LPARAM lParam);
bool closeMessageBoxByCaptionId(const std::wstring& captionId);

// The theme file of "Images/Application/" followed by the name.
std::wstring getAppImageFullPath(const std::wstring& imageName);

}  // namespace VRQ
