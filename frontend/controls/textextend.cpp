/*
 * Builds a text box control from a QLineEdit, with an optional header QLabel above it, and relays
 * the line edit's keys and mouse actions to the control's signals, with positions in twips. Typed
 * characters pass through inputFilter, which may drop or replace them according to the input mode.
 * Every text change then goes through txtChange, which puts back the last accepted text when a
 * numeric box would hold something other than a number. Setters store a value, push it into the
 * child widgets and emit propertyChanged. readProperties and writeProperties move the same
 * properties to and from a PropertyBag.
 */
#include "controls/textextend.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyle>

#include "controls/campo_un_numero.h"
#include "controls/inputcodes.h"
#include "controls/propertybag.h"
#include "controls/twips.h"
#include "foundation/coma_decimal.h"
#include "foundation/teclas_numero.h"

namespace krtview {

namespace {

// Gives a line edit its own password character.
class PasswordCharStyle : public QProxyStyle {
 public:
  explicit PasswordCharStyle(QChar c) : ch_(c) {}
  int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w,
                QStyleHintReturn* ret) const override {
    // Only the password-character hint is answered here; every other hint goes to the base style,
    // so the box otherwise looks unchanged.
    if (hint == SH_LineEdit_PasswordCharacter) return ch_.unicode();
    return QProxyStyle::styleHint(hint, opt, w, ret);
  }

 private:
  QChar ch_;
};

// Maps the stored alignment number: 1 is right, 2 is centre, and anything else is left. All three
// are vertically centred.
Qt::Alignment horizontalAlignment(int a) {
  switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

bool isNumericMode(int mode) { return mode == textextend::IntegerNumber || mode == textextend::RealNumber; }

constexpr OleColor kDefaultForeColor = 0xD05C28;  // red 40, green 92, blue 208

}  // namespace

// ---------------------------------------------------------------- text box

TextExtendEdit::TextExtendEdit(textextend* owner) : QLineEdit(owner), owner_(owner) {
  setObjectName(QStringLiteral("Txt"));
}

// depth_ counts nested event calls. A text change raised while an event is being handled only sets
// pending_, and txtChange runs once, after the outermost call returns and the line edit has
// finished the event. teclas_ stays raised for the length of a key press, so txtChange can tell
// typed text apart.
bool TextExtendEdit::event(QEvent* e) {
  ++depth_;
  const bool tecla = e->type() == QEvent::KeyPress;
  if (tecla) ++teclas_;
  const bool result = QLineEdit::event(e);
  if (--depth_ == 0 && pending_) {
    pending_ = false;
    owner_->txtChange();
  }
  if (tecla) --teclas_;
  return result;
}

// Emits KeyDown first and then sorts the key. A key with no character goes to the line edit. A
// character goes through inputFilter, whose answer drops it (0), passes it (the same character) or
// replaces it.
void TextExtendEdit::keyPressEvent(QKeyEvent* e) {
  int code = virtualKeyCode(e);
  int shift = shiftMask(e->modifiers());
  const int original = code;
  emit owner_->KeyDown(code, shift);
  const int ch = typedCharacter(e);
  if (ch == 0) {
    // The key had a code, but the code is zero after KeyDown: the key is eaten and the line edit
    // never sees it.
    if (original != 0 && code == 0) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  const int k = owner_->inputFilter(ch);
  if (k == 0) {
    e->accept();
    return;
  }
  if (k == ch) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The container's handler replaced the key: type that character instead.
  Qt::Key key = Qt::Key_unknown;
  // Backspace, Enter and Escape get their key codes so the line edit acts on them. Any other
  // replacement arrives as Key_unknown carrying its text, which the line edit inserts.
  if (k == 8) key = Qt::Key_Backspace;
  else if (k == 13) key = Qt::Key_Return;
  else if (k == 27) key = Qt::Key_Escape;
  QKeyEvent replaced(QEvent::KeyPress, key, e->modifiers(), QString(QChar(k)));
  QLineEdit::keyPressEvent(&replaced);
  // The original event ends up accepted or not, as the line edit treated the replacement.
  e->setAccepted(replaced.isAccepted());
}

void TextExtendEdit::keyReleaseEvent(QKeyEvent* e) {
  int code = virtualKeyCode(e);
  int shift = shiftMask(e->modifiers());
  emit owner_->KeyUp(code, shift);
  QLineEdit::keyReleaseEvent(e);
}

void TextExtendEdit::mousePressEvent(QMouseEvent* e) {
  int b = mouseButtonCode(e->button());
  int s = shiftMask(e->modifiers());
  float x = static_cast<float>(pixelsToTwips(e->position().x()));
  float y = static_cast<float>(pixelsToTwips(e->position().y()));
  emit owner_->MouseDown(b, s, x, y);
  QLineEdit::mousePressEvent(e);
}

void TextExtendEdit::mouseMoveEvent(QMouseEvent* e) {
  int b = mouseButtonsCode(e->buttons());
  int s = shiftMask(e->modifiers());
  float x = static_cast<float>(pixelsToTwips(e->position().x()));
  float y = static_cast<float>(pixelsToTwips(e->position().y()));
  emit owner_->MouseMove(b, s, x, y);
  QLineEdit::mouseMoveEvent(e);
}

void TextExtendEdit::mouseReleaseEvent(QMouseEvent* e) {
  int b = mouseButtonCode(e->button());
  int s = shiftMask(e->modifiers());
  float x = static_cast<float>(pixelsToTwips(e->position().x()));
  float y = static_cast<float>(pixelsToTwips(e->position().y()));
  // Decided before the base handler runs: a click is a left-button release inside the box. Click
  // follows both MouseUp and the line edit's own release handling.
  const bool click = e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  emit owner_->MouseUp(b, s, x, y);
  QLineEdit::mouseReleaseEvent(e);
  if (click) emit owner_->Click();
}

void TextExtendEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit owner_->DblClick();
}

void TextExtendEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  owner_->txtGotFocus();
}

void TextExtendEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (!flatBorder) return;
  QPainter p(this);
  p.setPen(oleToQColor(borderColor));
  // With a flat border, a one-pixel line in borderColor is drawn over the normal painting. The
  // rectangle is one pixel smaller on the right and bottom so the pen stays inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- control

textextend::textextend(QWidget* parent)
    : QWidget(parent),
      txt_(new TextExtendEdit(this)),
      lbl_(new QLabel(QStringLiteral("Header"), this)),
      foreColor_(systemOleColor(8)),
      backColor_(systemOleColor(5)),
      headerForeColor_(systemOleColor(kColorBtnText)),
      headerBackColor_(systemOleColor(kColorBtnFace)) {
  lbl_->setObjectName(QStringLiteral("lblHeader"));
  lbl_->setAutoFillBackground(true);
  lbl_->setAlignment(horizontalAlignment(headerAlignement_));
  lbl_->hide();
  setAutoFillBackground(true);
  // The height is fixed: layoutBox sets it from the fonts, and layouts may change only the width.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFocusProxy(txt_);
  txt_->setAlignment(horizontalAlignment(alignment_));
  // A comma pasted into a real number is its point too.
  CampoDeUnNumero(txt_, [this] { return numberBox_ == RealNumber; });
  // A change made while the line edit handles an event is deferred through pending_. A change
  // outside event handling, such as one from setText, runs txtChange at once.
  connect(txt_, &QLineEdit::textChanged, this, [this] {
    if (txt_->depth_ > 0)
      txt_->pending_ = true;
    else
      txtChange();
  });
  applyColors();
  applyBorder();
  layoutBox();
}

textextend::~textextend() {
  // The text box goes first, while the control can still take its last events.
  disconnect(txt_, nullptr, this, nullptr);
  delete txt_;
}

// --- input filter, change check, focus

