#pragma once
// The row of one sharing task in the share panel of a conversation: the
// icon of its kind (a transferred file shows its own shell icon), the task's
// name, a progress bar or text, and up to three action buttons stacked at
// its right end, whose clicks go to the row's handler. Its look comes from
// "sharelistitemproperties".

#include <cstdint>
#include <string>
#include <vector>

#include "Controls/SkinXtdTreeItem.h"
#include "Controls/TreeRowLook.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

class ShareListItem : public SkinXtdTreeItem {
 public:
  static const int kShareIconCount = 6;
  static const std::size_t kMaxButtons = 3;

  struct Button {
    std::wstring text;
    int id;
    RECT textRect;  // client coordinates, set by each paint
    RECT hitRect;   // row-relative, set by each paint
  };

  class IShareActionHandler {
   public:
    virtual void onShareAction(int id, std::int64_t taskEntryID) = 0;

   protected:
    ~IShareActionHandler() = default;
  };

  ShareListItem();
  ~ShareListItem() override;

  // A new name of a file transfer fetches the file's icon again.
  void setText(std::wstring text) override;
  // Type 0 is the file transfer, shown with the file's own icon.
  void setShareType(int type);
  void setFileName(std::wstring fileName);
  // Limited to 0 to 100; shows the bar.
  void setProgressValue(int value);
  // Shows the text in place of the bar until the next value.
  void setProgressText(std::wstring text);
  void setTaskEntryID(std::int64_t id) { taskEntryID_ = id; }
  std::int64_t getTaskEntryID() const { return taskEntryID_; }
  void setActionHandler(IShareActionHandler* handler) { actionHandler_ = handler; }
  void addButton(std::wstring text, int id);
  void clearButtons();
  std::vector<Button> getButtons() const { return buttons_; }
  void clearFileIcon();

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void onLButtonUp(const POINT& pressed, const POINT& released) override;
  void resetProperties() override;
  void loadProperties();
  // The name and the percentage, or the name and the progress text.
  virtual std::wstring getSummaryText();

 private:
  void paintIcon(CDC& dc, const RECT& area);
  void paintButtons(CDC& dc, const RECT& row);
  void paintProgress(CDC& dc, const RECT& row);

  RowOwnFont ownFont_;
  RECT textRect_;
  COLORREF textColor_;
  LOGFONTW progressFont_;
  RECT progressRect_;
  COLORREF progressColor_;
  COLORREF progressTextColor_;
  ManagedImage shareIcons_[kShareIconCount];
  RECT iconRect_;
  LOGFONTW buttonFont_;
  COLORREF buttonTextColor_;
  RECT buttonRect_;
  int itemHeight_;
  COLORREF highlightColor_;
  std::wstring progressText_;
  int progressValue_;
  bool showProgress_;
  std::wstring fileName_;
  int shareType_;
  std::int64_t taskEntryID_;
  std::vector<Button> buttons_;
  IShareActionHandler* actionHandler_;
  HIMAGELIST fileIcon_;
  bool fileIconPending_;
};

}  // namespace UI
}  // namespace VRQ
