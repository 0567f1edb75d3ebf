// The set-up from the keyboard, on the real main window: each set-up dialog
// opens from its focused button, closes on Escape and on Enter at a focused
// button, and gives the focus back to the button that opened it; Enter in a
// field or on an option presses the dialog's OK; Tab stops at the option
// chosen and follows the panels' rows; the list editor's and the language
// editor's Tab leaves the grid; the menus open from the keyboard; every
// window of the Gaussian job closes on Escape; every window shows its
// controls whole at its smallest size; the main window's stops show the
// focus or are passed by; the Monte Carlo dialog keeps the run's intervals.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "controls/chameleonbutton.h"
#include "controls/ctrgraficas.h"
#include "dialogs/calcexponentes.h"
#include "dialogs/entrada.h"
#include "dialogs/frmidioma.h"
#include "dialogs/lista2.h"
#include "dialogs/montecarloform.h"
#include "dialogs/normalizacion.h"
#include "dialogs/recorte.h"
#include "dialogs/scan.h"
#include "dialogs/ventanas_inicio.h"
#include "foundation/caja_entrada.h"
#include "gaussian/ventanas_gaussian.h"
#include "setup/escribir_dat.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

class Teclado : public VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    Arrancar();
    w->show();
  }
  void TearDown() override {
    CerrarDialogos();
    VentanaPrincipal::TearDown();
  }

  // Brings the tab pages that hold c to the front.
  static void AlFrente(QWidget* c) {
    for (QWidget* p = c; p && p->parentWidget(); p = p->parentWidget())
      if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) t->setCurrentWidget(p);
  }

  // A control that draws itself focused while it has the focus: Qt's own, or
  // an owner-drawn button whose picture changes with a keyboard focus.
  static bool MuestraFoco(QWidget* c) {
    if (auto* b = qobject_cast<chameleonButton*>(c)) {
      QApplication::processEvents();  // the dialog laid out and painted
      const QImage sin = Retrato(b, false), con = Retrato(b, true);
      return con != sin;
    }
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractButton*>(c) ||
           qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QComboBox*>(c) ||
           qobject_cast<const QAbstractSpinBox*>(c);
  }

  // The control's picture with a keyboard focus given or taken.
  static QImage Retrato(QWidget* c, bool foco) {
    QFocusEvent e(foco ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &e);
    QApplication::processEvents();
    return c->grab().toImage();
  }

  // The widget of the window ventana that has its focus (the window itself
  // when none has).
  static QWidget* Foco(QWidget* ventana) { return ventana->focusWidget() ? ventana->focusWidget() : ventana; }
};

struct CasoDialogo {
  const char* nombre;
  std::function<QWidget*(principal&)> abridor;   // made ready and visible
  std::function<QWidget*(QWidget*)> boton;       // a button that closes the dialog
};

}  // namespace

// Every set-up dialog as a Qt dialog: Space on the focused opener opens it;
// Escape closes it, and so does Enter on a focused button; each time the
// focus goes back to the opener, so that the next Tab starts from there.
TEST_F(Teclado, SetUpDialogsCloseOnEscapeAndEnterAndGiveTheFocusBack) {
  const std::vector<CasoDialogo> casos = {
      {"Lista2", [](principal& p) -> QWidget* { return p.Command3; },
       [](QWidget* v) -> QWidget* { return qobject_cast<Lista2*>(v)->Command1[1]; }},
      {"MonteCarloForm",
       [](principal& p) -> QWidget* {
         p.Check3->setChecked(true);
         return p.Command4;
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<MonteCarloForm*>(v)->Command1; }},
      {"CalcExponentes", [](principal& p) -> QWidget* { return p.calcExpAut; },
       [](QWidget* v) -> QWidget* { return qobject_cast<CalcExponentes*>(v)->Command1[1]; }},
      {"Normalizacion",
       [](principal& p) -> QWidget* {
         p.SSTab4->setCurrentIndex(1);
         return p.Command16;
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<Normalizacion*>(v)->chameleonButton4; }},
      {"NormalizacionBO",
       [](principal& p) -> QWidget* {
         p.SSTab4->setCurrentIndex(3);
         return p.Command1;
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<Normalizacion*>(v)->chameleonButton4; }},
      {"RadioCorte",
       [](principal& p) -> QWidget* {
         p.SSTab4->setCurrentIndex(0);
         p.Check1->setChecked(true);
         return p.Command17;
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<RadioCorte*>(v)->Command1; }},
      {"Recorte",
       [](principal& p) -> QWidget* {
         p.Check1->setChecked(true);
         return p.btrecorta;
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<Recorte*>(v)->Command2; }},
      {"Scan",
       [](principal& p) -> QWidget* {
         p.Check1->setChecked(true);
         return p.btscan;
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<Scan*>(v)->Command2; }},
  };
  for (const CasoDialogo& c : casos) {
    QWidget* abridor = c.abridor(*w);
    AlFrente(abridor);
    ASSERT_TRUE(abridor->isVisible() && abridor->isEnabled()) << c.nombre;
    for (const bool conEnter : {false, true}) {
      abridor->setFocus(Qt::TabFocusReason);
      QTest::keyClick(abridor, Qt::Key_Space);
      QPointer<QWidget> v = Ventana(c.nombre);
      ASSERT_TRUE(v) << c.nombre;
      ASSERT_FALSE(w->isEnabled()) << c.nombre;
      // Every stop Tab reaches in the dialog shows that it has the focus.
      for (int k = 0; k < 12 && !conEnter; ++k) {
        QTest::keyClick(Foco(v), Qt::Key_Tab);
        QWidget* f = v->focusWidget();
        ASSERT_TRUE(f) << c.nombre;
        EXPECT_TRUE(MuestraFoco(f)) << c.nombre << " " << f->metaObject()->className() << " "
                                    << f->objectName().toStdString();
      }
      if (conEnter) {
        QWidget* boton = c.boton(v);
        boton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(boton, Qt::Key_Return);
      } else {
        QTest::keyClick(Foco(v), Qt::Key_Escape);
      }
      QApplication::processEvents();
      EXPECT_TRUE(!v || !v->isVisible()) << c.nombre << (conEnter ? " Enter" : " Escape");
      EXPECT_TRUE(w->isEnabled()) << c.nombre;
      EXPECT_EQ(w->focusWidget(), abridor) << c.nombre << (conEnter ? " Enter" : " Escape");
    }
  }
  // The untouched Monte Carlo dialog's OK took nothing.
  EXPECT_FALSE(estado().MCModificado);
}