int textextend::inputFilter(int key) {
  // In a numeric mode the text is saved before the key is judged, so txtChange can return to it if
  // the resulting change is refused.
  if (isNumericMode(numberBox_)) {
    lastGoodText_ = txt_->text();
    // The key is judged against the text as it will be, the selection
    // replaced: a comma is the point of a real number, a whole number takes
    // neither, a sign stands first (where the box takes one) or after an
    // exponent's E. A refused key is told beside the box. Control keys
    // (Enter, Backspace) pass to the container.
    if (key >= 0x20 && key != 0x7F) {
      const ReglaTecla regla{numberBox_ == RealNumber ? ReglaTecla::UnNumero : ReglaTecla::Entero, signo_};
      const TeclaJuzgada juicio = JuzgarTeclaEn(txt_, key, regla);
      AvisarTecla(txt_, juicio, key);
      // The judged key may be 0 (refused) or a different character; keyPressEvent then acts on
      // that answer.
      key = juicio.tecla;
    }
  } else if (numberBox_ == LettersOnly) {
    // Only ASCII letters count, so an accented letter is refused just like a digit.
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    // Besides letters, only space, Backspace (8) and Enter (13) pass; any other key becomes 0.
    if (!letter && key != ' ' && key != 8 && key != 13) key = 0;
  }
  // KeyPress is emitted for every character, with 0 for one this filter refused.
  emit KeyPress(key);
  return key;
}

// Runs after every text change, whether typed, pasted or set by code. Only non-empty text in a
// numeric mode is checked.
void textextend::txtChange() {
  const QString t = txt_->text();
  if (!t.isEmpty() && isNumericMode(numberBox_)) {
    // A number, or, at a key, one being begun ("-", ".", "1e-"), so that the
    // next keys finish it.
    const ReglaTecla::Tipo tipo = numberBox_ == RealNumber ? ReglaTecla::UnNumero : ReglaTecla::Entero;
    // A lone "-" always passes. Other beginnings pass only while a key is being handled (teclas_ >
    // 0), so "1e-" set by code is refused.
    const bool empezado = t == QLatin1String("-") || (txt_->teclas_ > 0 && NumeroEmpezado(t, tipo, true));
    // A whole number holds no point and no exponent, whoever writes it.
    static const QRegularExpression puntoOExponente(QStringLiteral("[.EeDd]"));
    const bool numero = isNumericText(t) && (numberBox_ != IntegerNumber || !t.contains(puntoOExponente));
    // A number ending in a sign is kept only up to two characters: "5-" stays, while "12-" goes
    // back to the last good text. Text that is not a number stands only if it is a begun number.
    const bool aceptado = numero ? !(t.endsWith(QLatin1Char('-')) && t.size() > 2) : empezado;
    if (!aceptado) {
      // When the restored text differs, setText raises textChanged again, and this method runs on
      // the restored text, which then passes.
      txt_->setText(lastGoodText_);
      txt_->setCursorPosition(static_cast<int>(txt_->text().size()));
    }
  }
  // Tooltip with the whole text when it is wider than the box (less 100 twips).
  const QString now = txt_->text();
  const QFontMetricsF fm(measuringFont(txt_->font()));
  const float w = static_cast<float>(pixelsToTwips(fm.horizontalAdvance(now)));
  // Example: a text 2000 twips wide in a box 2050 twips wide gets the tip, since 1950 < 2000.
  const float box = static_cast<float>(pixelsToTwips(txt_->width()) - 100);
  txt_->setToolTip(box < w ? now : QString());
  // The text that came through the check is the one a refused change goes back
  // to, also when the refused change is a paste or a write by code.
  lastGoodText_ = now;
  emit Change();
}

void textextend::txtGotFocus() {
  if (selOnFocus_) txt_->setSelection(0, static_cast<int>(txt_->text().size()));
}

