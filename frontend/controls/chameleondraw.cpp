// Drawing of chameleonButton: colour schemes and arithmetic, the 14 styles in
// the up, down and disabled states, the window shape, the caption and the
// picture.  Everything is drawn pixel by pixel into the backing image.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/chameleonbutton.h"

namespace krtview {

// ------------------------------------------------------------ colour arithmetic

OleColor colorOffset(OleColor c, int amount, bool proportional, bool softBevel) {
  // Splits a plain 0x00BBGGRR colour into channels, shifts them and packs them again. For example,
  // 0xC0C0C0 shifted by 48 gives 192+48 = 240 in each channel, so 0xF0F0F0. With softBevel the
  // same call shifts by only 24.
  int n = amount;
  // Integer division truncates toward zero, so a soft-bevel shift of -5 becomes -2, not -3.
  if (softBevel) n /= 2;
  int r = static_cast<int>(c & 0xFF);
  int g = static_cast<int>((c / 256) % 256);
  int b = static_cast<int>((c / 65536) % 256);
  r += n;
  g += n;
  // In proportional mode blue moves by b·n/192. With b = 128 and n = 48 that is 128·48/192 = 32,
  // so a blue-heavy colour brightens in blue more than a blue-poor one does.
  b += proportional ? (b * n) / 192 : n;
  // A positive shift can only raise a channel and a negative one can only lower it. So only the
  // bound in the direction of the shift needs a clamp, and a zero shift leaves the colour
  // unchanged.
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

// The level sets the lowest value of each channel, and 255 stays at 255. For example, 0x800000
// mixed at 176 gives red = green = 176 and blue = 176 + 79·128/255 = 215, which is 0xD7B0B0.
OleColor colorMix(OleColor c, int level) {
  auto mix = [level](int x) { return std::min(255, level + ((255 - level) * x) / 255); };
  const int r = mix(static_cast<int>(c & 0xFF));
  const int g = mix(static_cast<int>((c >> 8) & 0xFF));
  const int b = mix(static_cast<int>((c >> 16) & 0xFF));
  return static_cast<OleColor>(r + 256 * g + 65536 * b);
}

// Fills colors_ for the current scheme, and every primitive and style reads those colours.
// repaintState calls it again around a hover drawing in scheme 2, with backColor_ briefly set to
// backOver_.
void chameleonButton::pickSchemeColors() {
  SchemeColors& k = colors_;
  switch (colorScheme_) {
    case 2:
      k.face = resolveOleColor(backColor_);
      k.text = resolveOleColor(foreColor_);
      k.textOver = resolveOleColor(foreOver_);
      // The bevel colours are fixed offsets from the face. A 0xC0C0C0 face gives shadow 0x808080,
      // light 0xDFDFDF, highlight 0xEFEFEF, darkShadow 0x000000 and select 0x404040. A soft bevel
      // halves every offset.
      k.shadow = off(k.face, -64);
      k.light = off(k.face, 31);
      k.highlight = off(k.face, 47);
      k.darkShadow = off(k.face, -192);
      k.select = off(k.face, -128);
      // In scheme 2 the selection tint equals the face, so the hover fill of style 9 keeps the
      // face colour.
      k.selectTint = k.face;
      break;
    case 3:
      // Scheme 3 uses a fixed grey set that ignores the colour properties and the system colours.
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
      // The tint is the selection colour lifted toward white at level 176, the pale fill of style
      // 9 under the pointer.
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
  // The mask key is resolved once here, and every picture blit compares source pixels against it.
  k.maskKey = resolveOleColor(maskColor_);
  // faceShift is the face lightened by 48, proportionally only for style 3. drawDown overwrites it
  // for style 4 and sets it back to the same plain offset.
  k.faceShift = colorOffset(k.face, 48, buttonType_ == 3, softBevel_);
}

// ------------------------------------------------------------ primitives

void chameleonButton::putPixel(int x, int y, OleColor c) {
  // Every drawing primitive ends here, so writes outside the surface are dropped instead of
  // failing.
  if (x < 0 || y < 0 || x >= surface_.width() || y >= surface_.height()) return;
  // Swaps the 0x00BBGGRR order into QRgb's 0xAARRGGBB and makes the pixel opaque. For example,
  // 0x0000FF becomes 0xFFFF0000.
  surface_.setPixel(x, y, 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

void chameleonButton::fillBox(int x, int y, int w, int h, OleColor c, bool frameOnly) {
  // A zero or negative size draws nothing, including in frame mode.
  if (w <= 0 || h <= 0) return;
  if (!frameOnly) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) putPixel(i, j, c);
    return;
  }
  // The outline is one pixel wide, and its corner pixels are written by both loops with the same
  // colour.
  for (int i = x; i < x + w; ++i) {
    putPixel(i, y, c);
    putPixel(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    putPixel(x, j, c);
    putPixel(x + w - 1, j, c);
  }
}

// Walks the segment with Bresenham's integer error term in any direction.
void chameleonButton::strokeSegment(int x1, int y1, int x2, int y2, OleColor c) {
  // A one-pixel line from (x1, y1) up to, not including, (x2, y2).
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  // The end point is excluded, so a segment from x = 0 to x = W covers columns 0..W-1, and equal
  // end points draw nothing.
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

// Draws a two-ring bevel as a closed path. c1 covers the left and top, c2 the right and bottom,
// and c3 and c4 do the same one pixel further in.
void chameleonButton::strokeBevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, int inset, bool outerOnly) {
  // An inset of 0 puts the outer ring on the border pixels. An inset of -1 moves it one pixel
  // inward (o = 1, right = W-2, bottom = H-2), which leaves room for a frame around it.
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
  // The end point is excluded, so aiming at o-1 still paints column o on the bottom edge.
  lineTo(o - 1, b, c2);
  // Jumps to the inner ring's start without drawing the diagonal between the rings.
  cx = o + 1;
  cy = b - 1;
  if (outerOnly) return;
  lineTo(o + 1, o + 1, c3);
  lineTo(r - 1, o + 1, c3);
  lineTo(r - 1, b - 1, c4);
  lineTo(o, b - 1, c4);
}

// Uses QPainter instead of putPixel. A 2-pixel pen on a rectangle inset by 1 keeps the outline
// inside w×h, and antialiasing is off so the edge colours stay exact.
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

// Inverts each covered pixel by XOR, so the dots stay visible on any background. The frame is
// built into the image, so it disappears only when the state is drawn again.
void chameleonButton::focusFrame() {
  if (!showFocusRect_ || !hasFocus_) return;
  // A dotted frame on InnerRect that inverts what it covers.
  const EdgeRect& r = innerRect_;
  if (r.right <= r.left || r.bottom <= r.top) return;
  auto dot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= surface_.width() || y >= surface_.height()) return;
    const QRgb v = surface_.pixel(x, y);
    // Alternate dots use different XOR patterns: even positions XOR with white, odd ones with the
    // text colour turned into RGB order.
    const QRgb pattern = ((x + y) % 2 == 0) ? 0xFFFFFFu
                                            : (((colors_.text & 0xFF) << 16) | (colors_.text & 0xFF00) |
                                               ((colors_.text >> 16) & 0xFF));
    surface_.setPixel(x, y, 0xFF000000u | ((v ^ pattern) & 0xFFFFFFu));
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // On a one-row frame the top and bottom are the same row, and a second XOR would undo the
    // first.
    if (r.bottom - 1 != r.top) dot(x, r.bottom - 1);
  }
  // The side columns skip the top and bottom rows, which the first loop has already inverted.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 != r.left) dot(r.right - 1, y);
  }
}

void chameleonButton::focusFrameAroundCaption() {
  // Frames the caption with a 2-pixel margin left and right and 1 pixel above and below, only
  // while focused and with the focus rectangle on.
  if (hasFocus_ && showFocusRect_)
    frameBox(captionRect_.left - 2, captionRect_.top - 1, captionWidth_ + 4, captionHeight_ + 2, 0xCC9999);
}

// Paints the whole surface as horizontal rows, each darker than the last by constant/H per row.
// With H = 25 and constant 25, row i gets offset -i.
void chameleonButton::gradientRows(int constant, bool proportional, OleColor base, bool reversed) {
  const int W = buttonWidth_, H = buttonHeight_;
  const float k = static_cast<float>(constant) / static_cast<float>(H);
  for (int i = 1; i <= H; ++i) {
    // nearbyint rounds halves to even under the default rounding mode. With k = 0.5, row 1 gets 0
    // and row 3 gets -2.
    const int s = static_cast<int>(std::nearbyint(-k * static_cast<float>(i)));
    // The forward order paints rows 1..H, and row H falls off the surface. The reversed order
    // paints H-1..0, so the darkest row ends at the top.
    const int y = reversed ? H - i : i;
    strokeSegment(0, y, W, y, colorOffset(base, s, proportional, softBevel_));
  }
}

// ------------------------------------------------------------ shape

void chameleonButton::buildButtonRegion() {
  // Styles 1 and 14 lose their four corner pixels, style 5 two opposite corners, styles 3 and 4
  // three pixels per corner, and style 13 becomes an ellipse.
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
    // Every other style clears the mask, so switching away from a shaped style gives back the full
    // rectangle.
    default:
      clearMask();
      return;
  }
  // For a zero-sized button the mask is cleared instead of set.
  if (W <= 0 || H <= 0) {
    clearMask();
    return;
  }
  setMask(region);
}

