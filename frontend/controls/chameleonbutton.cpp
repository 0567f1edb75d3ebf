// chameleonButton: properties, stored properties, events and state.  The
// drawing is in chameleon_pixels.cpp, chameleon_styles.cpp and chameleon_caption.cpp.
#include "controls/chameleonbutton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <cmath>

#include "controls/inputcodes.h"
#include "controls/propertybag.h"
#include "controls/twips.h"

namespace krtview {

// Takes focus by click and Tab, and receives move events with no button held, which hover
// detection needs.
chameleonButton::chameleonButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // While hovering, the timer fires every 3 ms, and overTimerTick polls the cursor to notice when
  // it has left.
  overTimer_.setInterval(3);
  connect(&overTimer_, &QTimer::timeout, this, [this] { overTimerTick(); });
  // A new button: the container offers no display name, so the caption is empty.
  pickSchemeColors();
  // pickSchemeColors runs twice: first to get the scheme's face and text colours, which seed the
  // normal and over colours, then again so that colors_ is derived from those properties.
  backColor_ = backOver_ = colors_.face;
  foreColor_ = foreOver_ = colors_.text;
  maskColor_ = 0xC0C0C0;
  pickSchemeColors();
  // Measures the empty caption, so the first resize has rectangles to lay out.
  captionRects();
}

// Any repaintState reached while the widget is torn down returns at once.
chameleonButton::~chameleonButton() { redrawOn_ = false; }

// ------------------------------------------------------------ properties

void chameleonButton::setBackColor(OleColor c) {
  backColor_ = c;  // (the form designer also copied it to BackOver; at run time it does not)
  pickSchemeColors();
  // Like most setters below, this stores the field, recomputes colours where they depend on it,
  // forces a redraw of the last state, and emits propertyChanged with the key that writeProperties
  // stores the value under.
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("BCOL"));
}

void chameleonButton::setBackOver(OleColor c) {
  backOver_ = c;
  pickSchemeColors();
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("BCOLO"));
}

void chameleonButton::setForeColor(OleColor c) {
  foreColor_ = c;
  pickSchemeColors();
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("FCOL"));
}

void chameleonButton::setForeOver(OleColor c) {
  foreOver_ = c;
  pickSchemeColors();
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("FCOLO"));
}

void chameleonButton::setMaskColor(OleColor c) {
  maskColor_ = c;
  pickSchemeColors();
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("MCOL"));
}

void chameleonButton::setButtonType(int style) {
  buttonType_ = style;
  // resizeHandling recomputes the caption inset, which depends on the style, and redraws the up
  // state.
  if (style == 11 && redrawOn_) grabParentBack();
  resizeHandling();
  emit propertyChanged(QStringLiteral("BTYPE"));
}

void chameleonButton::setCaption(const QString& c) {
  caption_ = c;
  // The access key and the caption rectangles depend on the text, so both are rebuilt before the
  // forced redraw.
  scanAccessKey();
  captionRects();
  repaintState(0, true);
  emit propertyChanged(QStringLiteral("TX"));
}

void chameleonButton::setButtonEnabled(bool on) {
  enabled_ = on;
  // setEnabled on the widget also raises EnabledChange, which changeEvent answers with another
  // forced redraw.
  repaintState(0, true);
  setEnabled(on);
  emit propertyChanged(QStringLiteral("ENAB"));
}

void chameleonButton::setButtonFont(const QFont& f) {
  setFont(f);  // the font change re-measures and redraws
  emit propertyChanged(QStringLiteral("FONT"));
}

void chameleonButton::setFontBold(bool on) {
  QFont f = font();
  f.setBold(on);
  // These font helpers emit no propertyChanged. The FontChange event raised by setFont re-measures
  // and redraws through changeEvent.
  setFont(f);
}

void chameleonButton::setFontItalic(bool on) {
  QFont f = font();
  f.setItalic(on);
  setFont(f);
}

void chameleonButton::setFontUnderline(bool on) {
  QFont f = font();
  f.setUnderline(on);
  setFont(f);
}

// Rounds the point size to the nearest whole point, so 9.75 gives 10. A font sized in pixels
// reports -1 from pointSizeF, which gives -1.
int chameleonButton::fontSize() const { return static_cast<int>(std::nearbyint(font().pointSizeF())); }

