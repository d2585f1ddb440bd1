#include "Controls/SkinFileImage.h"

#include "ImageEngine/IFileImage.h"
#include "ImageEngine/ManagedImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

namespace {

const COLORREF kNoColor = 0xFFFFFFFF;
const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP;

}  // namespace

BEGIN_MESSAGE_MAP(SkinFileImage, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_PRINT, &SkinFileImage::OnPrint)
END_MESSAGE_MAP()

SkinFileImage::SkinFileImage(IFileImage* image)
    : drawingStyle_(0),
      verticalAlignment_(2),
      horizontalAlignment_(2),
      backgroundColor_(GetSysColor(COLOR_BTNFACE)),
      transparent_(false),
      composite_(false),
      image_(image != nullptr ? image : new ManagedImage()) {}

SkinFileImage::~SkinFileImage() {
  if (m_hWnd != nullptr) DestroyWindow();
  delete image_;
}

COLORREF SkinFileImage::getStoredBackgroundColor() { return backgroundColor_; }

void SkinFileImage::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION();
  if (parent == nullptr ||
      !Create(nullptr, L"", kStyle, RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id)))
    VRQ_THROW(CreateSkinFileImageException("Error creating SkinFileImage."));
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinFileImage::setImage(const std::wstring& filename) {
  VRQ_TRACE_FUNCTION_ARGS("filename=" << filename);
  if (m_hWnd != nullptr) Invalidate(FALSE);
  if (filename.empty())
    image_->unload();
  else
    image_->load(filename);
}

std::wstring SkinFileImage::getImage() { return image_->getFilename(); }

SIZE SkinFileImage::getImageSize() { return image_->getSize(); }

