// The tree view: items and walking them, expanding (told once when asked
// by a program, always when asked by the user), the caret with the cause
// of each change, rows and hit areas with the test font, custom draw with
// a font per item, and states an owner gives items.

#include <controls/Controls.h>
#include <win/testing.h>

#include <cstring>
#include <cwchar>

#include "ListViewFixture.h"
#include "support/UiInput.h"

namespace {

using namespace ListViewTest;

// A tree notification as the parent got it.
struct Heard {
  // The fixture's handler fills every field from NMTREEVIEWW for tree notifications, but for
  // NM_CLICK and TVN_KEYDOWN it records the code alone, with 0 and nulls for the rest.
  UINT code;
  // A TVE_ code for expanding and a TVC_ code for caret changes. The two ranges overlap, so the
  // number means something only together with code.
  UINT action;
  // A deletion names its item here and leaves newItem null; expanding does the reverse. A caret
  // change uses both, with null here when there was no caret before.
  HTREEITEM oldItem;
  HTREEITEM newItem;
  bool operator==(const Heard& o) const {
    return code == o.code && action == o.action && oldItem == o.oldItem && newItem == o.newItem;
  }
};
// gtest prints this when a comparison fails. Notification codes are negative numbers kept in a
// UINT, so the cast to int shows them in readable form.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << "{" << static_cast<int>(h.code) << ", action " << h.action << ", " << h.oldItem << " -> " << h.newItem
            << "}";
}

class TreeViewTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Recording starts before a tree exists, so what a test's own setup causes is recorded as
    // well. A test that assigns another handler replaces this one, and heard then gets nothing
    // new.
    onNotify() = [this](NMHDR* hdr) {
      switch (hdr->code) {
        case TVN_SELCHANGINGW:
        case TVN_SELCHANGEDW:
        case TVN_ITEMEXPANDINGW:
        case TVN_ITEMEXPANDEDW:
        case TVN_DELETEITEMW:
        case TVN_BEGINDRAGW: {
          // The codes grouped above carry an NMTREEVIEWW that begins with the NMHDR, which makes
          // the cast valid. NM_CLICK and TVN_KEYDOWN come with other structures and must stay in
          // their own case.
          auto* nm = reinterpret_cast<NMTREEVIEWW*>(hdr);
          heard.push_back(Heard{hdr->code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem});
          break;
        }
        case NM_CLICK:
        case TVN_KEYDOWN:
          heard.push_back(Heard{hdr->code, 0, nullptr, nullptr});
          break;
        default:
          break;
      }
    };
  }

  // Tests depend on the size of 200 by 180: a full row ends at x = 200, and 180 / 24 gives the
  // count of visible rows. The callers ask for no border, so the client area has the same size.
  HWND makeTree(DWORD style) {
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 180, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    // Label rectangles are checked as a number of characters times kCharWidth, which holds only
    // with the fixture's font set.
    SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return tree;
  }
  static HTREEITEM add(HWND tree, const wchar_t* text, HTREEITEM parentItem = TVI_ROOT, HTREEITEM after = TVI_LAST,
                       LPARAM data = 0) {
    // The defaults append the item at the end of the root level. The data comes back as lParam in
    // item reads and in tip requests, where it can tell items apart.
    TVINSERTSTRUCTW in{};
    in.hParent = parentItem;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_PARAM;
    in.item.pszText = const_cast<LPWSTR>(text);
    in.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  }
  // The code is a TVGN_ value. TVGN_ROOT and TVGN_CARET start from no item, so callers pass null
  // for those.
  static HTREEITEM next(HWND tree, HTREEITEM item, UINT code) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  static std::wstring textOf(HWND tree, HTREEITEM item) {
    // The result of the message is not looked at. Zeroing the buffer makes a read that writes
    // nothing come back as an empty string, which is what the deletion test expects for a dead
    // handle.
    wchar_t buffer[64] = {};
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buffer;
    it.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    return buffer;
  }
  // Gives the label's rectangle, or the whole row's when textOnly is false, in client coordinates.
  // All four values are -1 when the tree has no rectangle to give, as for a child of a closed
  // item.
  static RECT rectOf(HWND tree, HTREEITEM item, bool textOnly = true) {
    RECT r{};
    std::memcpy(&r, &item, sizeof item);  // the item goes in where the rectangle comes out
    if (!SendMessageW(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r))) return RECT{-1, -1, -1, -1};
    return r;
  }
  // Asks for all of the low 16 state bits, so callers mask the result down to the bits they mean
  // to check.
  static UINT stateOf(HWND tree, HTREEITEM item) {
    return static_cast<UINT>(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), 0xFFFF));
  }
  // Swapping empties the record, so each call returns only what arrived since the one before.
  // Tests also call it and drop the result, to keep setup traffic out of the next comparison.
  std::vector<Heard> takeHeard() {
    std::vector<Heard> out;
    out.swap(heard);
    return out;
  }

  std::vector<Heard> heard;
};

