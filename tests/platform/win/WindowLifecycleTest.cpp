// Window classes, creation and destruction, and the data a window keeps.

#include <gtest/gtest.h>
#include <win/testing.h>
#include <windows.h>

#include <set>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"

using WinTest::RecordingWindow;

namespace {

// Follows windows from class registration through creation to destruction, and checks the handles,
// procedures, text and properties kept for them. Most tests make recording windows, clear the
// shared log, act, and compare what was logged. A handler set by a test sees each message first
// and may answer it in place of the window. Handlers are lambdas, most of them holding the test's
// locals by reference, so the fixture drops the handler before it pumps what is left.
class WindowLifecycleTest : public ::testing::Test {
 protected:
  // The test's answers end with its body: what its windows hear after it
  // goes unanswered.
  void TearDown() override {
    // Must come before the pump: the handler may refer to locals of a test body that has already
    // returned.
    RecordingWindow::setHandler(nullptr);
    VRQTest::pumpUntilIdle();
  }
};

// A filter for the log; the order of this list does not matter, as the tests spell out the order
// they expect.
const std::vector<UINT> kLifeMessages = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                         WM_MOVE,     WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY};

std::vector<UINT> lifeMessagesOf(HWND hwnd) { return RecordingWindow::messagesAmong(hwnd, kLifeMessages); }

TEST_F(WindowLifecycleTest, CreationSendsItsMessagesBeforeReturningAndTellsTheParent) {
  HWND parent = RecordingWindow::createTop();
  // Drops the parent's own creation, so the log starts with the child's.
  RecordingWindow::forgetSoFar();
  HWND seenInCreate = nullptr;
  // Returning nullopt lets the window carry on with its usual handling, while a value would become
  // the message's answer. This handler just looks on.
  RecordingWindow::setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_CREATE) {
      // For WM_CREATE, lParam points to the creation data, which is good only while the message is
      // being handled, so the checks are made here.
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      EXPECT_EQ(parent, cs->hwndParent);
      EXPECT_EQ(50, cs->cx);
      EXPECT_STREQ(L"kid", cs->lpszName);
      wchar_t text[16];
      GetWindowTextW(hwnd, text, 16);
      EXPECT_STREQ(L"kid", text) << "WM_NCCREATE's default handling set the text";
      seenInCreate = hwnd;
    }
    return std::nullopt;
  });
  HWND child = RecordingWindow::createChild(parent, 12, L"kid");
  ASSERT_NE(nullptr, child);
  // The handle was already in use inside WM_CREATE, so creation sent that message itself before it
  // returned.
  EXPECT_EQ(child, seenInCreate);
  EXPECT_EQ((std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}), lifeMessagesOf(child));
  // Unlike lifeMessagesOf, sequence covers all windows and pairs each message with its receiver,
  // which is how the one notice is shown to have gone to the parent.
  auto notify = RecordingWindow::sequence({WM_PARENTNOTIFY});
  ASSERT_EQ(1u, notify.size());
  EXPECT_EQ(parent, notify[0].first);
  DestroyWindow(parent);
}

// The tree is top with children c1 and c2, and g under c1. WM_DESTROY visits a parent before its
// children and WM_NCDESTROY the children before their parent, so a window can still reach its
// children while it handles WM_DESTROY.
TEST_F(WindowLifecycleTest, DestructionSendsDestroyDownTheTreeAndNcDestroyBackUp) {
  HWND top = RecordingWindow::createTop();
  HWND c1 = RecordingWindow::createChild(top, 1);
  HWND g = RecordingWindow::createChild(c1, 3);
  HWND c2 = RecordingWindow::createChild(top, 2);
  RecordingWindow::forgetSoFar();
  EXPECT_TRUE(DestroyWindow(top));
  // In both passes the branch of c1 is finished before c2 begins: g comes right after c1 on the
  // way down and right before it on the way up.
  std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY}, {c1, WM_DESTROY}, {g, WM_DESTROY},    {c2, WM_DESTROY},
      {g, WM_NCDESTROY}, {c1, WM_NCDESTROY}, {c2, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(expected, RecordingWindow::sequence({WM_DESTROY, WM_NCDESTROY}));
  for (HWND h : {top, c1, g, c2}) EXPECT_FALSE(IsWindow(h));
}