void chameleonButton::setFontSize(int points) {
  // Zero and negative sizes are ignored, and the font stays as it is.
  if (points <= 0) return;
  QFont f = font();
  f.setPointSize(points);
  setFont(f);
}

void chameleonButton::setFontName(const QString& name) {
  QFont f = font();
  f.setFamily(name);
  setFont(f);
}

void chameleonButton::setColorScheme(int scheme) {
  colorScheme_ = scheme;
  pickSchemeColors();
  repaintState(0, true);
  emit propertyChanged(QStringLiteral("COLTYPE"));
}

void chameleonButton::setShowFocusRect(bool on) {
  showFocusRect_ = on;
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("FOCUSR"));
}

void chameleonButton::setMousePointer(int shape) {
  if (!validPointerShape(shape)) return;  // the surface refuses it
  mousePointer_ = shape;
  // applyPointerShape combines the shape with the custom icon, if any.
  applyPointerShape(this, mousePointer_, mouseIcon_);
  emit propertyChanged(QStringLiteral("MPTR"));
}

void chameleonButton::setMouseIcon(const QPixmap& p) {
  mouseIcon_ = p;
  applyPointerShape(this, mousePointer_, mouseIcon_);
  emit propertyChanged(QStringLiteral("MICON"));
}

void chameleonButton::setHandPointer(bool on) {
  handPointer_ = on;
  // The hand pointer replaces any custom icon: pointer 99 with the pointing-hand cursor, or
  // pointer 1 with the arrow. The cursor is set directly, not through applyPointerShape.
  mouseIcon_ = QPixmap();
  if (on) {
    mousePointer_ = 99;
    setCursor(Qt::PointingHandCursor);
  } else {
    mousePointer_ = 1;
    setCursor(Qt::ArrowCursor);
  }
  emit propertyChanged(QStringLiteral("HAND"));
}

void chameleonButton::setSoftBevel(bool on) {
  softBevel_ = on;
  pickSchemeColors();
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("SOFT"));
}

void chameleonButton::setPictureNormal(const QImage& p) {
  pictureNormal_ = p;
  pictureSizePixels();
  captionRects();
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("PICN"));
}

void chameleonButton::setPictureOver(const QImage& p) {
  pictureOver_ = p;
  // The over picture only shows while hovering, so otherwise no redraw is needed.
  if (isOver_) repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("PICO"));
}

void chameleonButton::setPicturePosition(int pos) {
  picturePosition_ = pos;
  emit propertyChanged(QStringLiteral("PICPOS"));
  // Here the signal goes out before the re-layout and redraw.
  captionRects();
  repaintState(lastState_, true);
}

void chameleonButton::setUseMaskColor(bool on) {
  useMaskColor_ = on;
  // Mask and greyscale only matter with a normal picture, so without one the drawing stays as it
  // is.
  if (!pictureNormal_.isNull()) repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("UMCOL"));
}

void chameleonButton::setUseGreyscale(bool on) {
  useGreyscale_ = on;
  if (!pictureNormal_.isNull()) repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("NGREY"));
}

void chameleonButton::setSpecialEffect(int fx) {
  specialEffect_ = fx;
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("FX"));
}

void chameleonButton::setCheckBoxBehaviour(bool on) {
  checkBoxBehaviour_ = on;
  repaintState(lastState_, true);
  emit propertyChanged(QStringLiteral("CHECK"));
}

void chameleonButton::setValue(bool on) {
  value_ = on;
  // value_ only changes the drawing in check-box mode, where repaintState forces the pressed
  // state, so only then is it redrawn.
  if (checkBoxBehaviour_) repaintState(0, true);
  emit propertyChanged(QStringLiteral("VALUE"));
}

// Pairs with refresh: changes made in between are not drawn until refresh forces one drawing.
void chameleonButton::disableRefresh() { redrawOn_ = false; }

void chameleonButton::refresh() {
  // Everything a drawing depends on is rebuilt before redrawing is turned back on, and then the
  // last state is forced.
  if (buttonType_ == 11) grabParentBack();
  pickSchemeColors();
  captionRects();
  redrawOn_ = true;
  repaintState(lastState_, true);
}