TEST_F(TreeViewTest, ItemsAreInsertedWalkedReadAndDeletedChildrenFirst) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  HTREEITEM fruit = add(tree, L"Fruit", TVI_ROOT, TVI_LAST, 7);
  HTREEITEM pear = add(tree, L"Pear", fruit);
  HTREEITEM apple = add(tree, L"Apple", fruit, TVI_FIRST);
  // The children are Apple and Pear at this point. Ignoring case, "cherry" falls between them; by
  // character code a lowercase c comes after P, and it would land last.
  HTREEITEM cherry = add(tree, L"cherry", fruit, TVI_SORT);
  HTREEITEM nuts = add(tree, L"Nuts");
  EXPECT_EQ(5, SendMessageW(tree, TVM_GETCOUNT, 0, 0));
  EXPECT_EQ(fruit, next(tree, nullptr, TVGN_ROOT));
  EXPECT_EQ(apple, next(tree, fruit, TVGN_CHILD));
  EXPECT_EQ(cherry, next(tree, apple, TVGN_NEXT))
      << "a sorted insert goes before the first greater text, ignoring case";
  EXPECT_EQ(pear, next(tree, cherry, TVGN_NEXT));
  EXPECT_EQ(fruit, next(tree, cherry, TVGN_PARENT));
  EXPECT_EQ(nullptr, next(tree, fruit, TVGN_PARENT));
  EXPECT_EQ(nuts, next(tree, fruit, TVGN_NEXT));
  EXPECT_EQ(L"Pear", textOf(tree, pear));
  TVITEMW it{};
  it.mask = TVIF_PARAM | TVIF_CHILDREN;
  it.hItem = fruit;
  ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
  EXPECT_EQ(7, it.lParam);
  // A flag and not a count: Fruit has three children here.
  EXPECT_EQ(1, it.cChildren);
  // Only the root items show while Fruit is closed.
  EXPECT_EQ(nuts, next(tree, fruit, TVGN_NEXTVISIBLE));
  EXPECT_EQ((RECT{-1, -1, -1, -1}), rectOf(tree, apple));

  takeHeard();
  EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fruit)));
  // The siblings stand as Apple, cherry, Pear and go from last to first, with the parent after
  // them.
  std::vector<Heard> expected = {{TVN_DELETEITEMW, 0, pear, nullptr},
                                 {TVN_DELETEITEMW, 0, cherry, nullptr},
                                 {TVN_DELETEITEMW, 0, apple, nullptr},
                                 {TVN_DELETEITEMW, 0, fruit, nullptr}};
  EXPECT_EQ(expected, takeHeard());
  EXPECT_EQ(1, SendMessageW(tree, TVM_GETCOUNT, 0, 0));
  EXPECT_EQ(L"", textOf(tree, apple)) << "a deleted handle answers nothing";
  EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(apple)));
}