// In the list editor Tab and Shift+Tab (with Ctrl or not) go from the grid to
// OK and Cancel and back, an open edit kept; Enter on the focused OK accepts.
TEST_F(Teclado, ListEditorTabLeavesTheGridForItsButtons) {
  w->Text8->setText(QStringLiteral("0.5,2.0"));
  w->Command3->setFocus();
  QTest::keyClick(w->Command3, Qt::Key_Space);
  auto* l = qobject_cast<Lista2*>(Ventana("Lista2"));
  ASSERT_TRUE(l);
  QTableWidget* rejilla = l->MSFlexGrid1;
  rejilla->setFocus();
  struct Paso {
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
    QWidget* destino;
  };
  const std::vector<Paso> pasos = {
      {Qt::Key_Tab, Qt::NoModifier, l->Command1[0]},        {Qt::Key_Tab, Qt::NoModifier, l->Command1[1]},
      {Qt::Key_Backtab, Qt::ShiftModifier, l->Command1[0]}, {Qt::Key_Backtab, Qt::ShiftModifier, rejilla},
      {Qt::Key_Tab, Qt::ControlModifier, l->Command1[0]},   {Qt::Key_Backtab, Qt::ShiftModifier, rejilla},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, l->Command1[1]},
  };
  for (const Paso& p : pasos) {
    QTest::keyClick(Foco(l), p.tecla, p.mod);
    EXPECT_EQ(l->focusWidget(), p.destino) << p.tecla << " " << p.mod;
  }
  // Enter still moves down the grid.
  rejilla->setFocus();
  rejilla->setCurrentCell(0, 0);
  QTest::keyClick(rejilla, Qt::Key_Return);
  EXPECT_EQ(rejilla->currentRow(), 1);
  // Typed in an open cell, then Tab: the cell keeps the text, the focus is on OK.
  rejilla->setCurrentCell(2, 0);
  rejilla->editItem(rejilla->item(2, 0));
  auto* editor = rejilla->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, QStringLiteral("7.5"));
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(rejilla->item(2, 0)->text(), "7.5");
  ASSERT_EQ(l->focusWidget(), l->Command1[0]);
  QTest::keyClick(l->Command1[0], Qt::Key_Return);
  EXPECT_FALSE(Ventana("Lista2"));
  EXPECT_EQ(w->Text8->text(), "0.5,2.0,7.5");
  EXPECT_EQ(w->focusWidget(), w->Command3);
}

