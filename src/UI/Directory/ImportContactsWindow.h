#pragma once
// The contact import window: choose a source, import it (a CSV file after
// browsing for it), choose the group, look at what was found (re-mapping a
// CSV file's columns by a double click on their headers), select rows and
// add them to the directory.

#include <string>
#include <vector>

#include "Controller/Directory/ImportContactsController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/MSOfficePrefs.h"

class CComboBox;

namespace VRQ {
namespace UI {

class ViewManager;

class ImportContactsWindow : public ManagedWindow<SkinFrameWnd, Controller::ImportContactsController>,
                             public Controller::ImportContactsController::IImportContactsWindow,
                             public Data::MSOfficePrefs::IMSOfficePrefsHandler {
 public:
  // The preview of a CSV file: ten columns, all but the nickname mapped by
  // the user to a contact field through their header texts.
  class CustomSkinGrid : public SkinGrid {
   public:
    enum { HEADER_COMBO_ID = 1000 };
    CustomSkinGrid();
    ~CustomSkinGrid() override;

    std::wstring getColumnHeadertext(CHeaderCtrl* header, int column) const;
    void setColumnHeaderText(CHeaderCtrl* header, int column, const std::wstring& text);
    // The skin's order of names on columns 1 to 9.
    void resetCustomContactGridHeader();
    // Opens the name list over a column's header, as a double click does.
    void editColumnHeader(int column);
    // The combo of names, null before the first edit.
    CComboBox* headerCombo() const { return headerCombo_; }
    int editedColumn() const { return editedColumn_; }

   protected:
    afx_msg BOOL onHeaderDBClicked(UINT id, NMHDR* notify, LRESULT* result);
    afx_msg void onComboBoxCloseup();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    DECLARE_MESSAGE_MAP()

   private:
    void initComboHeader();
    void showComboHeader(const RECT& headerRect);
    void hideComboHeader();
    // The nickname of every row from the columns now named first name,
    // last name (by the name-order flag).
    void recomputeNicknames();

    CComboBox* headerCombo_ = nullptr;
    int editedColumn_ = -1;
    std::vector<std::wstring> attributeNames_;
  };

  using Id = Skin::ControlId;

  ImportContactsWindow(Controller::ImportContactsController* controller, ViewManager& views);
  ~ImportContactsWindow() override;

  // IManagedView
  bool showView(int state) override;
  void doneSkinning() override;

  // ImportContactsController::IImportContactsWindow
  void onWindowModeChanged(int mode) override;
  void onImportedContactsUpdated() override;
  void onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) override;
  // MSOfficePrefs::IMSOfficePrefsHandler
  void onMSOfficePrefsChanged() override;

  // What the browse button chose, for the next import.
  void setFilePath(const std::wstring& path) { filePath_ = path; }
  int mode() const { return mode_; }

  SkinButton addButton_;
  SkinComboBox groupCombo_;
  CustomSkinGrid customGrid_;
  SkinGrid fixedGrid_;
  SkinComboBox sourceCombo_;
  SkinButton importButton_;
  SkinButton browseButton_;
  SkinStatic stepTexts_[5];
  SkinStatic sourcePathText_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void onAddContactsButtonClicked();
  afx_msg void onImportButtonClicked();
  afx_msg void onBrowseButtonClicked();
  afx_msg void onGroupChanged();
  afx_msg void onSourceChanged();
  afx_msg void onGridItemChanged(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  Controller::ImportContactsController::ContactSources windowSource();
  SkinGrid& visibleGrid();
  void showUI();
  void clearVisibleGrid();
  void populateContactSourceComboBox();
  void insertContact(const Controller::ImportContactsController::Contact& contact);
  void updateAddButton();
  bool validCustomContactGridColumnHeader();
  // The mapped grid's rows become the source's stored contacts.
  void updateContacts(SkinGrid& grid);
  void addContactsFromContactGrid(SkinGrid& grid);

  ViewManager& views_;
  std::wstring filePath_;
  int mode_ = Controller::ImportContactsController::FixedColumnMode;
};

// The import window's row of the view manager; the conflict dialog's too.
void registerImportContactsViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
