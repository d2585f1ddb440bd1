#pragma once
// The presence selector of the main window: the user's own presence as a
// status picture, a status text and a drop-down arrow, drawn in one window
// that behaves as a button. A click, Space or the accessibility default
// action sends the parent BN_CLICKED; the parent shows the status menu.

#include <afxwin.h>

#include <string>
#include <vector>

#include "Controls/AccessibleCOM.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/IAccessibleStd.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/ManagedImage.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

class StatusControl : public SkinLeafControl<CWnd>, public IAccessibleStd {
 public:
  // "imagelist" holds at most this many pictures.
  static const std::size_t kMaxImages = 15;

  StatusControl();
  ~StatusControl() override;

  // ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

  // IAccessibleStd
  std::wstring getAccName(int child) override;
  int getAccRole(int child) override;
  int getAccState(int child) override;
  void accLocation(int child, RECT& rect) override;
  bool accHitTest(int x, int y, int& child) override;
  bool accNavigate(int direction, int start, int& end) override;
  bool getAccDefaultAction(int child, std::wstring& text) override;
  bool accDoDefaultAction(int child) override;
  bool getAccValue(int child, std::wstring& text) override;
  bool getAccFocus(bool& focused, int& child) override;
  bool accSelect(int child, long flags, bool& noSuchElement) override;
  bool getAccDescription(int child, std::wstring& text) override;
  bool getAccHelp(int child, std::wstring& text) override;
  HWND getWindowHwnd() override;

  // Throws CreateStatusControlException.
  void create(CWnd* parent, unsigned int id);
  // `state` 0 to 7 and `note` choose the picture; `displayText` is shown.
  void setStatus(int state, const std::wstring& note, const std::wstring& displayText);
  // While on, the do-not-disturb text is shown in place of the status text.
  void setDNDState(bool active);
  // Shrinks the window to the content of the last paint, within the bounds
  // last given.
  void updateAutoSize();

  // The picture the present state shows (null for none), and whether the
  // drop-down arrow goes with it.
  ManagedImage* getStatusImage();
  bool showsExpandImage() const;
  // Where the content was at the last paint, in the parent's client area.
  const RECT& getContentRect() const { return contentRect_; }

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  StatusControl(const StatusControl&) = delete;
  StatusControl& operator=(const StatusControl&) = delete;

  void sendClick();
  void loadImage(ManagedImage& image, const std::wstring& file);
  void loadImageList(const std::wstring& value);
  ManagedImage* extendedImage();
  ManagedImage* basicImage();
  // State 0 with a note other than the unknown text shows nothing.
  bool isBlankUnknown() const;
  // The horizontal span of the window for autosize, kept within layoutRect_.
  void autoSizeSpan(int margin, LONG& left, LONG& right) const;

  ManagedImage connectedImage_;
  ManagedImage awayImage_;
  ManagedImage unavailableImage_;
  ManagedImage unknownImage_;
  ManagedImage activeAvailableImage_;
  ManagedImage activeOnPhoneImage_;
  ManagedImage expandImage_;
  std::vector<ManagedImage> images_;
  int state_ = 0;
  std::wstring note_;
  std::wstring displayText_;
  std::wstring dndText_;
  COLORREF backgroundColor_;
  COLORREF textColor_;
  DefaultControlPropertyHandler propertyHandler_;
  Skin::ManagedFont font_;
  int textAlignment_ = 0;
  bool autoSize_ = false;
  bool transparent_ = false;
  RECT contentRect_ = {0, 0, 0, 0};
  RECT layoutRect_ = {0, 0, 0, 0};
  bool wordEllipsis_ = false;
  AccessibleCOMWrapper accessible_;
  bool dndActive_ = false;
};

}  // namespace UI
}  // namespace VRQ