// The main window's stops: the data file link takes the focus, shows it and
// opens on Enter and Space; the "A" button shows its focus; the plot, the
// Monte Carlo points box and the empty tab over Calculate let Tab pass on.
TEST_F(Teclado, MainWindowStopsShowTheFocusOrArePassedBy) {
  w->SSTab4->setCurrentIndex(4);
  EXPECT_TRUE(w->Label11->focusPolicy() & Qt::TabFocus);
  w->Label11->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(w->Label11->hasFocus() || w->focusWidget() == w->Label11);
  for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    falsos.dialogos.clear();
    QTest::keyClick(w->Label11, tecla);
    ASSERT_EQ(falsos.dialogos.size(), 1u) << tecla;
    EXPECT_EQ(falsos.dialogos[0].tipo, "Abrir") << tecla;
  }
  // The focus frame: the link's picture differs with and without the focus.
  w->Label11->setFocus();
  QApplication::processEvents();
  const QImage conFoco = w->Label11->grab().toImage();
  w->Text23->show();
  w->Text23->setFocus();
  QApplication::processEvents();
  if (w->Label11->hasFocus()) GTEST_SKIP() << "no focus change without a window system";
  EXPECT_NE(conFoco, w->Label11->grab().toImage());
  EXPECT_NE(Retrato(w->calcExpAut, true), Retrato(w->calcExpAut, false));

  // Tab passes the plot by and leaves the points box.
  int superficies = 0;
  for (QWidget* c : w->ctrgraficas1->findChildren<QWidget*>()) {
    if (c->inherits("krtview::SuperficieGrafica")) {
      ++superficies;
      EXPECT_FALSE(c->focusPolicy() & Qt::TabFocus);
    }
  }
  EXPECT_EQ(superficies, 1);
  w->Combo2->setFocus();
  QTest::keyClick(w->Combo2, Qt::Key_Tab);
  EXPECT_NE(w->focusWidget(), w->Combo2);

  // The empty tab over Calculate is no stop: Tab goes from Print to
  // Calculate, and Shift+Tab back.
  auto* imprimir = w->ctrgraficas1->findChild<QPushButton*>(QStringLiteral("btprint"));
  ASSERT_TRUE(imprimir);
  imprimir->setFocus(Qt::TabFocusReason);
  QTest::keyClick(imprimir, Qt::Key_Tab);
  EXPECT_EQ(w->focusWidget(), w->btcalcular);
  QTest::keyClick(w->btcalcular, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(w->focusWidget(), imprimir);

  // Enter presses the focused button of the main window, as Space does.
  for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    int pulsado = 0;
    const auto conexion = QObject::connect(w->bthelp, &QPushButton::clicked, [&pulsado] { ++pulsado; });
    w->bthelp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->bthelp, tecla);
    QObject::disconnect(conexion);
    EXPECT_EQ(pulsado, 1) << tecla;
  }
}

// The language editor closes on Escape; in an open cell Escape first gives
// the cell its text back. Enter presses its focused button.
TEST_F(Teclado, LanguageEditorClosesOnEscape) {
  QPointer<frmIdioma> e = frmIdioma::Mostrar(w.get());
  ASSERT_TRUE(e);
  const QString antes = e->Celda(1, 1);
  e->AbrirEditor(1, 1);
  auto* txt = e->findChild<QLineEdit*>(QStringLiteral("txtidioma"));
  ASSERT_TRUE(txt && txt->isVisible());
  QTest::keyClicks(txt, QStringLiteral("xyz"));
  EXPECT_TRUE(e->Modificado());
  QTest::keyClick(txt, Qt::Key_Escape);
  EXPECT_TRUE(e->isVisible());
  EXPECT_FALSE(txt->isVisible());
  EXPECT_EQ(e->Celda(1, 1), antes);
  EXPECT_FALSE(e->Modificado());
  // Enter on a focused button presses it: a new language's column.
  auto* nuevo = e->findChild<QPushButton*>(QStringLiteral("btnuevo"));
  const int columnas = e->Columnas();
  nuevo->setFocus();
  QTest::keyClick(nuevo, Qt::Key_Return);
  EXPECT_EQ(e->Columnas(), columnas + 1);
  ASSERT_TRUE(txt->isVisible());
  QTest::keyClick(txt, Qt::Key_Escape);
  EXPECT_TRUE(e->isVisible());
  QTest::keyClick(Foco(e), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!e || !e->isVisible());
  EXPECT_TRUE(falsos.mensajes.empty());
}

