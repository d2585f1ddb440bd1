#pragma once
// What a contact row of the buddy lists shows of a contact's presence: the
// index of its presence picture and the texts of the row and its tooltip.

#include <string>

namespace VRQ {
namespace UI {
namespace FriendsOnlineRow {

// The picture of a presence state and note, 0 to 17, or -1 for none. The
// new presence mode has its own pictures (7 to 17).
int presenceImageIndex(int state, const std::wstring& note, bool newPresence);

// Menus and rows read "&" as a mnemonic mark: each one is doubled.
std::wstring doubleAmpersands(std::wstring text);

// The single-column row text: the nickname, and the presence text in
// brackets unless the tooltip shows it; every "&" doubled.
std::wstring rowText(const std::wstring& nickname, const std::wstring& presenceText, bool presenceInTooltip);

// The tooltip of a contact row: a softphone text in the new presence mode
// when the service description has one, else the address, with " - " and
// the presence text when the tooltip shows the presence.
std::wstring tooltipText(const std::wstring& sipAddress, const std::wstring& presenceText, int serviceDescription,
                         bool presenceInTooltip, bool newPresence);

}  // namespace FriendsOnlineRow
}  // namespace UI
}  // namespace VRQ
