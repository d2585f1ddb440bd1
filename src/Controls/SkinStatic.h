#pragma once
// The skinned static control: a text, a framed rectangle or a line. A text
// static draws its own text with its own colours, alignment and font; the
// other kinds let the native static draw its frame over their background.
// A composite text static hides its window and is painted into the
// background of the layout container that holds it.

#include <afxwin.h>

#include <cstddef>
#include <string>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/ICompositable.h"
#include "Controls/SkinLeafControl.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace Skin {
struct StaticPreview;
}  // namespace Skin
namespace UI {

// Sent to a window's descendants to tint the text of its statics: wParam 1
// with the colour in lParam; any other wParam undoes the tint.
const UINT WM_SKINSTATIC_TINT = WM_APP + 10;

class SkinStatic : public SkinLeafControl<CStatic>, public ICompositable {
 public:
  enum Type { TYPE_TEXT = 0, TYPE_RECTANGLE = 1, TYPE_LINE = 2, TYPE_PLAIN = 3 };

  SkinStatic();
  ~SkinStatic() override;

  // Statics come and go by the hundred with each window skinned: the blocks
  // of plain ones are kept per thread for the next, instead of going back
  // to the allocator, which would merge and split them again each time.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);

  // Creates the native static as child `staticID` of `parentWnd`; throws
  // CreateSkinStaticException for a type outside 0 to 3, a null parent or a
  // window that cannot be made. A text static is made with the text and
  // place a preview of its skin element gives; its `text` property then
  // finds the text there, and one that never comes takes it away again
  // when skinning is done.
  // `made`, when given, is the window makeTextWindow made for this static
  // ahead of it, which it takes over instead of making its own.
  void create(CWnd* parentWnd, int staticID, int type, DWORD style = 0,
              const VRQ::Skin::StaticPreview* preview = nullptr, HWND made = nullptr);
  // The window a plain text static made from `preview` makes for itself,
  // made ahead of the static (null when it cannot be made): a window that
  // makes many statics in a row makes their windows first, one after the
  // other, and the statics afterwards.
  static HWND makeTextWindow(CWnd* parentWnd, int staticID, const VRQ::Skin::StaticPreview& preview);

  // ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  bool takeTextMadeWith(const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  // 0xFFFFFFFF when transparent: the container's background shows.
  COLORREF getBackgroundColor() override;
  void doneSkinning() override;

  // ICompositable
  bool isComposite() override { return composite_; }
  void paintComposite(CDC* dc, const RECT* rect) override;

  int getType() const { return type_; }
  void setBackgroundColor(COLORREF colour);
  // The skin's text colour, to which an undone tint returns, stays.
  void setTextColor(COLORREF colour);
  // Kept styles reach the window at creation; afterwards they change both.
  void changeStyle(DWORD remove, DWORD add, UINT flags = 0);
  void changeStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  void updateCorners();
  // Narrows the static to its text within its bounds.
  void resizeToFitText();
  // The height, in pixels, that a text static's text needs at its present
  // width and font, wrapped as it is painted (0 for other types): a skin
  // that gives a wrapping text less cuts its last lines or lets them run
  // over the control below.
  int heightItsTextNeeds();
  // Whether a text static draws its text on one line only; then the width,
  // in pixels, that its text takes on that line (0 for other types): more
  // than the static has is cut.
  bool drawsOneLine() const;
  int widthItsTextNeeds();
  // Tells the container that its background must be built again.
  void compositeNotify(bool force, bool compositeChanged);

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnTint(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The paint routine of WM_PAINT, WM_PRINT and composite painting; a null
  // target paints the client rectangle.
  void paint(CDC* dc, const RECT* target);
  // The DrawText format the text is painted with.
  UINT textFormat() const;
  // The rectangle the text static's text takes drawn with `format`, from
  // the client's top left at its width (empty without a text).
  RECT measuredText(UINT format);
  bool createWindow(const wchar_t* text, const RECT& place, CWnd* parentWnd, UINT id, HWND made);
  // What create gives a window of `type` made with `style`: its style.
  static DWORD creationStyle(DWORD style, int type);
  // The text (kept in the preview) and the place a text static's preview
  // gives its window.
  static const std::wstring& previewWindow(const VRQ::Skin::StaticPreview& preview, RECT& place);
  void applyBorder(int border);
  void repaint();
  // The brush of the background colour, for the native static's painting.
  HBRUSH backgroundBrush();
  bool notifiedRectChanged(RECT& current);
  void sendCompositeNotification(const RECT& current);

  int type_ = TYPE_TEXT;
  VRQ::Skin::ManagedBrush bgBrush_;
  COLORREF brushColor_ = 0;  // the colour bgBrush_ was made with
  COLORREF bgColor_;
  COLORREF textColor_;
  COLORREF disabledTextColor_;
  bool rounded_ = false;
  bool hasRegion_ = false;  // a window region of rounded corners is set
  bool transparent_ = false;
  DefaultControlPropertyHandler propertyHandler_;
  DWORD style_ = 0;
  DWORD styleEx_ = 0;
  int textAlignment_ = 0;
  bool wordEllipsis_ = false;
  bool multiLine_ = true;
  bool autoSize_ = false;
  RECT bounds_ = {0, 0, 0, 0};
  COLORREF skinTextColor_;
  bool composite_ = false;
  bool skinningDone_ = false;
  bool creating_ = false;  // the window was just made with style_
  RECT notifiedRect_ = {0, 0, 0, 0};
  // The `text` property the static was made with, until it arrives.
  bool textFromPreview_ = false;
  // The recording's text the static was made with, known by its address
  // only (never read: the recording may go before the static).
  const std::wstring* previewText_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
