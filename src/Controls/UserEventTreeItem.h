#pragma once
// A row of the assistant console's tree: one call of an attended user, with
// the party's picture, its name in large bold letters, and two labelled
// lines (the call's state as an image and a text, and how long it lasts).
// The row draws into a bitmap of its own and redraws only the parts whose
// value changed.

#include <ace/Time_Value.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ImageEngine/ManagedImage.h"
#include "ImageEngine/TempImage.h"
#include "Skin/ManagedGdiObjects.h"
#include "Controls/SkinTreeItem.h"

namespace VRQ {
namespace UI {

class UserEventTreeItem : public SkinTreeItem {
 public:
  enum Dirty : std::uint32_t {
    DirtyPicture = 0x01,
    DirtyDisplayName = 0x02,
    DirtyStatusImage = 0x04,
    DirtyStatusText = 0x08,
    DirtyDuration = 0x10,
    DirtyAll = 0xffffffffu,
  };

  explicit UserEventTreeItem(const void* const& userEventId);
  ~UserEventTreeItem() override;

  const void* getUserEventID() const { return userEventId_; }
  void setDefaultImage(const ManagedImage& image);
  void setUrlImageFile(const std::wstring& path);
  const std::wstring& getDisplayName() const { return displayName_; }
  void setDisplayName(const std::wstring& name);
  void setStatusImage(const ManagedImage& image);
  const std::wstring& getStatusText() const { return statusText_; }
  void setStatusText(const std::wstring& text);
  void setDuration(const ACE_Time_Value& duration);
  // The duration as shown: full hours (beyond 24 too), minutes, seconds.
  static std::wstring durationText(const ACE_Time_Value& duration);
  const std::wstring& getDurationText() const { return durationText_; }
  SIZE getSize() const { return SIZE{width_, height_}; }

 protected:
  void onPaintInfoUpdate() override;
  void onPrepare(CDC* dc) override;
  void onStateUpdate() override;
  RECT onPaint(CDC* dc, POINT origin) override;

 private:
  void rebuildFonts();
  void markDirty(std::uint32_t bits);
  void fillDirtyAreas(CDC& dc, std::uint32_t dirty);
  void layout(int labelWidth);

  const void* userEventId_;
  ManagedImage defaultImage_;
  TempImage urlImage_;
  std::wstring displayName_;
  ManagedImage statusImage_;
  std::wstring statusText_;
  ACE_Time_Value duration_;
  std::wstring statusLabel_;
  std::wstring durationLabel_;
  std::wstring durationText_;
  std::uint32_t dirty_ = DirtyAll;
  Skin::ManagedFont nameFont_;
  Skin::ManagedFont labelFont_;
  RECT itemRect_{};
  RECT pictureRect_{};
  RECT displayNameRect_{};
  RECT statusLabelRect_{};
  RECT durationLabelRect_{};
  RECT statusImageRect_{};
  RECT statusTextRect_{};
  RECT durationTextRect_{};
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<CDC> memoryDC_;
  std::unique_ptr<CBitmap> bitmap_;
  // The memory DC's own bitmap, by handle: the wrapper SelectObject hands
  // back is a temporary that does not outlive the message being handled.
  HGDIOBJ previousBitmap_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
