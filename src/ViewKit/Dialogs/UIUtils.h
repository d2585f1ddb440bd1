#pragma once
// Small recurring jobs of the user interface: asking the user through the
// client's message box, information boxes shown later and at most once per
// kind, answers the user asked to have remembered, the file, colour and
// folder choosers, the sound settings, typing dial-pad keys into edit
// fields, the edit field of a combo box, flashing a task-bar button,
// reaching this program's own windows by their localised caption, finding
// application images in the current theme, guards of commands that need a
// connection, and the canned boxes.

#include <windows.h>

#include <string>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/MessageBoxTypes.h"

namespace VRQ {

class ActionQueue;
namespace Controller {
class IController;
}
namespace UI {
class ViewManager;
}

// A kind of information box that is never on screen twice at once; 0: none.
namespace InfoBoxKeys {
enum Enum { NONE = 0, NOT_CONNECTED = 5, TOO_MANY_OPEN_WINDOWS = 10 };
}
// Where the user's remembered answer to one question is kept; the callers
// choose the values.
namespace RememberResultKeys {
enum Enum : int { NONE = 0 };  // any int: callers choose their own keys
}

// Where the boxes go: the program names its view manager and its re-entrant
// action queue once both exist; tests name their own. Until then the boxes
// are refused (-1) and logged.
void setUIUtilsServices(UI::ViewManager* viewManager, ActionQueue* recursiveQueue);
// The re-entrant queue given there, where modal dialogs may run; null before.
ActionQueue* uiUtilsRecursiveQueue();

// Texts, titles and check-box texts may be text keys. A null parent: the
// main window's controller.
int messageBox(Controller::IController* parent, const std::wstring& text, const std::wstring& title, int type,
               int icon, unsigned int wordWrapWidth = 0);
MessageBoxResult messageBox(Controller::IController* parent, const std::wstring& text, const std::wstring& title,
                            int type, int icon, const std::wstring& checkBoxText, bool checkBoxValue,
                            unsigned int wordWrapWidth);
// The stored answer of `key` without a box; otherwise asks with an unticked
// check box, stores a ticked answer and forgets the key on any other.
MessageBoxResult messageBox(Controller::IController* parent, const std::wstring& text, const std::wstring& title,
                            int type, int icon, RememberResultKeys::Enum key, const std::wstring& checkBoxText,
                            unsigned int wordWrapWidth);
// Queues an OK box on the re-entrant queue and returns at once. A box whose
// non-zero key is on screen when it comes up is dropped.
void infoBox(const std::wstring& text, const std::wstring& title, int icon, InfoBoxKeys::Enum key);
// The same with a check box for not showing it again; nothing is queued
// once the user has asked so.
void infoBox(const std::wstring& text, const std::wstring& title, int icon, RememberResultKeys::Enum key,
             const std::wstring& checkBoxText);

// The view manager's modal choosers: 0 chosen, 1 cancelled, -1 failed or aborted.
int fileDialog(Controller::IController* parent, std::wstring& path, bool openDlg, const std::wstring& defaultExt,
               const std::wstring& fileName, const std::wstring& filter, const std::wstring& initialDir, DWORD flags,
               const std::wstring& title);
int colorDialog(Controller::IController* parent, COLORREF& color, COLORREF initColor, DWORD flags);
// The folder browser, opening at `initialDir`; false, `folder` untouched,
// when nothing was chosen.
bool browseFolder(HWND owner, const std::wstring& title, const std::wstring& initialDir, std::wstring& folder);
// Opens the desktop's sound settings.
void showAudioSettingsDialog();

// The dial-pad buttons' command ids: 5034 to 5043 type "0" to "9", 5044 "*"
// and 5045 "#".
constexpr UINT kDialPadButtonFirst = Skin::ControlId::dialPadButton0;
constexpr UINT kDialPadButtonLast = Skin::ControlId::dialPadButton11;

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

// Guards of commands: when not connected (or no service package has come
// yet), the not-connected box, and false.
bool verifyConnection();
bool isServicePackageInilialized();

void showInvalidAddressBox();
void showNotConnectedBox();
void showTooManyOpenWindowsBox();
void showInvalidOperationForContactTypeBox();
void showFeatureNotImplementedBox();

}  // namespace VRQ