// The Monte Carlo dialog shows the ends the run uses and an untouched OK
// leaves the fit input as it was; with more rows than fit, a scroll bar and
// Tab bring every row into view.
TEST_F(Teclado, MonteCarloDialogKeepsTheRunsIntervals) {
  w->Check3->setChecked(true);
  w->Text8->setText(QStringLiteral("0.02,0.123"));
  // The fit input before and after (writing it takes the pending search mark).
  const bool pendiente = estado().MCPendiente;
  PanelesAjuste p = w->PanelesActuales();
  const auto antes = ClavesAjuste(p, p.Text8);
  estado().MCPendiente = pendiente;
  w->Command4_Click();
  auto* m = qobject_cast<MonteCarloForm*>(Ventana("MonteCarloForm"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->filas[0].intFIN->text(), "0.04");
  EXPECT_EQ(m->filas[1].intFIN->text(), "0.246");
  EXPECT_EQ(m->filas[1].intINI->text(), "0");
  m->Command1_Click();
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_FALSE(Ventana("MonteCarloForm"));
  EXPECT_FALSE(estado().MCModificado);
  PanelesAjuste q = w->PanelesActuales();
  const auto despues = ClavesAjuste(q, q.Text8);
  ASSERT_EQ(despues.size(), antes.size());
  for (size_t i = 0; i < antes.size(); ++i) {
    EXPECT_EQ(despues[i].clave, antes[i].clave);
    EXPECT_EQ(despues[i].valor, antes[i].valor) << despues[i].clave.toStdString();
  }

  for (const int n : {9, 10}) {
    QStringList exps;
    for (int i = 1; i <= n; ++i) exps << QString::number(i);
    w->Text8->setText(exps.join(','));
    w->Command4_Click();
    m = qobject_cast<MonteCarloForm*>(Ventana("MonteCarloForm"));
    ASSERT_TRUE(m);
    QApplication::processEvents();
    const MonteCarloForm::Fila& ultima = m->filas.back();
    auto aLaVista = [&](const QWidget* c) {
      return m->Picture1->viewport()->rect().contains(
          QRect(c->mapTo(m->Picture1->viewport(), QPoint(0, 0)), c->size()));
    };
    ASSERT_FALSE(aLaVista(ultima.MC_Check)) << n;
    EXPECT_TRUE(m->Picture1->verticalScrollBar()->isVisible()) << n;
    m->filas[0].intINI->setFocus();
    for (int k = 0; k < 3 * n && m->focusWidget() != ultima.MC_Check; ++k) QTest::keyClick(Foco(m), Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), ultima.MC_Check) << n;
    EXPECT_TRUE(aLaVista(ultima.MC_Check)) << n;
    QTest::keyClick(Foco(m), Qt::Key_Tab);
    EXPECT_EQ(m->focusWidget(), m->Command1) << n;
    m->close();
  }
}

// A dialog taken down while one of its fields has the focus: the field's
// leaving signals reach no handler of the window being destroyed (the
// sanitized build tells such a call).
TEST_F(Teclado, DialogsTakenDownWithTheFocusInAFieldCallNoHandler) {
  // The field's window active and the field holding the focus.
  auto EnFoco = [](QLineEdit* campo) {
    campo->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(campo->window()));
    campo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(campo->hasFocus());
  };
  w->Check3->setChecked(true);
  w->Command4_Click();
  QPointer<QWidget> m = Ventana("MonteCarloForm");
  ASSERT_TRUE(m);
  QLineEdit* fin = qobject_cast<MonteCarloForm*>(m.data())->filas[0].intFIN;
  EnFoco(fin);
  QTest::keyClicks(fin, "5");
  delete m.data();
  EXPECT_FALSE(m);

  w->Check1->setChecked(true);
  AlFrente(w->btrecorta);
  w->btrecorta->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w->btrecorta, Qt::Key_Space);
  QPointer<QWidget> r = Ventana("Recorte");
  ASSERT_TRUE(r);
  qobject_cast<Recorte*>(r.data())->Option1[1]->click();  // a hard fall: the width is open
  QLineEdit* ancho = qobject_cast<Recorte*>(r.data())->Text1;
  EnFoco(ancho);
  QTest::keyClicks(ancho, "1");
  delete r.data();
  EXPECT_FALSE(r);
  QApplication::processEvents();
  EXPECT_TRUE(w->isEnabled());
}

