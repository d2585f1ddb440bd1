#pragma once
// The instant-message conversation of one session: one remote party, one
// conversation log, one message being composed. The session controller owns
// it; the IM view attaches to it. Messages are kept as small HTML fragments
// (escaped text, <BR>, B/I/U and FONT COLOR tags) of at most 1000 characters.
// Everything runs on the UI thread.

#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "Controller/Forward.h"
#include "Controller/IM/IMResultHandler.h"
#include "Controller/SessionRouting/IMSessionHandlers.h"
#include "Misc/HandlerList.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/IMListeners.h"

namespace VRQ {
class WordParser;
namespace Data {
class IMLog;
class P2PLog;
}  // namespace Data
namespace Controller {

class ISessionListener;

using FontStyle = unsigned int;  // 1 bold, 2 italic, 4 underline

class InstantMessageController : public IController,
                                 public IActivatedIMHandler,
                                 public INewInstantMessageHandler,
                                 public VRQ::Net::IIMIsComposingListener,
                                 public IMResultHandler::IIMResultListener {
 public:
  static constexpr std::size_t kMaxMessageLength = 1000;
  static constexpr long kFail = static_cast<long>(0x80004005);

  class IInstantMessageView {
   public:
    virtual ~IInstantMessageView() = default;
    virtual void onRefreshMessages(const std::wstring& html) = 0;
    virtual void onMessageSent() = 0;
    virtual const std::wstring& getStyleSheetHtml() = 0;
    virtual void onIsComposingChange(const int& /*composing*/) {}
  };
  class INewMessageHandler {
   public:
    virtual ~INewMessageHandler() = default;
    virtual void onNewMessage(const std::wstring& html, bool incoming) = 0;
  };
  class INewUnmodifiedMessageHandler {
   public:
    virtual ~INewUnmodifiedMessageHandler() = default;
    virtual void onNewUnmodifiedMessage(const std::wstring& text) = 0;
  };
  class IIMEventHandler {
   public:
    virtual ~IIMEventHandler() = default;
    virtual void onNewIMSession(bool incoming) = 0;
    virtual void onIMSessionDone(const VRQ::Net::IIMEventListener::IMResult& result) = 0;
    virtual void onTimeStampChange(bool on) = 0;
    virtual void onCanCloseIMSession() {}
  };
  class IMenuEventHandler {
   public:
    virtual ~IMenuEventHandler() = default;
    virtual void onFontMenu(unsigned int command) = 0;
    virtual void onFontColorMenu(unsigned int command) = 0;
    virtual void onPrintMsgMenu() = 0;
    virtual void onTimestampMenu() = 0;
    virtual void onSaveMsgMenu() = 0;
  };

  // Takes the services it uses from the context.
  InstantMessageController(ClientContext& context, IController* parent, ISessionListener* session,
                           const VRQ::Net::RemotePartyInfo& party);
  ~InstantMessageController() override;
  InstantMessageController(const InstantMessageController&) = delete;
  InstantMessageController& operator=(const InstantMessageController&) = delete;

  // ---- The controller face ----
  void viewAttached() override;
  void viewDetached() override;
  virtual void sendMessage();
  virtual void messageExceedsLimit();
  virtual void onPartyInfoChanged(bool deactivate);
  virtual void onLinkClicked(std::wstring url);
  virtual void sendMessageToNetwork();

  // ---- Routing and network ----
  bool inActiveIM() override { return activeIM_; }
  void onIM(VRQ::Net::InstantMessageHandler* newIM, const VRQ::Net::INewMessageListener::IMDetails& details) override;
  void onReceivedExternalIM(VRQ::Net::InstantMessageHandler* unused, const VRQ::Data::Directory::Contact& sender,
                            std::wstring text) override;
  void onBroadcastIM(VRQ::Net::InstantMessageHandler* newIM,
                     const VRQ::Net::INewMessageListener::IMDetails& details) override;
  void onIMActivated(const VRQ::Net::RemotePartyInfo& party, bool incoming) override;
  void onMessageResult(IMResultHandler* handler, const VRQ::Net::IIMEventListener::IMResult& result) override;
  void onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;

  void onIsComposingStatusChange(const IsComposingStatusInfo& status) override;
  void onIsComposingSessionCreated(VRQ::Net::IMIsComposingHandler* handler) override;
  void onIsComposingSessionDestroyed() override;
  void onFailedToCreateIMIsComposingSession() override;
  void onIsComposingReadyForStatusUpdate() override;

  // ---- The session's and the view's operations ----
  bool canCloseSession() const { return isComposingHandler_ == nullptr && isComposingClosed_; }
  void close(bool notifyWhenClosable);
  void notifyTyping();
  bool toggleTimestamp();
  bool getDisplayName(std::wstring& name);
  VRQ::FullSipAddress getRemoteSipAddress() const { return remoteAddress_; }
  IMenuEventHandler* getMenuEventHandler() const { return menuEventHandler_; }
  void handleCmd(const std::wstring& command);
  void clearMessage();
  void setView(IInstantMessageView* view) { view_ = view; }
  IInstantMessageView* getView() const { return view_; }

  // ---- Enabled features: the views follow them ----
  using IEnabledFeaturesChangedListener = VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener;
  std::uint32_t getEnabledFeatures();
  void addEnabledFeaturesListener(IEnabledFeaturesChangedListener* listener) { featureListeners_.add(listener); }
  void removeEnabledFeaturesListener(IEnabledFeaturesChangedListener* listener) {
    featureListeners_.remove(listener);
  }
  void notifyEnabledFeaturesChanged();

  // ---- Message composition ----
  void addTextToMessage(const std::wstring& text, FontStyle style, int red, int green, int blue, bool ownColor);
  std::wstring openTag(const std::wstring& name, const std::wstring& attributes);
  std::wstring closeTag(const std::wstring& name);
  static std::wstring buildColorString(int red, int green, int blue);
  static void parseCRLFs(std::wstring& text);
  static long normalizeEmoticonCodes(std::wstring& fragment);
  static long normalizeEmoticonCode(std::wstring& fragment, const std::wstring& code);
  const std::wstring& getMessage() const { return message_; }
  const std::wstring& getPlainMessage() const { return plainMessage_; }

  // ---- Moving the conversation on: a chat room, a conference ----
  // The proposed room is the user's name, "Room" and two digits.
  void createChatroom();
  void redirectToConference();
  static constexpr unsigned long kCreateChatroomDialogId = Skin::ControlId::createChatroomDialogID;
  static constexpr int kRoomCreatedAnswer = 13;  // the dialog made a room with the session
  class ChatroomCreator;
  // Room creators still waiting for their session to be let go.
  static int chatroomCreatorsAlive();

  // ---- The log, the history and spelling ----
  void createNewIMChatData(const VRQ::FullSipAddress& address, const std::wstring& displayName);
  void changeLog(const VRQ::Net::RemotePartyInfo& party, bool addLastOutgoing);
  void refreshMessagesInView();
  void saveChat(const std::wstring& fileName);
  std::wstring generateChatFilename();
  void showFullHistory();
  void clearChat();
  // The name of the full-history page of `address`: only letters, digits and
  // ".-_@" kept, so no remote address can lead outside the history folder.
  static std::wstring historyFileName(const std::wstring& address);
  VRQ::Data::IMLog* getLog() const { return chat_; }

  bool isWordValid(const std::wstring& word);
  void areWordsValid(VRQ::WordParser& parser);
  std::vector<std::wstring> getSuggestions(const std::wstring& word);
  bool addWordToDictionary(const std::wstring& word);
  void ignoreWord(const std::wstring& word);
  bool spellCheckInitialized();
  void launchDictionaryOptionsDialog();

  VRQ::HandlerList<IIMEventHandler> imEventHandlers_;
  VRQ::HandlerList<INewMessageHandler> newMessageHandlers_;
  VRQ::HandlerList<INewUnmodifiedMessageHandler> newUnmodifiedMessageHandlers_;
  IMenuEventHandler* menuEventHandler_ = nullptr;

 protected:
  IMServices& imServices_;
  BuddyListServices& buddyListServices_;
  ChatServices& chatServices_;

  VRQ::Data::P2PLog* p2pLog() const;
  void announce(const std::wstring& html, bool incoming);
  void sendIsComposingStatus();
  bool isComposingLive() const { return isComposingHandler_ != nullptr && isComposingEnabled_; }

  bool timestampsOn_ = true;
  VRQ::Data::IMLog* chat_ = nullptr;
  IController* parent_;
  std::wstring message_;
  std::wstring plainMessage_;
  bool messageEmpty_ = true;
  int fontColor_[3] = {0, 0, 0};
  bool colorTagOpen_ = false;
  FontStyle fontStyle_ = 0;
  std::deque<std::wstring> openTags_;
  IInstantMessageView* view_ = nullptr;
  ISessionListener* sessionListener_;
  std::list<IMResultHandler*> resultHandlers_;
  bool activeIM_ = false;
  std::wstring lastOutgoingText_;
  VRQ::FullSipAddress remoteAddress_;
  VRQ::Net::IMIsComposingHandler* isComposingHandler_ = nullptr;
  int isComposingStatus_ = Idle;
  bool isComposingClosed_ = true;
  bool closeRequested_ = false;
  bool isComposingUnregistered_ = false;
  bool isComposingEnabled_ = false;
  std::uint32_t spellCheckSession_ = 0;
  bool partyChangeFromIM_ = false;
  VRQ::HandlerList<IEnabledFeaturesChangedListener> featureListeners_;
  // An active state went out at a key stroke since the library last asked.
  bool typingReportedEarly_ = false;
};

}  // namespace Controller
}  // namespace VRQ
