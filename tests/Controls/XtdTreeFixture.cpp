#include "XtdTreeFixture.h"

#include <commctrl.h>

#include <string>

#include "Controls/SkinNotify.h"
#include "support/MessagePump.h"

namespace VRQTest {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;

BEGIN_MESSAGE_MAP(XtdTreeOwner, CWnd)
  ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &XtdTreeOwner::OnVRQNotify)
END_MESSAGE_MAP()

XtdTreeOwner::XtdTreeOwner() {
  CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 300, 200, nullptr, nullptr);
}

XtdTreeOwner::~XtdTreeOwner() { DestroyWindow(); }

BOOL XtdTreeOwner::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == NM_DBLCLK) {
    heard.push_back("dblclk");
  } else if (header->code == NM_RCLICK) {
    heard.push_back("rclick");
  } else if (header->code == NM_KEYDOWN) {
    heard.push_back("key " + std::to_string(reinterpret_cast<const NMKEY*>(lParam)->nVKey));
  } else if (header->code == TVN_GETINFOTIPW) {
    auto* request = reinterpret_cast<NMTVGETINFOTIPW*>(lParam);
    heard.push_back("tip");
    offeredTipSize = request->cchTextMax;
    if (pointTip)
      request->pszText = const_cast<wchar_t*>(tip.c_str());
    else
      tip.copy(request->pszText, static_cast<std::size_t>(request->cchTextMax - 1));
  } else {
    return CWnd::OnNotify(0, lParam, pResult);
  }
  *pResult = 0;
  return TRUE;
}

LRESULT XtdTreeOwner::OnVRQNotify(WPARAM wParam, LPARAM) {
  heard.push_back("skin " + std::to_string(VRQ::UI::notifyHeaderOf(wParam)->code));
  return 0;
}

TestRow::TestRow(std::wstring text, int rowHeight, bool* deletedFlag) : height(rowHeight), deleted(deletedFlag) {
  text_ = std::move(text);
}

TestRow::~TestRow() {
  if (deleted != nullptr) *deleted = true;
}

void TestRow::paintItem(const PaintContext& context) {
  painted.push_back(context);
  if (basePaint) SkinXtdTreeItem::paintItem(context);
}

void TestRow::onLButtonUp(const POINT& pressed, const POINT& released) {
  releases.push_back(pressed);
  releases.push_back(released);
}

bool TestRow::isCollapseButtonClicked(const POINT& point) {
  doubleClicks.push_back(point);
  return collapseButton;
}

XtdTreeTest::XtdTreeTest(bool multiSelect) {
  tree.create(&owner, 7, multiSelect);
  tree.setBounds(0, 0, 200, 100);
}

XtdTreeTest::~XtdTreeTest() { tree.DestroyWindow(); }

TreeNodeID XtdTreeTest::add(const wchar_t* text, TreeNodeID parent, int height) {
  rows.push_back(std::make_unique<TestRow>(text, height));
  return tree.insert(rows.back().get(), parent, InvalidTreeNodeID);
}

std::wstring XtdTreeTest::displayed() {
  std::wstring out;
  for (TreeNodeID id = tree.getNextItem(InvalidTreeNodeID, true); id != InvalidTreeNodeID;
       id = tree.getNextItem(id, true))
    out += (out.empty() ? L"" : L" ") + tree.getNode(id)->getText();
  return out;
}

std::wstring XtdTreeTest::selected() {
  std::wstring out;
  for (TreeNodeID id : tree.getSelection()) out += (out.empty() ? L"" : L" ") + tree.getNode(id)->getText();
  return out;
}

void XtdTreeTest::paint() {
  for (auto& r : rows) r->painted.clear();
  tree.Invalidate(FALSE);
  tree.UpdateWindow();
}

COLORREF XtdTreeTest::pixel(int x, int y) {
  tree.UpdateWindow();
  HDC dc = GetDC(tree.m_hWnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(tree.m_hWnd, dc);
  return colour;
}

int XtdTreeTest::clientWidth() {
  RECT client;
  tree.GetClientRect(&client);
  return client.right;
}

}  // namespace VRQTest