// What each window of a tree being destroyed is told of its own end, asked
// from its own procedure; a WM_NCDESTROY sent by hand ends nothing.
TEST_F(WindowLifecycleTest, AWindowIsEndingFromItsDestroyUntilItIsGone) {
  HWND top = RecordingWindow::createTop();
  HWND child = RecordingWindow::createChild(top, 1);
  std::vector<std::pair<UINT, bool>> seen;
  RecordingWindow::setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_DESTROY || msg == WM_NCDESTROY || msg == WM_APP) {
      seen.emplace_back(msg, win::IsEnding(hwnd) != FALSE);
      // Message number 0 marks an extra entry: whether the top window counts as ending, asked
      // while its child handles WM_DESTROY.
      if (hwnd == child && msg == WM_DESTROY) seen.emplace_back(0, win::IsEnding(top) != FALSE);
    }
    return std::nullopt;
  });
  EXPECT_FALSE(win::IsEnding(top));
  // Sent by hand, this reaches the procedure like the real one but must not mark the window. The
  // WM_APP after it checks that nothing lingers once the message is over.
  SendMessageW(child, WM_NCDESTROY, 0, 0);
  SendMessageW(child, WM_APP, 0, 0);
  EXPECT_TRUE(IsWindow(child));
  EXPECT_TRUE(DestroyWindow(top));
  const std::vector<std::pair<UINT, bool>> expected = {
      {WM_NCDESTROY, false}, {WM_APP, false},                           // sent by hand
      {WM_DESTROY, true},    {WM_DESTROY, true},    {0, true},          // top, then the child
      {WM_NCDESTROY, true},  {WM_NCDESTROY, true}};                     // the child, then top
  EXPECT_EQ(expected, seen);
  // Ending covers the time from WM_DESTROY to WM_NCDESTROY. Afterwards the handle names no window,
  // so the answer is false again.
  EXPECT_FALSE(win::IsEnding(top)) << "gone, not ending";
  EXPECT_FALSE(win::IsEnding(nullptr));
}

// The procedure a window's object set over the recording one: it hears what
// it hears.
WNDPROC g_recordingProc = nullptr;
// Passes everything to the procedure saved in g_recordingProc, which must be set before this one
// is installed. The behaviour stays the same and just the procedure's address differs, which is
// what the test needs.
LRESULT CALLBACK forwardToRecording(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(g_recordingProc, hwnd, msg, wParam, lParam);
}

// A window whose procedure only answers parent notices is passed over while
// it keeps the procedure it named, as far as the notice would go on past it;
// the windows above still hear the making and the end of its child.
TEST_F(WindowLifecycleTest, ParentNoticesPassOverAWindowOnlyWhileItKeepsTheProcedureItNamed) {
  // Each case says how the middle window of three is set up and which of the two above the kid
  // should hear of it. WS_EX_NOPARENTNOTIFY on the middle window ends the climb there, so it hears
  // the notice itself even though its procedure was named.
  struct Case {
    const char* what;
    bool named;  // its own procedure named, else none
    bool procSetSince;
    DWORD exStyle;
    bool middleHears;
    bool topHears;
  } cases[] = {
      {"its procedure named", true, false, 0, false, true},
      {"none named", false, false, 0, true, true},
      {"a procedure set since", true, true, 0, true, true},
      {"the notice stops at it", true, false, WS_EX_NOPARENTNOTIFY, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND top = RecordingWindow::createTop();
    HWND middle = RecordingWindow::createChild(top, 1);
    if (c.exStyle) SetWindowLongPtrW(middle, GWL_EXSTYLE, static_cast<LONG_PTR>(c.exStyle));
    // Read before any replacement, so this is the recording procedure the window was made with,
    // both for naming and for forwarding.
    g_recordingProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(middle, GWLP_WNDPROC));
    ASSERT_TRUE(win::PassOverParentNotices(middle, c.named ? g_recordingProc : nullptr));
    // Comes after the naming on purpose: the window's current procedure no longer matches the
    // named one, and that alone must bring the notices back.
    if (c.procSetSince) SetWindowLongPtrW(middle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&forwardToRecording));
    // Making the middle window sent the top one a notice too, which must not be counted.
    RecordingWindow::forgetSoFar();
    HWND kid = RecordingWindow::createChild(middle, 2);
    EXPECT_TRUE(DestroyWindow(kid));
    std::vector<std::pair<HWND, UINT>> expected;
    // The kid's making and its destruction each send one round, the middle window before the top
    // one. With the procedure named the list is top, top; with none named it is middle, top,
    // middle, top.
    for (int event = 0; event < 2; ++event) {
      if (c.middleHears) expected.emplace_back(middle, WM_PARENTNOTIFY);
      if (c.topHears) expected.emplace_back(top, WM_PARENTNOTIFY);
    }
    EXPECT_EQ(expected, RecordingWindow::sequence({WM_PARENTNOTIFY}));
    EXPECT_TRUE(DestroyWindow(top));
  }
  EXPECT_FALSE(win::PassOverParentNotices(nullptr, nullptr));
}