TEST_F(TreeViewTest, ProgramsAreToldOfExpandingOnceAndUsersEveryTime) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  HTREEITEM fruit = add(tree, L"Fruit");
  HTREEITEM apple = add(tree, L"Apple", fruit);
  pump();
  takeHeard();
  // This first expansion sets TVIS_EXPANDEDONCE. Once that bit is set, expanding or collapsing by
  // message sends no notifications, so the collapse further down is silent although it succeeds.
  EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fruit)));
  std::vector<Heard> expected = {{TVN_ITEMEXPANDINGW, TVE_EXPAND, nullptr, fruit},
                                 {TVN_ITEMEXPANDEDW, TVE_EXPAND, nullptr, fruit}};
  EXPECT_EQ(expected, takeHeard());
  EXPECT_EQ(static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDEDONCE),
            stateOf(tree, fruit) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(fruit)));
  EXPECT_TRUE(takeHeard().empty()) << "expanded once, a program's collapse is not told";

  // The user's click on the button is always told, and may be refused.
  const RECT label = rectOf(tree, fruit);
  // Integer division makes 19 / 2 = 9, so the point is 10 pixels left of the label and halfway
  // down the row. The hit test confirms that it lies on the button before the clicks rely on it.
  const POINT button{label.left - 19 / 2 - 1, (label.top + label.bottom) / 2};
  UINT flags = 0;
  TVHITTESTINFO hit{button, 0, nullptr};
  SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  EXPECT_EQ(static_cast<UINT>(TVHT_ONITEMBUTTON), hit.flags);
  (void)flags;
  click(tree, button);
  // The lists are compared whole, so this also shows that a click on the button brings no
  // NM_CLICK, unlike a click on a label.
  expected = {{TVN_ITEMEXPANDINGW, TVE_EXPAND, nullptr, fruit}, {TVN_ITEMEXPANDEDW, TVE_EXPAND, nullptr, fruit}};
  EXPECT_EQ(expected, takeHeard());
  EXPECT_NE(-1, rectOf(tree, apple).left) << "Apple shows";
  // An entry in answers() is what the parent returns for that code, and TRUE here refuses the
  // change. It stays in force until cleared, so it has to go before the next collapse.
  answers()[TVN_ITEMEXPANDINGW] = TRUE;
  click(tree, button);
  EXPECT_TRUE(stateOf(tree, fruit) & TVIS_EXPANDED) << "the refused collapse left it open";
  answers().clear();

  // Collapsing around the caret brings the caret up to the closing item.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(apple));
  takeHeard();
  click(tree, button);
  // The caret leaves Apple between the two expand notifications, while the collapse is under way.
  // Its cause is TVC_UNKNOWN even though the user clicked, since the click was on the button and
  // the tree moved the caret by itself.
  expected = {{TVN_ITEMEXPANDINGW, TVE_COLLAPSE, nullptr, fruit},
              {TVN_SELCHANGINGW, TVC_UNKNOWN, apple, fruit},
              {TVN_SELCHANGEDW, TVC_UNKNOWN, apple, fruit},
              {TVN_ITEMEXPANDEDW, TVE_COLLAPSE, nullptr, fruit}};
  EXPECT_EQ(expected, takeHeard());
  EXPECT_EQ(fruit, next(tree, nullptr, TVGN_CARET));
}

