// The contact card skinned from the default theme: its texts and marks, the
// picture it shows under the photo rule (a file URL only in a personal
// contact and only when it names a regular file), and its colours printed
// after a selected card.
#include <afxwin.h>
#include <fcntl.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "Controls/WindowText.h"
#include "UI/Contacts/ContactCardWindow.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/ImageFiles.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {
namespace {

using VRQ::Data::Directory;
using VRQ::Data::ServicePackage;
using VRQ::UI::ContactCardWindow;
using VRQ::UI::ContactOrigin;

std::wstring fileUrl(const std::wstring& path) { return L"file://" + path; }

class ContactCardTest : public ::testing::Test {
 protected:
  // The test font is switched on before the theme and the card exist, so that nothing is laid out
  // or drawn with a machine font. The pump at the end handles what skinning has posted before a
  // test reads the controls.
  ContactCardTest() {
    gdi::setTestFontEverywhere(true);
    useDefaultTheme(theme_);
    card_ = std::make_unique<ContactCardWindow>();
    VRQ::Skin::SkinManager::instance().skinWindow(card_.get(), ContactCardWindow::VIEW_ID);
    pumpUntilIdle();
  }
  // Undoes the constructor in reverse: the card goes first, while the theme it was skinned from is
  // still in use, and the pump handles its last messages before the theme is left.
  ~ContactCardTest() override {
    card_.reset();
    pumpUntilIdle();
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  std::wstring text(int id) { return VRQ::UI::windowTextOf(card_->textStatic(id)); }
  // Replaces the service package of the whole process. The tests display the contact again
  // afterwards, since it is the display that is expected to bring the marks in line with the new
  // package.
  static void package(std::uint32_t features) {
    VRQ::Data::ProvisioningManager::instance().setServicePackage(std::make_shared<ServicePackage>(features, true));
  }

  // The card printed as the card view prints it, into a bitmap of its size.
  std::vector<COLORREF> print(RECT& area) {
    // A client rectangle starts at 0,0, so right and bottom are the width and height. The caller
    // passes the same area to coloursOf, which needs the width to index the pixels.
    card_->GetClientRect(&area);
    CClientDC screen(card_.get());
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made compatible with the screen and not with the memory DC: a new memory DC holds a
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    bitmap.CreateCompatibleBitmap(&screen, area.right, area.bottom);
    CBitmap* old = memory.SelectObject(&bitmap);
    card_->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.m_hDC),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED);
    // Stored row by row from the top, so pixel (x, y) is at y * width + x: in a card 200 wide, (5,
    // 2) is at 405.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < area.bottom; ++y)
      for (int x = 0; x < area.right; ++x) pixels.push_back(memory.GetPixel(x, y));
    // The bitmap is destroyed before the DC, being declared after it, and GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(old);
    return pixels;
  }
  // The colours printed inside a control's rectangle.
  std::set<COLORREF> coloursOf(CWnd& control, const std::vector<COLORREF>& pixels, const RECT& area) {
    // The rectangle comes in screen coordinates and is turned into the card's client coordinates,
    // the ones print used. The control must lie wholly inside the card's client area, because the
    // index is taken as it comes.
    RECT r;
    control.GetWindowRect(&r);
    card_->ScreenToClient(&r);
    std::set<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.insert(pixels[static_cast<size_t>(y * area.right + x)]);
    return out;
  }

  ThemeListener theme_;
  std::unique_ptr<ContactCardWindow> card_;
  ImageFolder images_;
  ScratchFolder folder_;
};

