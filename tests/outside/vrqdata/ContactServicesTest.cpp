// What the contact commands read of the data library: the services of the
// package, the precedence levels the user calls with, the IM plug-ins'
// contacts and the quick dials.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserPrefs.h"
#include "vrqnetwork/ServicePackage.h"

using namespace VRQ::Data;

TEST(ContactServices, TheFeatureWordGivesTheServicesOfTheCommands) {
  const ServicePackage none(0, true);
  EXPECT_FALSE(none.haveSoftphone());
  EXPECT_FALSE(none.haveInstantMessage());
  EXPECT_FALSE(none.getCollabParams().haveSendFile);
  EXPECT_EQ(0u, none.getSms());

  // The services are bits of one word, and the collaboration flags are read from the same word.
  // SendWebPage is the one collaboration bit set here, so sending files, the clipboard and the
  // whiteboard stay off.
  const ServicePackage some(
      ServicePackage::Calls | ServicePackage::InstantMessaging | ServicePackage::SendWebPage | ServicePackage::Sms,
      true);
  EXPECT_TRUE(some.haveSoftphone());
  EXPECT_TRUE(some.haveInstantMessage());
  const ServicePackage::CollabParams collab = some.getCollabParams();
  EXPECT_FALSE(collab.haveSendFile);
  EXPECT_FALSE(collab.haveTransferClipboard);
  EXPECT_TRUE(collab.haveSendWebPage);
  EXPECT_FALSE(collab.haveShareWhiteboard);
  EXPECT_NE(0u, some.getSms());
}

TEST(ContactServices, TheUserCallsWithTheLevelsOfTheFirstNamespaceThatIsNotTheEmergencyOne) {
  VRQ::Net::ServicePackage net;
  net.setMLPPEnabled(true);
  // The user's own range runs from routine 0 up to precedence 3. It is set apart from the levels,
  // which belong to the networks.
  VRQ::Net::ServicePackage::MLPPUserConfig user;
  user.maxRoutineValue = 0;
  user.maxPrecedenceValue = 3;
  net.setMLPPUserConfig(user);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig emergency;
  emergency.networkDomain = VRQ::Net::ServicePackage::kEmergencyDomain;
  emergency.levels.push_back({0, 9, "emergency", true});
  // Added first on purpose: if the conversion simply took the first namespace, the user's map
  // would hold the one emergency level instead of the three of dsn.
  net.addMLPPNamespace(emergency);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig dsn;
  dsn.networkDomain = "dsn";
  // The second number of a level is the priority it is looked up by: "immediate" is found under 2
  // and "flash-override" under 4.
  dsn.levels = {{0, 0, "routine", false}, {1, 2, "immediate", true}, {2, 4, "flash-override", true}};
  net.addMLPPNamespace(dsn);

  const ServicePackage package = toDataServicePackage(net);
  EXPECT_TRUE(package.isMLPPEnabled());
  const VRQ::Net::ServicePackage::MLPPUserConfig& config = package.getMLPPUserConfig();
  EXPECT_FALSE(config.isRoutine());
  // The configured priority is the user's maximum, 3, although the network's levels go up to 4.
  EXPECT_EQ(3, config.getConfiguredPriority());
  EXPECT_EQ(0, config.getRoutinePriority());
  ASSERT_EQ(3u, config.getPriorityMap().size());
  // The map is ordered by priority, so its last entry is the highest level.
  auto highest = config.getPriorityMap().rbegin();
  EXPECT_EQ(4, highest->first);
  EXPECT_EQ(L"flash-override", highest->second.getPriorityName());
  // Every network's levels come along, the emergency network's too: a call's
  // precedence is looked up in its own network.
  VRQ::Net::ServicePackage::MLPPPriorityData level;
  EXPECT_TRUE(package.getMlppPriorityData(2, "dsn", level));
  EXPECT_EQ(L"immediate", level.getPriorityName());
  EXPECT_TRUE(package.getMlppPriorityData(9, VRQ::Net::ServicePackage::kEmergencyDomain, level));
  // The dsn levels have the priorities 0, 2 and 4. A gap such as 3 is not rounded to a neighbour,
  // and an unknown network such as "uc" finds nothing.
  EXPECT_FALSE(package.getMlppPriorityData(3, "dsn", level));
  EXPECT_FALSE(package.getMlppPriorityData(2, "uc", level));

  // With the maximum equal to the routine value 0, the user is a routine caller even though the
  // networks still offer higher levels.
  user.maxPrecedenceValue = 0;  // nothing above routine
  net.setMLPPUserConfig(user);
  EXPECT_TRUE(toDataServicePackage(net).getMLPPUserConfig().isRoutine());

  EXPECT_FALSE(toDataServicePackage(net).getHaveOldPresence());
  net.setHaveOldPresence(true);
  EXPECT_TRUE(toDataServicePackage(net).getHaveOldPresence());
}

// The VoIP modes' names reach the client as the mode indicator shows them:
// the mobile mode's second name when the service gives one, else its first.
TEST(ContactServices, TheModeNamesOfTheServiceArePassedOn) {
  struct Case {
    const char* mobile;
    const char* mobile2;
    const wchar_t* shown;
  };
  // The service's names are UTF-8 and the client's are wide: the two bytes c3 a9 must arrive as
  // the one character U+00E9. An empty second name counts as none given.
  for (const Case& c : {Case{"Mobile", "", L"Mobile"}, Case{"Mobile", "Mobile \xc3\xa9", L"Mobile \u00e9"}}) {
    VRQ::Net::ServicePackage net;
    net.setModeTexts("Office", c.mobile, c.mobile2);
    const ServicePackage package = toDataServicePackage(net);
    EXPECT_EQ(L"Office", package.getValue(L"FixedModeLabel"));
    EXPECT_EQ(c.shown, package.getValue(L"MobileModeLabel"));
  }
}

