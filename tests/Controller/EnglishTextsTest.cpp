// The English texts of the sign-in and connection road, the exit and the
// program-link failure, word for word as the installation's table gives
// them: a text reworded here reads differently on screen from the one the
// user's documentation and support quote.
#include <gtest/gtest.h>

#include <string>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"

namespace {

TEST(EnglishTexts, TheTableHoldsEachKeysTextWordForWord) {
  VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
  texts.loadAdditionalResourceFile(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      // Proxy discovery by DNS SRV.
      {"CONNECTION_STATUS_USING_SRV", "Retrieving SRV Records..."},
      {"CONNECTION_STATUS_RESOLVING", "Looking up address for"},
      {"MAINWINDOW_SRV_QUERYPROXY", "Searching for Proxy..."},
      {"MAINWINDOW_SRVFAIL_MSG", "Do you want to try to register with the Default Proxy?"},
      {"MAINWINDOW_SRVFAIL_TITLE", "Proxy lookup from SRV Records Failed"},
      // Registration and connection events.
      {"CONNECTION_STATUS_CONNECTING", "Connecting to"},
      {"CONNECTION_STATUS_TRYINGREGISTER", "Trying to register..."},
      {"CONNECTION_STATUS_RETREIVINGSERVICEPACKAGE", "Retrieving Services..."},
      {"CONNECTION_STATUS_LOCATINGFRIEND", "Locating Friends..."},
      {"CONNECTION_STATUS_UPDATINGADDRBOOK", "Updating Address Book..."},
      {"MAINWINDOW_STATUS_RE_ESTABLISHING_CONNECTION", "Re-establishing the connection."},
      {"MAINWINDOW_STATUS_CONNECTION_RESTORED", "Connection restored."},
      {"PRESENCE_CANNOTFINDUSER", "Can not find user"},
      {"PRESENCE_FORBIDDEN", "Forbidden"},
      {"REGISTER_ERROR_403", "Registration Failure"},
      {"REGISTRATION_PROBLEM_TITLE", "Registration Problem"},
      {"REDIRECTERROR_TITLE", "Redirect Error"},
      {"MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TEXT",
       "The server is temporarily unable to process your request. Please try again later."},
      {"MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TITLE", "Service Temporarily Unavailable"},
      {"ERROR_SERVICE_PACKAGE",
       "Unable to retrieve Services.  Please disconnect then re-connect to attempt retrieval of Services."},
      {"ERROR_SERVICE_PACKAGE_TITLE", "Server Problem"},
      {"OFFLINEMODE_TITLE", "Connection Problem"},
      {"OFFLINEMODE_MESSAGE", "Unable to retrieve Services. Internet Explorer is in \"Work Offline\" mode."},
      {"MAINWINDOW_DEREGISTERING_USER_TITLE", "De-registering User"},
      {"MAINWINDOW_DEREGISTERING_USER_MSG",
       "You are being de-registered due to the same user id being registered as a Duoline user on another PC."},
      {"MAINWINDOW_DEREGISTERING_PBX_USER_MSG",
       "You are being de-registered due to the same user id being registered as a PBX user on another PC."},
      {"MAINWINDOW_DEREGISTERING_MOBILEVOIP_USER_MSG",
       "You are being de-registered due to the same user id being registered as a your Mobile Identity on another "
       "PC."},
      {"MAINWINDOW_DEREGISTERING_FIXEDVOIP_USER_MSG",
       "You are being de-registered due to the same user id being registered as a your Fixed Identity on another "
       "PC."},
      {"MAINWINDOW_DEREGISTERING_ON_ERROR_USER_MSG",
       "You are being de-registered due to network malfunction. If the problem persists, please contact technical "
       "support."},
      {"MAINWINDOW_DEREGISTERING_USER_ACTIVECALL_MSG",
       "You are being de-registered due to the same user id being registered as a Duoline user on another PC with "
       "active calls."},
      {"MAINWINDOW_NETWORKINTERFACECHANGE_TITLE", "Network Interface Changed"},
      {"MAINWINDOW_NETWORKINTERFACECHANGE_TEXT",
       "Orvelle has detected a network interface change and will switch to use the new interface. This change may "
       "cause active call sessions to end."},
      // Exit.
      {"MAINWINDOW_EXIT_QUESTION", "Are you sure you want to exit?"},
      {"MAINWINDOW_EXIT_ACTIVECALLS", "There are active calls."},
      {"CONNECTION_STATUS_DISCONNECFROM", "Disconnect from"},
      {"PREFERENCES_VOICEMAIL", "Voicemail"},
      // The sign-in window.
      {"LOGIN_TITLE", "Authorization Required"},
      {"LOGIN_PROXY", "Proxy:"},
      {"LOGIN_PASSWORD", "Password:"},
      // A program link that could not start.
      {"SKIN_EXE_BUTTON_NON_EXIST", "File %s does not exist."},
      {"SKIN_EXE_BUTTON_MSGBOX_TITLE", "Failure to launch application"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts.getString(VRQ::fromUtf8(c.key), L"<missing>"), VRQ::fromUtf8(c.text)) << c.key;
  }
}

}  // namespace
