#pragma once
// What the conversation controllers ask of the rest of the client beyond the
// buddy-list services: the network library, the preferences and sounds, the
// spell checker, the places files go and the openers of links. The program
// uses the defaults; tests put in their own.

#include "Controller/Context/ClientContext.h"
#include <cstdint>
#include <string>
#include <vector>

namespace VRQ {
class WordParser;
namespace Net {
class INetwork;
class RemotePartyInfo;
}  // namespace Net
namespace Controller {

class IMServices {
 public:

  virtual ~IMServices();

  virtual VRQ::Net::INetwork& network();
  virtual std::uint32_t getEnabledFeatures();

  // The first of the open sessions whose party matches `party` (as its
  // object's address, so that any face of it compares), null with none.
  virtual const void* firstMatchingSession(const VRQ::Net::RemotePartyInfo& party);

  // The IM preferences' sound alert and the incoming-message sound.
  virtual bool soundAlertOn();
  virtual void playIncomingIMSound();

  // IM plug-ins of other networks.
  virtual bool pluginManagesContact(const std::wstring& address);
  virtual bool pluginSendIM(const std::wstring& address, const std::wstring& html);

  // The spell checker.
  virtual bool spellCheckInitialized();
  virtual std::uint32_t startSpellCheckSession();
  virtual void stopSpellCheckSession(std::uint32_t session);
  virtual bool isWordValid(std::uint32_t session, const std::wstring& word);
  virtual void areWordsValid(std::uint32_t session, VRQ::WordParser& parser);
  virtual std::vector<std::wstring> getSuggestions(const std::wstring& word);
  virtual bool addWord(const std::wstring& word);
  virtual void ignoreWord(std::uint32_t session, const std::wstring& word);
  virtual void savePrefs();

  // The current profile's logs folder, ending in a separator.
  virtual std::wstring logsPath();
  // The profile's private folder for exported histories, made with mode
  // 0700 when missing; empty when there is none.
  virtual std::wstring historyFolder();

  // Openers. displayURL takes only web and mail links; openHistoryFile only
  // files inside historyFolder().
  virtual bool displayURL(const std::wstring& url);
  virtual bool displayFTP(const std::wstring& location);
  virtual void sendEmail(const std::wstring& address);
  virtual bool openHistoryFile(const std::wstring& path);
};

// The default the context answers when no context was given one.
inline const bool kIMServicesDefaultProvided = ClientContext::provideDefault(&madeDefault<IMServices>);

}  // namespace Controller
}  // namespace VRQ