TEST_F(TreeViewTest, TheCaretMovesWithItsCauseAndMayBeRefused) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  HTREEITEM fruit = add(tree, L"Fruit");
  HTREEITEM apple = add(tree, L"Apple", fruit);
  HTREEITEM nuts = add(tree, L"Nuts");
  pump();
  takeHeard();
  // Selecting a hidden item opens its parents.
  EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(apple)));
  // Only the first and last entries are checked, because opening Fruit to reveal Apple may add
  // expand notifications between them.
  std::vector<Heard> heardNow = takeHeard();
  ASSERT_FALSE(heardNow.empty());
  EXPECT_EQ((Heard{TVN_SELCHANGINGW, TVC_UNKNOWN, nullptr, apple}), heardNow.front());
  EXPECT_EQ((Heard{TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, apple}), heardNow.back());
  EXPECT_TRUE(stateOf(tree, fruit) & TVIS_EXPANDED);
  EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), stateOf(tree, apple) & TVIS_SELECTED);

  answers()[TVN_SELCHANGINGW] = TRUE;
  // A refused change makes the message itself return FALSE, so a program can tell that the caret
  // did not move.
  EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(nuts)));
  EXPECT_EQ(apple, next(tree, nullptr, TVGN_CARET));
  answers().clear();
  takeHeard();

  // A click: NM_CLICK first, then the caret moves by mouse.
  click(tree, centre(rectOf(tree, nuts)));
  std::vector<Heard> expected = {{NM_CLICK, 0, nullptr, nullptr},
                                 {TVN_SELCHANGINGW, TVC_BYMOUSE, apple, nuts},
                                 {TVN_SELCHANGEDW, TVC_BYMOUSE, apple, nuts}};
  EXPECT_EQ(expected, takeHeard());
  EXPECT_EQ(0u, stateOf(tree, apple) & TVIS_SELECTED);

  // Keys: told first, then the caret moves by keyboard.
  key(VK_UP);
  expected = {{TVN_KEYDOWN, 0, nullptr, nullptr},
              {TVN_SELCHANGINGW, TVC_BYKEYBOARD, nuts, apple},
              {TVN_SELCHANGEDW, TVC_BYKEYBOARD, nuts, apple}};
  EXPECT_EQ(expected, takeHeard());
  // The next keys build on each other: Left goes from Apple to Fruit, a second Left closes Fruit,
  // Right opens it again, and End goes to the last visible row.
  key(VK_LEFT);
  EXPECT_EQ(fruit, next(tree, nullptr, TVGN_CARET)) << "Left from a child goes to its parent";
  key(VK_LEFT);
  EXPECT_FALSE(stateOf(tree, fruit) & TVIS_EXPANDED) << "Left on an open item closes it";
  key(VK_RIGHT);
  EXPECT_TRUE(stateOf(tree, fruit) & TVIS_EXPANDED);
  key(VK_END);
  EXPECT_EQ(nuts, next(tree, nullptr, TVGN_CARET));
}

TEST_F(TreeViewTest, RowsAndHitAreasFollowTheFontIndentAndItemHeight) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  HTREEITEM fruit = add(tree, L"Fruit");
  HTREEITEM apple = add(tree, L"Apple", fruit);
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fruit));
  const int height = static_cast<int>(SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(16 + 2, height);
  const int indent = static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0));
  // Level 1 under root lines: two indents in, the text and 2 pixels each side.
  EXPECT_EQ((RECT{2 * indent, height, 2 * indent + 5 * kCharWidth + 4, 2 * height}), rectOf(tree, apple));
  // The whole row ignores the indent and runs across the full width of the control.
  EXPECT_EQ((RECT{0, height, 200, 2 * height}), rectOf(tree, apple, false));

  // With a height of 18, y = height + 3 = 21 falls in Apple's row and y = 3 in Fruit's. The last
  // point, y = 90, is below both rows but still inside the 180 pixel control, hence TVHT_NOWHERE
  // and not TVHT_BELOW.
  struct Case {
    POINT pt;
    UINT flags;
    HTREEITEM item;
  } cases[] = {
      {{2, height + 3}, TVHT_ONITEMINDENT, apple},  {{2 * indent + 3, height + 3}, TVHT_ONITEMLABEL, apple},
      {{150, height + 3}, TVHT_ONITEMRIGHT, apple}, {{indent / 2, 3}, TVHT_ONITEMBUTTON, fruit},
      {{20, 5 * height}, TVHT_NOWHERE, nullptr},
  };
  for (const Case& c : cases) {
    TVHITTESTINFO hit{c.pt, 0, nullptr};
    EXPECT_EQ(c.item, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))))
        << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(c.flags, hit.flags) << c.pt.x << "," << c.pt.y;
  }
  // The message returns the height it replaces, 16 + 2 = 18. With 24 the second row starts at 24,
  // and 180 / 24 = 7.5 counts as 7 whole rows.
  EXPECT_EQ(18, SendMessageW(tree, TVM_SETITEMHEIGHT, 24, 0));
  EXPECT_EQ(24, rectOf(tree, apple).top);
  EXPECT_EQ(180 / 24, SendMessageW(tree, TVM_GETVISIBLECOUNT, 0, 0));
}