void chameleonButton::setDisplayAsDefault(bool on) {
  // Setting the same value again draws nothing.
  if (displayAsDefault_ == on) return;
  displayAsDefault_ = on;
  // An ambient property of the container changed.
  pickSchemeColors();
  repaintState(lastState_, true);
}

// ------------------------------------------------------------ persistence

namespace {

OleColor storedColor(const PropertyBag& bag, const QString& key, OleColor def) {
  bool ok = false;
  // The stored value is read as a 64-bit integer and then cast to OleColor. A missing or
  // non-numeric value gives the default.
  const qlonglong n = bag.read(key, static_cast<qlonglong>(def)).toLongLong(&ok);
  return ok ? static_cast<OleColor>(n) : def;
}

QImage storedImage(const PropertyBag& bag, const QString& key) {
  const QVariant v = bag.read(key);
  // Either a QImage or a QPixmap is accepted; any other type, or a missing key, gives a null
  // image.
  if (v.metaType() == QMetaType::fromType<QImage>()) return v.value<QImage>();
  if (v.metaType() == QMetaType::fromType<QPixmap>()) return v.value<QPixmap>().toImage();
  return QImage();
}

}  // namespace

// Fields are mostly assigned directly rather than through the setters, so reading draws nothing.
// The keys match those of writeProperties.
void chameleonButton::readProperties(const PropertyBag& bag) {
  buttonType_ = bag.read(QStringLiteral("BTYPE"), 2).toInt();
  caption_ = bag.read(QStringLiteral("TX"), QString()).toString();
  enabled_ = bag.read(QStringLiteral("ENAB"), true).toBool();
  const QVariant f = bag.read(QStringLiteral("FONT"));
  if (f.metaType() == QMetaType::fromType<QFont>()) {
    const bool was = redrawOn_;
    redrawOn_ = false;  // reading draws nothing
    // changeEvent answers the FontChange with repaintState, which returns at once while redrawOn_
    // is off. The earlier value is restored afterwards.
    setFont(f.value<QFont>());
    redrawOn_ = was;
  }
  colorScheme_ = bag.read(QStringLiteral("COLTYPE"), 1).toInt();
  showFocusRect_ = bag.read(QStringLiteral("FOCUSR"), true).toBool();
  backColor_ = storedColor(bag, QStringLiteral("BCOL"), systemOleColor(kColorBtnFace));
  // BCOL is read before BCOLO, and FCOL before FCOLO, because a missing over colour defaults to
  // the base colour just read.
  backOver_ = storedColor(bag, QStringLiteral("BCOLO"), backColor_);
  foreColor_ = storedColor(bag, QStringLiteral("FCOL"), systemOleColor(kColorBtnText));
  foreOver_ = storedColor(bag, QStringLiteral("FCOLO"), foreColor_);
  maskColor_ = storedColor(bag, QStringLiteral("MCOL"), 0xC0C0C0);
  const int mp = bag.read(QStringLiteral("MPTR"), 0).toInt();
  // A stored pointer shape that validPointerShape refuses falls back to 0.
  mousePointer_ = validPointerShape(mp) ? mp : 0;
  const QVariant icon = bag.read(QStringLiteral("MICON"));
  // The icon may be stored as a pixmap or as an image; anything else leaves no icon.
  mouseIcon_ = icon.metaType() == QMetaType::fromType<QPixmap>() ? icon.value<QPixmap>()
               : icon.metaType() == QMetaType::fromType<QImage>() ? QPixmap::fromImage(icon.value<QImage>())
                                                                   : QPixmap();
  applyPointerShape(this, mousePointer_, mouseIcon_);
  pictureNormal_ = storedImage(bag, QStringLiteral("PICN"));
  pictureOver_ = storedImage(bag, QStringLiteral("PICH"));
  useMaskColor_ = bag.read(QStringLiteral("UMCOL"), true).toBool();
  softBevel_ = bag.read(QStringLiteral("SOFT"), false).toBool();
  picturePosition_ = bag.read(QStringLiteral("PICPOS"), 0).toInt();
  useGreyscale_ = bag.read(QStringLiteral("NGREY"), false).toBool();
  specialEffect_ = bag.read(QStringLiteral("FX"), 0).toInt();
  setHandPointer(bag.read(QStringLiteral("HAND"), false).toBool());
  checkBoxBehaviour_ = bag.read(QStringLiteral("CHECK"), false).toBool();
  value_ = bag.read(QStringLiteral("VALUE"), false).toBool();
  // Once all fields are set, the enabled state, picture size, caption rectangles and access key
  // are brought in line. Nothing is drawn here, so the values show at the next forced
  // repaintState, such as the one in showEvent or refresh.
  setEnabled(enabled_);
  pictureSizePixels();
  captionRects();
  scanAccessKey();
}

