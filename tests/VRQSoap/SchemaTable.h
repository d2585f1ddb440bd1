#pragma once

// The client API's 118 classes: each with its type name and its elements in
// wire order, the inherited ones first. VRQSOAP_SCHEMA_CLASSES(C, M) expands
// C(Class, "API:Name", M(element) M(element) ...) once per class; every
// member is named like its element.

#define VRQSOAP_SCHEMA_CLASSES(C, M) \
    C(API__Event, "API:Event", ) \
    C(API__EventSvrReady, "API:EventSvrReady", ) \
    C(API__SoapErrorEvent, "API:SoapErrorEvent", M(err) M(fault) M(detail)) \
    C(API__CurrentUserInfoEvent, "API:CurrentUserInfoEvent", M(firstName) M(lastName) M(emailAddress) M(localPhotoPath)) \
    C(API__MeetMeEvent, "API:MeetMeEvent", M(bridgeNumbers) M(conferenceNumbers) M(chairPin) M(webCollabURL)) \
    C(API__StringList_, "API:StringList", M(listMember)) \
    C(API__DialogId, "API:DialogId", M(callId) M(fromTag) M(toTag) M(lastCseq) M(sipAddress) M(fromAddress) M(from) M(sipContact)) \
    C(API__DialogIdList, "API:DialogIdList", M(listMember)) \
    C(API__RemotePartyInfo, "API:RemotePartyInfo", M(partyId) M(redirected) M(displayName) M(pictureUrl) M(sipAddress) M(userInfo)) \
    C(API__CallDetails, "API:CallDetails", M(incoming) M(voiceMail) M(isParked) M(subject) M(alertInfo) M(remoteVideo) M(autoRetrieved) M(relatedCall)) \
    C(API__NewCallParams, "API:NewCallParams", M(contact) M(subject) M(video) M(quality) M(autohold) M(voiceMail) M(relatedCall) M(automatedDTMF)) \
    C(API__ConferenceParams, "API:ConferenceParams", M(contact) M(subject) M(video) M(quality) M(autohold) M(voiceMail) M(relatedCall) M(automatedDTMF) M(transferAllActiveCalls) M(participants) M(ctFlag)) \
    C(API__WindowWrapper, "API:WindowWrapper", M(handle)) \
    C(API__VideoWindows, "API:VideoWindows", M(handle)) \
    C(API__CallEventBase, "API:CallEventBase", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage)) \
    C(API__NewCallEvent, "API:NewCallEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(callDetails)) \
    C(API__CallPartyInfoChangedEvent, "API:CallPartyInfoChangedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage)) \
    C(API__CallRingingEvent, "API:CallRingingEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(mediaStreaming)) \
    C(API__UpdateDialogEvent, "API:UpdateDialogEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(oldDialogId) M(newDialogId)) \
    C(API__CallActivatedEvent, "API:CallActivatedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(audioQuality) M(emergencyCall)) \
    C(API__CallMutedEvent, "API:CallMutedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(muted)) \
    C(API__CallHeldEvent, "API:CallHeldEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(holdType)) \
    C(API__CallHangupEvent, "API:CallHangupEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(hangupReason)) \
    C(API__OutgoingCallFailedEvent, "API:OutgoingCallFailedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(reason) M(reasonPhrase)) \
    C(API__CallActivationFailedEvent, "API:CallActivationFailedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(error)) \
    C(API__TranserRequestEvent, "API:TranserRequestEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(transferId) M(referredBy) M(referTo)) \
    C(API__CallTransferInitiatedEvent, "API:CallTransferInitiatedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(destination)) \
    C(API__CallTransferResultEvent, "API:CallTransferResultEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(succeeded) M(phrase)) \
    C(API__VideoDirectionChangedEvent, "API:VideoDirectionChangedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(videoDirection)) \
    C(API__VideoWindowSizeChangedEvent, "API:VideoWindowSizeChangedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(videoWindowSize)) \
    C(API__VideoStatusChangedEvent, "API:VideoStatusChangedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(videoStatus)) \
    C(API__NewCallErrorEvent, "API:NewCallErrorEvent", M(contact) M(error)) \
    C(API__CallCountEvent, "API:CallCountEvent", M(count)) \
    C(API__CallNotFoundEvent, "API:CallNotFoundEvent", M(dialogId)) \
    C(API__IMEventBase, "API:IMEventBase", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage)) \
    C(API__NewIMEvent, "API:NewIMEvent", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage) M(message)) \
    C(API__IMPartyChangedEvent, "API:IMPartyChangedEvent", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage)) \
    C(API__IMResultEvent, "API:IMResultEvent", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage) M(resultCode) M(resultText)) \
    C(API__WebPushEventBase, "API:WebPushEventBase", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage)) \
    C(API__NewWebPushEvent, "API:NewWebPushEvent", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage) M(message)) \
    C(API__WebPushPartyChangedEvent, "API:WebPushPartyChangedEvent", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage)) \
    C(API__WebPushResultEvent, "API:WebPushResultEvent", M(contact) M(incoming) M(remotePartyInfo) M(sipMessage) M(resultCode) M(resultText)) \
    C(API__LoginEvent, "API:LoginEvent", M(loginPhase) M(loginStatus) M(responseCode)) \
    C(API__LogoutEvent, "API:LogoutEvent", M(logoutReason)) \
    C(API__FirewallEvent, "API:FirewallEvent", M(firewallDetected)) \
    C(API__ASUStateChangedEvent, "API:ASUStateChangedEvent", M(asuState)) \
    C(API__LocationNode, "API:LocationNode", M(parentLocationId) M(locationId) M(location)) \
    C(API__LocationList, "API:LocationList", M(listMember)) \
    C(API__LocationListEvent, "API:LocationListEvent", M(locationList) M(timestamp)) \
    C(API__ActiveLocationEvent, "API:ActiveLocationEvent", M(activeLocationId) M(activeLocation) M(nonspecificLocation)) \
    C(API__UserPrefsEvent, "API:UserPrefsEvent", M(username) M(rememberPassword) M(autoSignIn) M(redirectedIMSources)) \
    C(API__NetworkPrefsEvent, "API:NetworkPrefsEvent", M(proxyAddress) M(proxyPort) M(domain) M(firewallPingInterval) M(firewallDetected) M(localNetworkInterface)) \
    C(API__ConnectionPrefsEvent, "API:ConnectionPrefsEvent", M(connectionSpeed) M(selectedCodecs) M(packetTime)) \
    C(API__k700xPrefsEvent, "API:k700xPrefsEvent", M(useTelephone) M(macAddress) M(port) M(networkControls) M(clientRoutes)) \
    C(API__VideoPrefsEvent, "API:VideoPrefsEvent", M(videoConfig) M(receiveOnly) M(autoTransmit)) \
    C(API__PresencePrefsEvent, "API:PresencePrefsEvent", M(reportInactive) M(inactiveTimer) M(reportOnPhone) M(enhancedAuthorization)) \
    C(API__MSOfficePrefsEvent, "API:MSOfficePrefsEvent", M(quintarsEnabled) M(outlookPluginEnabled) M(directoryIsHide) M(autoLaunchEnabled)) \
    C(API__DndStatusEvent, "API:DndStatusEvent", M(dnd)) \
    C(API__VoiceMailPrefsEvent, "API:VoiceMailPrefsEvent", M(phoneNumber) M(mailboxID) M(password) M(cmdPlay) M(cmdDelete) M(cmdPrevious) M(cmdNext) M(cmdCall) M(cmdReply) M(mem1KeyName) M(mem1Digits) M(mem2KeyName) M(mem2Digits)) \
    C(API__MWIEvent, "API:MWIEvent", M(messageWaiting)) \
    C(API__TelvoxModeList, "API:TelvoxModeList", M(listMember)) \
    C(API__TelvoxModesAvailableChangedEvent, "API:TelvoxModesAvailableChangedEvent", M(telvoxModesAvailable)) \
    C(API__TelvoxModeChangedEvent, "API:TelvoxModeChangedEvent", M(telvoxMode)) \
    C(API__ConvergenceChangedEvent, "API:ConvergenceChangedEvent", M(converged) M(isDLRaroDO)) \
    C(API__PluginDisplayEvent, "API:PluginDisplayEvent", M(networkId) M(context)) \
    C(API__PluginRemoveFriendEvent, "API:PluginRemoveFriendEvent", M(contact)) \
    C(API__PluginSendIMEvent, "API:PluginSendIMEvent", M(contact) M(message)) \
    C(API__AdhocParams, "API:AdhocParams", M(maxPorts)) \
    C(API__PresenceParams, "API:PresenceParams", M(autoPresence) M(autoPresenceOTP) M(enhancedAuthorizationNotSet) M(enhancedAuthorization) M(autoPresenceInactiveTimer) M(buddiesPerClient) M(buddiesPerUser)) \
    C(API__SimRingParams, "API:SimRingParams", M(simRingMode) M(convergedMode) M(enabled)) \
    C(API__VideoParams, "API:VideoParams", M(videoUseH263Codec)) \
    C(API__QoSParams, "API:QoSParams", M(qosSig) M(qosAudio) M(qosVideo) M(qos8021p)) \
    C(API__AccessRestrictParams, "API:AccessRestrictParams", M(accessLevel)) \
    C(API__AddrBookParams, "API:AddrBookParams", M(maxEntries)) \
    C(API__CallParkParams, "API:CallParkParams", M(autoRetrieveParkedCalls) M(autoRetrieveTimer)) \
    C(API__CLIDParams, "API:CLIDParams", M(namePrivacy) M(mediaPrivacy)) \
    C(API__CollabParams, "API:CollabParams", M(haveSendFile) M(haveTransferClipboard) M(haveSendWebPage) M(haveShareWhiteboard)) \
    C(API__AllowedClientsParams, "API:AllowedClientsParams", M(haveSoftphone) M(havePellinet) M(havePellinetSIP) M(haveMOC)) \
    C(API__MeetMeParams, "API:MeetMeParams", M(conferenceNumbers) M(accessCodes) M(chairPin) M(webCollabURL)) \
    C(API__ServicePackageEvent, "API:ServicePackageEvent", M(haveVoiceMail) M(haveAdHoc) M(adHocParams) M(havePresence) M(presenceParams) M(presencePrefs) M(simRingParams) M(haveVideo) M(videoParams) M(haveAdvScreening) M(haveQoS) M(qosParams) M(haveAccessRestrict) M(accessRestrictParams) M(haveAddressBook) M(addrBookParams) M(haveCallPark) M(callParkParams) M(haveAssistantSupport) M(haveAssistantConsole) M(haveChat) M(haveCallPickup) M(haveCallWaitingDisable) M(haveCLID) M(CLIDParams) M(CLIDPrefs) M(haveInstantMessage) M(haveSharing) M(collabParams) M(allowedClientsParams) M(serverURL) M(haveMeetMe) M(meetMeParams) M(isDefaultServicePackage)) \
    C(API__Contact, "API:Contact", M(nickname) M(entryID) M(primaryContact) M(group) M(firstName) M(lastName) M(emailAddress) M(businessPhoneNumber) M(homePhoneNumber) M(mobile) M(pager) M(fax) M(extension) M(homeAddress) M(city) M(state) M(zip) M(webAddress) M(photoURL) M(localPhotoPath) M(ringSoundPath) M(buddy) M(preferredPhoneType) M(trusted) M(timestamp)) \
    C(API__ContactList, "API:ContactList", M(listMember)) \
    C(API__GroupNamePair, "API:GroupNamePair", M(first) M(second)) \
    C(API__GroupNamePairList, "API:GroupNamePairList", M(listMember)) \
    C(API__NickNameContactPair, "API:NickNameContactPair", M(nickname) M(contact)) \
    C(API__NickNameContactPairList, "API:NickNameContactPairList", M(listMember)) \
    C(API__FieldFilter, "API:FieldFilter", M(field) M(str)) \
    C(API__GroupFilter, "API:GroupFilter", M(groupType) M(groupName)) \
    C(API__GroupsChangedEvent, "API:GroupsChangedEvent", ) \
    C(API__AddressBookContactsCommittedEvent, "API:AddressBookContactsCommittedEvent", ) \
    C(API__AddressBookChangedEvent, "API:AddressBookChangedEvent", ) \
    C(API__AddressBookEvent, "API:AddressBookEvent", M(contactList) M(groupNameList)) \
    C(API__GlobalAddressSearchResultEvent, "API:GlobalAddressSearchResultEvent", M(contactList) M(succeeded)) \
    C(API__PresenceStatusInfo, "API:PresenceStatusInfo", M(presenceState) M(presenceNote)) \
    C(API__PresenceEvent, "API:PresenceEvent", M(address) M(summary)) \
    C(API__PresenceInfoLossEvent, "API:PresenceInfoLossEvent", M(address)) \
    C(API__PresenceSubscriptionListEvent, "API:PresenceSubscriptionListEvent", M(presenceSubscriptionList)) \
    C(API__SimpleLogEntry, "API:SimpleLogEntry", M(displayName) M(callableUrl) M(address)) \
    C(API__SimpleLogList, "API:SimpleLogList", M(listMember)) \
    C(API__CallLogEntry, "API:CallLogEntry", M(displayName) M(callableUrl) M(address) M(id) M(userName) M(isIncoming) M(isMissedCall) M(startTime) M(endTime)) \
    C(API__CallLogList, "API:CallLogList", M(listMember)) \
    C(API__CallLogsNewEntryEvent, "API:CallLogsNewEntryEvent", M(newEntry)) \
    C(API__CallLogsModifiedEntryEvent, "API:CallLogsModifiedEntryEvent", M(modifiedEntry)) \
    C(API__CallLogsRemovedEntryEvent, "API:CallLogsRemovedEntryEvent", M(id) M(isIncoming)) \
    C(API__CallLogsRefreshEvent, "API:CallLogsRefreshEvent", M(incomingList) M(outgoingList)) \
    C(API__MostRecentListUpdatedEvent, "API:MostRecentListUpdatedEvent", M(eventType) M(mostRecentList)) \
    C(API__CollabDetails, "API:CollabDetails", M(incoming) M(type) M(description)) \
    C(API__CollabEventBase, "API:CollabEventBase", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage)) \
    C(API__NewCollabEvent, "API:NewCollabEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(collabDetails)) \
    C(API__CollabActivatedEvent, "API:CollabActivatedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage)) \
    C(API__CollabPartyChangedEvent, "API:CollabPartyChangedEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage)) \
    C(API__CollabDoneEvent, "API:CollabDoneEvent", M(dialogId) M(remotePartyInfo) M(stateName) M(sipMessage) M(doneCode)) \
    C(API__CollabTaskEventBase, "API:CollabTaskEventBase", M(dialogId) M(taskId)) \
    C(API__NewCollabTaskEvent, "API:NewCollabTaskEvent", M(dialogId) M(taskId) M(collabDetails)) \
    C(API__CollabTaskProgressEvent, "API:CollabTaskProgressEvent", M(dialogId) M(taskId) M(progress)) \
    C(API__CollabTaskDoneEvent, "API:CollabTaskDoneEvent", M(dialogId) M(taskId) M(doneCode)) \
    C(API__IncomingFileTransferDoneEvent, "API:IncomingFileTransferDoneEvent", M(dialogId) M(taskId) M(filename)) \
    C(API__IncomingClipboardTransferDoneEvent, "API:IncomingClipboardTransferDoneEvent", M(dialogId) M(taskId) M(tempFile))
