/*
 * Compares the login dialogs, pixel by pixel, with stored reference pictures. The fixture's
 * settings and request are filled first, then one helper opens the wanted view, captures it to a
 * PNG, decodes that and the reference, and compares the two. A difference fails the test and
 * leaves the drawn picture behind for a look.
 */
#include <gdi/ImageCodec.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "LoginFixture.h"
#include "Skin/ControlIds.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace VRQTest {
namespace {

// Widens character by character, which is right for ASCII paths only.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Drawn with the built-in test font, so that the pixels do not depend on the
// machine's fonts; a picture that differs is kept in the build folder.
void expectDrawnAsReference(LoginFixture& fixture, int viewId, const std::string& reference) {
  VRQ::UI::LoginDialog& dialog = fixture.open(viewId);
  // Shown without being activated; UpdateWindow and the pump then finish the painting before the
  // capture.
  dialog.ShowWindow(SW_SHOWNA);
  dialog.UpdateWindow();
  pumpUntilIdle();
  ScratchFolder folder;
  const std::string actualPath = folder.file(reference);
  ASSERT_TRUE(captureWindowPng(dialog.m_hWnd, wide(actualPath)));
  gdi::DecodedImage actual;
  gdi::DecodedImage expected;
  // The capture is read back from its file, so both pictures pass through the same decoder.
  ASSERT_TRUE(gdi::decodeImageFile(wide(actualPath), actual));
  const bool loaded = gdi::decodeImageFile(wide(QUENBY_UILOGIN_DATA "/" + reference), expected);
  // A reference that is missing or unreadable counts as a difference, so the drawn picture is kept
  // in that case too.
  const bool same = loaded && actual.width == expected.width && actual.height == expected.height &&
                    actual.pixels == expected.pixels;
  if (!same) {
    const std::string kept = "actual-" + reference;
    std::ifstream in(actualPath, std::ios::binary);
    std::ofstream out(kept, std::ios::binary);
    out << in.rdbuf();
    ADD_FAILURE() << "the dialog is drawn differently from " QUENBY_UILOGIN_DATA "/" << reference
                  << "; the picture drawn is in build/" << kept;
  }
}

struct LoginDialogLookTest : ::testing::Test {
  LoginFixture fixture{true};
  LoginDialogLookTest() {
    fixture.settings.userName = L"demo";
    fixture.settings.remember = true;
    fixture.settings.storedPassword = L"demo1234";
    fixture.settings.autoSignIn = true;
    fixture.request.locationInfo = demoLocations();
    // Location 2 is a leaf, so the views with a tree are drawn with a valid choice.
    fixture.request.locationId = 2;
  }
};

TEST_F(LoginDialogLookTest, PasswordWindowIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference(fixture, VRQ::Skin::ControlId::loginOnlyDialogID, "login.png");
}

TEST_F(LoginDialogLookTest, PasswordAndLocationWindowIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference(fixture, VRQ::Skin::ControlId::loginLocationDialogID, "loginWithLocation.png");
}

TEST_F(LoginDialogLookTest, LocationWindowIsDrawnAsTheReferencePicture) {
  expectDrawnAsReference(fixture, VRQ::Skin::ControlId::selectLocationDialogID, "selectLocation.png");
}

TEST_F(LoginDialogLookTest, RefusedPasswordNoteIsDrawnAsTheReferencePicture) {
  // The note needs both: a refused password while not connected is treated as an ordinary sign-in.
  fixture.request.passwordChallenged = true;
  fixture.settings.connected = true;
  expectDrawnAsReference(fixture, VRQ::Skin::ControlId::loginOnlyDialogID, "login-reenter.png");
}

}  // namespace
}  // namespace VRQTest