TEST(ContactServices, PlugInsClaimTheirSchemesButNeverSipAddresses) {
  // The manager is one object for the whole program, so a scheme left in it would reach the tests
  // that run later. That is why both schemes are removed at the end.
  IMPluginManager& plugins = IMPluginManager::instance();
  EXPECT_FALSE(plugins.managesContact(L"aim:bob"));
  plugins.addManagedScheme(L"AIM");
  // Adding sip is accepted without an error but has no effect: the sip address below is still not
  // a plug-in's contact.
  plugins.addManagedScheme(L"sip");
  EXPECT_TRUE(plugins.managesContact(L"aim:bob"));
  EXPECT_TRUE(plugins.managesContact(L"Aim:bob"));
  EXPECT_FALSE(plugins.managesContact(L"sip:bob@example.com"));
  EXPECT_FALSE(plugins.managesContact(L"bob@example.com"));
  EXPECT_FALSE(plugins.managesContact(L""));
  // Schemes are compared without regard to case, so "aim" removes what was added as "AIM".
  plugins.removeManagedScheme(L"aim");
  plugins.removeManagedScheme(L"sip");
  EXPECT_FALSE(plugins.managesContact(L"aim:bob"));
}

// Every message and display request, one line each.
struct PluginRecorder : IMPluginManager::IIMPluginListener {
  void onSendIM(const std::wstring& plugin, const std::wstring& address, const std::wstring& html) override {
    // The scheme comes first, then the whole address with its scheme still on it, then the text as
    // it was handed in.
    lines.push_back(VRQ::toUtf8(plugin + L" " + address + L" " + html));
  }
  void onPluginDisplay(const std::wstring& plugin, const std::wstring& what) override {
    lines.push_back(VRQ::toUtf8(plugin + L" show " + what));
  }
  std::vector<std::string> lines;
};

TEST(ContactServices, ARegisteredPlugInReceivesTheMessagesOfItsContactsAndItsDisplayRequests) {
  IMPluginManager& plugins = IMPluginManager::instance();
  PluginRecorder recorder;
  // The manager outlives the recorder on this stack, so the recorder has to be taken out again
  // before the test returns.
  plugins.pluginListeners_.add(&recorder);
  plugins.registerIMPlugin(L"XMPP", L"Jabber");
  // Registering for sip is ignored: the map below holds xmpp alone, stored in lower case although
  // it was given as "XMPP".
  plugins.registerIMPlugin(L"sip", L"not a plug-in");
  EXPECT_EQ((std::map<std::wstring, std::wstring>{{L"xmpp", L"Jabber"}}), plugins.getRegisterredIMPlugins());
  // Registering a plug-in claims its scheme as well, with no separate addManagedScheme.
  // Unregistering gives that claim up again.
  EXPECT_TRUE(plugins.managesContact(L"xmpp:ann@example.com"));

  EXPECT_TRUE(plugins.sendIM(L"xmpp:ann@example.com", L"<b>hi</b>"));
  EXPECT_FALSE(plugins.sendIM(L"sip:ann@example.com", L"hi"));
  // False tells the caller that no plug-in took the message, and the recorder gets no line for it.
  EXPECT_FALSE(plugins.sendIM(L"aim:bo", L"hi"));
  EXPECT_TRUE(plugins.notifyPluginDisplayListeners(L"Xmpp", L"AddContact"));
  EXPECT_FALSE(plugins.notifyPluginDisplayListeners(L"aim", L"AddContact"));
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"xmpp xmpp:ann@example.com <b>hi</b>", "xmpp show AddContact"}));

  plugins.unregisterIMPlugin(L"xmpp");
  EXPECT_TRUE(plugins.getRegisterredIMPlugins().empty());
  EXPECT_FALSE(plugins.managesContact(L"xmpp:ann@example.com"));
  plugins.pluginListeners_.remove(&recorder);
}

TEST(ContactServices, QuickDialsAreAppendedAndSurviveAFreshLoad) {
  VRQTest::ScratchFolder folder;
  const std::wstring dataPath = VRQ::fromUtf8(folder.file("Profiles/me/Data"));
  {
    // This manager is gone before the next one loads, so the quick dials can reach the second only
    // through what savePrefs wrote.
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(dataPath, false));
    prefs.getUserPrefs().addQuickDial({L"Ann", L"+4912345"});
    // A quick dial without a number is a valid entry and must come back with its empty number, in
    // its place between the others.
    prefs.getUserPrefs().addQuickDial({L"Bob", L""});
    prefs.getUserPrefs().addQuickDial({L"Cy", L""});
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  PreferencesManager next;
  ASSERT_TRUE(next.loadPrefs(dataPath, false));
  const std::vector<UserPrefs::QuickDialContacts> expected{{L"Ann", L"+4912345"}, {L"Bob", L""}, {L"Cy", L""}};
  EXPECT_EQ(expected, next.getUserPrefs().getQuickDials());
}