TEST_F(TreeViewTest, CustomDrawGivesEachItemItsFontAndTheLabelFollowsIt) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
  HTREEITEM fruit = add(tree, L"Fruit");
  LOGFONTW lf{};
  lf.lfHeight = 16;
  // Sets the label width expected at the end: five letters of 12 pixels and 2 pixels on each side
  // make 64.
  lf.lfWidth = 12;
  wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  HFONT wide = CreateFontIndirectW(&lf);
  std::vector<DWORD> stages;
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code != NM_CUSTOMDRAW) return;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
    stages.push_back(cd->nmcd.dwDrawStage);
    // The tree sends item stages only if the answer to CDDS_PREPAINT asks for them. Without this
    // line the item stage would never arrive and the font would not be changed.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) answers()[NM_CUSTOMDRAW] = CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      EXPECT_EQ(0, cd->iLevel);
      EXPECT_EQ(reinterpret_cast<DWORD_PTR>(fruit), cd->nmcd.dwItemSpec);
      SelectObject(cd->nmcd.hdc, wide);
      // Tells the tree that another font was selected into the device context, so that it measures
      // the text again before drawing.
      answers()[NM_CUSTOMDRAW] = CDRF_NEWFONT;
    }
  };
  InvalidateRect(tree, nullptr, TRUE);
  pump();
  // One item painted once gives exactly these two stages; a second paint would add to the list.
  EXPECT_EQ((std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT}), stages);
  const RECT label = rectOf(tree, fruit);
  EXPECT_EQ(5 * 12 + 4, label.right - label.left) << "measured in the font it was drawn with";
  // The handler selects the wide font, so it is removed first, then the window that drew with it,
  // and the font is deleted last.
  onNotify() = nullptr;
  DestroyWindow(tree);
  DeleteObject(wide);
}

TEST_F(TreeViewTest, ItemsAnOwnerMarksSelectedDrawAsSelected) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  HTREEITEM fruit = add(tree, L"Fruit");
  HTREEITEM nuts = add(tree, L"Nuts");
  // The pixel checks expect COLOR_HIGHLIGHT, the selection colour of a tree with the focus.
  // Without the focus, TVS_SHOWSELALWAYS still shows a selection, but normally in a duller colour.
  SetFocus(tree);
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(fruit));
  TVITEMW mark{};
  mark.mask = TVIF_STATE;
  mark.hItem = nuts;
  mark.state = TVIS_SELECTED;
  // Limits the change to the selected bit. Setting it this way does not move the caret, so two
  // items are marked selected at once.
  mark.stateMask = TVIS_SELECTED;
  SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&mark));
  pump();
  EXPECT_EQ(fruit, next(tree, nullptr, TVGN_CARET)) << "the caret stays";
  const RECT n = rectOf(tree, nuts), f = rectOf(tree, fruit);
  // The point 2 pixels in from the right edge lies in the margin beside the text, so it shows
  // background and not a letter. The check at 4 pixels past the edge shows that the highlight ends
  // with the label.
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), pixel(tree, n.right - 2, n.top + 2));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), pixel(tree, f.right - 2, f.top + 2));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(tree, n.right + 4, n.top + 2));
}