TEST_F(WindowLifecycleTest, FailureInCreationGivesANullHandle) {
  struct Case {
    UINT failingMessage;
    LRESULT answer;
    std::vector<UINT> expected;
  };
  // Refusing WM_CREATE comes when the window is already set up, so it gets the full pair of end
  // messages. Refusing WM_NCCREATE comes earlier and brings just WM_NCDESTROY. In neither case do
  // WM_SIZE and WM_MOVE arrive.
  const Case cases[] = {
      {WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
      {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    RecordingWindow::forgetSoFar();
    HWND created = nullptr;
    RecordingWindow::setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // The failed creation returns null, so the handler is the one place where the handle can be
      // learnt. The log can still be asked about it after the window has gone.
      created = hwnd;
      if (msg == c.failingMessage) return c.answer;
      return std::nullopt;
    });
    EXPECT_EQ(nullptr, RecordingWindow::createTop()) << c.failingMessage;
    EXPECT_FALSE(IsWindow(created));
    EXPECT_EQ(c.expected, lifeMessagesOf(created)) << c.failingMessage;
  }
}

TEST_F(WindowLifecycleTest, DestroyingItselfFromWmDestroyIsHarmless) {
  RecordingWindow::setHandler([](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_DESTROY) {
      // The inner call reports success but must not send WM_DESTROY again, or this handler would
      // call itself without end. The list below accordingly has that message once.
      EXPECT_TRUE(DestroyWindow(hwnd));
    }
    return std::nullopt;
  });
  HWND hwnd = RecordingWindow::createTop();
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_EQ((std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_DESTROY, WM_NCDESTROY}),
            lifeMessagesOf(hwnd));
  // Cleared first so that the code read afterwards can come from nothing but the failed call.
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(hwnd));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

// Leaves everything to default handling. It serves as a procedure with a known address that the
// class information can be compared with.
LRESULT CALLBACK plainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

