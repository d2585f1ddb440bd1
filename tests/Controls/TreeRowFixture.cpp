#include "TreeRowFixture.h"

#include <cwchar>

#include "Skin/SkinManager.h"

namespace VRQTest {

using VRQ::Skin::SkinManager;

std::string str(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

TreeRowTest::TreeRowTest() {
  SkinManager& manager = SkinManager::instance();
  const std::wstring fonts = images.writeText("fonts.xml", "<skindefinition version=\"1.0\"/>");
  manager.setThemePath(fonts.substr(0, fonts.size() - 9));
  manager.setThemeSearchPaths({L"."});
  dropPropertySets();
  tree.create(&owner, 7, true);
  tree.setBounds(0, 0, 200, 100);
  tree.setProperty(L"bgcolor", L"20, 40, 60");
  capture.logger().clear();
}

TreeRowTest::~TreeRowTest() {
  tree.DestroyWindow();
  dropPropertySets();
}

void TreeRowTest::dropPropertySets() {
  // Reading the (empty) fonts of the scratch theme drops every set.
  SkinManager::instance().loadFonts();
}

void TreeRowTest::defineSet(const std::wstring& name,
                            const std::vector<std::pair<std::wstring, std::wstring>>& properties) {
  SkinManager& manager = SkinManager::instance();
  manager.onPropertiesDefined(name);
  for (const auto& property : properties) manager.onPropertyDefined(property.first, property.second);
  manager.onPropertiesEnd();
}

void TreeRowTest::defineFont(const std::wstring& name, int size) {
  defineSet(name, {{L"textfont", gdi::kTestFontFace}, {L"textsize", std::to_wstring(size)}});
}

std::wstring TreeRowTest::picture(const std::string& name, COLORREF colour, int size) {
  const DWORD argb = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  return images.writePng(name, size, size, std::vector<DWORD>(static_cast<std::size_t>(size * size), argb));
}

std::wstring TreeRowTest::pictures(const std::string& stem, int count, int size) {
  std::wstring list;
  for (int i = 0; i < count; ++i)
    list += (i ? L"," : L"") + picture(stem + std::to_string(i) + ".png", pictureColour(i), size);
  return list;
}

VRQ::TreeNodeID TreeRowTest::insert(VRQ::UI::SkinXtdTreeItem& row, VRQ::TreeNodeID parent, int height) {
  const VRQ::TreeNodeID id = tree.insert(&row, parent, VRQ::InvalidTreeNodeID);
  VRQ::UI::SkinXtdTreeItem::LookInfo look;
  row.getLookInfo(look);
  look.font = LOGFONTW{};
  look.font.lfHeight = height;
  std::wcsncpy(look.font.lfFaceName, gdi::kTestFontFace, LF_FACESIZE - 1);
  look.textColor = RGB(250, 250, 250);
  row.setLookInfo(look);
  return id;
}

void TreeRowTest::paint(VRQ::UI::SkinXtdTreeItem& row, int flags, int top, int indent, int width) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, 100);
  HGDIOBJ old = SelectObject(memory, bitmap);
  {
    CDC dc;
    dc.Attach(memory);
    dc.FillSolidRect(0, 0, width, 100, kBackground);
    VRQ::UI::SkinXtdTreeItem::PaintContext context{};
    context.dc = &dc;
    context.top = top;
    context.indent = indent;
    context.width = width;
    context.flags = flags;
    row.paintItem(context);
    EXPECT_EQ(kBackground, dc.GetBkColor()) << "the row restores the background colour";
    dc.Detach();
  }
  surface.assign(static_cast<std::size_t>(width * 100), 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < width; ++x) surface[static_cast<std::size_t>(y * width + x)] = GetPixel(memory, x, y);
  surfaceWidth = width;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF TreeRowTest::pixel(int x, int y) const { return surface.at(static_cast<std::size_t>(y * surfaceWidth + x)); }

std::string TreeRowTest::scan(int y, int x0, int x1, COLORREF colour) const {
  std::string out;
  for (int x = x0; x <= x1; ++x) out += pixel(x, y) == colour ? 'o' : '.';
  return out;
}

std::vector<std::string> TreeRowTest::said(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& line : capture.logger().linesWith(text)) {
    const std::size_t start = line.find(") ");
    out.push_back(start == std::string::npos ? line : line.substr(start + 2));
  }
  return out;
}

COLORREF TreeRowTest::halfWay(COLORREF background, COLORREF colour) {
  auto mix = [](int from, int to) { return from + (to - from) * 128 / 256; };
  return RGB(mix(GetRValue(background), GetRValue(colour)), mix(GetGValue(background), GetGValue(colour)),
             mix(GetBValue(background), GetBValue(colour)));
}

}  // namespace VRQTest
