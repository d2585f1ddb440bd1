#pragma once
// The failure of each window to be made: one type per window, thrown by its
// creation (see ControlCreation.h) and named by the traces and the tests.
// A window made of skinned controls alone fails as a control does.

#include "Controls/ComponentExceptions.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateAboutDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAddEditContactWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAddEditQuickDialWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAdvancedUserWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAssistantConsoleWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAttenedeUsersPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAudioDevPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAudioFinishPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAudioPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAudioTestPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateBroadcastIMFrameWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateCallDockException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateCallLogsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateCallPickupSelectionViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateCallViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateCallsPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateChatroomDockException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateChatroomFrameWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateConferencePrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateConfigWizardDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateConfirmWebPushDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateConnectionPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateConnectionPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateContactCardWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateContactDetailsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDialingPrefixDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDictionaryConfigDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDirectoryDockWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDirectoryViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDisplayPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDockableCallException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateEditGroupsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateEditQuickDialsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateFileExchangePrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateFriendsOnlineWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateIMPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateIdentityDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateIgnoreReplaceContactDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateImportContactsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateInSessionWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateIncomingChatInvitationWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateInstantMessageViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateInstantPresenceWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateLDAPPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateLDAPSchemaMapConfigWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateLoggingOutDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateLoginDialogException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateMSOfficePrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateMainWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateMakeSessionDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateManageNotesWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateMeetMePrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateMiscPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateModeSelectionWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateNetworkConfigWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateNetworkInfoPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateNetworkPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateNetworkPresenceWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateNewPersonalPresenceWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateNewPresenceWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateParkListWndException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateParkingCallDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePhoneViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePreferencesWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationForListsActiveTabPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationForListsAllowedTabPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationForListsBlockedTabPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationForListsPendingTabPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationForListsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationRequestWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresenceAuthorizationWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePresencePrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreatePreviewVideoWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateQuickDialPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateQuickStartViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSRVRecordsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSelectChatroomWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSelectCodecsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateShareViewException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSingleEditDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSinglePasswordEditDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSketchAreaException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSmsPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSmsWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSoundsPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSystemPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateTelvoxPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateThirdPartyIMPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateTipOfDayWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateUIRecorderDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateUserInfoPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateUserIntfPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateUserPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateVideoPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateVideoSlideoutWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateVideoTestPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateVoiceMailPrefsPageException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateWhiteboardWindowException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateBroadcastIMViewException, CreateInstantMessageViewException);
VRQ_DECLARE_EXCEPTION(CreateChatroomViewException, CreateInstantMessageViewException);

}  // namespace UI
}  // namespace VRQ