TEST_F(WindowLifecycleTest, ClassesRegisterOnceAndStayWhileTheyHaveWindows) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = plainProc;
  wc.lpszClassName = L"WinTest.Lifecycle.Class";
  wc.style = CS_DBLCLKS;
  wc.cbWndExtra = 2 * sizeof(LONG_PTR);
  ATOM atom = RegisterClassW(&wc);
  ASSERT_NE(0, atom);
  // Differs from the registered name in case alone, so it has to collide.
  wc.lpszClassName = L"wintest.lifecycle.CLASS";
  SetLastError(0);
  EXPECT_EQ(0, RegisterClassW(&wc));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS), GetLastError());

  WNDCLASSW info{};
  EXPECT_TRUE(GetClassInfoW(nullptr, L"WinTest.Lifecycle.Class", &info));
  EXPECT_EQ(&plainProc, info.lpfnWndProc);
  EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS), info.style);
  // Names are compared whole: neither a part nor a longer name finds the class.
  EXPECT_TRUE(GetClassInfoW(nullptr, L"WINTEST.LIFECYCLE.CLASS", &info));
  // Three near misses: one letter short, two letters long, and the same length with another last
  // letter.
  EXPECT_FALSE(GetClassInfoW(nullptr, L"WinTest.Lifecycle.Clas", &info));
  EXPECT_FALSE(GetClassInfoW(nullptr, L"WinTest.Lifecycle.Classes", &info));
  EXPECT_FALSE(GetClassInfoW(nullptr, L"WinTest.Lifecycle.Clasz", &info));
  // Letters beyond ASCII fold as well.
  wc.lpszClassName = L"WinTest.\u00C4rger";
  ATOM wide = RegisterClassW(&wc);
  ASSERT_NE(0, wide);
  // The answer is the class's atom and not just a true value, so the lookup is shown to have found
  // this very class.
  EXPECT_EQ(wide, GetClassInfoW(nullptr, L"WINTEST.\u00C4RGER", &info));
  EXPECT_EQ(wide, GetClassInfoW(nullptr, L"wintest.\u00E4rger", &info));
  // A different letter, not another case of the same one, so folding must keep them apart.
  EXPECT_FALSE(GetClassInfoW(nullptr, L"wintest.\u00E5rger", &info));
  EXPECT_TRUE(UnregisterClassW(L"WinTest.\u00E4RGER", nullptr));

  // The class can be given by its atom in place of its name; the window still reports the full
  // name.
  HWND hwnd = CreateWindowExW(0, MAKEINTATOM(atom), L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, hwnd);
  wchar_t name[64];
  // The count leaves out the terminating null: 7 + 1 + 9 + 1 + 5 = 23.
  EXPECT_EQ(23, GetClassNameW(hwnd, name, 64));
  EXPECT_STREQ(L"WinTest.Lifecycle.Class", name);
  // Refused while the window lives; the same call succeeds once the window is destroyed.
  EXPECT_FALSE(UnregisterClassW(L"WinTest.Lifecycle.Class", nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS), GetLastError());
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClassW(L"WinTest.Lifecycle.Class", nullptr));
  SetLastError(0);
  EXPECT_EQ(nullptr, CreateWindowExW(0, L"WinTest.Lifecycle.Class", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                     nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS), GetLastError());
}

TEST_F(WindowLifecycleTest, HandlesAreNeverReused) {
  std::set<HWND> seen;
  for (int i = 0; i < 50; ++i) {
    HWND hwnd = RecordingWindow::createTop();
    // Each window is gone before the next is made, which is when a freed handle would most easily
    // come round again; insert reports false on a duplicate.
    EXPECT_TRUE(seen.insert(hwnd).second);
    DestroyWindow(hwnd);
  }
  for (HWND h : seen) EXPECT_FALSE(IsWindow(h));
}

// Windows that come and go leave the handle index no bigger than the most
// that lived at once and the freed slots held back; a handle kept after its
// window went names none of the windows made after it, on the paths that
// take the lock and on those that read without it.
TEST_F(WindowLifecycleTest, HandleSlotsAreReusedAndAStaleHandleNamesNoWindow) {
  HWND parent = RecordingWindow::createTop();
  const std::size_t slotsBefore = win::WindowHandleSlots();
  std::set<HWND> gone;
  // A ring of the four living windows. From the fifth round on, each round destroys the window
  // made four rounds earlier and puts a new one in its place.
  HWND live[4] = {};
  for (int i = 0; i < 6000; ++i) {
    HWND& at = live[i % 4];
    if (at) {
      ASSERT_TRUE(DestroyWindow(at));
      // Only the handle's value is kept, to be tried again once thousands of later windows have
      // been made.
      gone.insert(at);
    }
    // The ids run from 1 to 4 and are not zero, so the id check below can tell a living child from
    // no window at all.
    at = RecordingWindow::createChild(parent, i % 4 + 1);
    ASSERT_NE(nullptr, at);
    ASSERT_EQ(0u, gone.count(at)) << "a handle came back soon after its window went";
  }
  // Held back: a thousand or so freed slots, and the four alive.
  EXPECT_LT(win::WindowHandleSlots(), slotsBefore + 1100);
  // Each question would be answered differently if the old handle now named a living child: it
  // would be a window, have parent above it, and give an id from 1 to 4.
  for (HWND stale : gone) {
    ASSERT_FALSE(IsWindow(stale));
    ASSERT_FALSE(IsChild(parent, stale));
    ASSERT_EQ(nullptr, GetParent(stale));
    ASSERT_EQ(0, GetWindowLongPtrW(stale, GWLP_ID));
  }
  for (HWND h : live) {
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(IsChild(parent, h));
  }
  DestroyWindow(parent);
}

