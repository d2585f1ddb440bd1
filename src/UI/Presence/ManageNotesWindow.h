#pragma once
// The modal lists of the user's presence notes and personal presence
// states: a grid of rows with the buttons that insert, modify, remove and
// (notes only) reorder them; OK hands the rows to the opener's list, Cancel
// leaves it as it was.

#include "Controller/Presence/ManageNotesController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinGrid.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class ManageNotesWindow : public ManagedWindow<SkinDialog, Controller::ManageNotesController> {
 public:
  using Id = Skin::ControlId;

  ManageNotesWindow(Controller::ManageNotesController* controller, CWnd* parent);
  ~ManageNotesWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;

  const Controller::NoteRows& rows() const { return rows_; }
  // The row the user picked; none for a negative index.
  void selectRow(int index);

  SkinGrid grid_;
  SkinButton insertButton_;
  SkinButton modifyButton_;
  SkinButton removeButton_;
  SkinButton upButton_;
  SkinButton downButton_;
  SkinButton okButton_;
  SkinButton cancelButton_;

  afx_msg void OnInsertNote();
  afx_msg void OnModifyNote();
  afx_msg void OnRemoveNote();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDn();
  afx_msg void onOK();
  afx_msg void OnClose();

 protected:
  // For the personal-state list, which creates the window itself.
  ManageNotesWindow(Controller::ManageNotesController* controller, int viewId, bool personal);
  void createWindow(CWnd* parent);

  // The second column's words for a row.
  virtual std::wstring stateText(const Controller::NoteRows::Row& row) const;
  virtual void modifyRow(int index);
  virtual void removeSelected();
  virtual void commit();
  virtual void cancel() {}

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnListViewClicked(NMHDR* header, LRESULT* result);
  afx_msg void OnListViewDblClicked(NMHDR* header, LRESULT* result);
  afx_msg LRESULT onAllDeselected(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The grid shows the rows again, with the selection and the buttons.
  void refresh();
  void enableButtons();

  Controller::NoteRows rows_;
  bool personal_;
  bool refreshing_ = false;
};

class ManagePersonalStatesWindow : public ManageNotesWindow {
 public:
  ManagePersonalStatesWindow(Controller::ManagePersonalStatesController* controller, CWnd* parent);

 protected:
  std::wstring stateText(const Controller::NoteRows::Row& row) const override;
  void modifyRow(int index) override;
  void removeSelected() override;
  void commit() override;
  void cancel() override;

 private:
  Controller::ManagePersonalStatesController* personalController_;
};

// The view manager's rows of both lists.
void registerManageNotesViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