// ------------------------------------------------------------ redraw

void chameleonButton::repaintState(int state, bool force) {
  // In check mode a checked button always draws pressed, whatever state it was asked for.
  if (checkBoxBehaviour_ && value_) state = 2;
  // No drawing happens before the first size is known or while disableRefresh is in effect.
  if (buttonHeight_ == 0 || !redrawOn_) return;
  // Without force, a repeat of the same state and caption is skipped, so drawCount_ counts only
  // real drawings.
  if (!force && state == lastState_ && caption_ == lastCaption_) return;
  lastState_ = state;
  lastCaption_ = caption_;
  ++drawCount_;
  // The image is reallocated only when the size changes and is at least 1×1.
  if (surface_.size() != QSize(buttonWidth_, buttonHeight_))
    surface_ = QImage(std::max(buttonWidth_, 1), std::max(buttonHeight_, 1), QImage::Format_ARGB32_Premultiplied);
  surface_.fill(Qt::transparent);

  // In scheme 2 the hover face comes from backOver_. backColor_ is swapped only for this drawing
  // and restored with its colours at the end.
  const bool exchange = isOver_ && colorScheme_ == 2;
  const OleColor saved = backColor_;
  if (exchange) {
    backColor_ = backOver_;
    pickSchemeColors();
  }
  // Every style starts from a solid face, and style 11 clears it again to transparent.
  fillBox(0, 0, buttonWidth_, buttonHeight_, colors_.face);
  // The enabled_ property picks the look here. An enabled button asked for a state other than 0 or
  // 2 shows only the face.
  if (enabled_ && state == 0) {
    drawUp();
    drawButtonPicture(0);
  } else if (enabled_ && state == 2) {
    drawDown();
    drawButtonPicture(1);
  } else if (!enabled_) {
    drawDisabled();
    drawButtonPicture(2);
  }
  if (exchange) {
    backColor_ = saved;
    pickSchemeColors();
  }
  // Only schedules a paint event, which shows the finished image.
  update();
}

