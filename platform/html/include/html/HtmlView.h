#pragma once
// The window that shows an HtmlDocument: a child window with a vertical
// scroll bar that paints the document, scrolls it (bar, wheel, keys), selects
// with the mouse, copies (WM_COPY, Ctrl+C, Ctrl+Insert), selects all
// (Ctrl+A), and asks its host about context menus and navigation. It never
// navigates: a link click is offered to the host and goes nowhere.
//
// While the view shows the end of the content it follows it: resizing keeps
// the end in view. Elsewhere it keeps the position the user left it at.
#include <com/unknown.h>
#include <gdi/types.h>
#include <kernel/hresult.h>

#include <functional>
#include <memory>
#include <string>

struct IDispatch;

namespace html {

class HtmlDocument;

// The host site's questions, answered by the window that embeds the view.
class IHtmlViewHost {
 public:
  virtual ~IHtmlViewHost() = default;
  // S_OK when the host showed its own menu, S_FALSE to let the view show
  // its default one (it has none: nothing is shown). `screenPoint` is null
  // when the menu key asked for the menu without a point.
  virtual HRESULT ShowContextMenu(DWORD menuId, POINT* screenPoint, IUnknown* commandTarget, IDispatch* object) = 0;
  // A navigation the content asked for (a link click). The view goes
  // nowhere whatever the host answers; `cancel` is set to false on entry.
  virtual void BeforeNavigate2(const std::wstring& url, bool* cancel) = 0;
};

#define CONTEXT_MENU_DEFAULT 0

// The window class, registered on first use by createHtmlView.
extern const wchar_t* const kHtmlViewClass;
BOOL registerHtmlViewClass();

HWND createHtmlView(HWND parent, int id, DWORD style, const RECT& rect);
// The view's document and host (not owned; null to have none).
HtmlDocument* htmlViewDocument(HWND view);
std::shared_ptr<HtmlDocument> htmlViewSharedDocument(HWND view);
void setHtmlViewHost(HWND view, IHtmlViewHost* host);
// After writing to the document: lays it out again, updates the scroll bar
// and repaints.
void htmlViewContentChanged(HWND view);
// After a write that more may follow (one text written in pieces): lays out
// nothing yet, so that the pieces are read as one text; the next paint or
// scroll lays the document out.
void htmlViewContentWritten(HWND view);
// Scrolls to `top` (kept within the content) and repaints.
void htmlViewScrollTo(HWND view, int top);
// Runs `task` from the message loop of the view's thread, after what is
// queued now; dropped if the view goes first.
void htmlViewPost(HWND view, std::function<void()> task);

}  // namespace html