void chameleonButton::writeProperties(PropertyBag& bag) const {
  bag.write(QStringLiteral("BTYPE"), buttonType_);
  bag.write(QStringLiteral("TX"), caption_);
  bag.write(QStringLiteral("ENAB"), enabled_);
  bag.write(QStringLiteral("FONT"), font());
  bag.write(QStringLiteral("COLTYPE"), colorScheme_);
  bag.write(QStringLiteral("FOCUSR"), showFocusRect_);
  // Colours are written as unsigned ints; storedColor reads them back through toLongLong.
  bag.write(QStringLiteral("BCOL"), static_cast<uint>(backColor_));
  bag.write(QStringLiteral("BCOLO"), static_cast<uint>(backOver_));
  bag.write(QStringLiteral("FCOL"), static_cast<uint>(foreColor_));
  bag.write(QStringLiteral("FCOLO"), static_cast<uint>(foreOver_));
  bag.write(QStringLiteral("MCOL"), static_cast<uint>(maskColor_));
  bag.write(QStringLiteral("MPTR"), mousePointer_);
  bag.write(QStringLiteral("MICON"), mouseIcon_);
  bag.write(QStringLiteral("PICN"), pictureNormal_);
  bag.write(QStringLiteral("PICH"), pictureOver_);
  bag.write(QStringLiteral("UMCOL"), useMaskColor_);
  bag.write(QStringLiteral("SOFT"), softBevel_);
  bag.write(QStringLiteral("PICPOS"), picturePosition_);
  bag.write(QStringLiteral("NGREY"), useGreyscale_);
  bag.write(QStringLiteral("FX"), specialEffect_);
  bag.write(QStringLiteral("HAND"), handPointer_);
  bag.write(QStringLiteral("CHECK"), checkBoxBehaviour_);
  bag.write(QStringLiteral("VALUE"), value_);
}

// ------------------------------------------------------------ events

bool chameleonButton::event(QEvent* e) {
  // shortcutId_ 0 means no access key is registered, so only a shortcut event carrying this
  // button's own id is taken.
  if (e->type() == QEvent::Shortcut && shortcutId_ != 0 &&
      static_cast<QShortcutEvent*>(e)->shortcutId() == shortcutId_) {
    // The caption's access key: a click by the left button.
    lastButton_ = 1;
    // lastButton_ is set first because platformClick ignores any other button code.
    platformClick();
    return true;
  }
  return QWidget::event(e);
}

void chameleonButton::paintEvent(QPaintEvent*) {
  // Shows the last drawing; nothing is drawn here.
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void chameleonButton::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  resizeHandling();
}

void chameleonButton::resizeHandling() {
  // While grabbingBack_ is set, size changes are ignored.
  if (grabbingBack_) return;
  buttonWidth_ = width();
  buttonHeight_ = height();
  // The caption area is inset 4 pixels by default, 3 for styles 7 to 13, and 5 for style 14, which
  // is then moved one pixel right and down. An 80 by 24 style-14 button gives {5, 5, 75, 19}, then
  // {6, 6, 76, 20}.
  int shrink = 4;
  if (buttonType_ >= 7 && buttonType_ <= 13) shrink = 3;
  if (buttonType_ == 14) shrink = 5;
  innerRect_ = {shrink, shrink, buttonWidth_ - shrink, buttonHeight_ - shrink};
  if (buttonType_ == 14) innerRect_ = {innerRect_.left + 1, innerRect_.top + 1, innerRect_.right + 1, innerRect_.bottom + 1};
  captionRects();
  buildButtonRegion();
  // With zero height nothing is drawn; repaintState would return anyway.
  if (buttonHeight_ != 0) repaintState(0, true);
}

