#pragma once
// The owner-drawn strip of task links above a feature window's list: the
// top-level commands of a command tree side by side, as many as fit, and a
// last "more" link that opens the rest as a menu. Links run their command's
// action on a click, Space or the accessibility default action; Tab moves
// between them; accessibility clients see each link as a button.

#include <afxwin.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Controls/AccessibleCOM.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/IAccessibleStd.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/ManagedImage.h"
#include "Misc/Functor.h"
#include "Skin/ManagedGdiObjects.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace UI {

class SkinDynamicTaskList : public SkinLeafControl<CWnd>, public IAccessibleStd {
 public:
  // One link, made from one command.
  struct TaskItem {
    Functor action;
    // A link that is not enabled is never shown.
    bool enabled = true;
    int imageIndex = -1;
    std::wstring text;
    RECT rect = {0, 0, 0, 0};
    bool hover = false;
    bool pressed = false;
    bool checked = false;
    bool focused = false;
    bool visible = false;
  };
  typedef std::vector<std::unique_ptr<TaskItem>> TaskItems;

  SkinDynamicTaskList();
  ~SkinDynamicTaskList() override;

  // Throws CreateSkinDynamicTaskListException.
  virtual void create(CWnd* parent, int id);

  // Kept for the next updateContextTaskList; nothing is redrawn.
  void setCommands(CommandNode commands);
  // Rebuilds the links from the commands' children (and the "more" link);
  // false, with an empty strip, when there are none.
  bool updateContextTaskList();
  void addCommandsToTaskList(TaskItems& entries, const Command& command);
  void clearTaskList(TaskItems& entries);
  // The "more" link's action: the commands that did not fit, as a menu under it.
  void showMoreMenu();

  // What the last paint left out, for the "more" menu.
  const CommandNode& getMoreCommands() const { return moreCommands_; }
  const TaskItems& getEntries() const { return entries_; }

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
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
  bool getAccChildCount(int& count) override;
  bool getAccFocus(bool& focused, int& child) override;
  bool accSelect(int child, long flags, bool& noSuchElement) override;
  bool getAccDescription(int child, std::wstring& text) override;
  HWND getWindowHwnd() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnPaint();
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()

 private:
  SkinDynamicTaskList(const SkinDynamicTaskList&) = delete;
  SkinDynamicTaskList& operator=(const SkinDynamicTaskList&) = delete;

  // Lays the links out from the left, hides what does not fit and draws the rest.
  void layOutAndDraw(CDC& dc, int width);
  void drawCommand(CDC& dc, TaskItem& entry);
  bool imageLoaded(int index);
  int firstFocused() const;
  void focusOnly(int index);
  void runAction(const TaskItem& entry);

  TaskItems entries_;
  Skin::ManagedFont font_;
  SkinDynamicMenu menu_;
  COLORREF textColor_ = 0;
  COLORREF bgColor_ = 0;
  COLORREF hoverTextColor_ = 0;
  COLORREF hoverBgColor_ = 0;
  COLORREF clickedTextColor_ = 0;
  COLORREF clickedBgColor_ = 0;
  COLORREF expandColor_ = 0;
  CommandNode commands_;
  CommandNode moreCommands_;
  int spacing_ = 5;
  std::wstring imageListValue_;
  DefaultControlPropertyHandler propertyHandler_;
  std::vector<ManagedImage> images_;
  int checkWidth_ = 0;
  Command moreCommand_;
  AccessibleCOMWrapper accessible_;
};

}  // namespace UI
}  // namespace VRQ
