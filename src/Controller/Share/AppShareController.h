#pragma once
// One application-sharing collaboration of a conversation: accepted, refused
// and ended through its handle; when sharing begins it starts the sharing
// program of its side, and tells it to shut down when sharing ends. Reports
// to the share controller and deletes itself at the collaboration's end.
// UI thread only.

#include <list>
#include <string>

#include "Controller/Share/CollabSessionController.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class AppShareController : public CollabSessionController {
 public:
  class IAppShareControllerEventListener {
   public:
    virtual void onAppShareControllerActivated(std::uint64_t id) = 0;
    virtual void onAppShareControllerDone(std::uint64_t id, int doneCode) = 0;
    virtual void onAppSharePartyChanged(const VRQ::Net::RemotePartyInfo& party) = 0;

   protected:
    ~IAppShareControllerEventListener() = default;
  };

  HandlerList<IAppShareControllerEventListener> listeners_;

  // Created with new; deletes itself when the collaboration is done.
  AppShareController(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details);
  // Reports the done code to the listeners.
  ~AppShareController() override;

  void stop() override;

  void onCollaborationActivated(std::uint64_t id) override;
  void onCollaborationPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;
  void onAppSharingActivated(const VRQ::Net::RemotePartyInfo& party,
                             const VRQ::Net::AppSharingActivation& activation) override;
  void onAppSharingDeactivated() override;

  // The sharing program's arguments after its own path, one item each; the
  // party's name stays one argument whatever blanks it holds.
  static std::list<std::wstring> programArguments(const VRQ::Net::AppSharingActivation& activation,
                                                  const std::wstring& partyName, const std::wstring& languageFile);
  // An IP address or a host name that a sharing program may be sent to.
  static bool isSafeAddress(const std::string& address);

 private:
  bool sharingSide_ = false;
};

}  // namespace Controller
}  // namespace VRQ