// Accepts, with spaces and tabs allowed around the parts: an optional sign; digits with an
// optional point, with at least one digit in all; an optional exponent marked by E, e, D or d,
// with an optional sign and at least one digit; and a trailing sign when none led. Examples: "
// -1.5e3 ", ".5" and "5-" are numbers, while ".", "1e", "-5-" and "" are not.
bool textextend::isNumericText(const QString& s) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto blanks = [&] {
    while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
  };
  auto isSign = [&](qsizetype j) { return j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')); };
  auto isDigit = [&](qsizetype j) { return j < n && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9'); };
  blanks();
  bool sign = false;
  if (isSign(i)) {
    sign = true;
    ++i;
    blanks();
  }
  int digits = 0;
  while (isDigit(i)) ++i, ++digits;
  if (i < n && s[i] == QLatin1Char('.')) {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  // At least one digit is needed before the exponent, so "." and "e5" fail here.
  if (digits == 0) return false;
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d') ||
                s[i] == QLatin1Char('D'))) {
    ++i;
    if (isSign(i)) ++i;
    // An exponent mark needs digits after it, so "1e" and "1e+" fail here.
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
  }
  blanks();
  if (!sign && isSign(i)) {
    ++i;
    blanks();
  }
  // Anything left over, such as the second point in "1.2.3" or the x in "1x", makes the text not a
  // number.
  return i == n;
}

// --- layout

QFont textextend::measuringFont(const QFont& child) const {
  // The control's own face with the size, weight and slant of the child.
  QFont f = font();
  // Point size is preferred, then pixel size. A child font with neither keeps the control's own
  // size.
  if (child.pointSizeF() > 0)
    f.setPointSizeF(child.pointSizeF());
  else if (child.pixelSize() > 0)
    f.setPixelSize(child.pixelSize());
  f.setWeight(child.weight());
  f.setItalic(child.italic());
  return f;
}

int textextend::txtHeight() const {
  // One line of text plus the text box's own margins and frame.
  const QFontMetrics fm(measuringFont(txt_->font()));
  // Two pixels always, plus two frame widths when the box draws a frame, plus two for the flat
  // line. Example: a 16-pixel font with a 2-pixel frame gives 16 + 2 + 4 = 22.
  int chrome = 2;
  if (txt_->hasFrame()) chrome += 2 * txt_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, txt_);
  if (txt_->flatBorder) chrome += 2;
  return fm.height() + chrome;
}

int textextend::headerHeight() const { return QFontMetrics(measuringFont(lbl_->font())).height(); }

// Places the label at the top when it is shown and the text box below it, both at full width, then
// sets the control's height to their sum.
void textextend::layoutBox() {
  const int w = width();
  int total;
  if (header_) {
    const int hH = headerHeight();
    const int hT = txtHeight();
    lbl_->setGeometry(0, 0, w, hH);
    txt_->setGeometry(0, hH, w, hT);
    total = hH + hT;
  } else {
    const int hT = txtHeight();
    txt_->setGeometry(0, 0, w, hT);
    total = hT;
  }
  updateGeometry();
  if (height() != total) resize(w, total);  // runs the layout once more, with the same result
  emit Resize();
}

void textextend::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutBox();
}

QSize textextend::sizeHint() const {
  const int h = header_ ? headerHeight() + txtHeight() : txtHeight();
  // The width is the current width, but at least 20; the height is what layoutBox would set.
  return QSize(std::max(width(), 20), h);
}

// A minimum width of 0 lets layouts narrow the control freely, while the height cannot shrink
// below the text line plus the header.
QSize textextend::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

// --- properties

void textextend::setSelStart(int start) {
  txt_->setCursorPosition(start);
  emit propertyChanged(QStringLiteral("SetStart"));
}

void textextend::setSelLength(int length) {
  // The length counts from the selection's start, or from the caret when nothing is selected. A
  // length of 0 or less clears the selection and leaves the caret at that start.
  const int start = txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition();
  if (length > 0)
    txt_->setSelection(start, length);
  else
    txt_->setCursorPosition(start);
  emit propertyChanged(QStringLiteral("SelLength"));
}

void textextend::setTextFont(const QFont& f) {
  txt_->setFont(f);
  layoutBox();
  emit propertyChanged(QStringLiteral("Font"));
}

void textextend::applyColors() {
  // The texts take the chosen colours while the control is enabled; disabled,
  // they turn grey as in every other field, so a locked box looks locked.
  QPalette p = txt_->palette();
  QPalette lp = lbl_->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Text, oleToQColor(foreColor_));
    lp.setColor(g, QPalette::WindowText, oleToQColor(headerForeColor_));
  }
  // The background colour goes to every colour group, so a disabled box keeps it.
  p.setColor(QPalette::Base, oleToQColor(backColor_));
  txt_->setPalette(p);
  lp.setColor(QPalette::Window, oleToQColor(headerBackColor_));
  lbl_->setPalette(lp);
  // The control's own Window colour matches the header background, so any area its children leave
  // uncovered shows that colour.
  QPalette sp = palette();
  sp.setColor(QPalette::Window, oleToQColor(headerBackColor_));
  setPalette(sp);
}

