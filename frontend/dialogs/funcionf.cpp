/*
 * Builds the function-value window: a menu of three views (F(r), trimmed F(r), G(r)), a read-only
 * box with the chosen view's formula and a drawn sketch, a radius field and a table of results.
 * Abrir refuses to open without a fit result, sets the shared trimming indicator and hands Unica
 * the file-level pointer together with a builder for a new window. Each accepted radius typed into
 * Text3 goes through Calcular, which dispatches on the checked view to the calculation functions,
 * and fills a table row whose count lives in the shared state as FilasFuncionF. Switching views
 * clears the table, resets that count and rewrites the formula.
 */
#include "dialogs/funcionf.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/twips.h"
#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/funcionf_calculo.h"
#include "dialogs/funcionf_formula.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"
#include "foundation/teclas_numero.h"
#include "foundation/ventanas.h"
#include "setup/listas.h"

namespace krtview {

namespace {
// Weak pointer to the open window; QPointer turns null when the window is destroyed, so Abierto
// and Abrir can tell a closed window from a live one.
QPointer<FuncionF> abierto;
// Column titles of the three views, indexed like FuncOrig; Boceto writes "Frec(r)" instead of
// index 1 on its axis.
const char* kCabeceras[3] = {"F(r)", "Fr(r)", "G(r)"};
}  // namespace

FuncionF* FuncionF::Abierto() { return SiVivo(abierto); }

FuncionF* FuncionF::Abrir(EnlacePrincipal& enlace) {
  // Without a fit result there is nothing to evaluate: a critical message, null, and the trimming
  // indicator in the shared state is left as it was.
  if (!enlace.HayResultado()) {
    servicios().MsgBox(Mensaje(1119) + ' ' + Mensaje(1242), mb::Critical, Mensaje(1115));
    return nullptr;
  }
  auto& g = estado();
  // Trimming indicator: 0 when the main window's Check1 is not 1, else 1 with one common cut
  // radius (ModoRadioCorte) and -1 with one radius per term; the constructor reads it to enable
  // view 1.
  g.RecorteFuncionF = enlace.Valor(QStringLiteral("Check1")) != 1 ? 0.0 : g.ModoRadioCorte ? 1.0 : -1.0;
  // Unica gets the stored pointer and a lambda that builds a new window; Mostrar shows whichever
  // window it returns.
  return Mostrar(Unica(abierto, [&] { return new FuncionF(enlace); }));
}

// Draws a fixed illustrative curve, not the fitted data: exp(-4x) for views 0 and 1, the Gaussian
// exp(-12x²) for view 2, over x from 0 to fin mapped onto a 250 by 156 axis box. View 1 stops at x
// = 0.8 and past x = 0.65 multiplies by 1 - ((x - 0.65)/0.15)^3, so at x = 0.725 the factor is 1 -
// 0.125 = 0.875 and at x = 0.8 it is 0, bringing the curve down to the axis.
QImage FuncionF::Boceto(int i) {
  QImage img(310, 204, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect ejes(40, 16, 250, 156);
  p.setPen(Qt::black);
  p.drawLine(ejes.bottomLeft(), ejes.bottomRight());
  p.drawLine(ejes.bottomLeft(), ejes.topLeft());
  p.drawText(ejes.right() - 6, ejes.bottom() + 20, QStringLiteral("r"));
  p.drawText(4, ejes.top() + 4, QString::fromLatin1(i == 1 ? "Frec(r)" : kCabeceras[i]));
  QPainterPath curva;
  const int n = 200;
  const double fin = i == 1 ? 0.8 : 1.0;
  for (int k = 0; k <= n; ++k) {
    const double x = fin * k / n;
    double y = i == 2 ? std::exp(-12 * x * x) : std::exp(-4 * x);
    if (i == 1 && x > 0.65) y *= 1 - std::pow((x - 0.65) / 0.15, 3);
    // y = 1 maps to 8 pixels below the top of the box, which leaves room for the 2-pixel pen; no
    // curve exceeds 1, since each starts at exp(0).
    const QPointF q(ejes.left() + x * ejes.width(), ejes.bottom() - y * (ejes.height() - 8));
    k == 0 ? curva.moveTo(q) : curva.lineTo(q);
  }
  p.setPen(QPen(i == 0 ? Qt::red : i == 1 ? QColor(0, 160, 0) : Qt::blue, 2));
  p.drawPath(curva);
  return img;
}

FuncionF::FuncionF(EnlacePrincipal& enlace) : enlace_(enlace) {
  setObjectName(QStringLiteral("FuncionF"));
  PrepararDialogo(this, enlace_.Ventana());
  setWindowTitle(Mensaje(1255));
  auto& g = estado();

  auto* menu = new QMenuBar(this);
  EleFunc = menu->addMenu(Mensaje(1243));
  EleFunc->setObjectName(QStringLiteral("EleFunc"));
  const int mensajes[3] = {1246, 1244, 1245};
  for (int i = 0; i < 3; ++i) {
    FuncOrig[i] = EleFunc->addAction(Mensaje(mensajes[i]));
    FuncOrig[i]->setObjectName(NombreIndice(QStringLiteral("FuncOrig"), i));
    FuncOrig[i]->setCheckable(true);
    connect(FuncOrig[i], &QAction::triggered, this, [this, i] { FuncOrig_Click(i); });
  }
  FuncOrig[0]->setChecked(true);
  MenusConTeclado(menu);
  PonerAceleradores(menu);

  auto* raiz = new QHBoxLayout(this);
  raiz->setMenuBar(menu);
  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
  RichTextBox1->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
  // Wide enough for the formula's dash lines.
  const int ancho = QFontMetrics(RichTextBox1->font()).horizontalAdvance(QString(108, '-')) + 30;
  RichTextBox1->setMinimumSize(std::max(twipsToPixels(6135), ancho), twipsToPixels(5655));
  raiz->addWidget(RichTextBox1, 1);
  auto* derecha = new QVBoxLayout;
  Label1 = new QLabel(Mensaje(1078) + QStringLiteral(" r (") + Mensaje(1130) + QStringLiteral(")"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Text3 = new QLineEdit(QStringLiteral("0"), this);
  Text3->setObjectName(QStringLiteral("Text3"));
  new FiltroNumero(Text3);
  Label2 = new QLabel(Mensaje(1078) + QStringLiteral(" F(r)"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Text2 = new QLineEdit(QStringLiteral("0"), this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setReadOnly(true);
  Tabla = new QTableWidget(1, 2, this);
  Tabla->setObjectName(QStringLiteral("Tabla"));
  Tabla->verticalHeader()->hide();
  Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabla->setHorizontalHeaderLabels({QStringLiteral("r"), QStringLiteral("F(r)")});
  QFont negrita = Tabla->horizontalHeader()->font();
  negrita.setBold(true);
  Tabla->horizontalHeader()->setFont(negrita);
  Tabla->setColumnWidth(0, twipsToPixels(750));
  Tabla->setColumnWidth(1, twipsToPixels(1510));
  Tabla->setFixedWidth(twipsToPixels(2295) + 20);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Text3, Label2, Text2, Tabla}) derecha->addWidget(w);
  raiz->addLayout(derecha);
  // The row count is kept in the shared state and starts at 0; Text3_Change increments it before
  // writing, so the first radius fills row 0 of the single empty row set here.
  g.FilasFuncionF = 0;
  Tabla->setRowCount(1);

  // View 1 first when the terms carry A values (terms without exponential factor).
  double sumaA = 0;
  // Only the first NumFuncionesF terms, capped at 100, are summed; for example A values 2 and 0
  // sum to 2, so view 0 is disabled and view 1 starts checked.
  for (int i = 1; i <= std::min(g.NumFuncionesF, 100); ++i) sumaA += Val(g.TerminosF[i].valorA);
  if (sumaA > 0) {
    FuncOrig[0]->setEnabled(false);
    FuncOrig[0]->setChecked(false);
    FuncOrig[1]->setChecked(true);
    Label2->setText(Mensaje(1078) + QStringLiteral(" Fr(r)"));
    Tabla->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Fr(r)")));
    EscribirFormula(1);
  } else {
    EscribirFormula(0);
  }
  // View 1 is enabled only when Abrir set trimming on; if it started checked because of A values,
  // it stays checked even while disabled, and FuncOrig_Click ignores disabled entries.
  FuncOrig[1]->setEnabled(g.RecorteFuncionF != 0.0);
  // Connected after the field's initial "0" is set, so opening the window adds no row.
  connect(Text3, &QLineEdit::textChanged, this, &FuncionF::Text3_Change);
  adjustSize();
  CentrarEnPantalla(this);
}

// Index of the first checked view, or 0 when none is checked.
int FuncionF::Vista() const {
  for (int i = 0; i < 3; ++i)
    if (FuncOrig[i]->isChecked()) return i;
  return 0;
}

// setPlainText replaces the whole box, including the previous sketch; view 1 reads the main
// window's radius list Text6 and view 2 the count of Gaussians read.
void FuncionF::EscribirFormula(int vista) {
  const QString texto = vista == 0   ? FormulaF()
                        : vista == 1 ? FormulaFrec(enlace_.Texto(QStringLiteral("Text6")))
                                     : FormulaG(GaussianasLeidas());
  RichTextBox1->setPlainText(texto + QStringLiteral("\r\n\r\n"));
  // The sketch goes into the box itself; the clipboard is not used.
  QTextCursor c(RichTextBox1->document());
  c.movePosition(QTextCursor::End);
  c.insertImage(Boceto(vista));
  // Leaves the box scrolled to the start of the formula rather than at the image.
  RichTextBox1->moveCursor(QTextCursor::Start);
}

// Out-of-range or disabled entries are ignored; otherwise only the chosen entry stays checked, and
// the table restarts with one empty row because its rows belonged to the previous function.
void FuncionF::FuncOrig_Click(int indice) {
  if (indice < 0 || indice > 2 || !FuncOrig[indice]->isEnabled()) return;
  for (int i = 0; i < 3; ++i) FuncOrig[i]->setChecked(i == indice);
  Tabla->clearContents();
  Tabla->setRowCount(1);
  estado().FilasFuncionF = 0;
  Label2->setText(Mensaje(1078) + ' ' + QString::fromLatin1(kCabeceras[indice]));
  Tabla->setHorizontalHeaderItem(1, new QTableWidgetItem(QString::fromLatin1(kCabeceras[indice])));
  EscribirFormula(indice);
}

double FuncionF::Calcular(int vista, double r) {
  // Text6 is read on every call, so a change to the main window's radius list applies to the next
  // radius typed.
  const QString radios = enlace_.Texto(QStringLiteral("Text6"));
  if (vista == 1) return CalcularFrec(r, radios);
  if (vista == 2) return CalcularG(r, GaussianasLeidas());
  return CalcularF(r, radios);
}

void FuncionF::Text3_Change() {
  const QString t = Text3->text();
  // A radius being typed (emptied, ".", "1E-") waits for its next keys; a
  // number begins with its point as anywhere (".5" is 0.5).
  if (!EsNumerico(t) && NumeroEmpezado(t, ReglaTecla::UnNumero, false)) return;
  // Negative or non-numeric text beeps and becomes "0.0"; setText emits textChanged, so this slot
  // runs again on the new text.
  if (!EsNumerico(t) || Val(t) < 0) {
    servicios().Beep();
    Text3->setText(QStringLiteral("0.0"));
    return;
  }
  const double r = Val(t);
  // Radii above 25 are refused with a message and replaced by "25.0", which again passes through
  // this slot.
  if (r > 25) {
    servicios().MsgBox(Mensaje(1249), mb::Critical, QString());
    Text3->setText(QStringLiteral("25.0"));
    return;
  }
  // Text that VerSiValido rejects loses its last character, re-entering this slot with the shorter
  // text.
  if (!VerSiValido(t)) {
    servicios().Beep();
    Text3->setText(t.left(t.size() - 1));
    return;
  }
  auto& g = estado();
  // Each accepted radius takes the next row, and the table grows one row at a time once its first
  // empty row is used: the third radius makes FilasFuncionF 3 and the table 3 rows.
  ++g.FilasFuncionF;
  if (g.FilasFuncionF > Tabla->rowCount()) Tabla->setRowCount(g.FilasFuncionF);
  // The F(r) column is formatted from Text2's short text read back with Val, so it shows the value
  // as displayed, padded to ten decimals.
  Text2->setText(TextoCorto(Calcular(Vista(), r)));
  Tabla->setItem(g.FilasFuncionF - 1, 0, new QTableWidgetItem(Formato(r, QStringLiteral("0.0000"))));
  Tabla->setItem(g.FilasFuncionF - 1, 1,
                 new QTableWidgetItem(Formato(Val(Text2->text()), QStringLiteral("0.0000000000"))));
}

}  // namespace krtview
