#pragma once
// The row of one chat room in the room list of the chat-room dock: one of
// two room icons, the room name and the number of participants at the right
// end. Its look comes from "chatroomlistitemproperties".

#include "Controls/SkinXtdTreeItem.h"
#include "Controls/TreeRowLook.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

class ChatroomListItem : public SkinXtdTreeItem {
 public:
  ChatroomListItem();
  ~ChatroomListItem() override;

  // 0 or 1; any other value shows no icon.
  void setIcon(int index);
  // The participant count as shown.
  void setUserCount(std::wstring count);

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void resetProperties() override;
  void loadProperties();

 private:
  RowOwnFont ownFont_;
  RECT textRect_;
  ManagedImage iconImages_[2];
  RECT iconRect_;
  RECT userCountRect_;
  int itemHeight_;
  COLORREF highlightColor_;
  int iconIndex_;
  std::wstring userCountText_;
};

}  // namespace UI
}  // namespace VRQ