// Enter in a field or on an option presses the dialog's OK, as in the dialogs
// users know: the field is left first (what it holds is taken), the dialog
// closes with its choice kept and the opener has the focus again. A dialog
// whose OK refuses stays open.
TEST_F(Teclado, EnterInAFieldOrOnAnOptionPressesTheDefaultButton) {
  struct Caso {
    const char* nombre;
    std::function<QWidget*(principal&)> abridor;
    std::function<QWidget*(QWidget*)> teclear;  // fills the dialog in; the control that gets Enter
    std::function<bool()> tomado;               // the dialog's OK took it
    bool alElegir = false;                      // an option is taken as it is chosen
  };
  const std::vector<Caso> casos = {
      {"Scan",
       [](principal& p) -> QWidget* {
         p.Check1->setChecked(true);
         return p.btscan;
       },
       [](QWidget* v) -> QWidget* {
         auto* s = qobject_cast<Scan*>(v);
         QTest::keyClicks(s->Text1, "5");
         QTest::keyClick(s->Text1, Qt::Key_Tab);
         QTest::keyClicks(s->Text2, "10");
         QTest::keyClick(s->Text2, Qt::Key_Tab);
         s->Text3->selectAll();
         QTest::keyClicks(s->Text3, "4");
         return s->Text3;
       },
       [] { return estado().ScanActivo && estado().RadioFinalScan == 10.0 && estado().IteracionesScan == 4; }},
      {"Recorte",
       [](principal& p) -> QWidget* {
         p.Check1->setChecked(true);
         return p.btrecorta;
       },
       [](QWidget* v) -> QWidget* {
         auto* r = qobject_cast<Recorte*>(v);
         r->Option1[0]->click();
         r->Text1->setFocus();
         r->Text1->selectAll();
         QTest::keyClicks(r->Text1, "0.5");
         return r->Text1;
       },
       [] { return estado().TipoRecorte == QLatin1String("S"); }},
      {"MonteCarloForm",
       [](principal& p) -> QWidget* {
         p.Check3->setChecked(true);
         return p.Command4;
       },
       [](QWidget* v) -> QWidget* {
         QLineEdit* fin = qobject_cast<MonteCarloForm*>(v)->filas[0].intFIN;
         fin->setFocus();
         fin->selectAll();
         QTest::keyClicks(fin, "3");
         return fin;
       },
       [] { return estado().MCModificado && estado().IntervaloMCFinal[0] == 3.0; }},
      {"Normalizacion",
       [](principal& p) -> QWidget* {
         p.SSTab4->setCurrentIndex(1);
         return p.Command16;
       },
       [](QWidget* v) -> QWidget* {
         QRadioButton* normalizadas = qobject_cast<Normalizacion*>(v)->Option1[1];
         normalizadas->setFocus(Qt::TabFocusReason);
         QTest::keyClick(normalizadas, Qt::Key_Space);
         return normalizadas;
       },
       [] { return estado().NormGTO; }, true},
      {"RadioCorte",
       [](principal& p) -> QWidget* {
         p.SSTab4->setCurrentIndex(0);
         p.Check1->setChecked(true);
         return p.Command17;
       },
       [](QWidget* v) -> QWidget* {
         QRadioButton* total = qobject_cast<RadioCorte*>(v)->Option1[0];
         total->setFocus(Qt::TabFocusReason);
         QTest::keyClick(total, Qt::Key_Space);
         return total;
       },
       [] { return estado().ModoRadioCorte; }, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QWidget* abridor = c.abridor(*w);
    AlFrente(abridor);
    abridor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(abridor, Qt::Key_Space);
    QPointer<QWidget> v = Ventana(c.nombre);
    ASSERT_TRUE(v);
    QWidget* campo = c.teclear(v);
    EXPECT_EQ(c.tomado(), c.alElegir);
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(!v || !v->isVisible());
    EXPECT_TRUE(c.tomado());
    EXPECT_EQ(w->focusWidget(), abridor);
  }
  EXPECT_TRUE(falsos.mensajes.empty());

  // An OK that refuses: the scan without its radii says why and stays open.
  estado().RadioInicialScan = estado().RadioFinalScan = 0.0;
  w->btscan_Click();
  QPointer<QWidget> scan = Ventana("Scan");
  ASSERT_TRUE(scan);
  QTest::keyClick(qobject_cast<Scan*>(scan.data())->Text1, Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::processEvents();
  EXPECT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_TRUE(scan && scan->isVisible());
}

// Tab enters a group of options at the option chosen, whoever chose it, and
// a dialog opens with the focus on it.
TEST_F(Teclado, TabStopsAtTheChosenOption) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // The method chosen by the program (as a project opened chooses it).
  w->SSTab1->setCurrentIndex(2);
  w->Tipo_Calculo[3]->setChecked(true);
  w->SSTab1->tabBar()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w->SSTab1->tabBar(), Qt::Key_Tab);
  EXPECT_EQ(w->focusWidget(), w->Tipo_Calculo[3]);
  // The arrows choose another, and Tab comes back to that one.
  QTest::keyClick(w->Tipo_Calculo[3], Qt::Key_Down);
  EXPECT_TRUE(w->Tipo_Calculo[4]->isChecked());
  QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
  QTest::keyClick(w->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(w->focusWidget(), w->Tipo_Calculo[4]);

  w->SSTab1->setCurrentIndex(1);
  w->Check1->setChecked(true);
  w->SSTab1->setCurrentIndex(0);
  struct Caso {
    const char* nombre;
    std::function<void()> abrir;
    std::function<QWidget*(QWidget*)> elegida;
  };
  const std::vector<Caso> casos = {
      {"Recorte", [this] { w->btrecorta_Click(); },
       [](QWidget* v) -> QWidget* { return qobject_cast<Recorte*>(v)->Option1[2]; }},  // cut plainly, with no fall
      {"RadioCorte",
       [this] {
         estado().ModoRadioCorte = false;
         w->Command17_Click();
       },
       [](QWidget* v) -> QWidget* { return qobject_cast<RadioCorte*>(v)->Option1[1]; }},
  };
  for (const Caso& c : casos) {
    c.abrir();
    QWidget* v = Ventana(c.nombre);
    ASSERT_TRUE(v) << c.nombre;
    v->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(v->focusWidget(), c.elegida(v)) << c.nombre;
    v->close();
  }
}

// Tab goes through the main window's panels by rows: a list's notice before
// the "N" at its end, the powers of r before their list editor, that before
// the iterations.
TEST_F(Teclado, MainWindowTabFollowsThePanelsRows) {
  struct Paso {
    int pestana;  // of the function tabs
    QWidget* desde;
    QWidget* hasta;
  };
  const std::vector<Paso> pasos = {
      {1, w->Text21, w->Command16},           {3, w->Text22, w->Command1},
      {0, w->text4->Txt(), w->Command5},      {0, w->Command5, w->text5->Txt()},
      {0, w->text5->Txt(), w->Text8},         {0, w->Text3->Txt(), w->text4->Txt()},
  };
  for (const Paso& p : pasos) {
    w->SSTab4->setCurrentIndex(p.pestana);
    p.desde->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.desde, Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), p.hasta) << p.desde->objectName().toStdString();
    QTest::keyClick(p.hasta, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->focusWidget(), p.desde) << p.hasta->objectName().toStdString();
  }
}