WNDPROC g_original = nullptr;
// Answers WM_APP itself and hands the rest to the procedure it replaced. CallWindowProcW is used
// because the saved value need not be a plain function address.
LRESULT CALLBACK subclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) return 77;
  return CallWindowProcW(g_original, h, m, w, l);
}

TEST_F(WindowLifecycleTest, WindowDataAndSubclassing) {
  HWND top = RecordingWindow::createTop();
  HWND child = RecordingWindow::createChild(top, 40);
  EXPECT_EQ(40, GetWindowLongPtrW(child, GWLP_ID));
  EXPECT_EQ(40, GetDlgCtrlID(child));
  // The call returns the value it replaces, so zero here means that the user data started out
  // empty.
  EXPECT_EQ(0, SetWindowLongPtrW(child, GWLP_USERDATA, 1234));
  EXPECT_EQ(1234, GetWindowLongPtrW(child, GWLP_USERDATA));

  // Setting the procedure returns the old one, which subclassProc needs in order to pass messages
  // on.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
  ASSERT_NE(nullptr, g_original);
  RecordingWindow::forgetSoFar();
  EXPECT_EQ(77, SendMessageW(child, WM_APP, 0, 0));
  // The recording is done by the replaced procedure, so a message the new one keeps to itself
  // leaves no trace in the log.
  EXPECT_TRUE(RecordingWindow::messagesOf(child).empty()) << "the new procedure answered alone";
  SendMessageW(child, WM_APP + 1, 0, 0);
  EXPECT_EQ((std::vector<UINT>{WM_APP + 1}), RecordingWindow::messagesOf(child)) << "and passes the rest on";

  LONG style = GetWindowLongW(child, GWL_STYLE);
  SetWindowLongW(child, GWL_STYLE, style | WS_TABSTOP);
  EXPECT_EQ(style | WS_TABSTOP, GetWindowLongW(child, GWL_STYLE));
  // The log has not been cleared since WM_APP + 1, so that still comes first. The two style
  // messages went through subclassProc to reach it, and reading the style added none.
  EXPECT_EQ((std::vector<UINT>{WM_APP + 1, WM_STYLECHANGING, WM_STYLECHANGED}), RecordingWindow::messagesOf(child));

  // Zero is also a proper value for window data, so the error code is what tells a failure apart,
  // and it has to be cleared first.
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrW(child, 0)) << "the class has no extra bytes";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_INDEX), GetLastError());

  EXPECT_TRUE(SetWindowTextW(child, L"hello world"));
  EXPECT_EQ(11, GetWindowTextLengthW(child));
  // Room for five characters and the terminating null, so the eleven-character text is cut to
  // "hello" and the count is 5.
  wchar_t small[6];
  EXPECT_EQ(5, GetWindowTextW(child, small, 6));
  EXPECT_STREQ(L"hello", small);

  EXPECT_TRUE(SetPropW(child, L"Key", reinterpret_cast<HANDLE>(5)));
  // Set, read and removed under three spellings: property names ignore case, and removing returns
  // the value that was stored.
  EXPECT_EQ(reinterpret_cast<HANDLE>(5), GetPropW(child, L"KEY"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(5), RemovePropW(child, L"key"));
  EXPECT_EQ(nullptr, GetPropW(child, L"Key"));
  DestroyWindow(top);
}