TEST_F(TreeViewTest, InfoTipsAskTheParentForTheItemUnderTheMouse) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_INFOTIP);
  HTREEITEM fruit = add(tree, L"Fruit", TVI_ROOT, TVI_LAST, 1);
  HTREEITEM nuts = add(tree, L"Nuts", TVI_ROOT, TVI_LAST, 2);
  HWND tip = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETTOOLTIPS, 0, 0));
  ASSERT_TRUE(tip);
  std::vector<HTREEITEM> asked;
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code != TVN_GETINFOTIPW) return;
    auto* info = reinterpret_cast<NMTVGETINFOTIPW*>(hdr);
    asked.push_back(info->hItem);
    // lParam is the data given to add(), so only Nuts gets a text. For Fruit the buffer is left as
    // it came, which means no tip.
    if (info->lParam == 2) wcsncpy(info->pszText, L"Good for you", static_cast<size_t>(info->cchTextMax));
  };
  pump();
  // The first pump handles the mouse move, advancing the clock passes the tip's delay without real
  // waiting, and the second pump runs what has become due.
  VRQTest::moveMouseTo(tree, centre(rectOf(tree, nuts)));
  pump();
  win::AdvanceClock(2000);
  pump();
  EXPECT_EQ((std::vector<HTREEITEM>{nuts}), asked);
  ASSERT_TRUE(IsWindowVisible(tip));
  wchar_t text[32] = {};
  GetWindowTextW(tip, text, 32);
  EXPECT_EQ(std::wstring(L"Good for you"), text);
  // An item the parent gives no tip shows none.
  VRQTest::moveMouseTo(tree, centre(rectOf(tree, fruit)));
  pump();
  win::AdvanceClock(2000);
  pump();
  EXPECT_EQ((std::vector<HTREEITEM>{nuts, fruit}), asked);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TreeViewTest, LabelEditingAsksBeginsAndKeepsWhatTheParentAccepts) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
  HTREEITEM fruit = add(tree, L"Fruit");
  std::vector<std::wstring> ended;
  onNotify() = [&](NMHDR* hdr) {
    if (hdr->code == TVN_ENDLABELEDITW) {
      auto* di = reinterpret_cast<NMTVDISPINFOW*>(hdr);
      // A null text is how a cancelled edit is reported. It must be replaced here, as a
      // std::wstring cannot be built from null.
      ended.push_back(di->item.pszText ? di->item.pszText : L"(cancelled)");
    }
  };
  HWND edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(fruit)));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit, reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0)));
  EXPECT_EQ(edit, GetFocus());
  // The typed text replaces the old label instead of adding to it: the result is "Apples", not
  // "FruitApples".
  type(L"Apples");
  // For this code TRUE accepts the new label, the opposite of TVN_BEGINLABELEDITW, where TRUE
  // refuses.
  answers()[TVN_ENDLABELEDITW] = TRUE;
  key(VK_RETURN);
  EXPECT_EQ(L"Apples", textOf(tree, fruit));
  EXPECT_EQ(tree, GetFocus());
  EXPECT_FALSE(IsWindow(edit));

  SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(fruit));
  type(L"Pears");
  // The parent's answer is still TRUE here, so it is Escape that drops the text and not a refusal.
  key(VK_ESCAPE);
  EXPECT_EQ(L"Apples", textOf(tree, fruit));
  answers()[TVN_ENDLABELEDITW] = FALSE;
  SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(fruit));
  type(L"Nuts");
  // FALSE means the edit is ended without being cancelled, so the parent is offered "Nuts" and it
  // is its answer that keeps the old label.
  EXPECT_TRUE(SendMessageW(tree, TVM_ENDEDITLABELNOW, FALSE, 0));
  EXPECT_EQ(L"Apples", textOf(tree, fruit)) << "a refused label is not kept";
  EXPECT_EQ((std::vector<std::wstring>{L"Apples", L"(cancelled)", L"Nuts"}), ended);

  answers()[TVN_BEGINLABELEDITW] = TRUE;
  EXPECT_FALSE(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(fruit)));
  EXPECT_FALSE(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
}

TEST_F(TreeViewTest, TypedLettersMoveTheCaretToTheNextVisibleItemSoBeginning) {
  HWND tree = makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
  HTREEITEM fruit = add(tree, L"Fruit");
  add(tree, L"Fig", fruit);  // hidden while Fruit is closed
  HTREEITEM figs = add(tree, L"Figs");
  SetFocus(tree);
  takeHeard();
  type(L"f");
  EXPECT_EQ(fruit, next(tree, nullptr, TVGN_CARET));
  // The letter extends the search to "fi" instead of starting a new one. Fruit no longer matches
  // and Fig is hidden, which leaves Figs; a new search for "i" would find nothing.
  type(L"i");
  EXPECT_EQ(figs, next(tree, nullptr, TVGN_CARET)) << "only visible items are found";
  std::vector<Heard> heard = takeHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(static_cast<UINT>(TVC_BYKEYBOARD), heard.back().action);
}

}  // namespace