TEST_F(ContactCardTest, TheTextsAndMarksOfAContact) {
  EXPECT_TRUE(theme_.errors.empty());
  Directory::Contact c;
  c.nickname = L"ann";
  c.lastName = L"Lee";
  c.primaryContact = L"sip:ann@one.example";
  c.mobile = L"+1 555 0199";
  c.group = L"Work";
  c.ringSoundPath = L"/sounds/ring/bell.wav";
  c.buddy = true;
  c.trusted = true;
  card_->onContactDisplay(c, ContactOrigin::Personal);
  EXPECT_EQ(L"Lee", text(ContactCardWindow::Id::contactCardNameStatic)) << "no blank after a lone last name";
  EXPECT_EQ(L"sip:ann@one.example", text(ContactCardWindow::Id::contactCardSipStatic));
  EXPECT_EQ(L"+1 555 0199", text(ContactCardWindow::Id::contactCardMobileStatic));
  EXPECT_EQ(L"Work", text(ContactCardWindow::Id::contactCardGroupStatic));
  EXPECT_EQ(L"\\sounds\\ring\\bell.wav", text(ContactCardWindow::Id::contactCardRingSoundStatic));
  // IsWindowVisible also depends on the parents being shown, so the control's own WS_VISIBLE bit
  // is accepted too. The later checks read that bit alone.
  EXPECT_TRUE(card_->buddyImage().IsWindowVisible() || (card_->buddyImage().GetStyle() & WS_VISIBLE));
  EXPECT_FALSE(card_->trustedImage().GetStyle() & WS_VISIBLE) << "no package, no collaboration";

  package(ServicePackage::ShareWhiteboard);
  // The contact is reused and stays trusted throughout, so from here on the trusted mark changes
  // only with the service package.
  c.lastName.clear();
  c.firstName = L"Ann";
  c.buddy = false;
  card_->onContactDisplay(c, ContactOrigin::Personal);
  EXPECT_EQ(L"Ann", text(ContactCardWindow::Id::contactCardNameStatic)) << "no blank before a lone first name";
  EXPECT_TRUE(card_->trustedImage().GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(card_->buddyImage().GetStyle() & WS_VISIBLE);
  c.lastName = L"Lee";
  card_->onContactDisplay(c, ContactOrigin::Personal);
  EXPECT_EQ(L"Lee Ann", text(ContactCardWindow::Id::contactCardNameStatic));

  package(ServicePackage::Calls);
  card_->onContactDisplay(c, ContactOrigin::Personal);
  EXPECT_FALSE(card_->trustedImage().GetStyle() & WS_VISIBLE) << "a package without collaborations";
}

TEST_F(ContactCardTest, ThePictureOfAContactByTheRule) {
  // Read before any contact is displayed, so this is the skin's own picture, the one the refused
  // cases must fall back to.
  const std::wstring defaultPicture = card_->photo().getImage();
  ASSERT_FALSE(defaultPicture.empty()) << "the skin gives a picture for contacts without a photo";
  const std::wstring photo = images_.writePng("photo.png", 40, 40, std::vector<DWORD>(1600, 0xFF2080C0));
  const std::wstring notAPicture = images_.writeText("broken.png", "no picture here");
  ::mkdir(folder_.file("folder.png").c_str(), 0700);
  // Opening a pipe that has no writer blocks, and /dev/zero never ends, so a card that tried to
  // read either would hang here instead of failing an expectation.
  const std::wstring fifo = folder_.wfile("pipe.png");
  ::mkfifo(VRQ::toUtf8(fifo).c_str(), 0600);

  struct Case {
    const char* what;
    std::wstring url;
    std::wstring localPath;
    ContactOrigin origin;
    std::wstring shown;
    // What onContactDisplay must return: true when the contact's own photo is not shown, also when
    // it is only still to be downloaded.
    bool noPicture;
    bool opened;  // the file was handed to the decoder
  };
  const Case cases[] = {
      {"a personal contact's regular file", fileUrl(photo), L"", ContactOrigin::Personal, photo, false, true},
      {"a folder", fileUrl(folder_.wfile("folder.png")), L"", ContactOrigin::Personal, defaultPicture, true, false},
      {"a device file", L"file:///dev/zero", L"", ContactOrigin::Personal, defaultPicture, true, false},
      {"a pipe", fileUrl(fifo), L"", ContactOrigin::Personal, defaultPicture, true, false},
      {"a global address book's file URL", fileUrl(photo), L"", ContactOrigin::GlobalAddressBook, defaultPicture, true,
       false},
      {"a file that is no picture", fileUrl(notAPicture), L"", ContactOrigin::Personal, defaultPicture, true, true},
      {"a picture still to download", L"http://photos.example/ann.png", L"", ContactOrigin::Personal, defaultPicture,
       true, false},
      {"a downloaded picture, also from the address book", L"http://photos.example/ann.png", photo,
       ContactOrigin::GlobalAddressBook, photo, false, true},
  };
  // All cases run on one card, so the folder case, coming right after a photo that was shown, also
  // proves that the earlier photo is replaced by the default picture.
  for (const Case& c : cases) {
    Directory::Contact contact;
    contact.nickname = L"ann";
    contact.photoURL = c.url;
    contact.localPhotoPath = c.localPath;
    // A new capture for each case keeps a decoder error of an earlier case from being counted
    // again.
    ScopedCapture capture("ERROR");
    EXPECT_EQ(c.noPicture, card_->onContactDisplay(contact, c.origin)) << c.what;
    const bool decoderFailed = capture.logger().contains("Could not load image:" + VRQ::toUtf8(c.url.substr(7)));
    // The decoder is not watched directly: it was reached if the photo is shown or if it logged
    // its failure on this path.
    const bool opened = c.shown == photo || decoderFailed;
    EXPECT_EQ(c.opened, opened) << c.what;
    EXPECT_EQ(c.shown, card_->photo().getImage()) << c.what;
  }
}

TEST_F(ContactCardTest, AfterASelectedCardTheNextIsPrintedInTheSkinColours) {
  Directory::Contact c;
  c.nickname = L"ann";
  c.firstName = L"Ann";
  c.lastName = L"Lee";
  c.emailAddress = L"ann@one.example";
  const COLORREF highlight = RGB(44, 82, 160);
  const COLORREF highlightText = RGB(255, 255, 255);
  // The same white as highlightText, so after the reset white proves only the background; that the
  // text colour went back is shown by nameColour.
  const COLORREF window = RGB(255, 255, 255);
  const COLORREF nameColour = RGB(32, 48, 96);
  RECT area;

  card_->onContactDisplay(c, ContactOrigin::Personal);
  card_->setHighlightTextColor(highlightText);
  card_->generateBitmap(highlight);
  std::vector<COLORREF> selected = print(area);
  std::set<COLORREF> name = coloursOf(card_->textStatic(ContactCardWindow::Id::contactCardNameStatic), selected, area);
  EXPECT_TRUE(name.count(highlight)) << "the selection's background";
  EXPECT_TRUE(name.count(highlightText)) << "the text in the selection's colour";
  EXPECT_FALSE(name.count(nameColour));

  // The same card is used again without being rebuilt, so a text or background colour left over
  // from the selected print would show up here.
  card_->onContactDisplay(c, ContactOrigin::Personal);
  card_->resetTextColor();
  card_->generateBitmap(window);
  std::vector<COLORREF> plain = print(area);
  name = coloursOf(card_->textStatic(ContactCardWindow::Id::contactCardNameStatic), plain, area);
  EXPECT_TRUE(name.count(window));
  EXPECT_TRUE(name.count(nameColour)) << "the skin's colour again";
  EXPECT_FALSE(name.count(highlight));
  // A second text whose skin colour differs from the name's: the reset must give each text its own
  // colour back, not one colour to all.
  std::set<COLORREF> email = coloursOf(card_->textStatic(ContactCardWindow::Id::contactCardEmailStatic), plain, area);
  EXPECT_TRUE(email.count(RGB(32, 32, 40)));
  EXPECT_FALSE(email.count(highlight));
}

}  // namespace
}  // namespace VRQTest
