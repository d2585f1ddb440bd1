#pragma once
// The program's services context: the client's own services that the
// controllers and the feature windows ask, made once at start-up and
// installed for the whole run.

#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/Share/ShareServices.h"
#include "UI/CallDock/CallDockViews.h"

namespace VRQ {

class ClientServices {
 public:
  // Installs the context; the destructor takes it off again.
  ClientServices();
  ~ClientServices();
  ClientServices(const ClientServices&) = delete;
  ClientServices& operator=(const ClientServices&) = delete;

  Controller::ClientContext& context() { return context_; }

 private:
  // First: the buddy list's and the pickups' session starts go through it.
  Controller::MakeSessionServices makeSession_;
  Controller::BuddyListServices buddyList_{&makeSession_};
  Controller::CallServices calls_;
  Controller::ChatServices chat_;
  Controller::IMServices im_;
  Controller::ParkPickupServices parkPickup_{&makeSession_};
  Controller::ShareServices share_;
  UI::CallDockViews callDockViews_;
  Controller::ClientContext context_;
};

}  // namespace VRQ