// A property's name is kept once for the process: a caller's buffer reused
// for another name at the same address names another property, and a name
// taken by atom is its own.
TEST_F(WindowLifecycleTest, PropertiesAreFoundByTheirNamesWhateverBufferNamedThem) {
  HWND first = RecordingWindow::createTop();
  HWND second = RecordingWindow::createTop();
  // One buffer at one address holds three names in turn. If names were told apart by address,
  // setting Beta would overwrite Alpha.
  wchar_t name[16] = L"Alpha";
  EXPECT_TRUE(SetPropW(first, name, reinterpret_cast<HANDLE>(1)));
  wcscpy(name, L"Beta");
  EXPECT_TRUE(SetPropW(first, name, reinterpret_cast<HANDLE>(2)));
  EXPECT_TRUE(SetPropW(second, name, reinterpret_cast<HANDLE>(3)));
  // Begins with an earlier name, so a comparison that stopped at the shorter length would mix the
  // two up.
  wcscpy(name, L"Alphabet");
  EXPECT_TRUE(SetPropW(first, name, reinterpret_cast<HANDLE>(4)));
  EXPECT_TRUE(SetPropW(first, MAKEINTATOM(7), reinterpret_cast<HANDLE>(5)));
  // A number sign and digits stand for an atom, so this is atom 8, and it is read back below
  // through MAKEINTATOM(8).
  EXPECT_TRUE(SetPropW(first, L"#8", reinterpret_cast<HANDLE>(6)));

  EXPECT_EQ(reinterpret_cast<HANDLE>(1), GetPropW(first, L"alpha"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(2), GetPropW(first, L"BETA"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(3), GetPropW(second, L"Beta"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(4), GetPropW(first, L"Alphabet"));
  // Properties belong to their window: the second was given Beta alone, and with a value of its
  // own.
  EXPECT_EQ(nullptr, GetPropW(second, L"Alpha"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(5), GetPropW(first, MAKEINTATOM(7)));
  EXPECT_EQ(reinterpret_cast<HANDLE>(5), GetPropW(first, L"#7")) << "an atom's property is named by its number";
  EXPECT_EQ(reinterpret_cast<HANDLE>(6), GetPropW(first, MAKEINTATOM(8)));

  // Set again under the same name: replaced, not added.
  EXPECT_TRUE(SetPropW(first, L"ALPHA", reinterpret_cast<HANDLE>(9)));
  // Returns the newer value, and the lookup after it finds nothing. Had the old entry stayed
  // beside the new one, it would show up there.
  EXPECT_EQ(reinterpret_cast<HANDLE>(9), RemovePropW(first, L"Alpha"));
  EXPECT_EQ(nullptr, GetPropW(first, L"Alpha"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(4), GetPropW(first, L"Alphabet"));
  // These are the four left once Alpha is gone. Each must still be there, so removing one has not
  // disturbed the others.
  for (const wchar_t* other : {L"Beta", L"Alphabet", L"#7", L"#8"}) EXPECT_NE(nullptr, RemovePropW(first, other));
  EXPECT_EQ(nullptr, RemovePropW(first, L"Beta")) << "removed once";

  // A window of few properties: the first removed, the second still found
  // and a third added after it.
  EXPECT_TRUE(SetPropW(second, L"Gamma", reinterpret_cast<HANDLE>(10)));
  EXPECT_EQ(reinterpret_cast<HANDLE>(3), RemovePropW(second, L"Beta"));
  EXPECT_TRUE(SetPropW(second, L"Delta", reinterpret_cast<HANDLE>(11)));
  EXPECT_EQ(reinterpret_cast<HANDLE>(10), GetPropW(second, L"Gamma"));
  EXPECT_EQ(reinterpret_cast<HANDLE>(11), GetPropW(second, L"Delta"));
  EXPECT_EQ(nullptr, GetPropW(second, L"Beta"));
  DestroyWindow(first);
  DestroyWindow(second);
}

}  // namespace
