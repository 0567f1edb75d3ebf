// Caption and picture of chameleonButton: the font, the access key, where the
// caption and the picture go, and drawing them in each state.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/chameleonbutton.h"

namespace krtview {

// ------------------------------------------------------------ caption

QFont chameleonButton::drawFont() const {
  QFont f = font();
  if (boldCaption_) f.setBold(true);
  return f;
}

void chameleonButton::scanAccessKey() {
  accessKey_.clear();
  const QString& c = caption_;
  if (c.size() > 1) {
    const qsizetype a = c.indexOf(QLatin1Char('&'));
    if (a >= 0 && a != c.size() - 1) {
      if (c[a + 1] != QLatin1Char('&')) {
        accessKey_ = c.mid(a + 1, 1).toLower();
      } else {
        const qsizetype b = c.indexOf(QLatin1Char('&'), a + 2);
        if (b >= 0 && !(b + 1 < c.size() && c[b + 1] == QLatin1Char('&'))) accessKey_ = c.mid(b + 1, 1).toLower();
      }
    }
  }
  if (shortcutId_) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  if (!accessKey_.isEmpty()) shortcutId_ = grabShortcut(QKeySequence(QStringLiteral("Alt+") + accessKey_.toUpper()));
}

void chameleonButton::pictureSizePixels() {
  pictureWidth_ = pictureNormal_.isNull() ? 0 : pictureNormal_.width();
  pictureHeight_ = pictureNormal_.isNull() ? 0 : pictureNormal_.height();
}

void chameleonButton::captionRects() {
  const int W = buttonWidth_, H = buttonHeight_;
  EdgeRect& m = pressedCaptionRect_;
  switch (picturePosition_) {
    case 0: m = {pictureWidth_ + 1, 1, W - 2, H - 2}; break;
    case 1: m = {1, 1, W - 2 - pictureWidth_, H - 2}; break;
    case 2: m = {1, pictureHeight_ + 1, W - 2, H - 2}; break;
    case 3: m = {1, 1, W - 2, H - 2 - pictureHeight_}; break;
    case 4: m = {1, 1, W - 2, H - 2}; break;
    default: break;
  }
  // Measure the wrapped caption: left and top stay.
  const QFontMetrics fm(drawFont());
  const QRect b = fm.boundingRect(QRect(0, 0, std::max(m.width(), 1), 100000),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
  m.right = m.left + (caption_.isEmpty() ? 0 : b.width());
  m.bottom = m.top + (caption_.isEmpty() ? 0 : b.height());
  captionRect_ = m;
  captionWidth_ = m.width();
  captionHeight_ = m.height();
  int dx = 0, dy = 0;
  switch (picturePosition_) {
    case 0: case 2: case 4: dx = (W - m.right) / 2, dy = (H - m.bottom) / 2; break;
    case 1: dx = (W - m.right - pictureWidth_ - 4) / 2, dy = (H - m.bottom) / 2; break;
    case 3: dx = (W - m.right) / 2, dy = (H - m.bottom - pictureHeight_ - 4) / 2; break;
    default: break;
  }
  captionRect_ = {m.left + dx, m.top + dy, m.right + dx, m.bottom + dy};
  pressedCaptionRect_ = {captionRect_.left + 1, captionRect_.top + 1, captionRect_.right + 1, captionRect_.bottom + 1};
  picturePlacement();
}

void chameleonButton::picturePlacement() {
  if (pictureNormal_.isNull() && pictureOver_.isNull()) return;
  const int W = buttonWidth_, H = buttonHeight_;
  if (!caption_.trimmed().isEmpty() && picturePosition_ != 4) {
    switch (picturePosition_) {
      case 0:
        pictureLeft_ = captionRect_.left - pictureWidth_ - 4;
        pictureTop_ = (H - pictureHeight_) / 2;
        break;
      case 1:
        pictureLeft_ = captionRect_.right + 4;
        pictureTop_ = (H - pictureHeight_) / 2;
        break;
      case 2:
        pictureLeft_ = (W - pictureWidth_) / 2;
        pictureTop_ = captionRect_.top - pictureHeight_ - 2;
        break;
      case 3:
        pictureLeft_ = (W - pictureWidth_) / 2;
        pictureTop_ = captionRect_.bottom + 2;
        break;
      default: break;
    }
  } else {
    pictureLeft_ = (W - pictureWidth_) / 2;
    pictureTop_ = (H - pictureHeight_) / 2;
  }
}

void chameleonButton::drawCaptionText(OleColor c, const EdgeRect& r) {
  if (caption_.isEmpty()) return;
  QPainter p(&surface_);
  p.setFont(drawFont());
  p.setPen(toQColor(c));
  p.drawText(r.toQRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
}

void chameleonButton::paintCaption(int mode) {
  lastCaptionMode_ = mode;
  const SchemeColors& k = colors_;
  switch (mode) {
    case 0:
      paintCaptionFx(captionRect_);
      drawCaptionText(k.text, captionRect_);
      break;
    case 1:
      paintCaptionFx(captionRect_);
      drawCaptionText(k.textOver, captionRect_);
      break;
    case 2:
      paintCaptionFx(pressedCaptionRect_);
      drawCaptionText(buttonType_ == 4 ? k.light : k.textOver, pressedCaptionRect_);
      break;
    case 3:
      drawCaptionText(k.highlight, pressedCaptionRect_);
      drawCaptionText(k.shadow, captionRect_);
      break;
    case 4:
      drawCaptionText(k.shadow, captionRect_);
      break;
    case 5:
      drawCaptionText(offp(k.faceShift, -104), captionRect_);
      break;
    case 6:
      drawCaptionText(k.highlight, pressedCaptionRect_);
      drawCaptionText(k.face, captionRect_);
      break;
    case 7:
      drawCaptionText(off(k.shadow, -50), pressedCaptionRect_);
      drawCaptionText(k.highlight, captionRect_);
      break;
    default:
      drawCaptionText(k.text, captionRect_);
      break;
  }
}

void chameleonButton::paintCaptionFx(const EdgeRect& r) {
  if (specialEffect_ <= 0) return;
  const SchemeColors& k = colors_;
  OleColor base = k.face;
  if (buttonType_ == 3 || buttonType_ == 4 || buttonType_ == 14)
    base = k.faceShift;
  else if (buttonType_ == 9 && lastState_ == 0 && isOver_ && colorScheme_ != 2)
    base = k.selectTint;
  const bool sunken = specialEffect_ == 2;
  drawCaptionText(off(base, sunken ? 40 : -40), {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1});
  if (specialEffect_ < 3)
    drawCaptionText(off(base, sunken ? -40 : 40), {r.left - 1, r.top - 1, r.right - 1, r.bottom - 1});
}

// ------------------------------------------------------------ picture

void chameleonButton::drawButtonPicture(int pictureState) {
  if (pictureNormal_.isNull()) return;
  const int L = pictureLeft_, T = pictureTop_, w = pictureWidth_, h = pictureHeight_;
  const qint64 key = colors_.maskKey;
  const SchemeColors& k = colors_;
  auto copy = [&](const QImage& p, int x, int y, bool grey = false, bool blend = false) {
    blitPictureMasked(x, y, w, h, p, key, -1, false, grey, blend);
  };
  auto silhouette = [&](const QImage& p, int x, int y, OleColor c, bool darkOnly) {
    blitPictureMasked(x, y, w, h, p, key, c, darkOnly, false, false);
  };
  switch (pictureState) {
    case 0:
      if (!isOver_) {
        pictureFx(0, pictureNormal_);
        copy(pictureNormal_, L, T, useGreyscale_, buttonType_ == 9);
      } else if (buttonType_ == 9) {
        pictureFx(-1, pictureNormal_);
        silhouette(pictureNormal_, L + 1, T + 1, k.shadow, false);
        copy(pictureNormal_, L - 1, T - 1);
      } else {
        const QImage& p = pictureOver_.isNull() ? pictureNormal_ : pictureOver_;
        pictureFx(0, p);
        copy(p, L, T);
      }
      break;
    case 1:
      if (!pictureOver_.isNull() && buttonType_ != 9) {
        const int d = buttonType_ == 5 ? 0 : 1;
        copy(pictureOver_, L + d, T + d);
      } else if (buttonType_ == 5 || buttonType_ == 9) {
        pictureFx(0, pictureNormal_);
        copy(pictureNormal_, L, T);
      } else {
        pictureFx(1, pictureNormal_);
        copy(pictureNormal_, L + 1, T + 1);
      }
      break;
    default:
      if (buttonType_ == 5 || buttonType_ == 6 || buttonType_ == 9) {
        silhouette(pictureNormal_, L, T, buttonType_ == 9 ? off(k.shadow, 13) : k.shadow, true);
      } else if (buttonType_ == 3) {
        copy(pictureNormal_, L + 1, T + 1, true);
      } else {
        silhouette(pictureNormal_, L + 1, T + 1, k.highlight, true);
        silhouette(pictureNormal_, L, T, k.shadow, true);
      }
      break;
  }
  if (picturePosition_ == 4) paintCaption(lastCaptionMode_);
}

void chameleonButton::pictureFx(int a, const QImage& p) {
  if (specialEffect_ <= 0) return;
  OleColor base = colors_.face;
  if (buttonType_ == 3)
    base = colors_.faceShift;
  else if (a == -1 && colorScheme_ != 2)
    base = colors_.selectTint;
  const bool sunken = specialEffect_ == 2;
  const qint64 key = colors_.maskKey;
  blitPictureMasked(pictureLeft_ + a + 1, pictureTop_ + a + 1, pictureWidth_, pictureHeight_, p, key,
                    off(base, sunken ? 40 : -40), false, false, false);
  if (specialEffect_ < 3)
    blitPictureMasked(pictureLeft_ + a - 1, pictureTop_ + a - 1, pictureWidth_, pictureHeight_, p, key,
                      off(base, sunken ? -40 : 40), false, false, false);
}

void chameleonButton::blitPictureMasked(int x, int y, int w, int h, const QImage& p, qint64 key, qint64 solid,
                                        bool darkOnly, bool greyscale, bool blend) {
  if (w <= 0 || h <= 0) return;
  // The picture at w x h; an icon's transparent parts take the mask colour.
  QImage src(w, h, QImage::Format_RGB32);
  src.fill(Qt::black);
  {
    QPainter sp(&src);
    if (p.hasAlphaChannel()) sp.fillRect(0, 0, w, h, toQColor(colors_.maskKey));
    sp.drawImage(0, 0, p);
  }
  if (!useMaskColor_) key = -1;
  for (int j = 0; j < h; ++j) {
    const int ty = y + j;
    if (ty < 0 || ty >= surface_.height()) continue;
    for (int i = 0; i < w; ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= surface_.width()) continue;
      const QRgb s = src.pixel(i, j);
      const int r = qRed(s), g = qGreen(s), b = qBlue(s);
      if (r + 256 * g + 65536 * b == key) continue;  // transparent
      QRgb out;
      if (solid >= 0) {
        if (darkOnly && b + g + r > 384) continue;
        out = qRgb(static_cast<int>(solid & 0xFF), static_cast<int>((solid >> 8) & 0xFF),
                   static_cast<int>((solid >> 16) & 0xFF));
      } else if (greyscale) {
        const int v = static_cast<int>(std::nearbyint(std::nearbyint(r * 0.3) + g * 0.59 + b * 0.11));
        out = qRgb(v, v, v);
      } else if (blend) {
        const QRgb d = surface_.pixel(tx, ty);
        out = qRgb((2 * r + qRed(d)) / 3, (2 * g + qGreen(d)) / 3, (2 * b + qBlue(d)) / 3);
      } else {
        out = qRgb(r, g, b);
      }
      surface_.setPixel(tx, ty, out);
    }
  }
}

}  // namespace krtview
