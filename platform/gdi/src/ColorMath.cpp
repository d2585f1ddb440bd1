// Hue, luminance and saturation on the 0..240 scale of the shell's colour
// functions, and the integer helpers beside them.
#include <gdi/colors.h>

#include <cstdint>

namespace {

const int kHlsMax = 240;
const int kRgbMax = 255;
const int kUndefinedHue = kHlsMax * 2 / 3;

int hueToRgb(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
  if (hue < kHlsMax / 2) return n2;
  if (hue < (kHlsMax * 2) / 3) return n1 + (((n2 - n1) * (((kHlsMax * 2) / 3) - hue) + kHlsMax / 12) / (kHlsMax / 6));
  return n1;
}

int clampChannel(int v) { return v < 0 ? 0 : (v > kRgbMax ? kRgbMax : v); }

}  // namespace

void ColorRGBToHLS(COLORREF color, WORD* hue, WORD* luminance, WORD* saturation) {
  int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  int cMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
  int cMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
  int l = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  int h, s;
  if (cMax == cMin) {
    s = 0;
    h = kUndefinedHue;
  } else {
    int sum = cMax + cMin, diff = cMax - cMin;
    if (l <= kHlsMax / 2) {
      s = (diff * kHlsMax + sum / 2) / sum;
    } else {
      s = (diff * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    }
    int rDelta = ((cMax - r) * (kHlsMax / 6) + diff / 2) / diff;
    int gDelta = ((cMax - g) * (kHlsMax / 6) + diff / 2) / diff;
    int bDelta = ((cMax - b) * (kHlsMax / 6) + diff / 2) / diff;
    if (r == cMax) {
      h = bDelta - gDelta;
    } else if (g == cMax) {
      h = kHlsMax / 3 + rDelta - bDelta;
    } else {
      h = (2 * kHlsMax) / 3 + gDelta - rDelta;
    }
    if (h < 0) h += kHlsMax;
    if (h > kHlsMax) h -= kHlsMax;
  }
  if (hue) *hue = static_cast<WORD>(h);
  if (luminance) *luminance = static_cast<WORD>(l);
  if (saturation) *saturation = static_cast<WORD>(s);
}

COLORREF ColorHLSToRGB(WORD hue, WORD luminance, WORD saturation) {
  int h = hue, l = luminance, s = saturation;
  int r, g, b;
  if (s == 0) {
    r = g = b = (l * kRgbMax + kHlsMax / 2) / kHlsMax;
  } else {
    int magic2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax : l + s - ((l * s) + kHlsMax / 2) / kHlsMax;
    int magic1 = 2 * l - magic2;
    r = (hueToRgb(magic1, magic2, h + kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
    g = (hueToRgb(magic1, magic2, h) * kRgbMax + kHlsMax / 2) / kHlsMax;
    b = (hueToRgb(magic1, magic2, h - kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
  }
  return RGB(clampChannel(r), clampChannel(g), clampChannel(b));
}

COLORREF ColorAdjustLuma(COLORREF color, int n, BOOL scale) {
  if (n == 0) return color & 0xFFFFFF;
  WORD h, l, s;
  ColorRGBToHLS(color, &h, &l, &s);
  int lum = l;
  if (scale) {
    // n in thousandths of the way to white (positive) or black (negative).
    lum += n > 0 ? ((kHlsMax - lum) * n) / 1000 : (lum * n) / 1000;
  } else {
    lum += (n * kHlsMax) / 1000;
  }
  if (lum < 0) lum = 0;
  if (lum > kHlsMax) lum = kHlsMax;
  return ColorHLSToRGB(h, static_cast<WORD>(lum), s);
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  // Rounded half away from zero, as the original rounds.
  std::int64_t half = (denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator) / 2;
  bool negative = (product < 0) != (denominator < 0);
  std::int64_t absProduct = product < 0 ? -product : product;
  std::int64_t absDenominator = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
  std::int64_t result = (absProduct + half) / absDenominator;
  if (negative) result = -result;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}