void textextend::setForeColor(OleColor c) {
  foreColor_ = c;
  applyColors();
  emit propertyChanged(QStringLiteral("ForeColor"));
}

void textextend::setBackColor(OleColor c) {
  backColor_ = c;
  applyColors();
  emit propertyChanged(QStringLiteral("BackColor"));
}

void textextend::setText(const QString& t) {
  txt_->setText(t);
  emit propertyChanged(QStringLiteral("Text"));
}

void textextend::setAlignment(int a) {
  if (a < 0) return;  // the text box refuses it
  alignment_ = std::min(a, 2);
  txt_->setAlignment(horizontalAlignment(alignment_));
  emit propertyChanged(QStringLiteral("Alignment"));
}

void textextend::setMousePointer(int shape) {
  if (!validPointerShape(shape)) return;  // the text box refuses it
  mousePointer_ = shape;
  applyPointerShape(txt_, mousePointer_, mouseIcon_);
  emit propertyChanged(QStringLiteral("MousePointer"));
}

void textextend::setMouseIcon(const QPixmap& p) {
  mouseIcon_ = p;
  applyPointerShape(txt_, mousePointer_, mouseIcon_);
  emit propertyChanged(QStringLiteral("MouseIcon"));
}

void textextend::applyBorder() {
  // Border style 1 with appearance 1 uses the line edit's own frame, and border style 1 with
  // appearance 0 draws the flat line in paintEvent. Border style 0 shows neither.
  txt_->setFrame(borderStyle_ == 1 && appearance_ == 1);
  txt_->flatBorder = borderStyle_ == 1 && appearance_ == 0;
  txt_->borderColor = systemOleColor(6);  // the window-frame colour
  const int m = txt_->flatBorder ? 1 : 0;
  // A one-pixel text margin keeps the text off the flat line.
  txt_->setTextMargins(m, m, m, m);
  txt_->update();
}

void textextend::setAppearance(int a) {
  if (a != 0 && a != 1) return;
  appearance_ = a;
  applyBorder();
  layoutBox();
  emit propertyChanged(QStringLiteral("Appearance"));
}

void textextend::setBorderStyle(int b) {
  if (b != 0 && b != 1) return;
  borderStyle_ = b;
  applyBorder();
  layoutBox();
  emit propertyChanged(QStringLiteral("BorderStyle"));
}

void textextend::setNumberBox(int mode) {
  numberBox_ = static_cast<qint16>(mode);
  emit propertyChanged(QStringLiteral("NumberBox"));
}

void textextend::setSigno(bool on) {
  signo_ = on;
  emit propertyChanged(QStringLiteral("Signo"));
}

void textextend::setSelOnFocus(bool on) {
  selOnFocus_ = on;
  emit propertyChanged(QStringLiteral("SelOnFocus"));
}

void textextend::setBoxEnabled(bool on) {
  txt_->setEnabled(on);
  emit propertyChanged(QStringLiteral("Enabled"));
}

void textextend::setLocked(bool on) {
  txt_->setReadOnly(on);
  emit propertyChanged(QStringLiteral("Locked"));
}

void textextend::applyPasswordChar() {
  if (passwordChar_.isEmpty()) {
    txt_->setEchoMode(QLineEdit::Normal);
    txt_->setStyle(nullptr);
    return;
  }
  auto* s = new PasswordCharStyle(passwordChar_.at(0));
  s->setParent(txt_);
  txt_->setStyle(s);
  txt_->setEchoMode(QLineEdit::Password);
}

void textextend::setPasswordChar(const QString& c) {
  passwordChar_ = c.left(1);
  applyPasswordChar();
  emit propertyChanged(QStringLiteral("PasswordChar"));
}