void SkinFileImage::setBackgroundColor(COLORREF color) {
  backgroundColor_ = color;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void SkinFileImage::setAlignment(const AlignmentPair& align) {
  verticalAlignment_ = align.first;
  horizontalAlignment_ = align.second;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

AlignmentPair SkinFileImage::getAlignment() { return AlignmentPair(verticalAlignment_, horizontalAlignment_); }

void SkinFileImage::setDrawingStyle(int style) {
  drawingStyle_ = style;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

int SkinFileImage::getDrawingStyle() { return drawingStyle_; }

void SkinFileImage::setToolTip(const std::wstring& toolTip) { setProperty(L"tooltip", toolTip); }

std::wstring SkinFileImage::getToolTip() {
  std::wstring value;
  getProperty(L"tooltip", value);
  return value;
}

bool SkinFileImage::drawImageInto(CDC* dc, const RECT& rect) {
  if (!image_->isLoaded()) return false;
  image_->draw(dc, &rect, transparent_ ? kNoColor : backgroundColor_, drawingStyle_, getAlignment());
  return true;
}

bool SkinFileImage::drawImage(CDC* dc) {
  RECT client{0, 0, 0, 0};
  if (m_hWnd != nullptr) GetClientRect(&client);
  return drawImageInto(dc, client);
}

void SkinFileImage::getProperty(const std::wstring& name, std::wstring& value) {
  static const PropertyTable<SkinFileImage, PropertyResult> table{
      {L"tooltip", [](SkinFileImage& s, const std::wstring& name,
                      PropertyResult value) { s.propertyHandler_.getProperty(name, value); }},
      {L"image", [](SkinFileImage& s, const std::wstring&, PropertyResult value) { value = s.image_->getFilename(); }},
  };
  if (!table.dispatch(*this, name, value)) value.clear();
}

void SkinFileImage::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinFileImage> table{
      {L"image",
       [](SkinFileImage& s, PropertyValue, PropertyValue value) {
         try {
           s.setImage(value);
         } catch (const UnableToLoadImageException&) {
           s.image_->unload();
           VRQ_THROW_INFO(InvalidPropertyValueException("Could not load image file."), "path=" << value);
         }
       }},
      {L"drawingstyle",
       [](SkinFileImage& s, PropertyValue, PropertyValue value) { s.drawingStyle_ = readDrawingStyles(value); }},
      {L"imagealignment",
       [](SkinFileImage& s, PropertyValue, PropertyValue value) {
         const AlignmentPair align = readAlignmentPair(value);
         s.verticalAlignment_ = align.first;
         s.horizontalAlignment_ = align.second;
       }},
      {L"bgcolor",
       [](SkinFileImage& s, PropertyValue, PropertyValue value) { s.backgroundColor_ = readColour(value); }},
      {L"transparent",
       [](SkinFileImage& s, PropertyValue, PropertyValue value) { s.transparent_ = readBoolean(value); }},
      {L"tooltip",
       [](SkinFileImage& s, PropertyValue name, PropertyValue value) { s.propertyHandler_.setProperty(name, value); }},
      {L"composite",
       [](SkinFileImage& s, PropertyValue, PropertyValue value) {
         s.composite_ = readBoolean(value);
         if (s.composite_ && s.m_hWnd != nullptr) s.ShowWindow(SW_HIDE);
       }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name"), "name=" << name);
}

void SkinFileImage::resetProperties() {
  VRQ_TRACE_FUNCTION();
  verticalAlignment_ = 2;
  horizontalAlignment_ = 2;
  drawingStyle_ = 0;
  backgroundColor_ = GetSysColor(COLOR_BTNFACE);
  image_->unload();
  transparent_ = false;
  propertyHandler_.resetProperties();
  if (composite_ && m_hWnd != nullptr) ShowWindow(SW_SHOW);
  composite_ = false;
}

void SkinFileImage::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0)
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinFileImage bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinFileImage::getBackgroundColor() { return transparent_ ? kNoColor : backgroundColor_; }

bool SkinFileImage::isComposite() { return composite_; }

void SkinFileImage::paintComposite(CDC* dc, const RECT* rect) {
  if (!transparent_) dc->FillSolidRect(rect, backgroundColor_);
  drawImageInto(dc, *rect);
}

void SkinFileImage::paintClient(CDC* dc, const RECT& client) {
  if (transparent_) {
    CWnd* parent = GetParent();
    HBRUSH brush = parent == nullptr ? nullptr
                                     : reinterpret_cast<HBRUSH>(parent->SendMessage(
                                           WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc->m_hDC),
                                           reinterpret_cast<LPARAM>(m_hWnd)));
    if (brush != nullptr) ::FillRect(dc->m_hDC, &client, brush);
  } else {
    dc->FillSolidRect(&client, getBackgroundColor());
  }
  drawImage(dc);
}

bool SkinFileImage::paintBuffered(CDC* target) {
  RECT client;
  GetClientRect(&client);
  CDC memDC;
  CBitmap bitmap;
  if (target == nullptr || !memDC.CreateCompatibleDC(target) ||
      !bitmap.CreateCompatibleBitmap(target, client.right, client.bottom))
    return false;
  CBitmap* previous = memDC.SelectObject(&bitmap);
  paintClient(&memDC, client);
  target->BitBlt(0, 0, client.right, client.bottom, &memDC, 0, 0, SRCCOPY);
  memDC.SelectObject(previous);
  return true;
}

void SkinFileImage::OnPaint() {
  MemDC memDC;
  if (!memDC.create(this)) {
    VRQ_TRACE_ERROR("SkinFileImage::OnPaint(): Could not create MemDC");
    return;
  }
  paintClient(&memDC, *memDC.getRect());
}

BOOL SkinFileImage::OnEraseBkgnd(CDC*) { return TRUE; }

// The print flags do not matter: the control has no frame or children.
LRESULT SkinFileImage::OnPrint(WPARAM wParam, LPARAM) {
  if (!paintBuffered(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
    VRQ_TRACE_ERROR("SkinFileImage::OnPrint(): Could not create MemDC");
  return 0;
}

}  // namespace UI
}  // namespace VRQ
