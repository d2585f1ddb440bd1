#pragma once
// Files dropped on a window: a window that accepts files (DragAcceptFiles)
// receives WM_DROPFILES with a drop record as wParam, reads the paths from
// it and releases it with DragFinish. Records are kept by the layer, so a
// stale or forged handle reads as an empty drop. Drops from other programs
// arrive through the screen backend; tests make them with win::DropFiles.

#include <kernel/base.h>

#include <string>
#include <vector>

DECLARE_HANDLE(HDROP);

// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF: the number of paths. file null: the length of path
// `index` in characters, without the terminator. Otherwise copies at most
// chars - 1 characters and a terminator and returns the number copied. An
// index past the last path or an unknown record gives 0.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT chars);
inline UINT DragQueryFile(HDROP d, UINT i, LPWSTR f, UINT c) { return DragQueryFileW(d, i, f, c); }
// The point of the drop in the client coordinates of the window it was
// posted to; FALSE for an unknown record.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the record; an unknown one is ignored.
void DragFinish(HDROP drop);

namespace win {

// Drops the paths on the window at `point` (its client coordinates) as the
// shell does: WM_DROPFILES is posted to the window itself when it accepts
// files, else to its nearest ancestor that does. False, with nothing
// posted, when none accepts files.
bool DropFiles(HWND target, const std::vector<std::wstring>& paths, POINT point);
// The number of drop records not yet finished (for tests of release).
std::size_t LiveDropCount();

}  // namespace win
