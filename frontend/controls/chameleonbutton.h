// chameleonButton: an owner-drawn push button (or check button) in one of 14
// styles, with a hover look while the pointer is over it, a caption with an
// access key ("&"), pictures for the normal and the hover look, and four
// colour schemes.
//
// The button draws into its own backing image only when its state or one of
// its properties changes (RepaintState); the paint event just shows that
// image.  Style 11 shows the parent through a transparent background.  Styles
// 1, 3, 4, 5, 13 and 14 cut their window to shape with a mask.
//
// Colours are OLE colours (see olecolor.h).  Every write of a persisted
// property ends with propertyChanged(name) under the name the property store
// uses ("BCOL", "TX", ...); the font attribute setters send none.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "controls/olecolor.h"

namespace krtview {

class PropertyBag;

// Colour arithmetic of the button on plain colours 0x00BBGGRR.
// Shifts red and green by amount and blue by amount (plain) or by
// blue·amount/192 (proportional), clamping at 0 and 255; a soft-bevel button
// halves the amount first.
OleColor colorOffset(OleColor c, int amount, bool proportional, bool softBevel);
// Tints every channel toward white: x' = level + (255 − level)·x / 255.
OleColor colorMix(OleColor c, int level);

// A rectangle as the drawing code reckons it: right and bottom exclusive.
struct EdgeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
  bool operator==(const EdgeRect&) const = default;
};

// The derived colours of the current colour scheme (plain colours).
struct SchemeColors {
  OleColor face = 0, text = 0, textOver = 0, light = 0, highlight = 0, shadow = 0, darkShadow = 0,
           select = 0, selectTint = 0, maskKey = 0, faceShift = 0;
};

class chameleonButton : public QWidget {
  Q_OBJECT
 public:
  // A newly placed button: style 2, system colours (scheme 1), focus
  // rectangle and mask colour on, no caption.
  explicit chameleonButton(QWidget* parent = nullptr);
  ~chameleonButton() override;

  static QString version() { return QStringLiteral("2.0.6 B"); }