// The language editor by keyboard: Enter or F2 opens the grid's current cell,
// Enter in it goes down a row, Escape gives it back; Tab leaves the grid for
// the buttons and Shift+Tab comes back.
TEST_F(Teclado, LanguageEditorCellsOpenFromTheKeyboardAndTabReachesItsButtons) {
  QPointer<frmIdioma> e = frmIdioma::Mostrar(w.get());
  ASSERT_TRUE(e);
  auto* rejilla = e->findChild<QTableWidget*>(QStringLiteral("MSFlexIdiomas"));
  auto* txt = e->findChild<QLineEdit*>(QStringLiteral("txtidioma"));
  rejilla->setFocus();
  rejilla->setCurrentCell(0, 1);
  const QString antes = e->Celda(1, 1);
  for (const Qt::Key abre : {Qt::Key_Return, Qt::Key_F2}) {
    QTest::keyClick(rejilla, abre);
    ASSERT_TRUE(txt->isVisible()) << abre;
    EXPECT_EQ(txt->text(), antes) << abre;
    QTest::keyClick(txt, Qt::Key_Escape);
    EXPECT_FALSE(txt->isVisible()) << abre;
  }
  QTest::keyClick(rejilla, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClicks(txt, QStringLiteral("Tongue"));
  QTest::keyClick(txt, Qt::Key_Return);
  EXPECT_EQ(e->Celda(1, 1), QStringLiteral("Tongue"));
  EXPECT_TRUE(txt->isVisible());
  EXPECT_EQ(rejilla->currentRow(), 1);
  QTest::keyClick(txt, Qt::Key_Escape);
  EXPECT_TRUE(e->isVisible());
  ASSERT_EQ(e->focusWidget(), rejilla);
  const std::vector<std::pair<Qt::Key, const char*>> pasos = {
      {Qt::Key_Tab, "btguardar"}, {Qt::Key_Tab, "btnuevo"},  {Qt::Key_Tab, "btimprimir"},
      {Qt::Key_Backtab, "btnuevo"}, {Qt::Key_Backtab, "btguardar"}, {Qt::Key_Backtab, "MSFlexIdiomas"}};
  for (const auto& [tecla, destino] : pasos) {
    QTest::keyClick(Foco(e), tecla, tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(e->focusWidget()->objectName(), QLatin1String(destino));
  }
  e->close();  // asks to save the change
  EXPECT_EQ(falsos.mensajes.size(), 1u);
}

// The menus from the keyboard: F10 opens the first menu of the window's bar,
// Alt and a title's underlined letter opens that menu, and Alt alone enters
// the bar, Down opening its menu. The periodic table's bar too.
TEST_F(Teclado, MenusOpenFromTheKeyboard) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->Text12->setFocus();
  QMenuBar* barra = w->menuBar();
  auto abierto = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
  auto cerrar = [&] {
    while (QWidget* m = QApplication::activePopupWidget()) m->close();
    w->Text12->setFocus();
  };
  // The bar as drawn: the title the keys are on is lit (the highlight behind
  // its text, left of the text), the others are not.
  auto encendido = [&](QMenu* menu) {
    const QImage imagen = barra->grab().toImage();
    const QRect r = barra->actionGeometry(menu->menuAction());
    return QColor(imagen.pixel(r.left() + 2, r.center().y())) == barra->palette().color(QPalette::Highlight);
  };
  ASSERT_FALSE(encendido(w->archivo));
  QTest::keyPress(w->Text12, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(w->Text12, Qt::Key_Alt);
  EXPECT_EQ(barra->activeAction(), w->archivo->menuAction());
  EXPECT_TRUE(barra->hasFocus());
  EXPECT_TRUE(encendido(w->archivo));
  EXPECT_FALSE(encendido(w->Menu_Norm));
  QTest::keyClick(barra, Qt::Key_Right);
  EXPECT_EQ(barra->activeAction(), w->Menu_Norm->menuAction());
  EXPECT_TRUE(encendido(w->Menu_Norm));
  EXPECT_FALSE(encendido(w->archivo));
  QTest::keyClick(barra, Qt::Key_Escape);
  EXPECT_FALSE(encendido(w->Menu_Norm));
  cerrar();
  QTest::keyClick(w->Text12, Qt::Key_F10);
  EXPECT_EQ(abierto(), w->archivo);
  cerrar();
  struct Caso {
    Qt::Key letra;
    QMenu* menu;
  };
  for (const Caso& c : {Caso{Qt::Key_F, w->archivo}, Caso{Qt::Key_N, w->Menu_Norm}, Caso{Qt::Key_V, w->Ver},
                        Caso{Qt::Key_H, w->AyudaMenu}}) {
    QTest::keyClick(w->Text12, c.letra, Qt::AltModifier);
    EXPECT_EQ(abierto(), c.menu) << c.menu->title().toStdString();
    cerrar();
  }

  estado().ModoConsultaTabla = 1;
  gaussian::Tabla* t = gaussian::Tabla::Mostrar(*w);
  t->activateWindow();
  // A window owned by another reads as active with its owner: wait for its own turn.
  ASSERT_TRUE(QTest::qWaitFor([t] { return QApplication::activeWindow() == t; }));
  QTest::keyClick(Foco(t), Qt::Key_F10);
  EXPECT_EQ(abierto(), t->OpcTabla);
  while (QWidget* m = QApplication::activePopupWidget()) m->close();
  t->close();
}

// Escape closes every window of the Gaussian job as its close box does, and
// the main window is usable again.
TEST_F(Teclado, EscapeClosesEveryWindowOfTheGaussianJob) {
  const std::vector<std::pair<const char*, std::function<void()>>> ventanas = {
      {"Tabla",
       [this] {
         estado().ModoConsultaTabla = 1;
         gaussian::Tabla::Mostrar(*w);
       }},
      {"Orbitales", [this] { gaussian::Orbitales::Mostrar(*w); }},
      {"Fbase", [this] { gaussian::Fbase::Mostrar(*w); }},
      {"GestionG", [this] { gaussian::GestionG::Mostrar(*w); }},
  };
  for (const auto& [nombre, abrir] : ventanas) {
    abrir();
    QPointer<QWidget> v = Ventana(nombre);
    ASSERT_TRUE(v) << nombre;
    EXPECT_FALSE(w->isEnabled()) << nombre;
    QTest::keyClick(Foco(v), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!v || !v->isVisible()) << nombre;
    EXPECT_TRUE(w->isEnabled()) << nombre;
  }
}

// Every window a window manager lets the user shrink shows its controls
// whole at its smallest size: none lies off the window, no wrapped sentence
// is cut (the New project box's question among them).
TEST_F(Teclado, EveryWindowShowsItsControlsWholeAtItsSmallestSize) {
  w->Text12->setText(QStringLiteral("1.0,0.5"));
  w->Text2->setText(QStringLiteral("1.0,2.0"));
  w->Text8->setText(QStringLiteral("0.5,2.0"));
  w->Check1->setChecked(true);
  w->Check3->setChecked(true);
  // Each opened as the main window opens it.
  auto abierta = [this](std::function<void()> abrir, const char* nombre) {
    return [this, abrir, nombre]() -> QWidget* {
      abrir();
      return Ventana(nombre);
    };
  };
  const std::vector<std::pair<const char*, std::function<QWidget*()>>> ventanas = {
      {"principal", [this]() -> QWidget* { return w.get(); }},
      {"Lista2 marks", abierta([this] { w->Command3_Click(); }, "Lista2")},
      {"Lista2 STO", abierta([this] { w->Command6_Click(); }, "Lista2")},
      {"Entrada", abierta([this] { w->AbrirEntrada(); }, "Entrada")},
      {"CalcExponentes", abierta([this] { w->calcExpAut_Click(); }, "CalcExponentes")},
      {"MonteCarloForm", abierta([this] { w->Command4_Click(); }, "MonteCarloForm")},
      {"Scan", abierta([this] { w->btscan_Click(); }, "Scan")},
      {"Normalizacion", abierta([this] { w->Command16_Click(); }, "Normalizacion")},
      {"NormalizacionBO", abierta([this] { w->Command1_Click(); }, "NormalizacionBO")},
      {"RadioCorte", abierta([this] { w->Command17_Click(); }, "RadioCorte")},
      {"Extras", abierta([this] { w->AbrirExtras(); }, "Extras")},
      {"frmIdioma", [this]() -> QWidget* { return frmIdioma::Mostrar(w.get()); }},
      {"Fbase", [this]() -> QWidget* { return gaussian::Fbase::Mostrar(*w); }},
      {"GestionG", [this]() -> QWidget* { return gaussian::GestionG::Mostrar(*w); }},
      // The New project box, its question of three lines over a list.
      {"CajaEntrada",
       []() -> QWidget* {
         QStringList proyectos;
         for (int i = 1; i <= 30; ++i) proyectos << QStringLiteral("H2-%1").arg(i);
         auto* caja = new CajaEntrada(Mensaje(54) + QStringLiteral("\n") + Mensaje(2700) +
                                          QStringLiteral(" /home/user/Documents/VEQ-KRT/a/folder/of/projects/of/the/group"),
                                      Mensaje(55), QString(), Mensaje(58), proyectos);
         caja->setAttribute(Qt::WA_DeleteOnClose);
         return caja;
       }},
  };
  for (const auto& [nombre, abrir] : ventanas) {
    SCOPED_TRACE(nombre);
    QPointer<QWidget> v = abrir();
    ASSERT_TRUE(v);
    v->show();
    v->resize(v->minimumSize());
    QApplication::processEvents();
    const QRect ventana(QPoint(0, 0), v->size());
    for (QWidget* c : v->findChildren<QWidget*>()) {
      if (!c->isVisible() || c->isWindow() || qobject_cast<QMenu*>(c)) continue;
      // Only the controls in the window's own layout: what a scroll area or a
      // tab page holds lies within its parent.
      if (c->parentWidget() != v && c->parentWidget()->inherits("QAbstractScrollArea")) continue;
      const QRect sitio(c->mapTo(v, QPoint(0, 0)), c->size());
      bool dentroDelPadre = true;
      for (QWidget* p = c->parentWidget(); p != v; p = p->parentWidget())
        dentroDelPadre = dentroDelPadre && ventana.contains(QRect(p->mapTo(v, QPoint(0, 0)), p->size()));
      if (dentroDelPadre) {
        EXPECT_TRUE(ventana.contains(sitio)) << c->objectName().toStdString();
      }
      if (auto* l = qobject_cast<QLabel*>(c); l && l->wordWrap() && !l->text().isEmpty()) {
        EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->objectName().toStdString();
      }
    }
    if (v != w.get()) v->close();
    QApplication::processEvents();
  }
}

// The list editor made larger shows more rows: OK and Cancel keep their
// places at the bottom corners.
TEST_F(Teclado, ListEditorGrowsWithItsWindow) {
  w->Command6_Click();
  auto* l = qobject_cast<Lista2*>(Ventana("Lista2"));
  ASSERT_TRUE(l);
  QApplication::processEvents();
  const QSize antes = l->size();
  const QRect rejilla = l->MSFlexGrid1->geometry();
  const int abajo = l->height() - l->Command1[0]->y(), derecha = l->width() - l->Command1[1]->x();
  const int okX = l->Command1[0]->x();
  l->resize(antes + QSize(120, 200));
  QApplication::processEvents();
  EXPECT_EQ(l->MSFlexGrid1->size(), rejilla.size() + QSize(120, 200));
  EXPECT_EQ(l->height() - l->Command1[0]->y(), abajo);
  EXPECT_EQ(l->Command1[0]->x(), okX);
  EXPECT_EQ(l->width() - l->Command1[1]->x(), derecha);
  EXPECT_EQ(l->height() - l->Command1[1]->y(), abajo);
  // The columns fill the wider grid.
  QHeaderView* h = l->MSFlexGrid1->horizontalHeader();
  const int ultima = l->MSFlexGrid1->columnCount() - 1;
  EXPECT_EQ(h->sectionViewportPosition(ultima) + h->sectionSize(ultima), l->MSFlexGrid1->viewport()->width());
  l->close();
}

// The language menu opens at the pointer after a click on the button, and
// under the button when a key pressed it (the pointer elsewhere).
TEST_F(Teclado, LanguageMenuOpensUnderTheButtonPressedFromTheKeyboard) {
  const QPoint sobre = w->btidioma->mapToGlobal(w->btidioma->rect().center());
  QCursor::setPos(sobre);
  if (QCursor::pos() != sobre) GTEST_SKIP() << "the pointer cannot be placed here";
  EXPECT_EQ(w->SitioMenuIdioma(), sobre);
  const QPoint fuera = w->btidioma->mapToGlobal(QPoint(-40, -40));
  QCursor::setPos(fuera);
  EXPECT_EQ(w->SitioMenuIdioma(), w->btidioma->mapToGlobal(QPoint(0, w->btidioma->height())));
}