// Draws the released look of the current style. Its caption mode is 0 normally and 1 under the
// pointer.
void chameleonButton::drawUp() {
  const int W = buttonWidth_, H = buttonHeight_;
  const SchemeColors& k = colors_;
  const int over = isOver_ ? 1 : 0;
  const bool def = displayAsDefault_;
  auto corners = [&](OleColor c) {
    putPixel(1, 1, c), putPixel(1, H - 2, c), putPixel(W - 2, 1, c), putPixel(W - 2, H - 2, c);
  };
  switch (buttonType_) {
    case 1:
      paintCaption(over);
      strokeBevel(k.highlight, k.shadow, k.highlight, k.shadow, -1, false);
      frameBox(0, 0, W, H, k.darkShadow);
      focusFrame();
      break;
    case 2:
      paintCaption(over);
      // A default button with the focus rectangle gets the bevel moved in by one pixel, a dark
      // outer frame and the focus frame.
      if (showFocusRect_ && def) {
        strokeBevel(k.highlight, k.darkShadow, k.light, k.shadow, -1, false);
        focusFrame();
        frameBox(0, 0, W, H, k.darkShadow);
      } else {
        strokeBevel(k.highlight, k.darkShadow, k.light, k.shadow, 0, false);
      }
      break;
    case 3: {
      // Style 3 is a gradient from faceShift with rounded corners. It uses one fixed edge set
      // under the pointer, another when focused or default, and otherwise shades of faceShift.
      const OleColor fs = k.faceShift;
      gradientRows(25, true, fs, false);
      paintCaption(over);
      frameBox(0, 0, W, H, 0x733C00);
      corners(0x7B4D10);
      if (isOver_) {
        frameBox(1, 2, W - 2, H - 4, 0x31B2FF);
        strokeSegment(2, H - 2, W - 2, H - 2, 0x0096E7);
        strokeSegment(2, 1, W - 2, 1, 0xCEF3FF);
        strokeSegment(1, 2, W - 1, 2, 0x8CDBFF);
        strokeSegment(2, 3, 2, H - 3, 0x6BCBFF);
        strokeSegment(W - 3, 3, W - 3, H - 3, 0x6BCBFF);
      } else if (showFocusRect_ && (hasFocus_ || def)) {
        frameBox(1, 2, W - 2, H - 4, 0xE7AE8C);
        strokeSegment(2, H - 2, W - 2, H - 2, 0xEF826B);
        strokeSegment(2, 1, W - 2, 1, 0xFFE7CE);
        strokeSegment(1, 2, W - 1, 2, 0xF7D7BD);
        strokeSegment(2, 3, 2, H - 3, 0xF0D1B5);
        strokeSegment(W - 3, 3, W - 3, H - 3, 0xF0D1B5);
      } else {
        strokeSegment(2, H - 2, W - 2, H - 2, offp(fs, -48));
        strokeSegment(1, H - 3, W - 2, H - 3, offp(fs, -32));
        strokeSegment(W - 2, 2, W - 2, H - 2, offp(fs, -36));
        strokeSegment(W - 3, 3, W - 3, H - 3, offp(fs, -24));
        strokeSegment(2, 1, W - 2, 1, offp(fs, 16));
        strokeSegment(1, 2, W - 2, 2, offp(fs, 10));
        strokeSegment(1, 2, 1, H - 2, offp(fs, -5));
        strokeSegment(2, 3, 2, H - 3, offp(fs, -10));
      }
      break;
    }
    case 4:
      // Style 4 draws a light inner panel with a hard-coded frame. Its caption is engraved (mode
      // 3) while disabled, which lets drawDisabled reuse this method.
      fillBox(1, 1, W - 2, H - 2, k.light);
      paintCaption(enabled_ ? over : 3);
      frameBox(0, 0, W, H, k.darkShadow);
      corners(k.darkShadow);
      strokeSegment(1, 2, 2, 0, k.face);
      strokeSegment(3, 2, W - 3, 2, k.highlight);
      strokeSegment(2, 2, 2, H - 3, k.highlight);
      putPixel(3, 3, k.highlight);
      strokeSegment(W - 3, 1, W - 3, H - 3, k.face);
      strokeSegment(1, H - 3, W - 3, H - 3, k.face);
      putPixel(W - 4, H - 4, k.face);
      strokeSegment(W - 2, 2, W - 2, H - 2, k.shadow);
      strokeSegment(2, H - 2, W - 2, H - 2, k.shadow);
      putPixel(W - 3, H - 3, k.shadow);
      break;
    case 5:
      // Style 5 fills a slightly lighter face, so the highlight and shadow frames offset by one
      // pixel read as a raised edge.
      fillBox(1, 1, W - 1, H - 1, off(k.face, 12));
      paintCaption(over);
      frameBox(1, 1, W - 1, H - 1, k.highlight);
      frameBox(0, 0, W - 1, H - 1, off(k.shadow, -26));
      putPixel(1, H - 2, off(k.shadow, 26));
      putPixel(W - 2, 1, off(k.shadow, 26));
      focusFrameAroundCaption();
      break;
    case 6:
      paintCaption(over);
      strokeBevel(off(k.light, 8), k.shadow, off(k.light, 8), k.shadow, 0, false);
      focusFrame();
      break;
    case 7:
      paintCaption(over);
      strokeBevel(k.highlight, k.shadow, 0, 0, 0, true);
      focusFrame();
      break;
    case 8:
      paintCaption(over);
      if (isOver_) strokeBevel(k.highlight, k.shadow, 0, 0, 0, true);
      focusFrame();
      break;
    case 9:
      // Style 9 is flat until the pointer is over it, and then it gets a tinted fill and a
      // selection-colour frame.
      if (isOver_) fillBox(1, 1, W, H, k.selectTint);
      paintCaption(over);
      if (isOver_) frameBox(0, 0, W, H, k.select);
      focusFrame();
      break;
    case 11:
      // Drops the face fill so that only the caption and focus frame are drawn over the
      // transparent surface.
      surface_.fill(Qt::transparent);  // the parent shows through
      paintCaption(over);
      focusFrame();
      break;
    case 12:
      paintCaption(over);
      if (isOver_) strokeBevel(k.highlight, k.darkShadow, k.light, k.shadow, 0, false);
      focusFrame();
      break;
    case 13:
      // Under the pointer the oval's outline turns from face to shadow.
      fillOval(0, 0, W, H, isOver_ ? k.shadow : k.face, k.face);
      paintCaption(over);
      break;
    case 14:
      // Style 14 fills with light under the pointer and with a downward gradient from the
      // highlight otherwise.
      if (isOver_)
        fillBox(0, 0, W, H, k.light);
      else
        gradientRows(58, false, k.highlight, false);
      if (def) {
        // The default button's caption is drawn bold, measured for the bold font.
        redrawOn_ = false;
        boldCaption_ = true;
        captionRects();
      }
      paintCaption(over);
      if (def) {
        boldCaption_ = false;
        captionRects();
        redrawOn_ = true;
      }
      // Dark outer frame, slightly darker inner frame and a two-pixel highlight along the top and
      // left.
      frameBox(0, 0, W, H, off(k.shadow, -50));
      frameBox(1, 1, W - 2, H - 2, off(k.face, -9));
      fillBox(2, 2, W - 4, 2, k.highlight);
      fillBox(2, 4, 2, H - 6, k.highlight);
      focusFrame();
      break;
    default:  // style 10 and unknown styles: the face only
      break;
  }
}