void chameleonButton::grabParentBack() {
  // Style 11 leaves its background transparent, so the parent shows through
  // as it is now and later: there is nothing to copy.
  grabbingBack_ = false;
}

void chameleonButton::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (buttonType_ == 11) grabParentBack();
  // Showing turns redrawing on and forces the up state with fresh colours; hiding turns it off, so
  // nothing is drawn while invisible.
  redrawOn_ = true;
  pickSchemeColors();
  repaintState(0, true);
}

void chameleonButton::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  redrawOn_ = false;
}

// widgetAt returns the topmost widget at that point, so the cursor over a child widget, or over a
// window covering the button, counts as outside.
bool chameleonButton::cursorInside(const QPoint& global) const { return QApplication::widgetAt(global) == this; }

void chameleonButton::pressAt(int button, int shift, float x, float y) {
  emit MouseDown(button, shift, x, y);
  lastButton_ = button;
  // A press with code 2 emits MouseDown but draws no pressed look. The code is kept in lastButton_
  // so that platformClick can tell which button made the click.
  if (button != 2) repaintState(2, false);
}

void chameleonButton::mousePressEvent(QMouseEvent* e) {
  // A plain press always starts a fresh click, whatever an earlier double click left behind.
  releaseEndsDoubleClick_ = false;
  pressAt(mouseButtonCode(e->button()), shiftMask(e->modifiers()),
          static_cast<float>(pixelsToTwips(e->position().x())), static_cast<float>(pixelsToTwips(e->position().y())));
}

void chameleonButton::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a double click: pressed again, but its release
  // completes no click.
  releaseEndsDoubleClick_ = true;
  // Qt delivers the second press of a double click as this event instead of a mousePressEvent, so
  // the pressed look is drawn here. This happens only when the first press was code 1 and this one
  // is the left button, and the coordinates are passed as zero.
  if (lastButton_ == 1 && e->button() == Qt::LeftButton) pressAt(1, 0, 0.0f, 0.0f);
}

void chameleonButton::mouseMoveEvent(QMouseEvent* e) {
  int b = mouseButtonsCode(e->buttons());
  int s = shiftMask(e->modifiers());
  float x = static_cast<float>(pixelsToTwips(e->position().x()));
  float y = static_cast<float>(pixelsToTwips(e->position().y()));
  emit MouseMove(b, s, x, y);
  // Once the event is emitted, a held-button code of 2 or more ends the handling, so only no
  // button (0) or code 1 changes the look.
  if (b >= 2) return;
  if (!cursorInside(e->globalPosition().toPoint())) {
    // Leaving while not pressed draws the up state unforced, so repeated moves outside cost
    // nothing after the first.
    repaintState(0, false);
  } else if (b == 0 && !isOver_) {
    // The first move inside with no button held starts hovering: the timer starts, the hover look
    // is drawn forced, then MouseOver is emitted. Later moves inside do nothing until
    // overTimerTick notices that the cursor has left.
    overTimer_.start();
    isOver_ = true;
    repaintState(0, true);
    emit MouseOver();
  } else if (b == 1) {
    // With code 1 held and the cursor inside, the pressed look is drawn with isOver_ true, and
    // isOver_ is cleared afterwards.
    isOver_ = true;
    repaintState(2, false);
    isOver_ = false;
  }
}

void chameleonButton::mouseReleaseEvent(QMouseEvent* e) {
  int b = mouseButtonCode(e->button());
  int s = shiftMask(e->modifiers());
  float x = static_cast<float>(pixelsToTwips(e->position().x()));
  float y = static_cast<float>(pixelsToTwips(e->position().y()));
  const QPoint at = e->position().toPoint();
  // The release counts as inside only within the widget rectangle and, if a mask is set, within
  // the mask too, so a shaped button ignores releases in its cut-away areas.
  const bool inside = rect().contains(at) && (mask().isEmpty() || mask().contains(at));
  emit MouseUp(b, s, x, y);
  if (b != 2) repaintState(0, false);
  // The flag is read and cleared on every release, so it affects only the release right after a
  // double click.
  const bool endsDouble = releaseEndsDoubleClick_;
  releaseEndsDoubleClick_ = false;
  if (inside && !endsDouble) platformClick();
}

