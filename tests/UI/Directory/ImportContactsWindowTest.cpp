#include <afxdlgs.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Directory/ImportContactsController.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "SmallDialogFixture.h"
#include "ViewKit/Dialogs/IgnoreReplaceContactDialog.h"
#include "UI/Directory/ImportContactsWindow.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "Controls/WindowText.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace dialogtest {
namespace {

using testing::ElementsAre;
using VRQ::Controller::ImportContactsController;
using VRQ::Data::Directory;
using VRQ::UI::IgnoreReplaceContactDialog;
using VRQ::UI::ImportContactsWindow;

// The controllers' modal dialogs run on the fixture's view manager.
struct DialogsOnTheFixturesViews : VRQ::Controller::BuddyListServices {
  explicit DialogsOnTheFixturesViews(VRQ::UI::ViewManager& views) : views_(views) {}
  int showModalDialog(unsigned long dialogId, VRQ::Controller::IController* parent, void* data) override {
    return views_.showModalDialog(dialogId, parent, data);
  }
  VRQ::UI::ViewManager& views_;
};

HWND item(HWND dialog, int id) {
  CWnd* found = CWnd::FromHandle(dialog)->GetDescendantWindow(id);
  return found ? found->m_hWnd : nullptr;
}

std::vector<std::string> headers(ImportContactsWindow::CustomSkinGrid& grid) {
  std::vector<std::string> out;
  for (unsigned int column = 0; column < grid.getColumnCount(); ++column)
    out.push_back(VRQ::toUtf8(grid.getColumnHeadertext(grid.GetHeaderCtrl(), static_cast<int>(column))));
  return out;
}

std::string cell(VRQ::UI::SkinGrid& grid, int row, unsigned int column) {
  return VRQ::toUtf8(grid.getItem(row)->getSubItem(column)->getText());
}

class ImportContactsWindowTest : public SmallDialogFixture {
 public:
  using SmallDialogFixture::runDialog;
  ImportContactsWindowTest() : services_(*views_) {
    VRQ::setMainActionQueue(&host_.queue);
    client_.context.use(services_);
    VRQ::UI::registerImportContactsViews(*views_);
    Directory::instance().setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
    VRQ::Data::PreferencesManager::instance().getMSOfficePrefs().setEnableOutlookPlugin(true);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    csv_ = folder_.write("team.csv",
                         "First Name,Last Name,E-mail Address,Mobile Phone,Business Phone\n"
                         "Ann,Archer,ann@example.com,555 0101,\n"
                         "Bob,Baker,bob@example.com,,555 0202\n"
                         "Cid,Cole,cid@example.com,555 0303,\n");
  }
  ~ImportContactsWindowTest() override {
    views_->destroyAllViews();
    views_->destroyAllControllers();
  }

  ImportContactsWindow& open() {
    EXPECT_EQ(ImportContactsController::VIEW_ID, views_->createView(ImportContactsController::VIEW_ID, nullptr, false));
    views_->showView(ImportContactsController::VIEW_ID, 0);
    auto* window = dynamic_cast<ImportContactsWindow*>(views_->getView(ImportContactsController::VIEW_ID));
    EXPECT_NE(nullptr, window);
    return *window;
  }

  // Browse (the file chooser answered with the test's file), then Import,
  // as the buttons do; the worker's result delivered.
  void importFile(ImportContactsWindow& window) {
    answerBox_ = [this](win::ModalLoop& loop) {
      ::SetWindowTextW(::GetDlgItem(loop.window(), edt1), VRQ::fromUtf8(csv_).c_str());
      ::SendMessageW(::GetDlgItem(loop.window(), IDOK), BM_CLICK, 0, 0);
    };
    click(window.browseButton_.m_hWnd);
    click(window.importButton_.m_hWnd);
    answerBox_ = [](win::ModalLoop& loop) { loop.end(IDOK); };
    ASSERT_TRUE(host_.queue.waitForFunctors(1));
    host_.queue.runAll();
  }

