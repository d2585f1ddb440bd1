// Rows of the client's own beside the generated tables: views that the
// generated tables do not name but that the default theme describes, and
// controls of the theme's own.
#include "Skin/SkinIdTables.h"

namespace VRQ {
namespace Skin {

const ControlIdRow ownControlIdRows[] = {
    // The whiteboard's text entry: its OK and Cancel keep the dialog ids.
    {L"whiteboardTextEntryDlgID", 5794},
    {L"whiteboardTextEntryEditBox", 5795},
    {L"whiteboardTextEntryOkButton", 1},
    {L"whiteboardTextEntryCancelButton", 2},
    // The docked call's own call timer: its call panel's lies under the
    // docked call's header.
    {L"dockableCallCallTimer", 6493},
};
const std::size_t ownControlIdRowCount = sizeof(ownControlIdRows) / sizeof(ownControlIdRows[0]);

const SkinFileRow ownSkinFileRows[] = {
    {5794, L"whiteboardTextEntry.xml"},
};
const std::size_t ownSkinFileRowCount = sizeof(ownSkinFileRows) / sizeof(ownSkinFileRows[0]);

}  // namespace Skin
}  // namespace VRQ
