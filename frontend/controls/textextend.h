// textextend: a single-line text box (Txt) with an optional caption strip
// above it (lblHeader), an input filter for integer, real-number or
// letters-only fields, a tooltip holding the whole text when it does not fit,
// and the text box's events passed on to the container.
//
// In the number modes a typed key is judged against the text as it will be
// (the selection replaced: foundation/teclas_numero.h); a key that would make
// no number is refused with a beep and a short note that says why. In
// real-number mode a comma typed or pasted is the decimal point; integer
// mode refuses it with the point, and its check takes no text with a point
// or an exponent (12.5, 1E3), however it comes. A number field left empty
// stays empty.
//
// Containers read and write the value through text()/setText().  Every text
// change, by the user or by code, first runs the field's check (a refused
// text goes back to the last good text; at a key, a number being begun, such
// as "." or "1e-", passes) and then raises Change().  The
// control's height follows its fonts: a container sets only the width and the
// position.
//
// Colours are OLE colours (see olecolor.h).  Every property write ends with
// propertyChanged(name), the name of the persisted property.
//
// A number field without caption strip, flat and borderless:
//   auto* box = new textextend(parent);
//   box->setNumberBox(textextend::RealNumber);
//   box->setAppearance(0);
//   box->setBorderStyle(0);
//   box->setGeometry(x, y, width, 0);  // the height follows the font
//   connect(box, &textextend::Change, ...);  // after every change, a refused one undone first
//   double v = box->text().toDouble();      // (C locale)
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include "controls/olecolor.h"

namespace krtview {

class PropertyBag;
class textextend;

// The text box of a textextend: hands its key, mouse and focus events to the
// control first.
class TextExtendEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextExtendEdit(textextend* owner);
  bool flatBorder = false;  // draw a one-pixel flat border (Appearance 0)
  OleColor borderColor = 0;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  friend class textextend;
  textextend* owner_;
  // The line edit cannot have its text replaced while it is still applying an
  // edit; a change made inside one of its events is checked when it returns.
  int depth_ = 0;
  bool pending_ = false;
  int teclas_ = 0;  // inside a key press: its change may leave a number only begun
};

class textextend : public QWidget {
  Q_OBJECT
 public:
  // Input modes (NumberBox); any other value behaves like FreeText.
  enum InputMode { FreeText = 0, IntegerNumber = 1, RealNumber = 2, LettersOnly = 3 };

  // A newly placed control: free text, select-on-focus and sign allowed,
  // header hidden with the caption "Header".
  explicit textextend(QWidget* parent = nullptr);
  ~textextend() override;

  // The two children (object names "Txt" and "lblHeader").
  QLineEdit* Txt() const { return txt_; }
  QLabel* lblHeader() const { return lbl_; }

  // --- properties ---
  void setSelStart(int start);    // caret position (write only)
  void setSelLength(int length);  // selection length from the caret (write only)
  QFont textFont() const { return txt_->font(); }
  void setTextFont(const QFont& f);  // font of Txt; lays out again
  OleColor foreColor() const { return foreColor_; }
  void setForeColor(OleColor c);
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor c);
  QString text() const { return txt_->text(); }
  void setText(const QString& t);  // runs the change check as an edit does
  int alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
  void setAlignment(int a);                      // above 2 becomes 2; below 0 refused
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int shape);  // 0..15 or 99; other values refused
  QPixmap mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const QPixmap& p);
  int appearance() const { return appearance_; }  // 0 flat, 1 three-dimensional
  void setAppearance(int a);
  int borderStyle() const { return borderStyle_; }  // 0 none, 1 single
  void setBorderStyle(int b);
  int numberBox() const { return numberBox_; }  // input mode, not range-checked
  void setNumberBox(int mode);
  bool signo() const { return signo_; }  // "-" may be typed in modes 1 and 2
  void setSigno(bool on);
  bool selOnFocus() const { return selOnFocus_; }  // select all on focus
  void setSelOnFocus(bool on);
  bool boxEnabled() const { return txt_->isEnabled(); }  // Txt enabled
  void setBoxEnabled(bool on);
  bool locked() const { return txt_->isReadOnly(); }  // Txt read-only
  void setLocked(bool on);
  QString passwordChar() const { return passwordChar_; }
  void setPasswordChar(const QString& c);  // cut to its first character
  bool header() const { return header_; }  // caption strip shown
  void setHeader(bool on);                 // lays out again
  int headerAlignement() const { return headerAlignement_; }
  void setHeaderAlignement(int a);  // as setAlignment
  OleColor headerForeColor() const { return headerForeColor_; }
  void setHeaderForeColor(OleColor c);
  OleColor headerBackColor() const { return headerBackColor_; }
  void setHeaderBackColor(OleColor c);  // also the control's own background
  QFont headerFont() const { return lbl_->font(); }
  void setHeaderFont(const QFont& f);  // lays out again
  QString headerCaption() const { return lbl_->text(); }
  void setHeaderCaption(const QString& c);

  // The text a refused change goes back to: the text before the last
  // character typed, and the text left by the last change that passed the
  // check (so a refused paste or write restores what the box held).
  QString lastGoodText() const { return lastGoodText_; }

  // --- persistence ---
  // Loads the stored properties (missing keys take their defaults).  Does not
  // lay out; the next resize does.
  void readProperties(const PropertyBag& bag);
  // Stores every property.
  void writeProperties(PropertyBag& bag) const;

  // The number test of the change check: optional blanks around, one sign
  // before or after the digits, at most one "." and an optional exponent.
  static bool isNumericText(const QString& s);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void DblClick();
  void MouseDown(int& button, int& shift, float& x, float& y);  // x, y in twips
  void MouseMove(int& button, int& shift, float& x, float& y);
  void MouseUp(int& button, int& shift, float& x, float& y);
  void Change();
  void Click();
  void KeyUp(int& keyCode, int& shift);
  void KeyDown(int& keyCode, int& shift);  // keyCode set to 0 cancels a non-character key
  void KeyPress(int& keyAscii);            // after the filter; set to 0 to swallow the key
  void Resize();
  void propertyChanged(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class TextExtendEdit;
  int inputFilter(int key);  // returns the key, 0 when swallowed
  void txtChange();
  void txtGotFocus();
  void layoutBox();
  int txtHeight() const;
  int headerHeight() const;
  QFont measuringFont(const QFont& child) const;
  void applyColors();
  void applyBorder();
  void applyPasswordChar();

  TextExtendEdit* txt_;
  QLabel* lbl_;
  int numberBox_ = 0;
  bool selOnFocus_ = true;
  bool signo_ = true;
  QString lastGoodText_;
  OleColor foreColor_;
  OleColor backColor_;
  OleColor headerForeColor_;
  OleColor headerBackColor_;
  int alignment_ = 0;
  int headerAlignement_ = 0;
  int mousePointer_ = 0;
  QPixmap mouseIcon_;
  int appearance_ = 1;
  int borderStyle_ = 1;
  QString passwordChar_;
  bool header_ = false;
};

}  // namespace krtview