// Draws the pressed look. Most styles paint the caption in mode 2, shifted one pixel right and
// down, with inverted bevel colours.
void chameleonButton::drawDown() {
  const int W = buttonWidth_, H = buttonHeight_;
  SchemeColors& k = colors_;
  const bool def = displayAsDefault_;
  auto corners = [&](OleColor c) {
    putPixel(1, 1, c), putPixel(1, H - 2, c), putPixel(W - 2, 1, c), putPixel(W - 2, H - 2, c);
  };
  switch (buttonType_) {
    case 1:
      paintCaption(2);
      strokeBevel(k.shadow, k.highlight, k.shadow, k.highlight, -1, false);
      frameBox(0, 0, W, H, k.darkShadow);
      focusFrame();
      break;
    case 2:
      paintCaption(2);
      // A default button pressed shows flat frames instead of an inverted bevel.
      if (showFocusRect_ && def) {
        frameBox(0, 0, W, H, k.darkShadow);
        frameBox(1, 1, W - 2, H - 2, k.shadow);
        focusFrame();
      } else {
        strokeBevel(k.darkShadow, k.highlight, k.shadow, k.light, 0, false);
      }
      break;
    case 3: {
      const OleColor fs = k.faceShift;
      // The pressed gradient is based 32 darker than faceShift and runs reversed, so it darkens
      // toward the top.
      const OleColor base = offp(fs, -32);
      gradientRows(25, true, base, true);
      paintCaption(2);
      frameBox(0, 0, W, H, 0x733C00);
      corners(0x7B4D10);
      strokeSegment(2, H - 2, W - 2, H - 2, offp(base, 16));
      strokeSegment(1, H - 3, W - 2, H - 3, offp(base, 10));
      strokeSegment(W - 2, 2, W - 2, H - 2, offp(base, 5));
      strokeSegment(W - 3, 3, W - 3, H - 3, fs);
      strokeSegment(2, 1, W - 2, 1, offp(base, -32));
      strokeSegment(1, 2, W - 2, 2, offp(base, -24));
      strokeSegment(1, 2, 1, H - 2, offp(base, -32));
      strokeSegment(2, 2, 2, H - 2, offp(base, -22));
      break;
    }
    case 4:
      fillBox(1, 1, W - 2, H - 2, off(k.shadow, -16));
      // For style 4 the caption effect takes its base from faceShift. It is pointed at the dark
      // pressed fill while the caption is painted, then reset to off(face, 48), which equals the
      // value pickSchemeColors gives for style 4.
      k.faceShift = off(k.shadow, -16);
      paintCaption(2);
      k.faceShift = off(k.face, 48);
      frameBox(0, 0, W, H, k.darkShadow);
      frameBox(1, 1, W - 2, H - 2, off(k.shadow, -64));
      frameBox(2, 2, W - 4, H - 4, off(k.shadow, -32));
      putPixel(2, 2, off(k.shadow, -64));
      putPixel(3, 3, off(k.shadow, -32));
      corners(k.darkShadow);
      strokeSegment(W - 3, 1, W - 3, H - 3, k.shadow);
      strokeSegment(1, H - 3, W - 2, H - 3, k.shadow);
      putPixel(W - 4, H - 4, k.shadow);
      strokeSegment(W - 2, 3, W - 2, H - 2, off(k.shadow, -16));
      strokeSegment(3, H - 2, W - 2, H - 2, off(k.shadow, -16));
      strokeSegment(W - 2, H - 3, W - 4, H - 1, off(k.shadow, -32));
      putPixel(2, H - 2, off(k.shadow, -32));
      putPixel(W - 2, 2, off(k.shadow, -32));
      break;
    case 5:
      // Style 5 pressed draws its caption directly in textOver at the unshifted position, with no
      // caption effect.
      fillBox(1, 1, W - 2, H - 2, off(k.shadow, 16));
      frameBox(0, 0, W - 1, H - 1, off(k.shadow, -26));
      strokeSegment(W - 1, 1, W - 1, H, k.highlight);
      strokeSegment(1, H - 1, W - 1, H - 1, k.highlight);
      drawCaptionText(k.textOver, captionRect_);
      focusFrameAroundCaption();
      break;
    case 6:
      paintCaption(2);
      strokeBevel(k.shadow, off(k.light, 8), k.shadow, off(k.light, 8), 0, false);
      focusFrame();
      break;
    case 7:
    case 8:
      paintCaption(2);
      strokeBevel(k.shadow, k.highlight, 0, 0, 0, true);
      focusFrame();
      break;
    case 9:
      // The pressed hover fill darkens the tint by 32 in scheme 2 and otherwise mixes the
      // selection colour at level 128.
      if (isOver_) fillBox(0, 0, W, H, colorScheme_ == 2 ? off(k.selectTint, -32) : colorMix(k.select, 128));
      paintCaption(2);
      frameBox(0, 0, W, H, k.select);
      focusFrame();
      break;
    case 11:
      surface_.fill(Qt::transparent);
      paintCaption(2);
      focusFrame();
      break;
    case 12:
      paintCaption(2);
      strokeBevel(k.darkShadow, k.highlight, k.shadow, k.light, 0, false);
      focusFrame();
      break;
    case 13:
      fillOval(0, 0, W, H, k.darkShadow, off(k.face, -32));
      paintCaption(2);
      break;
    case 14:
      fillBox(1, 1, W, H, off(k.face, -9));
      frameBox(0, 0, W, H, off(k.shadow, -48));
      strokeSegment(2, H - 2, W - 2, H - 2, k.highlight);
      strokeSegment(W - 2, 2, W - 2, H - 1, k.highlight);
      // Mode 7 is a dark copy of the caption shifted by one pixel under a highlight-coloured
      // caption.
      paintCaption(7);
      focusFrame();
      break;
    default:
      break;
  }
}