  // Chooses `name` for a column over its header, as the name list does.
  static void remap(ImportContactsWindow::CustomSkinGrid& grid, int column, const std::wstring& name) {
    grid.editColumnHeader(column);
    ASSERT_NE(nullptr, grid.headerCombo());
    grid.headerCombo()->SetCurSel(grid.headerCombo()->FindStringExact(-1, name.c_str()));
    ::SendMessageW(grid.m_hWnd, WM_COMMAND,
                   MAKEWPARAM(ImportContactsWindow::CustomSkinGrid::HEADER_COMBO_ID, CBN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(grid.headerCombo()->m_hWnd));
  }

  DialogsOnTheFixturesViews services_;
  VRQTest::ScratchFolder folder_;
  std::string csv_;
  VRQTest::ClientState client_;
};

TEST_F(ImportContactsWindowTest, ACsvFileIsImportedRemappedAndTwoRowsAreAdded) {
  ImportContactsWindow& window = open();
  EXPECT_EQ(ImportContactsController::MappedColumnMode, window.mode()) << "the add-in leaves only the CSV file";
  EXPECT_TRUE(window.browseButton_.IsWindowVisible());
  EXPECT_FALSE(window.addButton_.IsWindowEnabled());
  importFile(window);
  ImportContactsWindow::CustomSkinGrid& grid = window.customGrid_;
  ASSERT_EQ(3u, grid.getItemCount());
  EXPECT_EQ("team.csv", VRQ::toUtf8(VRQ::UI::windowTextOf(window.sourcePathText_)));

  // The first-name column becomes the e-mail one and the other way round.
  const std::wstring email = VRQ::Data::text(L"IMPORTCONTACTS_EMAILADDRESS");
  const std::wstring first = VRQ::Data::text(L"IMPORTCONTACTS_FIRSTNAME");
  remap(grid, 2, email);
  const std::vector<std::string> named = headers(grid);
  EXPECT_EQ(VRQ::toUtf8(email), named[2]);
  EXPECT_EQ(VRQ::toUtf8(first), named[4]);
  EXPECT_EQ("ann@example.com Archer", cell(grid, 0, 0)) << "nicknames follow the columns now named";

  grid.setSelected(0);
  grid.setSelected(2);
  ASSERT_TRUE(window.addButton_.IsWindowEnabled());
  click(window.addButton_.m_hWnd);
  EXPECT_TRUE(Directory::instance().contactExists(L"ann@example.com Archer"));
  EXPECT_TRUE(Directory::instance().contactExists(L"cid@example.com Cole"));
  EXPECT_EQ(L"Ann", Directory::instance().getContact(L"ann@example.com Archer").emailAddress)
      << "the cells went to the fields their headers name";
  ASSERT_EQ(1u, grid.getItemCount()) << "only the row not added stays";
}

TEST_F(ImportContactsWindowTest, TheNicknameFollowsTheNameOrderAndBlankNamesLeaveItEmpty) {
  ImportContactsWindow& window = open();
  importFile(window);
  ImportContactsWindow::CustomSkinGrid& grid = window.customGrid_;
  const std::wstring last = VRQ::Data::text(L"IMPORTCONTACTS_LASTNAME");
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nFirstNameFirst=0\n");
  remap(grid, 1, last);  // the same name again: only the recompute
  EXPECT_EQ("Archer Ann", cell(grid, 0, 0)) << "last name first, never the e-mail address";
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nFirstNameFirst=1\n");
  remap(grid, 1, VRQ::Data::text(L"IMPORTCONTACTS_PAGER"));
  remap(grid, 2, VRQ::Data::text(L"IMPORTCONTACTS_FAX"));
  EXPECT_EQ("", cell(grid, 0, 0)) << "no name columns: an empty nickname, not a blank";
}

TEST_F(ImportContactsWindowTest, DuplicateHeadersAreRefusedAndTheNicknameColumnIsNeverEdited) {
  ImportContactsWindow& window = open();
  importFile(window);
  ImportContactsWindow::CustomSkinGrid& grid = window.customGrid_;
  grid.editColumnHeader(0);
  EXPECT_EQ(-1, grid.editedColumn());
  // Two columns of one name can only come from outside the name list.
  grid.setColumnHeaderText(grid.GetHeaderCtrl(), 3, VRQ::Data::text(L"IMPORTCONTACTS_FAX"));
  grid.setSelected(0);
  click(window.addButton_.m_hWnd);
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(0, Directory::instance().getNumContacts());
  grid.resetCustomContactGridHeader();
  EXPECT_EQ(VRQ::toUtf8(VRQ::Data::text(L"IMPORTCONTACTS_SIP")), headers(grid)[3]);
}

TEST_F(ImportContactsWindowTest, TheConflictDialogAnswersByItsButtonsAndClosingKeepsTheDirectorysContact) {
  struct Case {
    int button;  // 0: closed through the frame
    int result;
  } cases[] = {{IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgIgnoreButton, 0},
               {IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgReplaceButton, 1},
               {IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgIgnoreAllButton, 2},
               {IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgReplaceAllButton, 3},
               {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::wstring nickname = L"Ann Archer";
    std::wstring message;
    const int result = runDialog(IgnoreReplaceContactDialog::VIEW_ID, &nickname, [&](HWND dialog) {
      message = textOf(item(dialog, IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgMessageStatic));
      if (c.button == 0)
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
      else
        click(item(dialog, c.button));
    });
    EXPECT_EQ(c.result, result);
    EXPECT_NE(std::wstring::npos, message.find(L"\"Ann Archer\""));
  }
}

TEST(ImportContactsLookTest, TheWindowWithItsMappedPreviewAndTheConflictDialogAreDrawnAsTheirPictures) {
  VRQTest::ReferenceLook look;
  struct Fixture : ImportContactsWindowTest {
    void TestBody() override {}
  } fixture;
  ImportContactsWindow& window = fixture.open();
  fixture.importFile(window);
  ImportContactsWindowTest::remap(window.customGrid_, 2, VRQ::Data::text(L"IMPORTCONTACTS_EMAILADDRESS"));
  window.customGrid_.setSelected(1);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window.m_hWnd, QUENBY_UIDIRECTORY_DATA, "import-contacts.png"));

  std::wstring nickname = L"Ann Archer";
  fixture.runDialog(IgnoreReplaceContactDialog::VIEW_ID, &nickname, [&look](HWND dialog) {
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(look.drawnAsReference(dialog, QUENBY_UIDIRECTORY_DATA, "ignore-replace-contact.png"));
    click(item(dialog, IgnoreReplaceContactDialog::Id::ignoreReplaceContactDlgIgnoreButton));
  });
}

}  // namespace
}  // namespace dialogtest
