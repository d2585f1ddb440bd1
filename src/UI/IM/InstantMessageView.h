#pragma once
// The view of one instant-message conversation: the message window (an HTML
// view of the conversation), the entry field with its formatting and
// spelling menu, the toolbar with its two pop-ups, the line that says the
// other party is composing, and the buttons that move the conversation to a
// chat room or a conference. The session window holds it as child 5267; the
// broadcast view derives from it. It turns what the user does into calls on
// its controller and shows what the controller pushes back.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Controller/IM/InstantMessageController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinHtmlEdit.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinPaletteMenu.h"
#include "Controls/SkinPopupContainer.h"
#include "Controls/SkinRichEdit.h"
#include "Controls/SkinSplitter.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinSubView.h"
#include "Controls/SmartCollapsible.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/UserIntfPrefs.h"

namespace VRQ {
namespace UI {

class InstantMessageView : public SkinSubView,
                           public Controller::InstantMessageController::IInstantMessageView,
                           public Controller::InstantMessageController::INewMessageHandler,
                           public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                           public Controller::InstantMessageController::IMenuEventHandler,
                           public Data::UserIntfPrefs::IUserIntfPrefsHandler,
                           public Data::IMPrefs::IIMPrefsHandler {
 public:
  using Id = Skin::ControlId;
  enum : int {
    instantMessageFontBold = 5281,
    instantMessageFontItalic = 5282,
    instantMessageFontUnderline = 5283,
    instantMessageFontDefaultColor = 5284,
    instantMessageFontOrange = 5298,
  };
  // The entry field takes no more characters than a message may have.
  static constexpr long kMaxEntryLength = 1000;
  // The address protocol on which nothing can be sent.
  static constexpr int kNoIMProtocol = 2;

  explicit InstantMessageView(Controller::InstantMessageController* controller);
  ~InstantMessageView() override;

  // The host window's questions.
  bool isEmoticonPopupVisible() const { return emoticonContainer_.isPoppedUp(); }
  void setFocusOnMessageEdit();

  // IInstantMessageView
  void onRefreshMessages(const std::wstring& html) override;
  void onMessageSent() override;
  const std::wstring& getStyleSheetHtml() override;
  void onIsComposingChange(const int& state) override;
  // INewMessageHandler
  void onNewMessage(const std::wstring& html, bool incoming) override;
  // IEnabledFeaturesChangedListener
  void onEnabledFeaturesChanged() override;
  // IMenuEventHandler
  void onFontMenu(unsigned int command) override { onFontStyle(command); }
  void onFontColorMenu(unsigned int command) override { onFontColor(command); }
  void onPrintMsgMenu() override { onPrintButtonClicked(); }
  void onTimestampMenu() override { onTimestampButtonClicked(); }
  void onSaveMsgMenu() override { onSaveButtonClicked(); }
  // Preferences
  void onUserIntfPrefsChanged() override;
  void onIMPrefsChanged() override { updateSpellCheckEnabled(); }

  void doneSkinning() override;

  virtual void onSend();
  virtual void onChatButtonClicked();

  // The toolbar's commands.
  void onSaveButtonClicked();
  void onTimestampButtonClicked();
  void onPrintButtonClicked();
  void onClearButtonClicked();
  void onConferenceButtonClicked();
  void onEmoticonsButtonClicked();
  void onMoreButtonClicked();
  void onFontButtonClicked();
  void onSelectEmoticon(const std::wstring& id);

  // Formatting and spelling.
  void onFontStyle(unsigned int id);
  void onFontColor(unsigned int id);
  void createFontColorMenu();
  void createFontMenu();
  void toggleFontMenuItemCheck(unsigned int id);
  void setIMTextColor();
  void setIMTextStyle();
  void clearMessageWindow();
  void updateSpellCheckEnabled();
  void getCustomUserMenu(SkinRichEditNotify* notify);
  void handleCustomContextCommand(SkinRichEditNotify* notify);

  // Read-outs for the hosts and tests.
  SkinRichEdit& messageEdit() { return messageEdit_; }
  SkinHtmlEdit& chatHtml() { return chatHtml_; }
  SkinStatic& isComposingLine() { return isComposing_; }
  SkinButton& sendButton() { return sendButton_; }
  SkinMultiStateButton& timestampButton() { return timestampButton_; }
  SkinPopupContainer& emoticonContainer() { return emoticonContainer_; }
  SkinMenu& fontMenu() { return fontMenu_; }
  SmartCollapsible<SkinButton>& chatButton() { return chatButton_; }
  Controller::FontStyle currentStyle() const { return currentStyle_; }
  COLORREF currentColor() const { return currentColor_; }
  bool defaultColorInUse() const { return defaultColor_; }
  bool spellCheckEnabled() const { return spellCheckEnabled_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void onMsgFilter(NMHDR* header, LRESULT* result);
  afx_msg void onEntryLimitReached();
  afx_msg void onFontCommand(UINT id) { onFontStyle(id); }
  afx_msg void onColorCommand(UINT id) { onFontColor(id); }
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onSysColorChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void applyFormat(CHARFORMATW& format);
  static COLORREF systemTextColor();

  Controller::InstantMessageController* controller_;

 private:
  SkinButton saveButton_;
  SkinMultiStateButton timestampButton_;
  SkinButton printButton_;
  SkinButton fontButton_;
  SkinButton clearButton_;
  SkinButton conferenceButton_;
  SkinButton emoticonsButton_;
  SkinButton moreButton_;
  SkinPopupContainer moreContainer_;
  SkinPopupContainer emoticonContainer_;
  SkinHtmlEdit emoticonsHtml_;
  SkinButton sendButton_;
  SmartCollapsible<SkinButton> chatButton_;
  SkinRichEdit messageEdit_;
  SkinHtmlEdit chatHtml_;
  SkinStatic isComposing_;
  SkinSplitter splitter_;

  SkinMenu fontMenu_;
  SkinPaletteMenu colorMenu_;
  // The font menu's entries, made again with the menu.
  std::vector<std::unique_ptr<SkinMenu::SkinMenuItem>> fontItems_;
  std::array<SkinPaletteMenu::PaletteItem, 15> palette_;

  Controller::FontStyle currentStyle_ = 0;
  COLORREF currentColor_ = 0;
  bool defaultColor_ = true;
  bool spellCheckEnabled_ = true;
  // The entry field's limit was told for the message being written.
  bool entryLimitTold_ = false;
  std::wstring currentDictionary_;
};

// A conversation view that a controller also reaches through its own view
// interface `Face` (a chat room's, a broadcast's): the conversation part of
// that face is this view's.
template <class Face>
class InstantMessageViewAs : public InstantMessageView, public Face {
 public:
  using InstantMessageView::InstantMessageView;

  void onRefreshMessages(const std::wstring& html) override { InstantMessageView::onRefreshMessages(html); }
  void onMessageSent() override { InstantMessageView::onMessageSent(); }
  const std::wstring& getStyleSheetHtml() override { return InstantMessageView::getStyleSheetHtml(); }
  void onIsComposingChange(const int& state) override { InstantMessageView::onIsComposingChange(state); }
};

}  // namespace UI
}  // namespace VRQ