// Draws the disabled look. Most styles keep their released frame and engrave or grey the caption.
void chameleonButton::drawDisabled() {
  const int W = buttonWidth_, H = buttonHeight_;
  const SchemeColors& k = colors_;
  switch (buttonType_) {
    case 1:
      paintCaption(3);
      strokeBevel(k.highlight, k.shadow, k.highlight, k.shadow, -1, false);
      frameBox(0, 0, W, H, k.darkShadow);
      break;
    case 2:
      paintCaption(3);
      strokeBevel(k.highlight, k.darkShadow, k.light, k.shadow, 0, false);
      break;
    case 3:
      // Style 3 disabled is a flat, darkened faceShift with a darker frame and corners, and no
      // gradient.
      fillBox(0, 0, W, H, offp(k.faceShift, -24));
      paintCaption(5);
      frameBox(0, 0, W, H, offp(k.faceShift, -84));
      for (auto [x, y] : {std::pair{1, 1}, {1, H - 2}, {W - 2, 1}, {W - 2, H - 2}})
        putPixel(x, y, offp(k.faceShift, -72));
      break;
    case 4:
      drawUp();  // with the disabled caption (drawUp picks mode 3 while disabled)
      break;
    case 5:
      // Styles 5, 6 and 9 draw the caption in the shadow colour only.
      paintCaption(4);
      frameBox(0, 0, W, H, k.shadow);
      break;
    case 6:
      paintCaption(4);
      strokeBevel(off(k.light, 8), k.shadow, off(k.light, 8), k.shadow, 0, false);
      break;
    case 7:
      paintCaption(3);
      strokeBevel(k.highlight, k.shadow, 0, 0, 0, true);
      break;
    case 8:
    case 12:
    case 13:
      paintCaption(3);
      break;
    case 9:
      paintCaption(4);
      break;
    case 11:
      surface_.fill(Qt::transparent);
      paintCaption(3);
      break;
    case 14:
      // Style 14 repeats its released frame without any hover fill and draws its caption in mode
      // 6.
      gradientRows(58, false, k.highlight, false);
      frameBox(0, 0, W, H, off(k.shadow, -50));
      frameBox(1, 1, W - 2, H - 2, off(k.face, -9));
      fillBox(2, 2, W - 4, 2, k.highlight);
      fillBox(2, 4, 2, H - 6, k.highlight);
      paintCaption(6);
      break;
    default:
      break;
  }
}