void chameleonButton::platformClick() {
  // Only clicks by button code 1 on a button that can be pressed count.
  if (lastButton_ != 1 || !canBePressed()) return;
  // The value is toggled before drawing, so repaintState draws the new check state.
  if (checkBoxBehaviour_) value_ = !value_;
  repaintState(0, true);
  // repaint() paints at once, so the new look is on screen before the Click handlers run.
  repaint();
  emit Click();
}

void chameleonButton::overTimerTick() {
  // The button stays hovered while the cursor is over this widget, and the timer keeps polling.
  if (cursorInside(QCursor::pos())) return;
  overTimer_.stop();
  isOver_ = false;
  repaintState(0, true);
  emit MouseOut();
}

void chameleonButton::keyPressEvent(QKeyEvent* e) {
  int code = virtualKeyCode(e);
  int shift = shiftMask(e->modifiers());
  emit KeyDown(code, shift);
  // Only the low byte of the key code is kept; keyReleaseEvent compares it with 32 to finish a
  // space click.
  lastKey_ = code & 0xFF;
  // In a dialog window Enter presses the focused button, as a dialog's push
  // buttons do.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && window()->windowType() == Qt::Dialog &&
      (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Enter clicks at once, toggling value_ in check-box mode, without first drawing the pressed
    // look.
    if (checkBoxBehaviour_) value_ = !value_;
    repaintState(0, false);
    emit Click();
    return;
  }
  switch (code) {
    case 32:
      // Space only draws the pressed look; the click comes when it is released.
      repaintState(2, false);
      break;
    case 37:
    case 38:  // to the previous control, once this key is handled
      // QWidget::event turns Tab and Backtab presses into focus moves; posting the event defers
      // that until this handler returns.
      QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier));
      break;
    case 39:
    case 40:  // to the next control
      QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
      break;
    default:
      // A key the button does not use (Escape, say) goes on to its window.
      e->ignore();
      break;
  }
  int ch = typedCharacter(e);
  // KeyPress is emitted for every key that yields a character, including the keys ignored above.
  if (ch != 0) emit KeyPress(ch);
}

void chameleonButton::keyReleaseEvent(QKeyEvent* e) {
  // Auto-repeat releases are skipped, so holding space gives a single click when it is let go.
  if (e->isAutoRepeat()) return;
  int code = virtualKeyCode(e);
  int shift = shiftMask(e->modifiers());
  const int released = code;
  emit KeyUp(code, shift);
  // The button clicks only when the last key pressed on it was 32 and the released key is 32.
  if (lastKey_ == 32 && released == 32) {
    if (checkBoxBehaviour_) value_ = !value_;
    repaintState(0, false);
    repaint();
    emit Click();
  }
}

bool chameleonButton::keyboardFocus() const {
  // Qt sets WA_KeyboardFocusChange on the window once focus has moved by keyboard. Together with
  // focusByKey_, this decides whether style 2 shows the default look and the focus frame.
  return hasFocus_ && (focusByKey_ || window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void chameleonButton::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  hasFocus_ = true;
  // Only Tab and Backtab count as keyboard focus; a click or focus set by the program does not.
  focusByKey_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
  // Focus frames depend on hasFocus_, so the last state is redrawn forced.
  repaintState(lastState_, true);
}

void chameleonButton::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  hasFocus_ = false;
  repaintState(lastState_, true);
}

void chameleonButton::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    // A new font changes the caption size, so the rectangles are re-measured before the up state
    // is redrawn.
    captionRects();
    repaintState(0, true);
  } else if (e->type() == QEvent::EnabledChange) {
    // Enabled or disabled, by its own property or with its container.
    repaintState(0, true);
  } else if (e->type() == QEvent::PaletteChange) {
    // The container's colours changed.
    pickSchemeColors();
    repaintState(lastState_, true);
  }
}

}  // namespace krtview