  // --- properties (writes redraw as needed and notify) ---
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor c);
  OleColor backOver() const { return backOver_; }  // face under the pointer (scheme 2)
  void setBackOver(OleColor c);
  OleColor foreColor() const { return foreColor_; }
  void setForeColor(OleColor c);
  OleColor foreOver() const { return foreOver_; }
  void setForeOver(OleColor c);
  OleColor maskColor() const { return maskColor_; }  // transparent colour of pictures
  void setMaskColor(OleColor c);
  int buttonType() const { return buttonType_; }  // style 1..14
  void setButtonType(int style);
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  bool buttonEnabled() const { return enabled_; }
  void setButtonEnabled(bool on);
  // It can be pressed: its own Enabled property is on and Qt's enabled state
  // too (a disabled container or window disables it). Otherwise it shows the
  // disabled look of its style and gives no Click.
  bool canBePressed() const { return enabled_ && isEnabled(); }
  QFont buttonFont() const { return font(); }
  void setButtonFont(const QFont& f);
  bool fontBold() const { return font().bold(); }
  void setFontBold(bool on);
  bool fontItalic() const { return font().italic(); }
  void setFontItalic(bool on);
  bool fontUnderline() const { return font().underline(); }
  void setFontUnderline(bool on);
  int fontSize() const;  // points, rounded half to even
  void setFontSize(int points);
  QString fontName() const { return font().family(); }
  void setFontName(const QString& name);
  int colorScheme() const { return colorScheme_; }  // 1 system, 2 own, 3 grey, 4 container
  void setColorScheme(int scheme);
  bool showFocusRect() const { return showFocusRect_; }
  void setShowFocusRect(bool on);
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int shape);
  QPixmap mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const QPixmap& p);
  bool handPointer() const { return handPointer_; }
  void setHandPointer(bool on);
  bool softBevel() const { return softBevel_; }
  void setSoftBevel(bool on);
  // Pictures: an image with an alpha channel counts as an icon (its
  // transparent parts take the mask colour), any other as a bitmap.
  QImage pictureNormal() const { return pictureNormal_; }
  void setPictureNormal(const QImage& p);
  QImage pictureOver() const { return pictureOver_; }
  void setPictureOver(const QImage& p);
  int picturePosition() const { return picturePosition_; }  // 0 left, 1 right, 2 above, 3 below, 4 behind
  void setPicturePosition(int pos);
  bool useMaskColor() const { return useMaskColor_; }
  void setUseMaskColor(bool on);
  bool useGreyscale() const { return useGreyscale_; }
  void setUseGreyscale(bool on);
  int specialEffect() const { return specialEffect_; }  // 0 none, 1 raised, 2 sunken, 3+ shadow
  void setSpecialEffect(int fx);
  bool checkBoxBehaviour() const { return checkBoxBehaviour_; }
  void setCheckBoxBehaviour(bool on);
  bool value() const { return value_; }  // checked state in check mode
  void setValue(bool on);

  // Keeps the current picture while several properties change ...
  void disableRefresh();
  // ... and draws again.
  void refresh();

  // The container's "this is the default button" (styles 2, 3 and 14 show it).
  bool displayAsDefault() const { return displayAsDefault_; }
  void setDisplayAsDefault(bool on);

  // --- persistence ---
  void readProperties(const PropertyBag& bag);  // draws nothing
  void writeProperties(PropertyBag& bag) const;

  // --- drawing state (for containers that look, tests and the gallery) ---
  const QImage& surface() const { return surface_; }  // what the button shows
  int drawCount() const { return drawCount_; }        // drawings made so far
  bool isOver() const { return isOver_; }
  int lastState() const { return lastState_; }  // 0 up, 2 down
  QString accessKey() const { return accessKey_; }
  const SchemeColors& schemeColors() const { return colors_; }
  EdgeRect innerRect() const { return innerRect_; }
  EdgeRect captionRect() const { return captionRect_; }
  EdgeRect pressedCaptionRect() const { return pressedCaptionRect_; }
  QPoint pictureOrigin() const { return QPoint(pictureLeft_, pictureTop_); }
  QSize pictureSize() const { return QSize(pictureWidth_, pictureHeight_); }

 signals:
  void Click();
  void MouseDown(int& button, int& shift, float& x, float& y);  // x, y in twips
  void MouseMove(int& button, int& shift, float& x, float& y);
  void MouseUp(int& button, int& shift, float& x, float& y);
  void KeyPress(int& keyAscii);
  void KeyDown(int& keyCode, int& shift);
  void KeyUp(int& keyCode, int& shift);
  void MouseOver();
  void MouseOut();
  void propertyChanged(const QString& name);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // state and events
  void pressAt(int button, int shift, float x, float y);
  void platformClick();
  void overTimerTick();
  bool cursorInside(const QPoint& global) const;
  void resizeHandling();
  void grabParentBack();
  // drawing
  void repaintState(int state, bool force);
  void buildButtonRegion();
  void drawUp();
  void drawDown();
  void drawDisabled();
  void gradientRows(int constant, bool proportional, OleColor base, bool reversed);
  // primitives
  void putPixel(int x, int y, OleColor c);
  void fillBox(int x, int y, int w, int h, OleColor c, bool frameOnly = false);
  void frameBox(int x, int y, int w, int h, OleColor c) { fillBox(x, y, w, h, c, true); }
  void strokeSegment(int x1, int y1, int x2, int y2, OleColor c);
  void strokeBevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, int inset, bool outerOnly);
  void fillOval(int x, int y, int w, int h, OleColor pen, OleColor fill);
  void focusFrame();
  void focusFrameAroundCaption();
  // colours
  void pickSchemeColors();
  OleColor off(OleColor c, int n) const { return colorOffset(c, n, false, softBevel_); }
  OleColor offp(OleColor c, int n) const { return colorOffset(c, n, true, softBevel_); }
  // caption and picture
  QFont drawFont() const;
  void scanAccessKey();
  void pictureSizePixels();
  void captionRects();
  void picturePlacement();
  void paintCaption(int mode);
  void paintCaptionFx(const EdgeRect& r);
  void drawCaptionText(OleColor c, const EdgeRect& r);
  void drawButtonPicture(int pictureState);
  void pictureFx(int a, const QImage& p);
  void blitPictureMasked(int x, int y, int w, int h, const QImage& p, qint64 key, qint64 solid, bool darkOnly,
                         bool greyscale, bool blend);

  // properties
  int buttonType_ = 2;
  int colorScheme_ = 1;
  int picturePosition_ = 0;
  int specialEffect_ = 0;
  OleColor backColor_ = 0, backOver_ = 0, foreColor_ = 0, foreOver_ = 0, maskColor_ = 0xC0C0C0;
  bool useMaskColor_ = true, useGreyscale_ = false, handPointer_ = false;
  QImage pictureNormal_, pictureOver_;
  QString caption_;
  bool enabled_ = true, softBevel_ = false, showFocusRect_ = true;
  bool checkBoxBehaviour_ = false, value_ = false;
  int mousePointer_ = 0;
  QPixmap mouseIcon_;
  bool displayAsDefault_ = false;
  // state
  int buttonWidth_ = 0, buttonHeight_ = 0;
  EdgeRect innerRect_, captionRect_, pressedCaptionRect_;
  int captionWidth_ = 0, captionHeight_ = 0;
  int pictureLeft_ = 0, pictureTop_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
  int lastButton_ = 0, lastKey_ = 0;
  bool hasFocus_ = false;
  bool focusByKey_ = false;  // the focus came from Tab or Shift+Tab
  // The button has the focus and shows it as Qt's buttons do: once the focus
  // has moved by the keyboard in its window.
  bool keyboardFocus() const;
  SchemeColors colors_;
  int lastState_ = 0;
  QString lastCaption_;
  bool redrawOn_ = true;
  bool isOver_ = false;
  bool grabbingBack_ = false;
  int lastCaptionMode_ = 0;
  bool boldCaption_ = false;   // style 14 draws a default button's caption bold
  bool releaseEndsDoubleClick_ = false;
  QString accessKey_;
  int shortcutId_ = 0;
  QTimer overTimer_;
  QImage surface_;  // the persistent image the button shows
  int drawCount_ = 0;
};

}  // namespace krtview