// ------------------------------------------------------------ caption

QFont chameleonButton::drawFont() const {
  // The caption font is the widget font, made bold only during a default style-14 drawing.
  QFont f = font();
  if (boldCaption_) f.setBold(true);
  return f;
}

// The key after the first '&' becomes the access key, lower-cased. "&File" gives "f". If that '&'
// is doubled, the next '&' is tried once: "A&&B&c" gives "c", while "&&x" gives none.
void chameleonButton::scanAccessKey() {
  accessKey_.clear();
  const QString& c = caption_;
  // A caption of one character cannot carry both '&' and a key.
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
  // The previous Alt shortcut is released before a new one is grabbed, so a caption change never
  // leaves two shortcuts active.
  if (shortcutId_) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  if (!accessKey_.isEmpty()) shortcutId_ = grabShortcut(QKeySequence(QStringLiteral("Alt+") + accessKey_.toUpper()));
}

void chameleonButton::pictureSizePixels() {
  // The picture box is sized from the normal picture only. The hover picture is drawn into the
  // same box.
  pictureWidth_ = pictureNormal_.isNull() ? 0 : pictureNormal_.width();
  pictureHeight_ = pictureNormal_.isNull() ? 0 : pictureNormal_.height();
}

// The first switch marks out the space left for the caption beside the picture. For example, W =
// 100, H = 30 and a 16-pixel picture on the left give {17, 1, 98, 28}.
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
  // The text is wrapped to the width of that space, which is at least 1. The large height only
  // leaves room for any number of lines.
  const QRect b = fm.boundingRect(QRect(0, 0, std::max(m.width(), 1), 100000),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
  // Only the top-left corner stays fixed, and the right and bottom edges shrink to the text. With
  // text 40×15 the rectangle above becomes {17, 1, 57, 16}, and an empty caption becomes
  // zero-sized.
  m.right = m.left + (caption_.isEmpty() ? 0 : b.width());
  m.bottom = m.top + (caption_.isEmpty() ? 0 : b.height());
  captionRect_ = m;
  captionWidth_ = m.width();
  captionHeight_ = m.height();
  int dx = 0, dy = 0;
  switch (picturePosition_) {
    // Centring shifts the rectangle by half the remaining space: dx = (100-57)/2 = 21 and dy =
    // (30-16)/2 = 7, giving {38, 8, 78, 23}.
    case 0: case 2: case 4: dx = (W - m.right) / 2, dy = (H - m.bottom) / 2; break;
    case 1: dx = (W - m.right - pictureWidth_ - 4) / 2, dy = (H - m.bottom) / 2; break;
    case 3: dx = (W - m.right) / 2, dy = (H - m.bottom - pictureHeight_ - 4) / 2; break;
    default: break;
  }
  captionRect_ = {m.left + dx, m.top + dy, m.right + dx, m.bottom + dy};
  // The pressed rectangle is the centred one moved one pixel right and down.
  pressedCaptionRect_ = {captionRect_.left + 1, captionRect_.top + 1, captionRect_.right + 1, captionRect_.bottom + 1};
  // The picture is placed after the caption, because its position depends on the caption
  // rectangle.
  picturePlacement();
}

