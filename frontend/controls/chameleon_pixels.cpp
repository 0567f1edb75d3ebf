// Pixels of chameleonButton: colour arithmetic and the colour schemes, the
// drawing primitives every style is made of, and the window shape.  Everything
// is drawn pixel by pixel into the backing image.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/chameleonbutton.h"

namespace krtview {

// ------------------------------------------------------------ colour arithmetic

OleColor colorOffset(OleColor c, int amount, bool proportional, bool softBevel) {
  int n = amount;
  if (softBevel) n /= 2;
  int r = static_cast<int>(c & 0xFF);
  int g = static_cast<int>((c / 256) % 256);
  int b = static_cast<int>((c / 65536) % 256);
  r += n;
  g += n;
  b += proportional ? (b * n) / 192 : n;
  if (n > 0) {
    r = std::min(r, 255);
    g = std::min(g, 255);
    b = std::min(b, 255);
  } else if (n < 0) {
    r = std::max(r, 0);
    g = std::max(g, 0);
    b = std::max(b, 0);
  }
  return static_cast<OleColor>(r + 256 * g + 65536 * b);
}

OleColor colorMix(OleColor c, int level) {
  auto mix = [level](int x) { return std::min(255, level + ((255 - level) * x) / 255); };
  const int r = mix(static_cast<int>(c & 0xFF));
  const int g = mix(static_cast<int>((c >> 8) & 0xFF));
  const int b = mix(static_cast<int>((c >> 16) & 0xFF));
  return static_cast<OleColor>(r + 256 * g + 65536 * b);
}

void chameleonButton::pickSchemeColors() {
  SchemeColors& k = colors_;
  switch (colorScheme_) {
    case 2:
      k.face = resolveOleColor(backColor_);
      k.text = resolveOleColor(foreColor_);
      k.textOver = resolveOleColor(foreOver_);
      k.shadow = off(k.face, -64);
      k.light = off(k.face, 31);
      k.highlight = off(k.face, 47);
      k.darkShadow = off(k.face, -192);
      k.select = off(k.face, -128);
      k.selectTint = k.face;
      break;
    case 3:
      k.face = 0xC0C0C0;
      k.text = k.textOver = 0x000000;
      k.shadow = 0x808080;
      k.light = 0xDFDFDF;
      k.highlight = 0xFFFFFF;
      k.darkShadow = 0x000000;
      k.select = 0x800000;
      k.selectTint = 0xD1ADAD;
      break;
    case 4: {
      // The container's background and text colours.
      const QWidget* p = parentWidget() ? parentWidget() : this;
      k.face = fromQColor(p->palette().color(p->backgroundRole()));
      k.text = k.textOver = fromQColor(p->palette().color(p->foregroundRole()));
      k.shadow = off(k.face, -64);
      k.light = off(k.face, 31);
      k.highlight = off(k.face, 47);
      k.darkShadow = off(k.face, -192);
      k.select = systemColor(kColorHighlight);
      k.selectTint = colorMix(k.select, 176);
      break;
    }
    default:
      k.face = systemColor(kColorBtnFace);
      k.text = k.textOver = systemColor(kColorBtnText);
      k.shadow = systemColor(kColorBtnShadow);
      k.light = systemColor(kColorLight);
      k.highlight = systemColor(kColorBtnHighlight);
      k.darkShadow = systemColor(kColorDkShadow);
      k.select = systemColor(kColorHighlight);
      k.selectTint = colorMix(k.select, 176);
      break;
  }
  k.maskKey = resolveOleColor(maskColor_);
  k.faceShift = colorOffset(k.face, 48, buttonType_ == 3, softBevel_);
}

// ------------------------------------------------------------ primitives

void chameleonButton::putPixel(int x, int y, OleColor c) {
  if (x < 0 || y < 0 || x >= surface_.width() || y >= surface_.height()) return;
  surface_.setPixel(x, y, 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

void chameleonButton::fillBox(int x, int y, int w, int h, OleColor c, bool frameOnly) {
  if (w <= 0 || h <= 0) return;
  if (!frameOnly) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) putPixel(i, j, c);
    return;
  }
  for (int i = x; i < x + w; ++i) {
    putPixel(i, y, c);
    putPixel(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    putPixel(x, j, c);
    putPixel(x + w - 1, j, c);
  }
}

void chameleonButton::strokeSegment(int x1, int y1, int x2, int y2, OleColor c) {
  // A one-pixel line from (x1, y1) up to, not including, (x2, y2).
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    putPixel(x, y, c);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void chameleonButton::strokeBevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, int inset, bool outerOnly) {
  const int b = buttonHeight_ - 1 + inset;
  const int r = buttonWidth_ - 1 + inset;
  const int o = std::abs(inset);
  int cx = o, cy = b;
  auto lineTo = [&](int x, int y, OleColor c) {
    strokeSegment(cx, cy, x, y, c);
    cx = x;
    cy = y;
  };
  lineTo(o, o, c1);
  lineTo(r, o, c1);
  lineTo(r, b, c2);
  lineTo(o - 1, b, c2);
  cx = o + 1;
  cy = b - 1;
  if (outerOnly) return;
  lineTo(o + 1, o + 1, c3);
  lineTo(r - 1, o + 1, c3);
  lineTo(r - 1, b - 1, c4);
  lineTo(o, b - 1, c4);
}

void chameleonButton::fillOval(int x, int y, int w, int h, OleColor pen, OleColor fill) {
  if (w <= 0 || h <= 0) return;
  QPainter p(&surface_);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen q(toQColor(pen));
  q.setWidth(2);
  p.setPen(q);
  p.setBrush(toQColor(fill));
  p.drawEllipse(QRect(x + 1, y + 1, w - 2, h - 2));
}

void chameleonButton::focusFrame() {
  if (!showFocusRect_ || !hasFocus_) return;
  // A dotted frame on InnerRect that inverts what it covers.
  const EdgeRect& r = innerRect_;
  if (r.right <= r.left || r.bottom <= r.top) return;
  auto dot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= surface_.width() || y >= surface_.height()) return;
    const QRgb v = surface_.pixel(x, y);
    const QRgb pattern = ((x + y) % 2 == 0) ? 0xFFFFFFu
                                            : (((colors_.text & 0xFF) << 16) | (colors_.text & 0xFF00) |
                                               ((colors_.text >> 16) & 0xFF));
    surface_.setPixel(x, y, 0xFF000000u | ((v ^ pattern) & 0xFFFFFFu));
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    if (r.bottom - 1 != r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 != r.left) dot(r.right - 1, y);
  }
}

