#pragma once
// The quick-dial list editor (view 6005): a working copy of the quick dials
// in a grid, with add, edit, remove and the two moves; Save stores the copy
// in the order shown, Cancel and the close box store nothing.

#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinGrid.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace Controller {
class EditQuickDialsController;
}
namespace UI {

class EditQuickDialsWindow : public ManagedWindow<SkinFrameWnd, Controller::EditQuickDialsController> {
 public:
  using Id = Skin::ControlId;
  using Entry = Data::UserPrefs::QuickDialContacts;

  explicit EditQuickDialsWindow(Controller::EditQuickDialsController* controller);
  ~EditQuickDialsWindow() override;

  bool showView(int showState) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void populateList();

  const std::vector<Entry>& workingCopy() const { return entries_; }
  SkinGrid& grid() { return grid_; }
  SkinButton& button(int id);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void onMoveUpButton();
  afx_msg void onMoveDownButton();
  afx_msg void onAddButton();
  afx_msg void onRemoveButton();
  afx_msg void onEditButton();
  afx_msg void onSaveButton();
  afx_msg void onCancelButton();
  afx_msg void onItemChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // The entry of the selected row, by its place: two equal entries are two
  // rows, and the row chosen is the one acted on. -1 when none.
  int selectedEntry() const;
  void updateButtons();
  void select(int row);

  SkinButton addButton_;
  SkinButton removeButton_;
  SkinButton editButton_;
  SkinButton moveUpButton_;
  SkinButton moveDownButton_;
  SkinButton saveButton_;
  SkinButton cancelButton_;
  SkinGrid grid_;
  std::vector<Entry> entries_;
};

}  // namespace UI
}  // namespace VRQ
