#pragma once
// The controllers of the quick-dial editors: the list editor reads the
// stored quick dials, replaces them on save and ends its view; it runs the
// entry dialog, whose own controller has nothing to do, over one entry.

#include <vector>

#include "Controller/Context/ClientData.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

class EditQuickDialsController : public IController {
 public:
  enum : unsigned long { kViewId = Skin::ControlId::editQuickDialsWindowID, kEntryDialogId = 5907 };

  EditQuickDialsController(UI::ViewManager& views, const ClientData& data);
  ~EditQuickDialsController() override;

  void viewAttached() override {}
  void viewDetached() override {}

  // The stored quick dials in order, replacing what `entries` held.
  virtual void getQuickDialContacts(std::vector<Data::UserPrefs::QuickDialContacts>& entries);
  // Replaces the stored list.
  virtual void setQuickDialContacts(std::vector<Data::UserPrefs::QuickDialContacts> entries);
  // Runs the entry dialog modally over `entry`, which it edits in place.
  virtual void editEntry(Data::UserPrefs::QuickDialContacts& entry);
  // Destroys the view and this controller.
  virtual void close();

 private:
  UI::ViewManager& views_;
  ClientData data_;
};

class AddEditQuickDialController : public IController {
 public:
  void viewAttached() override {}
  void viewDetached() override {}
};

}  // namespace Controller
}  // namespace VRQ