void chameleonButton::focusFrameAroundCaption() {
  if (hasFocus_ && showFocusRect_)
    frameBox(captionRect_.left - 2, captionRect_.top - 1, captionWidth_ + 4, captionHeight_ + 2, 0xCC9999);
}

void chameleonButton::gradientRows(int constant, bool proportional, OleColor base, bool reversed) {
  const int W = buttonWidth_, H = buttonHeight_;
  const float k = static_cast<float>(constant) / static_cast<float>(H);
  for (int i = 1; i <= H; ++i) {
    const int s = static_cast<int>(std::nearbyint(-k * static_cast<float>(i)));
    const int y = reversed ? H - i : i;
    strokeSegment(0, y, W, y, colorOffset(base, s, proportional, softBevel_));
  }
}

// ------------------------------------------------------------ shape

void chameleonButton::buildButtonRegion() {
  const int W = buttonWidth_, H = buttonHeight_;
  QRegion region(0, 0, W, H);
  auto cut = [&](int x, int y) { region -= QRegion(x, y, 1, 1); };
  switch (buttonType_) {
    case 1:
    case 14:
      cut(0, 0), cut(W - 1, 0), cut(0, H - 1), cut(W - 1, H - 1);
      break;
    case 5:
      cut(0, H - 1), cut(W - 1, 0);
      break;
    case 3:
    case 4:
      cut(0, 0), cut(1, 0), cut(0, 1);
      cut(0, H - 1), cut(1, H - 1), cut(0, H - 2);
      cut(W - 2, 0), cut(W - 1, 0), cut(W - 1, 1);
      cut(W - 2, H - 1), cut(W - 1, H - 1), cut(W - 1, H - 2);
      break;
    case 13:
      region = QRegion(0, 0, W, H, QRegion::Ellipse);
      break;
    default:
      clearMask();
      return;
  }
  if (W <= 0 || H <= 0) {
    clearMask();
    return;
  }
  setMask(region);
}

}  // namespace krtview
