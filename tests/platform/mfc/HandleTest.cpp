/*
 * Checks how CWnd objects and window handles find each other: by subclassing a window made
 * elsewhere, through temporary objects from FromHandle, through permanent ones from Attach, and
 * down a tree of parents and children. ForeignWindow supplies plain windows whose procedure
 * answers WM_APP + 5 with 55 and logs what reaches it, so the answer and the log together tell who
 * handled a message. That log is shared between the windows, so tests clear it before the messages
 * they look for. Pointers taken from FromHandle must not be used after DeleteTempMap.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "WindowFixtures.h"

namespace {

using MfcTest::ForeignWindow;

// Searches the shared log from its start, so a message left from an earlier step also counts
// unless the log was cleared first.
bool received(UINT message) {
  auto& log = ForeignWindow::received();
  return std::find(log.begin(), log.end(), message) != log.end();
}

class CTakeOver : public CWnd {
 public:
  bool detachedAtEnd = false;

  // Notes whether the handle was already let go when this last notification came. The flag also
  // stays false if the notification does not come at all.
  void PostNcDestroy() override { detachedAtEnd = m_hWnd == nullptr; }

 protected:
  // The window's own procedure answers first, the object adds to it.
  afx_msg LRESULT OnFive(WPARAM, LPARAM) { return Default() + 1; }
  // Answers without calling Default, so the window's own procedure does not see this message.
  afx_msg LRESULT OnSix(WPARAM, LPARAM) { return 66; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTakeOver, CWnd)
  ON_MESSAGE(WM_APP + 5, &CTakeOver::OnFive)
  ON_MESSAGE(WM_APP + 6, &CTakeOver::OnSix)
END_MESSAGE_MAP()

TEST(SubclassTest, AForeignWindowReachesTheObjectFirstAndItsOwnProcedureThroughDefault) {
  HWND hWnd = ForeignWindow::create();
  CTakeOver object;
  ASSERT_TRUE(object.SubclassWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &object);
  CTakeOver second;
  EXPECT_FALSE(second.SubclassWindow(hWnd));  // one object per window
  EXPECT_EQ(second.m_hWnd, nullptr) << "the object turned away holds no window";
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &object);
  // A null handle is refused with FALSE, like a window that is already taken.
  EXPECT_FALSE(second.SubclassWindow(nullptr));

  ForeignWindow::received().clear();
  // The window's procedure answers 55 through Default and OnFive adds 1, which gives 56; the log
  // shows that the procedure really ran.
  EXPECT_EQ(SendMessageW(hWnd, WM_APP + 5, 0, 0), 56);
  EXPECT_TRUE(received(WM_APP + 5));
  EXPECT_EQ(SendMessageW(hWnd, WM_APP + 6, 0, 0), 66);
  EXPECT_FALSE(received(WM_APP + 6));

  // Unsubclassing hands back the handle and leaves the window alive, so the same message now gets
  // the bare 55.
  EXPECT_EQ(object.UnsubclassWindow(), hWnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(SendMessageW(hWnd, WM_APP + 5, 0, 0), 55);
  DestroyWindow(hWnd);
}

TEST(SubclassTest, TheLastMessageGivesTheWindowItsOwnProcedureBack) {
  HWND hWnd = ForeignWindow::create();
  // Read before subclassing, since afterwards the window reports the procedure that was put in its
  // place.
  const LONG_PTR own = GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
  CTakeOver object;
  ASSERT_TRUE(object.SubclassWindow(hWnd));
  EXPECT_NE(GetWindowLongPtrW(hWnd, GWLP_WNDPROC), own);
  // Sent by hand, so that the window outlives it.
  SendMessageW(hWnd, WM_NCDESTROY, 0, 0);
  EXPECT_EQ(GetWindowLongPtrW(hWnd, GWLP_WNDPROC), own);
  EXPECT_EQ(object.m_hWnd, nullptr);
  // The window still exists and answers 55 by itself, so restoring the procedure left it usable
  // without the object.
  EXPECT_EQ(SendMessageW(hWnd, WM_APP + 5, 0, 0), 55);
  DestroyWindow(hWnd);
}

// A handler that sends a message of its own before it asks for the default
// processing: the nested message is current while it is handled, and the
// outer one again (with its own parameters) once it returns.
class CNesting : public CWnd {
 public:
  // Holds copies of the values, because what AfxGetCurrentMessage reports changes as messages nest
  // and return.
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
  };
  std::vector<Seen> seen;

 protected:
  void note() {
    const MSG* msg = AfxGetCurrentMessage();
    seen.push_back({msg->message, msg->wParam, msg->lParam});
  }
  // Notes the current message on both sides of a nested send. Default takes no arguments and works
  // from the current message, so it gives the outer answer only if the nested send put message 5
  // with 1 and 2 back.
  afx_msg LRESULT OnOuter(WPARAM, LPARAM) {
    note();
    EXPECT_EQ(SendMessage(WM_APP + 6, 7, 8), 66);
    note();
    return Default();
  }
  afx_msg LRESULT OnInner(WPARAM, LPARAM) {
    note();
    return 66;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNesting, CWnd)
  ON_MESSAGE(WM_APP + 5, &CNesting::OnOuter)
  ON_MESSAGE(WM_APP + 6, &CNesting::OnInner)
END_MESSAGE_MAP()

TEST(SubclassTest, ANestedMessageLeavesTheOuterOneCurrentForItsDefault) {
  HWND hWnd = ForeignWindow::create();
  CNesting object;
  ASSERT_TRUE(object.SubclassWindow(hWnd));
  ForeignWindow::received().clear();
  EXPECT_EQ(SendMessageW(hWnd, WM_APP + 5, 1, 2), 55) << "the outer message's default is the window's own answer";
  // OnOuter notes (5, 1, 2), OnInner notes (6, 7, 8) during the nested send, and OnOuter then
  // notes (5, 1, 2) again.
  const std::vector<CNesting::Seen> expected = {{WM_APP + 5, 1, 2}, {WM_APP + 6, 7, 8}, {WM_APP + 5, 1, 2}};
  EXPECT_EQ(object.seen, expected);
  EXPECT_TRUE(received(WM_APP + 5));
  EXPECT_FALSE(received(WM_APP + 6));
  EXPECT_EQ(AfxGetCurrentMessage()->message, 0u) << "no message is handled now";
  // Destroys the window while the object is still whole, as the map and handlers of CNesting are
  // needed until its last message.
  object.DestroyWindow();
}

TEST(SubclassTest, DialogItemIsFoundByIdAndLetGoWhenItIsDestroyed) {
  HWND parent = ForeignWindow::create();
  HWND item = ForeignWindow::create(parent, 12);
  CTakeOver object;
  CWnd* parentObject = CWnd::FromHandle(parent);
  // There is no child with id 13, so the call fails and leaves the object free for the next
  // attempt with id 12.
  EXPECT_FALSE(object.SubclassDlgItem(13, parentObject));
  ASSERT_TRUE(object.SubclassDlgItem(12, parentObject));
  EXPECT_EQ(object.m_hWnd, item);

  // Destroying the parent takes the child window with it. The object hears of this through the
  // child's own last messages, not through a call made on the object.
  DestroyWindow(parent);
  EXPECT_EQ(object.m_hWnd, nullptr);
  EXPECT_TRUE(object.detachedAtEnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(item), nullptr);
}

TEST(FromHandleTest, AWindowUsedAsAControlClassGetsAnObjectOfThatClass) {
  HWND hWnd = ForeignWindow::create();
  // Makes a plain temporary first, so that the request for a CEdit finds an object of another
  // class already standing for the handle.
  CWnd* plain = CWnd::FromHandle(hWnd);
  CEdit* edit = CWnd::FromHandleAs<CEdit>(hWnd);
  ASSERT_NE(edit, nullptr);
  // The cast up to CWnd* makes dynamic_cast look at the real type of the object; from a CEdit* it
  // would succeed without a check.
  EXPECT_NE(dynamic_cast<CEdit*>(static_cast<CWnd*>(edit)), nullptr) << "an object of the class, not a cast";
  EXPECT_EQ(edit->m_hWnd, hWnd);
  EXPECT_EQ(CWnd::FromHandleAs<CEdit>(hWnd), edit);
  EXPECT_EQ(plain->m_hWnd, hWnd) << "the earlier temporary lives until idle time";
  EXPECT_EQ(CWnd::FromHandleAs<CEdit>(nullptr), nullptr);

  // A permanent object of the class is the answer itself.
  CWnd::DeleteTempMap();
  // The temporaries plain and edit went with DeleteTempMap, so neither pointer may be used from
  // here on.
  CEdit owned;
  ASSERT_TRUE(owned.Attach(hWnd));
  EXPECT_EQ(CWnd::FromHandleAs<CEdit>(hWnd), &owned);
  // Lets go of the handle before the window is destroyed, so the object no longer stands for it
  // when it goes out of scope.
  owned.Detach();
  DestroyWindow(hWnd);
}

TEST(FromHandleTest, APlatformWindowGetsATemporaryObjectThatLeavesTheWindowAlone) {
  HWND hWnd = ForeignWindow::create();
  SetWindowTextW(hWnd, L"made elsewhere");
  CWnd* temporary = CWnd::FromHandle(hWnd);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, hWnd);
  // Asking again gives the same temporary, yet FromHandlePermanent does not count it: a temporary
  // is no sign that an object owns the window.
  EXPECT_EQ(CWnd::FromHandle(hWnd), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  wchar_t text[32];
  temporary->GetWindowText(text, 32);
  EXPECT_STREQ(text, L"made elsewhere");
  EXPECT_EQ(temporary->SendMessage(WM_APP + 5), 55);

  CWnd::DeleteTempMap();
  // Dropping the temporaries leaves the window alone, and the next FromHandle simply makes a new
  // object for it.
  EXPECT_TRUE(IsWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandle(hWnd)->m_hWnd, hWnd);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  EXPECT_EQ(mfc::safeHwnd(CWnd::FromHandle(nullptr)), nullptr);

  // Destroying through the temporary object only forgets the handle.
  CWnd* again = CWnd::FromHandle(hWnd);
  EXPECT_TRUE(again->DestroyWindow());
  EXPECT_FALSE(IsWindow(hWnd));
  // The window is gone but the temporary itself lives on with a null handle until the
  // DeleteTempMap below, so reading it here is still valid.
  EXPECT_EQ(again->m_hWnd, nullptr);
  CWnd::DeleteTempMap();
}

TEST(FromHandleTest, AnObjectAttachedOrDetachedOnAnotherThreadIsSeenAtOnce) {
  HWND hWnd = ForeignWindow::create();
  CWnd object;
  // Joins before returning, so the other thread's work is complete when the next check runs. This
  // tests what one thread sees of another's change, not two threads running at once.
  auto onAnotherThread = [](auto work) { std::thread(work).join(); };
  // Each answer is asked twice: the second may come from what the first found.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    onAnotherThread([&] { object.Attach(hWnd); });
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &object);
    // FromHandle prefers the permanent object to making a temporary one.
    EXPECT_EQ(CWnd::FromHandle(hWnd), &object);
    // The second round starts from here, so an answer remembered while the object was attached
    // must also be given up.
    onAnotherThread([&] { object.Detach(); });
  }
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  DestroyWindow(hWnd);
}

TEST(FromHandleTest, AnObjectAttachedInPlaceOfAnotherIsSeenAtOnce) {
  HWND hWnd = ForeignWindow::create();
  CWnd first, second;
  first.Attach(hWnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &first);
  // Other windows made and objects attached meanwhile change nothing for it.
  HWND other = ForeignWindow::create();
  CWnd third;
  third.Attach(other);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &first);
  // Attaches the second object without detaching the first, so the handle's entry is replaced by
  // another thread after this one has already looked it up.
  std::thread([&] { second.Attach(hWnd); }).join();
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &second);
  EXPECT_EQ(CWnd::FromHandlePermanent(other), &third);
  second.Detach();
  // Detaching the second object removes the entry altogether; the first one does not come back.
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  first.m_hWnd = nullptr;  // its entry went with the second object's
  third.Detach();
  DestroyWindow(other);
  DestroyWindow(hWnd);
}

// What a thread's last destructors run (another thread-local object made
// before the thread's temporaries, or on the main thread a static object
// destroyed at exit) may still ask for objects by handle after the thread's
// temporaries went: each answer is still an object of the handle asked for.
TEST(FromHandleTest, AskingAfterTheThreadsTemporariesWentStillAnswers) {
  HWND hWnd = ForeignWindow::create();
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  // Lives in the test's own frame and is written from the thread's last destructor. The join makes
  // the results complete before they are read.
  struct Answers {
    HWND window = nullptr;
    HGDIOBJ object = nullptr;
    int asked = 0;
  } answers;
  std::thread([&] {
    struct LateAsker {
      HWND window = nullptr;
      HBRUSH brush = nullptr;
      Answers* out = nullptr;
      ~LateAsker() {
        // A null out means that the object was never filled in, so there is nowhere to report to.
        if (!out) return;
        // Repeats the question so that later rounds can meet what the first one left behind. The
        // handles are overwritten in each round, and only the count adds up.
        for (int i = 0; i < 3; ++i) {
          CWnd* wnd = CWnd::FromHandle(window);
          CGdiObject* object = CGdiObject::FromHandle(brush);
          out->window = wnd ? wnd->m_hWnd : nullptr;
          out->object = object ? object->m_hObject : nullptr;
          ++out->asked;
        }
        // Drops the temporaries made by this loop, which came into being after the thread's normal
        // cleanup of them.
        CWnd::DeleteTempMap();
        CGdiObject::DeleteTempMap();
      }
    };
    // Made first, so destroyed after the temporaries the thread makes below.
    thread_local LateAsker late;
    late.window = hWnd;
    late.brush = brush;
    late.out = &answers;
    // These two calls make the thread's temporaries, and must follow the first use of late so that
    // they are destroyed before it.
    EXPECT_EQ(CWnd::FromHandle(hWnd)->m_hWnd, hWnd);
    EXPECT_EQ(CGdiObject::FromHandle(brush)->m_hObject, brush);
  }).join();
  EXPECT_EQ(answers.asked, 3);
  EXPECT_EQ(answers.window, hWnd);
  EXPECT_EQ(answers.object, brush);
  EXPECT_TRUE(IsWindow(hWnd)) << "a temporary object never destroys its window";
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "nor its drawing object";
  DeleteObject(brush);
  DestroyWindow(hWnd);
}

// ---- The tree ----

class CNamedWindow : public CWnd {
 public:
  // Null until the fixture has built the whole tree, so a probe arriving earlier is answered but
  // not recorded.
  std::set<HWND>* heard = nullptr;

 protected:
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    if (heard) heard->insert(m_hWnd);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNamedWindow, CWnd)
  ON_MESSAGE(WM_APP + 9, &CNamedWindow::OnProbe)
END_MESSAGE_MAP()

class WindowTreeTest : public ::testing::Test {
 protected:
  // top
  //  +- a (1, object)
  //  |   +- b (2, plain)
  //  |   +- c (3, object)
  //  |       +- d (3, plain)
  //  +- e (2, object)
  void SetUp() override {
    // Parents are made before their children, since a child needs its parent's handle.
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(a.Create(nullptr, L"a", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    // Shares id 2 with e, just as d shares id 3 with its parent c, so that searches by id have to
    // choose.
    b = ForeignWindow::create(a.m_hWnd, 2);
    ASSERT_TRUE(c.Create(nullptr, L"c", WS_VISIBLE, CRect(0, 0, 20, 20), &a, 3));
    d = ForeignWindow::create(c.m_hWnd, 3);
    ASSERT_TRUE(e.Create(nullptr, L"e", WS_VISIBLE, CRect(50, 0, 60, 10), &top, 2));
    for (CNamedWindow* w : {&top, &a, &c, &e}) w->heard = &heard;
  }
  CNamedWindow top, a, c, e;
  HWND b = nullptr, d = nullptr;
  std::set<HWND> heard;
};

TEST_F(WindowTreeTest, DescendantsAreFoundByIdAtAnyDepth) {
  EXPECT_EQ(top.GetDescendantWindow(1), &a);
  EXPECT_EQ(top.GetDescendantWindow(2), &e);  // a direct child comes first
  // From a the search does not reach e, so id 2 means b, which has no permanent object and comes
  // back as a temporary.
  EXPECT_EQ(a.GetDescendantWindow(2)->m_hWnd, b);
  // TRUE limits the search to permanent objects, and the plain window b is the only match below a.
  EXPECT_EQ(a.GetDescendantWindow(2, TRUE), nullptr);
  EXPECT_EQ(top.GetDescendantWindow(3)->m_hWnd, d);  // same id as its parent: the inner one
  EXPECT_EQ(top.GetDescendantWindow(3, TRUE), &c);
  EXPECT_EQ(top.GetDescendantWindow(99), nullptr);
}

TEST_F(WindowTreeTest, MessagesGoToDescendantsAsAsked) {
  ForeignWindow::received().clear();
  top.SendMessageToDescendants(WM_APP + 9, 0, 0, FALSE);
  // Without the deep flag only the direct children of top are reached, so c stays silent.
  EXPECT_EQ(heard, (std::set<HWND>{a.m_hWnd, e.m_hWnd}));

  heard.clear();
  top.SendMessageToDescendants(WM_APP + 9);
  EXPECT_EQ(heard, (std::set<HWND>{a.m_hWnd, c.m_hWnd, e.m_hWnd}));
  // The plain windows b and d each log the message once, which makes two.
  EXPECT_EQ(std::count(ForeignWindow::received().begin(), ForeignWindow::received().end(), WM_APP + 9), 2);

  ForeignWindow::received().clear();
  // The last TRUE skips windows without a permanent object, so b and d get nothing.
  top.SendMessageToDescendants(WM_APP + 9, 0, 0, TRUE, TRUE);
  EXPECT_FALSE(received(WM_APP + 9));
}

TEST_F(WindowTreeTest, ParentsOwnersAndTheTopLevelWindow) {
  CWnd* dObject = CWnd::FromHandle(d);
  EXPECT_EQ(dObject->GetParent(), &c);
  EXPECT_EQ(dObject->GetTopLevelParent(), &top);
  // With no owner set, the parent answers as the owner.
  EXPECT_EQ(c.GetOwner(), &a);
  c.SetOwner(&e);
  EXPECT_EQ(c.GetOwner(), &e);
  EXPECT_EQ(c.GetTopLevelParent(), &top);  // through its owner, still inside top

  CNamedWindow popup;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, L"popup", WS_POPUP, 0, 0, 10, 10, top.m_hWnd, nullptr));
  EXPECT_EQ(popup.GetParent(), &top);  // a pop-up's parent is its owner
  EXPECT_EQ(popup.GetTopLevelParent(), &top);
  // The child c cannot own a dialog itself, so the search climbs to the top-level window.
  EXPECT_EQ(CWnd::GetSafeOwner(&c), &top);
}

TEST_F(WindowTreeTest, StyleChangesAnswerWhetherAnythingChanged) {
  // The first call sets the bit and answers TRUE; repeating it changes nothing and answers FALSE.
  EXPECT_TRUE(a.ModifyStyle(0, WS_CLIPCHILDREN));
  EXPECT_FALSE(a.ModifyStyle(0, WS_CLIPCHILDREN));
  EXPECT_TRUE(a.GetStyle() & WS_CLIPCHILDREN);
  EXPECT_TRUE(a.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
  EXPECT_TRUE(a.GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(a.ModifyStyle(WS_CLIPCHILDREN, 0));
  EXPECT_FALSE(a.GetStyle() & WS_CLIPCHILDREN);
}

}  // namespace
