#include <gtest/gtest.h>

#include <afxwin.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "Controls/SkinGrid.h"
#include "Controls/SkinListBox.h"
#include "UI/Directory/DirectoryCards.h"
#include "UI/Directory/DirectoryRows.h"
#include "UI/Directory/DirectorySelection.h"
#include "vrqdata/Directory.h"

namespace {

using VRQ::Data::ContactNotFoundException;
using VRQ::UI::DirectoryMenu;
using VRQ::UI::SkinGrid;
using VRQ::UI::SkinListBox;
typedef VRQ::Data::Directory::Contact Contact;

Contact person(const std::wstring& nick, const std::wstring& first, const std::wstring& last) {
  Contact c;
  c.nickname = nick;
  c.firstName = first;
  c.lastName = last;
  return c;
}

// The controller's contacts by nickname, as getContact finds them.
struct Book {
  std::map<std::wstring, Contact> contacts;
  int lookups = 0;
  void put(const Contact& c) { contacts[c.nickname] = c; }
  VRQ::UI::DirectoryContactLookup lookup() {
    return [this](const std::wstring& nick) {
      ++lookups;
      auto it = contacts.find(nick);
      if (it == contacts.end()) throw ContactNotFoundException("gone");
      return it->second;
    };
  }
  std::list<Contact> list(const std::vector<std::wstring>& nicks) const {
    std::list<Contact> out;
    for (const auto& n : nicks) out.push_back(contacts.at(n));
    return out;
  }
};

// Cards that remember which item they are and whether they are selected,
// as the list box keeps both with the item.
struct FakeCards : VRQ::UI::IDirectoryCardItems {
  struct Card {
    std::wstring nick;
    int item;
    bool selected;
  };
  std::vector<Card> cards;
  int nextItem = 100;
  int cardCount() const override { return static_cast<int>(cards.size()); }
  std::wstring cardNickname(int i) const override { return cards.at(static_cast<size_t>(i)).nick; }
  void deleteCard(int i) override { cards.erase(cards.begin() + i); }
  void insertCard(int i, const std::wstring& n) override { cards.insert(cards.begin() + i, Card{n, nextItem++, false}); }
  void appendCard(const std::wstring& n) override { cards.push_back(Card{n, nextItem++, false}); }
  std::wstring order() const {
    std::wstring s;
    for (const auto& c : cards) s += (s.empty() ? L"" : L" ") + c.nick;
    return s;
  }
  const Card& card(const std::wstring& n) const {
    for (const auto& c : cards)
      if (c.nick == n) return c;
    throw std::runtime_error("no card");
  }
};

TEST(DirectoryCardOrderTest, KeysFollowTheNameOrderAndCompareByCodeUnit) {
  const std::vector<Contact> people = {person(L"annl", L"Ann", L"Lee"), person(L"bobl", L"Bob", L"Lee"),
                                       person(L"annl2", L"Ann", L"Lea"), person(L"blank", L"", L"")};
  struct Case {
    bool firstNameFirst;
    std::wstring order;
  } cases[] = {{true, L"blank annl2 annl bobl"}, {false, L"blank annl2 annl bobl"}};
  for (const Case& c : cases) {
    Book book;
    for (const auto& p : people) book.put(p);
    FakeCards cards;
    VRQ::UI::mergeDirectoryCards(cards, book.list({L"bobl", L"annl", L"annl2", L"blank"}), book.lookup(),
                                 c.firstNameFirst);
    EXPECT_EQ(c.order, cards.order()) << c.firstNameFirst;
  }
  // The TAB puts Lee before Leeds; case matters.
  EXPECT_LT(VRQ::UI::directoryCardSortKey(person(L"x", L"A", L"Lee"), false),
            VRQ::UI::directoryCardSortKey(person(L"y", L"A", L"Leeds"), false));
  EXPECT_EQ(L"Lee\tAnn\tannl", VRQ::UI::directoryCardSortKey(person(L"annl", L"Ann", L"Lee"), false));
  EXPECT_EQ(L"Ann\tLee\tannl", VRQ::UI::directoryCardSortKey(person(L"annl", L"Ann", L"Lee"), true));
}

struct CardMergeTest : ::testing::Test {
  Book book;
  FakeCards cards;
  void start(const std::vector<std::wstring>& nicks) {
    VRQ::UI::mergeDirectoryCards(cards, book.list(nicks), book.lookup(), true);
    for (auto& c : cards.cards) c.selected = true;
  }
  void merge(const std::vector<std::wstring>& nicks) {
    VRQ::UI::mergeDirectoryCards(cards, book.list(nicks), book.lookup(), true);
  }
};

TEST_F(CardMergeTest, ACardWhoseNameMovesLaterKeepsItsItemAndThePassedCardsAreNew) {
  for (auto n : {L"A", L"X", L"C", L"D"}) book.put(person(n, n, L""));
  book.put(person(L"X", L"B", L""));  // A, X(as B), C, D
  start({L"A", L"X", L"C", L"D"});
  ASSERT_EQ(L"A X C D", cards.order());
  const int xItem = cards.card(L"X").item, aItem = cards.card(L"A").item;
  book.put(person(L"X", L"E", L""));  // X now sorts after D
  merge({L"A", L"X", L"C", L"D"});
  EXPECT_EQ(L"A C D X", cards.order());
  EXPECT_EQ(xItem, cards.card(L"X").item);
  EXPECT_TRUE(cards.card(L"X").selected);
  EXPECT_EQ(aItem, cards.card(L"A").item);
  EXPECT_FALSE(cards.card(L"C").selected);
  EXPECT_FALSE(cards.card(L"D").selected);
}

TEST_F(CardMergeTest, ACardWhoseNameMovesEarlierBecomesANewItem) {
  for (auto n : {L"A", L"B", L"C"}) book.put(person(n, n, L""));
  book.put(person(L"X", L"X", L""));
  start({L"A", L"B", L"C", L"X"});
  const int bItem = cards.card(L"B").item, cItem = cards.card(L"C").item, xItem = cards.card(L"X").item;
  book.put(person(L"X", L"AB", L""));  // between A and B
  merge({L"A", L"B", L"C", L"X"});
  EXPECT_EQ(L"A X B C", cards.order());
  EXPECT_NE(xItem, cards.card(L"X").item);
  EXPECT_FALSE(cards.card(L"X").selected);
  EXPECT_EQ(bItem, cards.card(L"B").item);
  EXPECT_EQ(cItem, cards.card(L"C").item);
}

TEST_F(CardMergeTest, DroppedAddedAndVanishedContacts) {
  for (auto n : {L"A", L"B", L"C", L"D"}) book.put(person(n, n, L""));
  start({L"A", L"B", L"C"});
  const int aItem = cards.card(L"A").item, cItem = cards.card(L"C").item;
  merge({L"A", L"C", L"D"});
  EXPECT_EQ(L"A C D", cards.order());
  EXPECT_EQ(aItem, cards.card(L"A").item);
  EXPECT_EQ(cItem, cards.card(L"C").item);
  EXPECT_TRUE(cards.card(L"C").selected);

  // A card whose contact left the directory goes; the rest stay.
  book.contacts.erase(L"A");
  merge({L"C", L"D"});
  EXPECT_EQ(L"C D", cards.order());
  EXPECT_EQ(cItem, cards.card(L"C").item);

  merge({});
  EXPECT_EQ(L"", cards.order());
}

// A shown parent for the real controls.
struct Parent : CWnd {
  Parent() { CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  ~Parent() override { DestroyWindow(); }
};

std::wstring gridNicknames(const SkinGrid& grid) {
  std::wstring s;
  for (SkinGrid::Item* row = grid.getFirstItem(); row != nullptr; row = grid.getSuccessor(row))
    s += (s.empty() ? L"" : L" ") + row->getSubItem(VRQ::UI::DirColNickname)->text();
  return s;
}

std::wstring joined(const std::vector<std::wstring>& v) {
  std::wstring s;
  for (const auto& n : v) s += (s.empty() ? L"" : L" ") + n;
  return s;
}

struct DirectoryControlsTest : ::testing::Test {
  Parent parent;
  SkinGrid grid;
  SkinListBox cards;
  Book book;
  void SetUp() override {
    grid.create(&parent, 5932, VRQ::UI::DirColCount, true);
    cards.create(&parent, 5933, true);
    for (auto n : {L"ann", L"bob", L"cy", L"dee"}) book.put(person(n, n, n));
  }
  void mergeRows(const std::vector<std::wstring>& nicks) {
    VRQ::UI::mergeDirectoryRows(grid, book.list(nicks), [](SkinGrid::Item* row, const Contact& c) {
      VRQ::UI::writeDirectoryRow(row, c, true, [](const std::wstring& key) { return key; });
    });
  }
};

TEST_F(DirectoryControlsTest, RowsOfContactsThatStayKeepTheirPlaceAndSelection) {
  mergeRows({L"ann", L"bob", L"cy"});
  ASSERT_EQ(L"ann bob cy", gridNicknames(grid));
  SkinGrid::Item* bob = grid.getItem(1);
  grid.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

  mergeRows({L"cy", L"bob", L"ann"});
  EXPECT_EQ(L"ann bob cy", gridNicknames(grid));
  EXPECT_EQ(bob, grid.getItem(1));
  EXPECT_EQ(L"bob", joined(VRQ::UI::selectedRowNicknames(grid)));

  mergeRows({L"dee", L"bob", L"cy"});
  EXPECT_EQ(L"bob cy dee", gridNicknames(grid));
  EXPECT_EQ(bob, grid.getItem(0));
  EXPECT_EQ(L"bob", joined(VRQ::UI::selectedRowNicknames(grid)));

  mergeRows({});
  EXPECT_EQ(0u, grid.getItemCount());
  EXPECT_TRUE(VRQ::UI::selectedRowNicknames(grid).empty());
}

TEST_F(DirectoryControlsTest, CardsOfTheListBoxKeepTheirSelectionThroughAMerge) {
  VRQ::UI::ListBoxCardItems items(cards);
  VRQ::UI::mergeDirectoryCards(items, book.list({L"cy", L"ann", L"bob"}), book.lookup(), true);
  cards.SetSel(1, TRUE);  // bob
  VRQ::UI::mergeDirectoryCards(items, book.list({L"dee", L"bob", L"cy"}), book.lookup(), true);
  EXPECT_EQ(L"bob", joined(VRQ::UI::selectedCardNicknames(cards)));
  EXPECT_EQ(3, cards.GetCount());
  EXPECT_EQ(L"dee", items.cardNickname(2));
}

TEST_F(DirectoryControlsTest, ClearingTheSelectionClearsRowsAndCards) {
  mergeRows({L"ann", L"bob", L"cy"});
  grid.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  grid.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  VRQ::UI::ListBoxCardItems items(cards);
  VRQ::UI::mergeDirectoryCards(items, book.list({L"ann", L"bob"}), book.lookup(), true);
  cards.SetSel(0, TRUE);
  ASSERT_EQ(L"ann cy", joined(VRQ::UI::selectedRowNicknames(grid)));

  VRQ::UI::clearDirectorySelection(grid, cards);
  EXPECT_TRUE(VRQ::UI::selectedRowNicknames(grid).empty());
  EXPECT_TRUE(VRQ::UI::selectedCardNicknames(cards).empty());
}

TEST_F(DirectoryControlsTest, ARightClickOnACardSelectsItUnlessItIsPartOfTheSelection) {
  VRQ::UI::ListBoxCardItems items(cards);
  VRQ::UI::mergeDirectoryCards(items, book.list({L"ann", L"bob", L"cy", L"dee"}), book.lookup(), true);
  cards.SetSel(0, TRUE);
  cards.SetSel(1, TRUE);
  cards.SetSel(2, TRUE);
  VRQ::UI::selectCardForMenu(cards, 1);
  EXPECT_EQ(L"ann bob cy", joined(VRQ::UI::selectedCardNicknames(cards)));
  VRQ::UI::selectCardForMenu(cards, 3);
  EXPECT_EQ(L"dee", joined(VRQ::UI::selectedCardNicknames(cards)));
  VRQ::UI::selectCardForMenu(cards, -1);
  EXPECT_EQ(L"dee", joined(VRQ::UI::selectedCardNicknames(cards)));
}

TEST(DirectoryMenuTest, WhichMenuOpens) {
  struct Case {
    bool context, callAt;
    DirectoryMenu mouse, key;
  } cases[] = {
      {true, false, DirectoryMenu::Context, DirectoryMenu::Context},
      {true, true, DirectoryMenu::Context, DirectoryMenu::Context},
      {false, true, DirectoryMenu::CallAt, DirectoryMenu::None},
      {false, false, DirectoryMenu::None, DirectoryMenu::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.mouse, VRQ::UI::directoryMouseMenu(c.context, c.callAt));
    EXPECT_EQ(c.key, VRQ::UI::directoryKeyMenu(c.context));
  }
}

TEST_F(DirectoryControlsTest, ARowShowsThePreferredPhoneAndLeavesPersonalColumnsForAGlobalBook) {
  struct Case {
    int type;
    std::wstring phone, typeText;
  } cases[] = {{1, L"111", L"PHONE_TYPE_HOME"}, {2, L"222", L"PHONE_TYPE_WORK"}, {3, L"333", L"PHONE_TYPE_MOBILE"},
               {4, L"", L""}, {0, L"", L""}};
  SkinGrid::Item* row = grid.addItem(true);
  for (const Case& c : cases) {
    Contact contact = person(L"n", L"F", L"L");
    contact.homePhoneNumber = L"111";
    contact.businessPhoneNumber = L"222";
    contact.mobile = L"333";
    contact.pager = L"444";
    contact.preferredPhoneType = c.type;
    VRQ::UI::writeDirectoryRow(row, contact, true, [](const std::wstring& k) { return k; });
    EXPECT_EQ(c.phone, row->getSubItem(VRQ::UI::DirColPhone)->text()) << c.type;
    EXPECT_EQ(c.typeText, row->getSubItem(VRQ::UI::DirColPhoneType)->text()) << c.type;
  }
  Contact personal = person(L"n", L"F", L"L");
  personal.group = L"Work";
  VRQ::UI::writeDirectoryRow(row, personal, true, [](const std::wstring& k) { return k; });
  Contact global = person(L"n", L"F", L"L");
  global.group = L"Other";
  VRQ::UI::writeDirectoryRow(row, global, false, [](const std::wstring& k) { return k; });
  EXPECT_EQ(L"Work", row->getSubItem(VRQ::UI::DirColGroup)->text());
}

TEST(DirectoryColumnKeysTest, WidthsAreKeptPerTheme) {
  EXPECT_STREQ(L"dirColOrder", VRQ::UI::directoryColumnOrderKey());
  EXPECT_EQ(L"dirColWidth3_Default", VRQ::UI::directoryColumnWidthKey(3, L"Default"));
}

}  // namespace