void textextend::setHeader(bool on) {
  header_ = on;
  lbl_->setVisible(on);
  layoutBox();
  emit propertyChanged(QStringLiteral("Header"));
}

void textextend::setHeaderAlignement(int a) {
  if (a < 0) return;  // the label refuses it
  headerAlignement_ = std::min(a, 2);
  lbl_->setAlignment(horizontalAlignment(headerAlignement_));
  emit propertyChanged(QStringLiteral("HeaderAlignement"));
}

void textextend::setHeaderForeColor(OleColor c) {
  headerForeColor_ = c;
  applyColors();
  emit propertyChanged(QStringLiteral("HeaderForeColor"));
}

void textextend::setHeaderBackColor(OleColor c) {
  headerBackColor_ = c;
  applyColors();
  emit propertyChanged(QStringLiteral("HeaderBackColor"));
}

void textextend::setHeaderFont(const QFont& f) {
  lbl_->setFont(f);
  layoutBox();
  emit propertyChanged(QStringLiteral("HeaderFont"));
}

void textextend::setHeaderCaption(const QString& c) {
  lbl_->setText(c);
  emit propertyChanged(QStringLiteral("HeaderCaption"));
}

// --- persistence

namespace {

// A stored colour, or nothing when the value is missing or not a number.
bool storedColor(const PropertyBag& bag, const QString& key, OleColor def, bool hasDefault, OleColor& out) {
  // Returns whether out was written. A missing key writes the default only when there is one, and
  // a value that is not a number leaves out as it was.
  if (!bag.contains(key)) {
    if (hasDefault) out = def;
    return hasDefault;
  }
  bool ok = false;
  const QVariant v = bag.read(key);
  const qlonglong n = v.toLongLong(&ok);
  if (!ok) return false;
  // The 64-bit number is cut to 32 bits, so a colour stored as a negative number keeps its bit
  // pattern: -2147483640 gives 0x80000008.
  out = static_cast<OleColor>(n);
  return true;
}

QFont storedFont(const PropertyBag& bag, const QString& key, QFont current) {
  const QVariant v = bag.read(key);
  if (v.metaType() == QMetaType::fromType<QFont>()) return v.value<QFont>();
  // Missing or only a name: the font of that name.
  current.setFamily(v.isValid() && !v.toString().isEmpty() ? v.toString() : QStringLiteral("MS Sans Serif"));
  return current;
}

QPixmap storedPicture(const PropertyBag& bag, const QString& key) {
  const QVariant v = bag.read(key);
  // A stored pixmap or image becomes the icon; anything else gives a null pixmap.
  if (v.metaType() == QMetaType::fromType<QPixmap>()) return v.value<QPixmap>();
  if (v.metaType() == QMetaType::fromType<QImage>()) return QPixmap::fromImage(v.value<QImage>());
  return QPixmap();
}

}  // namespace