void chameleonButton::picturePlacement() {
  // Without any picture the previous origin is kept.
  if (pictureNormal_.isNull() && pictureOver_.isNull()) return;
  const int W = buttonWidth_, H = buttonHeight_;
  // A blank caption or position 4 centres the picture. Otherwise it sits 4 pixels beside or 2
  // pixels above or below the caption. In the example, with a 16×16 picture, it lands at (38-16-4,
  // 7) = (18, 7).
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
  // The text is centred within the rectangle. The '&' marks are hidden and the access key is
  // underlined.
  p.drawText(r.toQRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
}

// The modes are: 0 normal, 1 hover, 2 pressed, 3 engraved (a highlight copy one pixel down and
// right under a shadow copy), 4 shadow only, 5 style-3 disabled, 6 and 7 style-14 disabled and
// pressed.
void chameleonButton::paintCaption(int mode) {
  // Stored so that a picture drawn behind the caption can repaint the caption on top in the same
  // mode.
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
  // The effect colour follows the surface under the text: faceShift for gradient styles, and the
  // tint for style 9 under the pointer unless in scheme 2.
  if (buttonType_ == 3 || buttonType_ == 4 || buttonType_ == 14)
    base = k.faceShift;
  else if (buttonType_ == 9 && lastState_ == 0 && isOver_ && colorScheme_ != 2)
    base = k.selectTint;
  const bool sunken = specialEffect_ == 2;
  // Raised draws a darker copy at +1,+1 and a lighter one at -1,-1, and sunken swaps the two
  // colours. Effect 3 and above keep only the +1 copy as a shadow.
  drawCaptionText(off(base, sunken ? 40 : -40), {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1});
  if (specialEffect_ < 3)
    drawCaptionText(off(base, sunken ? -40 : 40), {r.left - 1, r.top - 1, r.right - 1, r.bottom - 1});
}

// ------------------------------------------------------------ picture

void chameleonButton::drawButtonPicture(int pictureState) {
  // Picture state 0 is released, 1 pressed and any other value disabled, matching the calls in
  // repaintState.
  if (pictureNormal_.isNull()) return;
  const int L = pictureLeft_, T = pictureTop_, w = pictureWidth_, h = pictureHeight_;
  const qint64 key = colors_.maskKey;
  const SchemeColors& k = colors_;
  // copy draws the picture's own colours, optionally greyed or blended. silhouette paints every
  // non-transparent pixel in one colour.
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
      // When pressed, the hover picture is used if there is one. It moves one pixel except in
      // style 5, and style 9 never uses it here.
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
      // Disabled pictures are dark-only silhouettes. Most styles get an engraved pair, style 3
      // gets a greyscale copy, and styles 5, 6 and 9 a single shadow.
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
  // With the picture behind the caption, the caption is drawn again so that it stays on top.
  if (picturePosition_ == 4) paintCaption(lastCaptionMode_);
}

// Draws the same raised, sunken or shadow effect as the caption around the picture. The offset a
// moves it with the picture: -1 lifted, 0 still, 1 pressed.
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

// Copies a picture onto the surface, skipping mask-coloured pixels. A non-negative solid paints
// the silhouette in that colour instead, and otherwise the greyscale or blend option picks the
// colour.
void chameleonButton::blitPictureMasked(int x, int y, int w, int h, const QImage& p, qint64 key, qint64 solid,
                                        bool darkOnly, bool greyscale, bool blend) {
  if (w <= 0 || h <= 0) return;
  // The picture at w x h; an icon's transparent parts take the mask colour.
  QImage src(w, h, QImage::Format_RGB32);
  // The picture is drawn at the box size. A smaller picture leaves black in the rest of the box,
  // and a larger one is cut off.
  src.fill(Qt::black);
  {
    QPainter sp(&src);
    // Images with alpha are composed over the mask key, so their transparent parts become
    // mask-coloured and are then skipped.
    if (p.hasAlphaChannel()) sp.fillRect(0, 0, w, h, toQColor(colors_.maskKey));
    sp.drawImage(0, 0, p);
  }
  // No packed colour equals -1, so turning the mask colour off makes every pixel opaque.
  if (!useMaskColor_) key = -1;
  for (int j = 0; j < h; ++j) {
    const int ty = y + j;
    if (ty < 0 || ty >= surface_.height()) continue;
    for (int i = 0; i < w; ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= surface_.width()) continue;
      const QRgb s = src.pixel(i, j);
      const int r = qRed(s), g = qGreen(s), b = qBlue(s);
      // The pixel is packed in the same 0x00BBGGRR form as the key before they are compared.
      if (r + 256 * g + 65536 * b == key) continue;  // transparent
      QRgb out;
      if (solid >= 0) {
        // In dark-only mode, pixels whose channel sum is above 384 (lighter than about mid-grey)
        // are left out of the silhouette.
        if (darkOnly && b + g + r > 384) continue;
        out = qRgb(static_cast<int>(solid & 0xFF), static_cast<int>((solid >> 8) & 0xFF),
                   static_cast<int>((solid >> 16) & 0xFF));
      } else if (greyscale) {
        // Luminance weights 0.3, 0.59 and 0.11, so a mid-grey of 100 stays 100.
        const int v = static_cast<int>(std::nearbyint(std::nearbyint(r * 0.3) + g * 0.59 + b * 0.11));
        out = qRgb(v, v, v);
      } else if (blend) {
        const QRgb d = surface_.pixel(tx, ty);
        // Blending keeps two thirds of the picture over one third of the surface. For example, 255
        // over 0 gives 170.
        out = qRgb((2 * r + qRed(d)) / 3, (2 * g + qGreen(d)) / 3, (2 * b + qBlue(d)) / 3);
      } else {
        out = qRgb(r, g, b);
      }
      surface_.setPixel(tx, ty, out);
    }
  }
}

}  // namespace krtview
