#pragma once
// Instant-message plug-ins carry the contacts of other IM networks: each
// plug-in claims the address schemes it serves ("aim:", "xmpp:"...). Such
// contacts can be messaged but not called, shared with or watched. A plug-in
// registers (through the client API) with its network id, which is also the
// scheme of its contacts, and a label; messages for its contacts and requests
// to show its own windows go to the plug-in listeners, which pass them on.

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class IMPluginManager {
 public:
  class IIMPluginListener {
   public:
    virtual ~IIMPluginListener() = default;
    // A message (HTML) for a contact of the plug-in `pluginId`.
    virtual void onSendIM(const std::wstring& /*pluginId*/, const std::wstring& /*address*/,
                          const std::wstring& /*html*/) {}
    // The plug-in is asked to show one of its windows ("AddContact").
    virtual void onPluginDisplay(const std::wstring& /*pluginId*/, const std::wstring& /*what*/) {}
  };

  // The client API's side of the same requests: it passes each on to the
  // plug-in programs as an event.
  class ISendIMListener {
   public:
    virtual ~ISendIMListener() = default;
    virtual void onSendIM(const std::wstring& contact, const std::wstring& message) = 0;
  };
  class IPluginDisplayListener {
   public:
    virtual ~IPluginDisplayListener() = default;
    virtual void onPluginDisplay(const std::wstring& networkId, const std::wstring& displayContext) = 0;
  };
  class IPluginRemoveFriendListener {
   public:
    virtual ~IPluginRemoveFriendListener() = default;
    virtual void onPluginRemoveFriend(const std::wstring& contact) = 0;
  };
  // Told (on the thread that registered) when a plug-in registers or goes.
  class IIMPluginResistrationListener {
   public:
    virtual ~IIMPluginResistrationListener() = default;
    virtual void onIMPluginRegistrationChanged() = 0;
  };

  static IMPluginManager& instance();

  void addSendIMListener(ISendIMListener* listener) { sendIMListeners_.add(listener); }
  void removeSendIMListener(ISendIMListener* listener) { sendIMListeners_.remove(listener); }
  void addPluginDisplayListener(IPluginDisplayListener* listener) { displayListeners_.add(listener); }
  void removePluginDisplayListener(IPluginDisplayListener* listener) { displayListeners_.remove(listener); }
  void addPluginRemoveFriendListener(IPluginRemoveFriendListener* listener) { removeFriendListeners_.add(listener); }
  void removePluginRemoveFriendListener(IPluginRemoveFriendListener* listener) {
    removeFriendListeners_.remove(listener);
  }
  void addIMPluginRegistrationListener(IIMPluginResistrationListener* listener) {
    registrationListeners_.add(listener);
  }
  void removeIMPluginRegistrationListener(IIMPluginResistrationListener* listener) {
    registrationListeners_.remove(listener);
  }

  // A plug-in of network `id` (its contacts' scheme) named `label`; a second
  // registration of the same id renames it.
  void registerIMPlugin(const std::wstring& id, const std::wstring& label);
  void unregisterIMPlugin(const std::wstring& id);
  // Plug-in id to label, by id.
  std::map<std::wstring, std::wstring> getRegisterredIMPlugins() const;
  // Hands the message to the listeners for the plug-in that serves the
  // address; false when none does.
  bool sendIM(const std::wstring& address, const std::wstring& html);
  // Asks the plug-in `id` to show `what`; false when no such plug-in is
  // registered.
  bool notifyPluginDisplayListeners(const std::wstring& id, const std::wstring& what);
  // The user no longer befriends a contact of a plug-in; false when no
  // plug-in serves the address.
  bool removeFriend(const std::wstring& address);

  HandlerList<IIMPluginListener> pluginListeners_;

  // A plug-in serves addresses of `scheme` (without ":", any case).
  void addManagedScheme(const std::wstring& scheme);
  void removeManagedScheme(const std::wstring& scheme);
  // True when a plug-in serves the address; SIP addresses never are.
  bool managesContact(const std::wstring& address) const;

 private:
  mutable std::mutex mutex_;
  // The plug-in serving the address (its id), or empty.
  std::wstring pluginFor(const std::wstring& address) const;

  HandlerList<ISendIMListener> sendIMListeners_;
  HandlerList<IPluginDisplayListener> displayListeners_;
  HandlerList<IPluginRemoveFriendListener> removeFriendListeners_;
  HandlerList<IIMPluginResistrationListener> registrationListeners_;
  std::set<std::wstring> schemes_;
  std::map<std::wstring, std::wstring> plugins_;  // id (lower case) -> label
};

}  // namespace Data
}  // namespace VRQ
