#pragma once
// The row of one watcher of the local user's presence, in the watcher list
// of presence authorization. Three display states, each with its own
// height: a summary with a details link, the watcher's contact details, or
// an error text. The owning window writes the content fields directly,
// changes the state and invalidates the tree. Its look comes from
// "presencewatchlistitemproperties".

#include "Controls/SkinXtdTreeItem.h"

namespace VRQ {
namespace UI {

class PresenceWatchListItem : public SkinXtdTreeItem {
 public:
  class IHandler {
   public:
    // The details link of `item` was clicked.
    virtual void onDetails(PresenceWatchListItem* item) = 0;

   protected:
    ~IHandler() = default;
  };

  enum State { STATE_SUMMARY = 0, STATE_DETAILS = 1, STATE_ERROR = 2 };

  PresenceWatchListItem();
  ~PresenceWatchListItem() override;

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void onLButtonUp(const POINT& pressed, const POINT& released) override;
  void resetProperties() override;
  void loadProperties();
  // "Name <address>".
  virtual std::wstring getSummaryText();

  // Row-relative, as last painted in the summary state.
  const RECT& detailsLinkRect() const { return detailsLinkRect_; }

  int state_;
  std::wstring displayName_;
  std::wstring sipAddress_;
  std::wstring statusText_;
  std::wstring detailsLinkText_;
  std::wstring detailValues_;
  std::wstring detailLabels_;
  std::wstring errorText_;
  IHandler* handler_;

 private:
  int itemHeight_;
  LOGFONTW nameFont_;
  COLORREF textColor_;
  RECT firstNameRect_;
  RECT lastNameRect_;
  LOGFONTW ownFont_;
  RECT sipAddressRect_;
  RECT statusRect_;
  RECT buttonRect_;
  COLORREF buttonTextColor_;
  LOGFONTW buttonFont_;
  int detailsItemHeight_;
  RECT labelsRect_;
  RECT valuesRect_;
  int errorItemHeight_;
  RECT errorRect_;
  COLORREF highlightColor_;
  RECT detailsLinkRect_;
};

}  // namespace UI
}  // namespace VRQ
