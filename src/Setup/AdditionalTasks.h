#pragma once
// What the additional tasks page and the ready-to-install page make of the
// user options: the three task boxes (the Outlook box only where the
// add-in can be registered and the package carries it) and the summary of
// the installation about to start.

#include <string>

namespace VRQ {
namespace Setup {

class MsiHelper;
class UserOptions;

// The file key of the add-in's library in the product package.
extern const wchar_t* const kOutlookAddinFileKey;

// The three boxes of the tasks page. The Outlook box's enabled and visible
// states are the page's own: showing the page only ever clears them.
struct AdditionalTaskBoxes {
  bool outlookChecked = false;
  bool outlookEnabled = true;
  bool outlookVisible = true;
  bool desktopChecked = false;
  bool startupChecked = false;
};

// Sets the boxes from the options as the page is shown. Outlook, in
// either bitness, is looked for in the registry only when the add-in is
// asked for; the package at `packagePath` is asked through `msi` for the
// add-in's file every time (MsiCouldNotBeQueriedException when it cannot be
// read). The options are not changed.
void showAdditionalTaskBoxes(const UserOptions& options, MsiHelper& msi, const std::wstring& packagePath,
                             AdditionalTaskBoxes& boxes);

// Next on the tasks page: each option on exactly when its box is ticked,
// whether or not the box can be used.
void storeAdditionalTaskBoxes(const AdditionalTaskBoxes& boxes, UserOptions& options);

// The ready-to-install summary: the folder, the start-menu folder and,
// when any is on, the additional tasks, with the page's line breaks and
// indents.
std::wstring buildReadyToInstallSummary(const UserOptions& options);

}  // namespace Setup
}  // namespace VRQ