void textextend::readProperties(const PropertyBag& bag) {
  // The stored text goes in before the input mode, so it is never filtered.
  numberBox_ = FreeText;
  txt_->setText(bag.read(QStringLiteral("Text"), QString()).toString());
  // A missing alignment reads as 1 (right), and stored values are clamped to the range 0 to 2.
  alignment_ = std::clamp(bag.read(QStringLiteral("Alignement"), 1).toInt(), 0, 2);
  txt_->setAlignment(horizontalAlignment(alignment_));
  const int ap = bag.read(QStringLiteral("Appearance"), 1).toInt();
  if (ap == 0 || ap == 1) appearance_ = ap;
  const int bs = bag.read(QStringLiteral("BorderStyle"), 1).toInt();
  if (bs == 0 || bs == 1) borderStyle_ = bs;
  const int mp = bag.read(QStringLiteral("MousePointer"), 0).toInt();
  if (validPointerShape(mp)) mousePointer_ = mp;
  txt_->setCursorPosition(bag.read(QStringLiteral("SelStart"), 0).toInt());
  const int selLength = bag.read(QStringLiteral("SelLength"), 0).toInt();
  if (selLength > 0) txt_->setSelection(txt_->cursorPosition(), selLength);
  mouseIcon_ = storedPicture(bag, QStringLiteral("MouseIcon"));
  applyPointerShape(txt_, mousePointer_, mouseIcon_);
  numberBox_ = static_cast<qint16>(bag.read(QStringLiteral("NumberBox"), 0).toInt());
  signo_ = bag.read(QStringLiteral("Signo"), true).toBool();
  txt_->setReadOnly(bag.read(QStringLiteral("Locked"), false).toBool());
  txt_->setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
  // ForeColor and HeaderForeColor fall back to the plain default colour, not to the system colours
  // the constructor sets.
  storedColor(bag, QStringLiteral("ForeColor"), kDefaultForeColor, true, foreColor_);
  storedColor(bag, QStringLiteral("Backcolor"), 0, false, backColor_);  // missing: keep the current colour
  txt_->setFont(storedFont(bag, QStringLiteral("Font"), txt_->font()));
  passwordChar_ = bag.read(QStringLiteral("PasswordChar"), QString()).toString().left(1);
  applyPasswordChar();
  selOnFocus_ = bag.read(QStringLiteral("SelOnFocus"), true).toBool();
  header_ = bag.read(QStringLiteral("Header"), false).toBool();
  lbl_->setVisible(header_);
  headerAlignement_ = std::clamp(bag.read(QStringLiteral("HeaderAlignement"), 1).toInt(), 0, 2);
  lbl_->setAlignment(horizontalAlignment(headerAlignement_));
  storedColor(bag, QStringLiteral("HeaderForeColor"), kDefaultForeColor, true, headerForeColor_);
  storedColor(bag, QStringLiteral("HeaderBackColor"), 0xFFFFFF, true, headerBackColor_);
  lbl_->setFont(storedFont(bag, QStringLiteral("HeaderFont"), lbl_->font()));
  lbl_->setText(bag.read(QStringLiteral("HeaderCaption"), QStringLiteral("Header")).toString());
  // Colours and border are applied once all values are in; updateGeometry lets layouts ask for the
  // new size hint.
  applyColors();
  applyBorder();
  updateGeometry();
}

// Writes the same keys readProperties reads, with names matching ignoring case. A null mouse icon
// is left out by PropertyBag::write, which also drops any older icon entry.
void textextend::writeProperties(PropertyBag& bag) const {
  bag.write(QStringLiteral("Text"), txt_->text());
  bag.write(QStringLiteral("Alignement"), alignment_);
  bag.write(QStringLiteral("Appearance"), appearance_);
  bag.write(QStringLiteral("BorderStyle"), borderStyle_);
  bag.write(QStringLiteral("MousePointer"), mousePointer_);
  bag.write(QStringLiteral("SelStart"), txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition());
  bag.write(QStringLiteral("SelLength"), static_cast<int>(txt_->selectedText().size()));
  bag.write(QStringLiteral("MouseIcon"), mouseIcon_);
  bag.write(QStringLiteral("NumberBox"), numberBox_);
  bag.write(QStringLiteral("Signo"), signo_);
  bag.write(QStringLiteral("Locked"), txt_->isReadOnly());
  bag.write(QStringLiteral("Enabled"), txt_->isEnabled());
  bag.write(QStringLiteral("ForeColor"), static_cast<uint>(foreColor_));
  bag.write(QStringLiteral("BackColor"), static_cast<uint>(backColor_));
  bag.write(QStringLiteral("Font"), txt_->font());
  bag.write(QStringLiteral("PasswordChar"), passwordChar_);
  bag.write(QStringLiteral("SelOnFocus"), selOnFocus_);
  bag.write(QStringLiteral("Header"), header_);
  bag.write(QStringLiteral("HeaderAlignement"), headerAlignement_);
  bag.write(QStringLiteral("HeaderForeColor"), static_cast<uint>(headerForeColor_));
  bag.write(QStringLiteral("HeaderBackColor"), static_cast<uint>(headerBackColor_));
  bag.write(QStringLiteral("HeaderFont"), lbl_->font());
  bag.write(QStringLiteral("HeaderCaption"), lbl_->text());
}

}  // namespace krtview
