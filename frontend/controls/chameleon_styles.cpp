// The 14 styles of chameleonButton in the up, down and disabled states, drawn
// with the primitives of chameleon_pixels.cpp into the backing image.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/chameleonbutton.h"

namespace krtview {

// ------------------------------------------------------------ redraw

void chameleonButton::repaintState(int state, bool force) {
  // In check-box mode a set value always draws the pressed look, whatever state the caller asked
  // for. Every setter that calls repaintState(0, ...) relies on this to keep a checked button
  // down.
  if (checkBoxBehaviour_ && value_) state = 2;
  // Nothing is drawn before the first size is known or while redrawing is switched off (hidden,
  // being read, or after disableRefresh). The request is dropped, not queued, so a forced repaint
  // is needed once drawing is back on.
  if (buttonHeight_ == 0 || !redrawOn_) return;
  // An unforced call is skipped when neither the state nor the caption changed since the last
  // drawing, so repeated mouse moves do not redraw on every event.
  if (!force && state == lastState_ && caption_ == lastCaption_) return;
  lastState_ = state;
  lastCaption_ = caption_;
  ++drawCount_;
  // The backing image is reallocated only when the button size changed; otherwise it is reused and
  // cleared below. Each side is at least one pixel, so a zero width still gives a valid image.
  if (surface_.size() != QSize(buttonWidth_, buttonHeight_))
    surface_ = QImage(std::max(buttonWidth_, 1), std::max(buttonHeight_, 1), QImage::Format_ARGB32_Premultiplied);
  surface_.fill(Qt::transparent);

  // With colour scheme 2 the hover look comes from the colours, not the style code. backColor_
  // briefly holds backOver_ so that pickSchemeColors fills colors_ from it, and both are put back
  // after drawing so the stored property is unchanged.
  const bool exchange = isOver_ && colorScheme_ == 2;
  const OleColor saved = backColor_;
  if (exchange) {
    backColor_ = backOver_;
    pickSchemeColors();
  }
  // Every style starts from a face-coloured box; style 11 clears it again to stay transparent.
  fillBox(0, 0, buttonWidth_, buttonHeight_, colors_.face);
  const bool pressable = canBePressed();
  // State 0 is up and 2 is pressed; any other state of a pressable button leaves only the face. A
  // button that cannot be pressed gets the disabled look whatever state was asked for. The number
  // given to drawButtonPicture follows the same order: 0 up, 1 down, 2 disabled.
  if (pressable && state == 0) {
    drawUp();
    drawButtonPicture(0);
  } else if (pressable && state == 2) {
    drawDown();
    drawButtonPicture(1);
  } else if (!pressable) {
    drawDisabled();
    drawButtonPicture(2);
  }
  if (exchange) {
    backColor_ = saved;
    pickSchemeColors();
  }
  // Only schedules a paint; paintEvent copies surface_ to the screen.
  update();
}

void chameleonButton::drawUp() {
  const int W = buttonWidth_, H = buttonHeight_;
  const SchemeColors& k = colors_;
  // Caption mode passed to paintCaption: 1 while hovered, 0 otherwise; drawDown and drawDisabled
  // pass the other modes.
  const int over = isOver_ ? 1 : 0;
  const bool def = displayAsDefault_;
  // Marks the pixel one step inside each of the four corners, W-2 and H-2 being the last-but-one
  // column and row.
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
      // The button focused from the keyboard is drawn as the default one,
      // with its focus frame.
      paintCaption(over);
      // Only with showFocusRect_ on does a default or keyboard-focused button get the outer dark
      // frame and focus frame. Otherwise the bevel is drawn with 0 instead of -1 as its fifth
      // argument and with no frame.
      if (showFocusRect_ && (def || keyboardFocus())) {
        strokeBevel(k.highlight, k.darkShadow, k.light, k.shadow, -1, false);
        focusFrame();
        frameBox(0, 0, W, H, k.darkShadow);
      } else {
        strokeBevel(k.highlight, k.darkShadow, k.light, k.shadow, 0, false);
      }
      break;
    case 3: {
      const OleColor fs = k.faceShift;
      // The background goes first, then the caption, then the frame and edge lines on top, so the
      // caption cannot cover the edges. The three branches below give the same shape in three
      // colour sets: hovered first, then focused or default, then plain, so hovering wins over
      // focus.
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
        // The plain look derives every edge line from faceShift with offp offsets: negative for
        // the bottom, right and left lines, positive for the top ones. For example, -48 is used on
        // the outermost bottom line and 16 on the outermost top line.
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
      fillBox(1, 1, W - 2, H - 2, k.light);
      // drawDisabled delegates style 4 to this method, so the caption mode is chosen here: 3 when
      // the button cannot be pressed, else the hover mode.
      paintCaption(canBePressed() ? over : 3);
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
      // The hover fill starts at (1, 1), inside the frame line drawn below.
      if (isOver_) fillBox(1, 1, W, H, k.selectTint);
      paintCaption(over);
      if (isOver_) frameBox(0, 0, W, H, k.select);
      focusFrame();
      break;
    case 11:
      // Clears the face box that repaintState just filled.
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
      // Only the oval's first colour changes with hovering; its second is the face in both cases.
      fillOval(0, 0, W, H, isOver_ ? k.shadow : k.face, k.face);
      paintCaption(over);
      break;
    case 14:
      // Hovered, the button gets a flat light fill; otherwise a highlight gradient over 58 rows.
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
        // The regular weight is measured again, so later layout and the other states use the
        // regular caption rectangles.
        boldCaption_ = false;
        captionRects();
        redrawOn_ = true;
      }
      // Frames and highlight strips are drawn after the caption: a two-pixel strip along the top
      // from (2, 2), and a two-pixel strip down the left starting at row 4, under the top one.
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

void chameleonButton::drawDown() {
  const int W = buttonWidth_, H = buttonHeight_;
  // Not const, because style 4 changes colors_.faceShift around its caption.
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
      if (showFocusRect_ && (def || keyboardFocus())) {
        frameBox(0, 0, W, H, k.darkShadow);
        frameBox(1, 1, W - 2, H - 2, k.shadow);
        focusFrame();
      } else {
        strokeBevel(k.darkShadow, k.highlight, k.shadow, k.light, 0, false);
      }
      break;
    case 3: {
      const OleColor fs = k.faceShift;
      // The pressed gradient starts from faceShift offset by -32, with the last flag set. Every
      // edge line is then derived from that base: positive offsets for the bottom and right lines,
      // negative for the top and left, the reverse of the up look.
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
      // paintCaption reads k.faceShift, so it holds the pressed fill while the caption is drawn.
      // It is then set to off(k.face, 48) for the rest of this drawing and for later calls.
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
      fillBox(1, 1, W - 2, H - 2, off(k.shadow, 16));
      frameBox(0, 0, W - 1, H - 1, off(k.shadow, -26));
      strokeSegment(W - 1, 1, W - 1, H, k.highlight);
      strokeSegment(1, H - 1, W - 1, H - 1, k.highlight);
      // The caption text is drawn straight into captionRect_ with textOver, without going through
      // paintCaption, after the fill and frame lines.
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
      // The fill appears only while the cursor is over the button: scheme 2 offsets selectTint by
      // -32, and the other schemes mix select with 128. The frame below is drawn in every case.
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
      // Both oval colours change when pressed.
      fillOval(0, 0, W, H, k.darkShadow, off(k.face, -32));
      paintCaption(2);
      break;
    case 14:
      fillBox(1, 1, W, H, off(k.face, -9));
      frameBox(0, 0, W, H, off(k.shadow, -48));
      strokeSegment(2, H - 2, W - 2, H - 2, k.highlight);
      strokeSegment(W - 2, 2, W - 2, H - 1, k.highlight);
      // Caption mode 7 is used only by this pressed style; it is drawn after the frame and edge
      // lines.
      paintCaption(7);
      focusFrame();
      break;
    default:
      break;
  }
}

void chameleonButton::drawDisabled() {
  const int W = buttonWidth_, H = buttonHeight_;
  const SchemeColors& k = colors_;
  // Reached only when canBePressed() is false. The caption uses modes 3 to 6, and no branch here
  // draws a focus frame.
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
      // Style 3 replaces its gradient with one flat fill offset -24 from faceShift, a frame offset
      // -84 and corner pixels offset -72, and uses caption mode 5.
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
      // These styles show only their caption when disabled: no bevel, frame or oval.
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
      // This gives the same background, frames and strips as the un-hovered up look, but the
      // caption comes last, with mode 6 and never bold.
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

}  // namespace krtview
