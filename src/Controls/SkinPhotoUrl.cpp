#include "Controls/SkinPhotoUrl.h"

#include <algorithm>

#include "ImageEngine/AlignRect.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/RectSize.h"

namespace VRQ {
namespace UI {

namespace {

const int kGap = 3;
const int kBandMargin = 5;
const COLORREF kBandShade = RGB(50, 50, 50);
const COLORREF kNoColor = 0xFFFFFFFF;
const AlignmentPair kCentre(2, 2);
const AlignmentPair kCentreLeft(2, 0);
const AlignmentPair kCentreRight(2, 1);
const AlignmentPair kTopLeft(0, 0);

SIZE sizeOf(ManagedImage& image) { return image.isLoaded() ? image.getSize() : SIZE{0, 0}; }

RECT measure(HDC dc, const std::wstring& text) {
  RECT r = {0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  return r;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinPhotoUrl, SkinUrlImage)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(WM_SETFONT, &SkinPhotoUrl::OnSetFont)
END_MESSAGE_MAP()

SkinPhotoUrl::SkinPhotoUrl(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator)
    : SkinUrlImage(uiThreadActionQueue, authenticator),
      overlayEnabled_(true),
      showStatusIcon_(true),
      statusCode_(STATUS_UNKNOWN),
      clickActionEnabled_(false),
      pressed_(false),
      statusIconRect_{0, 0, 0, 0} {}

SkinPhotoUrl::~SkinPhotoUrl() { font_.DeleteObject(); }

void SkinPhotoUrl::setText(const std::wstring& text) {
  text_ = text;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

std::wstring SkinPhotoUrl::getText() { return text_; }

void SkinPhotoUrl::setStatusImage(int statusCode) {
  statusCode_ = statusCode;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

int SkinPhotoUrl::getStatusImage() { return statusCode_; }

void SkinPhotoUrl::enableClickAction() {
  if (clickActionEnabled_) return;
  clickActionEnabled_ = true;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void SkinPhotoUrl::disableClickAction() {
  if (!clickActionEnabled_) return;
  clickActionEnabled_ = false;
  if (m_hWnd != nullptr) Invalidate(FALSE);
  pressed_ = false;
}

ManagedImage& SkinPhotoUrl::chooseStatusImage() {
  switch (statusCode_) {
    case STATUS_UNAVAILABLE:
      return unavailableImage_;
    case STATUS_AWAY:
      return awayImage_;
    case STATUS_CONNECTED:
      return connectedImage_;
    case STATUS_ACTIVE_AVAILABLE:
      return activeAvailableImage_;
    case STATUS_ACTIVE_ON_PHONE:
      return activeOnPhoneImage_;
    case STATUS_VOICE_MAIL:
      return voiceMailImage_;
    case STATUS_QUESTION:
      return questionImage_;
    case STATUS_PENDING:
      return pendingImage_;
    default:
      break;
  }
  if (statusCode_ >= STATUS_LIST_FIRST && statusCode_ <= STATUS_LIST_LAST) {
    const size_t entry = static_cast<size_t>(statusCode_ - STATUS_LIST_FIRST);
    if (entry < imageList_.size()) return imageList_[entry];
  }
  return unknownImage_;
}

void SkinPhotoUrl::loadImage(ManagedImage& image, const std::wstring& value) {
  try {
    image.load(value);
  } catch (const UnableToLoadImageException&) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Could not load image file."), "Could not load image file " << value);
  }
}

void SkinPhotoUrl::loadImageList(const std::wstring& value) {
  imageList_.clear();
  for (const std::wstring& line : readLineList(value)) {
    imageList_.push_back(ManagedImage());
    try {
      imageList_.back().load(line);
    } catch (const UnableToLoadImageException&) {
      imageList_.pop_back();
      VRQ_THROW_INFO(InvalidPropertyValueException("Could not load image file."),
                     "Could not load image file " << line);
    }
  }
  if (imageList_.size() > MAX_LIST_IMAGES) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Too many images specified"), "count=" << imageList_.size());
  }
}

void SkinPhotoUrl::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << urlWithoutCredentials(value));
  static const auto font = [](SkinPhotoUrl& s, PropertyValue name, PropertyValue value) {
    s.propertyHandler().setProperty(name, value);
  };
  static const PropertyTable<SkinPhotoUrl> table{
      {L"image", [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.clickImage_, value); }},
      {L"connectedimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.connectedImage_, value); }},
      {L"awayimage", [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.awayImage_, value); }},
      {L"unavailableimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.unavailableImage_, value); }},
      {L"unknownimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.unknownImage_, value); }},
      {L"activeavailableimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.activeAvailableImage_, value); }},
      {L"activeonphoneimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.activeOnPhoneImage_, value); }},
      {L"voicemailimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.voiceMailImage_, value); }},
      {L"questionimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.questionImage_, value); }},
      {L"pendingimage",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImage(s.pendingImage_, value); }},
      {L"imagelist", [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.loadImageList(value); }},
      {L"text", [](SkinPhotoUrl& s, PropertyValue,
                   PropertyValue value) { s.setText(Data::ResourcesManager::instance().getString(value)); }},
      {L"textfont", font},
      {L"textsize", font},
      {L"textstyle", font},
      {L"overlayenabled",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.overlayEnabled_ = readBoolean(value); }},
      {L"showstatusicon",
       [](SkinPhotoUrl& s, PropertyValue, PropertyValue value) { s.showStatusIcon_ = readBoolean(value); }},
  };
  if (!table.dispatch(*this, name, value)) SkinUrlImage::setProperty(name, value);
}

void SkinPhotoUrl::resetProperties() {
  SkinUrlImage::resetProperties();
  text_.clear();
  statusCode_ = STATUS_UNKNOWN;
  clickActionEnabled_ = false;
  overlayEnabled_ = true;
  pressed_ = false;
  showStatusIcon_ = true;
  for (ManagedImage* image : {&unknownImage_, &unavailableImage_, &awayImage_, &connectedImage_,
                              &activeAvailableImage_, &activeOnPhoneImage_, &voiceMailImage_, &clickImage_})
    image->unload();
  // The question and pending icons stay: a theme that does not name them
  // keeps showing the ones it had.
  for (ManagedImage& image : imageList_) image.unload();
}

std::wstring SkinPhotoUrl::shortenText(HDC dc, const std::wstring& text, int available, RECT& textRect) {
  const int textWidth = widthOf(textRect);
  if (available <= 0 || textWidth <= available) return text;
  for (int n = static_cast<int>(text.size() * static_cast<size_t>(available) / static_cast<size_t>(textWidth)); n > 0;
       --n) {
    const std::wstring prefix = text.substr(0, static_cast<size_t>(n));
    const RECT measured = measure(dc, prefix + L"... ");
    if (widthOf(measured) < available) {
      textRect = measured;
      return prefix + L"...";
    }
  }
  return text;
}

bool SkinPhotoUrl::drawImage(CDC* dc) {
  if (!overlayEnabled_) return SkinUrlImage::drawImage(dc);

  const COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  HGDIOBJ oldFont = font_.GetSafeHandle() != nullptr ? ::SelectObject(dc->m_hDC, font_.GetSafeHandle()) : nullptr;
  RECT client = {0, 0, 0, 0};
  if (m_hWnd != nullptr) GetClientRect(&client);

  ManagedImage& icon = chooseStatusImage();
  const SIZE iconSize = sizeOf(icon);
  RECT iconRect = showStatusIcon_ ? RECT{0, 0, iconSize.cx, iconSize.cy} : RECT{0, 0, 0, 0};
  if (!IsRectEmpty(&iconRect)) iconRect.right += kGap;
  RECT textRect = measure(dc->m_hDC, text_);
  const SIZE clickSize = sizeOf(clickImage_);
  RECT clickRect = clickActionEnabled_ ? RECT{0, 0, clickSize.cx, clickSize.cy} : RECT{0, 0, 0, 0};

  const int available = widthOf(client) - widthOf(clickRect) - widthOf(iconRect) - kGap;
  const std::wstring shown = shortenText(dc->m_hDC, text_, available, textRect);
  if (!IsRectEmpty(&clickRect)) textRect.right += kGap;

  const int bandHeight = std::max({heightOf(textRect), heightOf(iconRect), heightOf(clickRect)}) + 2;
  const RECT band = {client.left, client.bottom - kBandMargin - bandHeight, client.right, client.bottom - kBandMargin};
  RECT content = {0, 0, widthOf(iconRect) + widthOf(textRect) + widthOf(clickRect), bandHeight};
  alignRect(content, band, kCentre);
  RECT block = {0, 0, widthOf(iconRect) + widthOf(textRect), bandHeight};
  alignRect(block, content, kCentreLeft);
  alignRect(iconRect, block, kCentreLeft);
  alignRect(textRect, block, kCentreRight);
  alignRect(clickRect, content, kCentreRight);
  if (iconRect.left < kGap) {
    OffsetRect(&iconRect, kGap - iconRect.left, 0);
    OffsetRect(&textRect, kGap + iconRect.right - textRect.left, 0);
  }

  const bool drawn = SkinUrlImage::drawImage(dc);
  darkenBand(dc, band);
  if (!IsRectEmpty(&iconRect)) icon.draw(dc, &iconRect, kNoColor, 0, kTopLeft);
  dc->DrawText(shown.c_str(), static_cast<int>(shown.size()), &textRect, DT_NOPREFIX);
  if (!IsRectEmpty(&clickRect)) clickImage_.draw(dc, &clickRect, kNoColor, 0, kTopLeft);
  statusIconRect_ = iconRect;

  if (oldFont != nullptr) ::SelectObject(dc->m_hDC, oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColour);
  return drawn;
}

void SkinPhotoUrl::darkenBand(CDC* dc, const RECT& band) {
  RECT client = {0, 0, 0, 0};
  if (m_hWnd != nullptr) GetClientRect(&client);
  const int width = widthOf(client);
  const int height = heightOf(client);
  const int top = std::max(0, static_cast<int>(band.top));
  const int bottom = std::min(height, static_cast<int>(band.bottom));
  HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc->m_hDC, OBJ_BITMAP));
  bool done = false;
  if (width > 0 && bottom > top && bitmap != nullptr) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up: scan line 0 is the last row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const UINT first = static_cast<UINT>(height - bottom);
    const UINT lines = static_cast<UINT>(bottom - top);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * lines * 4);
    if (::GetDIBits(dc->m_hDC, bitmap, first, lines, pixels.data(), &info, DIB_RGB_COLORS) == 0) {
      VRQ_TRACE_ERROR("GetDIBits failed");
    } else {
      for (size_t i = 0; i < pixels.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<unsigned char>((pixels[i + c] + 50) / 2);
      }
      if (::SetDIBits(dc->m_hDC, bitmap, first, lines, pixels.data(), &info, DIB_RGB_COLORS) == 0)
        VRQ_TRACE_ERROR("SetDIBits failed");
      else
        done = true;
    }
  }
  if (!done) {
    CBrush shade;
    shade.CreateSolidBrush(kBandShade);
    dc->FillRect(&band, &shade);
  }
}

void SkinPhotoUrl::notifyParent(WORD code) {
  CWnd* parent = GetParent();
  if (parent != nullptr)
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void SkinPhotoUrl::OnLButtonDown(UINT, CPoint) {
  pressed_ = true;
  Default();
}

void SkinPhotoUrl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!pressed_) {
    Default();
    return;
  }
  pressed_ = false;
  VRQ_TRACE_FUNCTION_ARGS("nFlags=" << nFlags << " point.x=" << point.x << " point.y=" << point.y);
  if (PtInRect(&statusIconRect_, point)) {
    if (statusCode_ == STATUS_QUESTION) notifyParent(QUESTION_CLICKED);
  } else if (clickActionEnabled_) {
    notifyParent(BN_CLICKED);
  } else {
    Default();
  }
}

LRESULT SkinPhotoUrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  HFONT font = reinterpret_cast<HFONT>(wParam);
  if (font == nullptr || ::GetObjectType(font) != OBJ_FONT) {
    VRQ_TRACE_ERROR("Invalid font");
    return 0;
  }
  LOGFONTW logFont{};
  if (::GetObjectW(font, sizeof(logFont), &logFont) == 0) {
    VRQ_TRACE_ERROR("Unable to get font information");
    return 0;
  }
  font_.DeleteObject();
  if (!font_.CreateFontIndirect(&logFont)) {
    VRQ_TRACE_ERROR("Unable to create font");
    return 0;
  }
  if (LOWORD(lParam) == 1) UpdateWindow();
  return 0;
}

}  // namespace UI
}  // namespace VRQ
