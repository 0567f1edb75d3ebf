// The number-list fields: key filter, repair of every change, completion on
// leaving, and the initial exponents with the Gaussian count and the marks.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest/QTest>

#include <string_view>

#include "dialogs/lista2.h"
#include "foundation/entrada_numero.h"
#include "setup/escribir_dat.h"
#include "setup/listas.h"
#include "main_fixture.h"
#include "menu_pegar_prueba.h"

using namespace krtview;

namespace {

enum class Accion { Teclear, Escribir, Salir };

struct CasoLista {
  const char* campo;
  const char* inicio;
  Accion accion;
  const char* dato;  // keys typed at the end, or the text written
  const char* esperado;
  int pitidos;
};

const CasoLista kCasos[] = {
    // typing: the filter looks at the key and at the last character
    {"Text12", "1,", Accion::Teclear, ".", "1,.", 0},  // a point begins the next number
    {"Text12", "1,.", Accion::Teclear, ",", "1,.", 1},
    {"Text12", "1.", Accion::Teclear, ",", "1.", 1},
    {"Text12", "1.5", Accion::Teclear, ".", "1.5", 1},
    {"Text12", "5", Accion::Teclear, "a", "5", 1},
    {"Text12", "5", Accion::Teclear, "-", "5", 1},
    {"Text2", "1,", Accion::Teclear, "-", "1,", 1},  // exponents refuse a minus
    {"Text12", "1,", Accion::Teclear, "-.5", "1,-.5", 0},
    {"Text12", "5", Accion::Teclear, "\r", "5", 0},
    {"Text12", "1.5", Accion::Teclear, ",2", "1.5,2", 0},
    {"Text10", "1,", Accion::Teclear, "-5", "1,-5", 0},
    {"Text20", "3", Accion::Teclear, "a", "3", 1},
    {"Text20", "3", Accion::Teclear, ",-", "3,-", 0},
    {"Text6", "25.0", Accion::Teclear, ".,1", "25.01", 2},
    // written or pasted text meets only the repair
    {"Text12", "1.0", Accion::Escribir, "", "0.0", 0},
    {"Text12", "1.0", Accion::Escribir, ".", "1.0", 0},
    {"Text1", "0", Accion::Escribir, "", "0", 0},
    {"Text1", "0", Accion::Escribir, ".", "0", 0},
    {"Text19", "0", Accion::Escribir, "", "0.0", 0},
    {"Text20", "3", Accion::Escribir, ".", "0", 0},
    {"Text12", "1.0", Accion::Escribir, ".5", ".5", 0},
    {"Text12", "1.0", Accion::Escribir, ".5,1", ".5,1", 0},  // as the list editor writes it back
    {"Text12", "1.0", Accion::Escribir, ",,5", "5", 2},
    {"Text12", "1.0", Accion::Escribir, "x,5", "x,5", 0},
    {"Text12", "1.0", Accion::Escribir, "5,x", "5,", 1},
    {"Text12", "1.0", Accion::Escribir, "abc", "1.0", 2},
    {"Text12", "1.0", Accion::Escribir, "1..5", "1.", 2},
    {"Text10", "1.0", Accion::Escribir, "-", "1.0", 0},
    {"Text12", "2,3", Accion::Escribir, "4\n5", "2,3", 1},
    {"Text6", "25.0", Accion::Escribir, "", "0.0", 0},
    {"Text6", "25.0", Accion::Escribir, "3.0.1", "3.0.1", 0},
    {"Text8", "1.0", Accion::Escribir, "", "", 0},
    {"Text8", "1.0", Accion::Escribir, "x", "1.0", 0},
    {"Text8", "1.0", Accion::Escribir, ",2", "2", 1},
    {"Text8", "1.0", Accion::Escribir, ".5", ".5", 0},
    {"Text8", "1.0", Accion::Escribir, "a,b", "a,b", 0},
    // leaving the field completes the list
    {"Text12", "0", Accion::Salir, "", "1.0", 0},
    {"Text12", "0.0", Accion::Salir, "", "1.0", 0},
    {"Text10", "-5", Accion::Salir, "", "1.0", 0},
    {"Text10", "1,-5", Accion::Salir, "", "1,-5", 0},
    {"Text12", "1.5,", Accion::Salir, "", "1.5,", 0},
    {"Text12", ".5,-.25", Accion::Salir, "", "0.5,-0.25", 0},
    {"Text2", ".5,", Accion::Salir, "", "0.5", 0},
    {"Text2", "1.5,", Accion::Salir, "", "1.5", 0},
    {"Text2", "0.0", Accion::Salir, "", "0.0", 0},
    {"Text14", "1,,", Accion::Salir, "", "1,", 0},
    {"Text1", "1.5,", Accion::Salir, "", "1.5,", 0},
    {"Text17", "1.5,", Accion::Salir, "", "1.5,", 0},
};

void Salir(QWidget* campo) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(campo, &e);
}

}  // namespace

TEST_F(VentanaPrincipal, NumberListFields) {
  Arrancar();
  w->Text6->setEnabled(true);  // as the trimming box leaves it when checked
  for (const CasoLista& c : kCasos) {
    SCOPED_TRACE(testing::Message() << c.campo << " \"" << c.inicio << "\" + \"" << c.dato << "\"");
    auto* campo = w->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
    ASSERT_NE(campo, nullptr);
    campo->setText(QString::fromLatin1(c.inicio));
    ASSERT_EQ(campo->text(), QString::fromLatin1(c.inicio));
    campo->setCursorPosition(static_cast<int>(campo->text().size()));
    falsos.pitidos = 0;
    switch (c.accion) {
      case Accion::Teclear:
        for (const char* k = c.dato; *k; ++k) {
          if (*k == '\r')
            QTest::keyClick(campo, Qt::Key_Return);
          else
            QTest::keyClick(campo, *k);
        }
        break;
      case Accion::Escribir:
        campo->setText(QString::fromLatin1(c.dato));
        break;
      case Accion::Salir:
        Salir(campo);
        break;
    }
    EXPECT_EQ(campo->text(), QString::fromLatin1(c.esperado));
    EXPECT_EQ(falsos.pitidos, c.pitidos);
  }
}

TEST_F(VentanaPrincipal, RadiiPerTermTakeALiveList) {
  Arrancar();
  estado().ModoRadioCorte = false;
  w->Text6->setEnabled(true);
  w->Text6->setText("25");
  w->Text6->setCursorPosition(2);
  QTest::keyClicks(w->Text6, ",30");
  EXPECT_EQ(w->Text6->text(), "25,30");
  EXPECT_EQ(falsos.pitidos, 0);
  w->Text17->setText("2.5,3");  // the S-BO values A are copied in either mode
  EXPECT_EQ(w->Text6->text(), "2.5,3");
}

// A list emptied with the keys stays empty while its field holds the focus,
// so that what is typed next is the list; the default goes in when the field
// is left, and a calculation or a save reads an emptied field as left.
TEST_F(VentanaPrincipal, AnEmptiedListTakesWhatIsTyped) {
  Arrancar();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const struct {
    int pagina;   // tab of SSTab1
    int pestana;  // function tab (SSTab4)
    const char* campo;
    const char* tecleado;
    const char* alSalir;  // the emptied field once left
  } casos[] = {
      {0, kSTO, "Text12", "0.01,0.01", "1.0"},  {0, kSTO, "Text2", "1.00,2", "0.0"},
      {0, kSTO, "Text1", "0,1", "0"},           {0, kGTO, "Text10", "-0.5,2", "1.0"},
      {0, kGSTO, "Text15", "0.25", "0.0"},      {0, kSBO, "Text17", "2.5,3", "0.0"},
      {0, kSBO, "Text19", "1,2", "0.0"},        {0, kSBO, "Text20", "-1,2", "0.0"},
      {0, kSTO, "Txt", "2,1", "0.0"},           {1, kSTO, "Text6", "25.5", "0.0"},
      {0, kSTO, "Text8", "0.5,3", "1.0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    w->SSTab1->setCurrentIndex(c.pagina);
    w->SSTab4->setCurrentIndex(c.pestana);
    w->Text6->setEnabled(true);  // as the trimming box leaves it when checked
    // Txt: the inner box of the Gaussians' powers of r (text4).
    auto* campo = std::string_view(c.campo) == "Txt" ? w->text4->Txt() : w->findChild<QLineEdit*>(c.campo);
    ASSERT_NE(campo, nullptr);
    campo->setText("1.0");
    campo->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(campo->hasFocus());
    falsos.pitidos = 0;
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), "");
    QTest::keyClicks(campo, c.tecleado);
    EXPECT_EQ(campo->text(), c.tecleado);
    EXPECT_EQ(falsos.pitidos, 0);
    // Emptied and left: the default.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    w->btcalcular->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->text(), c.alSalir);
  }

  // A "." typed into an emptied field begins the number, not replaced by a
  // default that the next keys would extend.
  w->SSTab1->setCurrentIndex(0);
  w->SSTab4->setCurrentIndex(kSTO);
  w->Text12->setFocus(Qt::MouseFocusReason);
  w->Text12->clear();
  falsos.pitidos = 0;
  QTest::keyClicks(w->Text12, ".5");
  EXPECT_EQ(w->Text12->text(), ".5");
  EXPECT_EQ(falsos.pitidos, 0);

  // A calculation or a save reads an emptied field, the focus still in it,
  // with the default the field takes when it is left.
  w->Text12->clear();
  ASSERT_TRUE(w->Text12->hasFocus());
  w->ComprobarDatos();
  EXPECT_EQ(w->Text12->text(), "1.0");
}

TEST_F(VentanaPrincipal, GaussianPowersRelayTheirKeys) {
  Arrancar();
  w->text4->setText("");
  EXPECT_EQ(w->text4->text(), "0.0");
  w->text4->setText(".");
  EXPECT_EQ(w->text4->text(), "1.0");
  w->text4->setText("1.0");
  w->text4->Txt()->setCursorPosition(3);
  falsos.pitidos = 0;
  QTest::keyClicks(w->text4->Txt(), "a,.,");
  EXPECT_EQ(w->text4->text(), "1.0,.");
  EXPECT_EQ(falsos.pitidos, 2);
}

TEST_F(VentanaPrincipal, InitialExponentsOnLeaving) {
  Arrancar();
  auto& g = estado();
  struct {
    const char* texto;
    std::vector<int> fijos;  // marked before leaving
    const char* resultado;
    const char* gaussianas;
    std::vector<int> fijosDespues;
  } const casos[] = {
      {"1,2,3,", {}, "1,2,3", "3", {}},
      {"1,2,3", {1, 2, 3}, "1,2,3", "3", {1, 2}},
      {"1,2,3", {1, 3}, "1,2,3", "3", {1, 3}},
      {"", {1}, "1.0", "7", {}},
      {"1,,2", {}, "1,,2", "3", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    w->Text3->setText("7");
    g.ExpFijos.Borrar();
    for (int k : c.fijos) g.ExpFijos[k] = true;
    w->Text8->setText(QString::fromLatin1(c.texto));
    g.MCModificado = true;
    Salir(w->Text8);
    EXPECT_EQ(w->Text8->text(), c.resultado);
    EXPECT_EQ(w->Text3->text(), c.gaussianas);
    for (int k = 1; k <= 100; ++k)
      EXPECT_EQ(g.ExpFijos[k], std::count(c.fijosDespues.begin(), c.fijosDespues.end(), k) == 1) << k;
  }
  // Every change of the exponents lets the Monte Carlo intervals be derived again.
  g.MCModificado = true;
  w->Text8->setText("2");
  EXPECT_FALSE(g.MCModificado);
}

TEST_F(VentanaPrincipal, MoreThanAHundredInitialExponents) {
  Arrancar();
  auto& g = estado();
  QStringList cien;
  for (int i = 1; i <= 100; ++i) cien << QString::number(i);
  w->Text8->setText(cien.join(','));
  Salir(w->Text8);
  EXPECT_EQ(w->Text3->text(), "100");
  EXPECT_TRUE(falsos.mensajes.empty());

  for (int k = 1; k <= 100; ++k) g.ExpFijos[k] = true;
  w->SSTab1->setCurrentIndex(2);
  const QString ciento1 = cien.join(',') + ",101";
  w->Text8->setText(ciento1);
  Salir(w->Text8);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1274));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_EQ(w->Text8->text(), ciento1);
  EXPECT_EQ(w->Text3->text(), "100");
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_TRUE(g.ExpFijos[100]);  // no mark is touched
}

// The list editor's button refuses a list of more than 100 items naming it
// as Calculate names it.
TEST_F(VentanaPrincipal, ListEditorNamesTheListTooLongToOpen) {
  Arrancar();
  QStringList muchos;
  for (int i = 0; i < 101; ++i) muchos << QStringLiteral("1.0");
  w->SSTab4->setCurrentIndex(kSTO);
  w->Text12->setText(muchos.join(','));
  w->Command6_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, "STO Cᵢ: " + Mensaje(1464) + " 101");
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_EQ(Ventana("Lista2"), nullptr);
  w->ComprobarDatos();
  EXPECT_TRUE(w->TextoFalloEntrada().endsWith("\n" + falsos.mensajes[0].texto));
}

// The defaults wait while the field is typed in and go in when it is left.
TEST(ListasNumericas, DefaultsWaitForTheFieldToBeLeft) {
  const ReglaLista coef{true, false, "0.0", "1.0", Completado::Coeficientes};
  const ReglaLista coefMenos{true, true, "0.0", "1.0", Completado::Coeficientes};
  const ReglaLista expo{true, false, "0.0", "1.0", Completado::Exponentes};
  const ReglaLista pot{true, false, "0", "0", Completado::Potencias};
  const ReglaLista m{false, false, "0.0", "0", Completado::Nada};
  const struct {
    const ReglaLista* regla;
    const char* texto;
    bool enEdicion;
    std::optional<QString> paso;  // the repair's step
    bool pitido;
    const char* alSalir;  // TextoAlSalir
  } casos[] = {
      {&coef, "", true, std::nullopt, false, "1.0"},
      {&coef, "", false, "0.0", false, "1.0"},
      {&coef, ".", true, std::nullopt, false, "1.0"},
      {&coef, ",", true, "", true, "1.0"},
      {&coefMenos, "-.", true, std::nullopt, false, "-."},
      {&coef, ".5", false, std::nullopt, false, "0.5"},
      {&coef, ".", false, "1.0", false, "1.0"},
      {&coefMenos, "-", true, std::nullopt, false, "1.0"},
      {&expo, "", true, std::nullopt, false, "0.0"},
      {&pot, "", true, std::nullopt, false, "0"},
      {&m, "a", true, "", true, "0"},
      {&m, "-", true, std::nullopt, false, "0"},
      {&m, "", false, "0.0", false, "0.0"},
      {&coef, "1.5.", true, "1.5", true, "1.5."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << '"' << c.texto << "\" " << c.enEdicion);
    bool pitido = false;
    EXPECT_EQ(PasoReparacion(c.texto, c.regla->vacio, c.regla->solo, c.enEdicion, &pitido), c.paso);
    EXPECT_EQ(pitido, c.pitido);
    EXPECT_EQ(TextoAlSalir(c.texto, *c.regla), c.alSalir);
  }
  bool pitido = false;
  EXPECT_EQ(PasoReparacionExponentes(".", true, &pitido), std::nullopt);
  EXPECT_FALSE(pitido);
  EXPECT_EQ(PasoReparacionExponentes(",", true, &pitido), "");
  EXPECT_TRUE(pitido);
  EXPECT_EQ(PasoReparacionExponentes(".", false, &pitido), "1.0");
  Tabla<bool, 0, 100> fijos;
  const auto r = CompletarExponentes(",", fijos);
  EXPECT_EQ(r.texto, "1.0");
  EXPECT_EQ(r.numero, 1);
}

TEST(ListasNumericas, AcceptanceLooksAtTheLastItemOnly) {
  const struct {
    const char* texto;
    bool valido;
  } casos[] = {{"1,", true}, {"1,.", true}, {"1,-", true}, {"x,5", true}, {"5,x", false},
               {"1.2.3", false}, {"1,2", true}, {"1e", true}, {"1e-", true}, {"1e.", false}, {"1,+5", true}, {".5", true}, {"1,2,-0.5", true}, {"1,-.", true}, {"1,-.5", true}, {"1,.-", false}};
  for (const auto& c : casos) EXPECT_EQ(VerSiValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

// Tab and Shift+Tab move the focus out of the lists, both ways, with no
// beep and no change of the text.
TEST_F(VentanaPrincipal, TabMovesTheFocusOutOfTheLists) {
  Arrancar();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const struct {
    int pestana;  // the function tab that shows the field
    const char* campo;
  } campos[] = {{kSTO, "Text12"}, {kSTO, "Text2"},        {kSTO, "Text1"},  {kGTO, "Text10"}, {kGTO, "Textextend1"},
                {kGSTO, "Text15"}, {kSBO, "Text17"}, {kSBO, "Text20"}, {kSTO, "Text8"}};
  for (const auto& c : campos) {
    SCOPED_TRACE(c.campo);
    w->SSTab4->setCurrentIndex(c.pestana);
    auto* campo = w->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
    ASSERT_NE(campo, nullptr);
    const QString texto = campo->text();
    falsos.pitidos = 0;
    for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
      campo->setFocus(Qt::OtherFocusReason);
      ASSERT_TRUE(campo->hasFocus());
      QTest::keyClick(campo, tecla, tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      EXPECT_FALSE(campo->hasFocus()) << (tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
      EXPECT_NE(QApplication::focusWidget(), nullptr);
    }
    EXPECT_EQ(falsos.pitidos, 0);
    EXPECT_EQ(campo->text(), texto);
  }
}

namespace {

// The window shown and active, so that a field can hold the focus.
void Activar(principal* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The field of that design name ("text4": the inner box of the Gaussians'
// powers), shown on its tabs and holding the focus.
QLineEdit* Enfocar(principal* w, int pestana, const char* nombre) {
  w->SSTab1->setCurrentIndex(std::string_view(nombre) == "Text6" ? 1 : 0);
  w->SSTab4->setCurrentIndex(pestana);
  w->Text6->setEnabled(true);  // as the trimming box leaves it when checked
  auto* campo = std::string_view(nombre) == "text4" ? w->text4->Txt() : w->findChild<QLineEdit*>(nombre);
  EXPECT_NE(campo, nullptr) << nombre;
  if (campo) campo->setFocus(Qt::MouseFocusReason);
  return campo;
}

// The values of the indexed key of the fit input, in order.
QStringList ValoresDat(principal* w, const QString& clave) {
  PanelesAjuste p = w->PanelesActuales();
  QStringList r;
  for (const ClaveDat& c : ClavesAjuste(p, p.Text8))
    if (c.clave.startsWith(clave + u' ')) r << c.valor;
  return r;
}

}  // namespace

// What is typed is what runs: a number begun with its point is that number,
// and the coefficients of every tab take a minus. The fit input holds the
// numbers as typed, with the zero before a leading point, and so does the
// field once left.
TEST_F(VentanaPrincipal, TypedNumbersRunAsTyped) {
  Arrancar();
  Activar(w.get());
  const struct {
    int pestana;
    const char* campo;
    const char* tecleado;
    const char* enCampo;  // while the field holds the focus
    int pitidos;
    const char* alSalir;
    std::vector<const char*> dat;  // the coefficients the fit input gets, where checked
  } casos[] = {
      {kSTO, "Text12", "0.25,.5", "0.25,.5", 0, "0.25,0.5", {"0.25", "0.5"}},
      {kSTO, "Text12", ".5,1", ".5,1", 0, "0.5,1", {"0.5", "1"}},
      {kSTO, "Text12", "-0.5,2", "-0.5,2", 0, "-0.5,2", {"-0.5", "2"}},
      {kSTO, "Text12", "1,-.5", "1,-.5", 0, "1,-0.5", {"1", "-0.5"}},
      {kGTO, "Text10", "1,-.5", "1,-.5", 0, "1,-0.5", {"1", "-0.5"}},
      {kGTO, "Text10", ".5,1", ".5,1", 0, "0.5,1", {"0.5", "1"}},
      {kGSTO, "Text13", "-0.5,.25", "-0.5,.25", 0, "-0.5,0.25", {"-0.5", "0.25"}},
      {kSBO, "Text18", "-0.5,2", "-0.5,2", 0, "-0.5,2", {"-0.5", "2"}},
      // exponents keep refusing a minus, and take a leading point
      {kSTO, "Text2", "-0.5,.5", "0.5,.5", 1, "0.5,0.5", {}},
      {kSTO, "Text8", ".5,2", ".5,2", 0, "0.5,2", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.campo << " " << c.tecleado);
    QLineEdit* campo = Enfocar(w.get(), c.pestana, c.campo);
    ASSERT_TRUE(campo && campo->hasFocus());
    // The other lists of the tab one term long, so the coefficients set the count.
    for (QLineEdit* otro : {w->Text2, w->Text1, w->Textextend1, w->Text11, w->Text14, w->Text15, w->Text16,
                            w->Text17, w->Text19, w->Text20})
      if (otro != campo) otro->setText("1");
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Backspace);
    falsos.pitidos = 0;
    QTest::keyClicks(campo, c.tecleado);
    EXPECT_EQ(campo->text(), c.enCampo);
    EXPECT_EQ(falsos.pitidos, c.pitidos);
    if (std::string_view(c.campo) == "Text8") {
      EXPECT_EQ(w->PanelesActuales().Text8, c.alSalir);  // what the fit input and the project read
    } else if (!c.dat.empty()) {
      QStringList esperados;
      for (const char* v : c.dat) esperados << v;
      EXPECT_EQ(ValoresDat(w.get(), "FUNCTION COEFFICIENT"), esperados);
    }
    w->btcalcular->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->text(), c.alSalir);
  }
  EXPECT_TRUE(falsos.mensajes.empty());

  // A lone coefficient of 0 or below is replaced by 1.0, and the user is told.
  for (const char* solo : {"-0.5", "0"}) {
    SCOPED_TRACE(solo);
    QLineEdit* campo = Enfocar(w.get(), kSTO, "Text12");
    campo->selectAll();
    QTest::keyClicks(campo, solo);
    w->btcalcular->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->text(), "1.0");
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto,
              QStringLiteral("STO Cᵢ: ") + Mensaje(2509) + u' ' + solo + u'\n' + Mensaje(2510));
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::Information);
    falsos.mensajes.clear();
  }
  // An emptied coefficient field takes its default with no word.
  QLineEdit* campo = Enfocar(w.get(), kSTO, "Text12");
  campo->selectAll();
  QTest::keyClick(campo, Qt::Key_Backspace);
  w->btcalcular->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(campo->text(), "1.0");
  EXPECT_TRUE(falsos.mensajes.empty());
}

// A paste, by Ctrl+V or by the context menu, is taken whole, each value
// where it was, or refused whole in a box that names the field and the value
// at fault; the field then stays as it was.
TEST_F(VentanaPrincipal, APasteIsTakenWholeOrRefusedWithWords) {
  Arrancar();
  Activar(w.get());
  const struct {
    int pestana;
    const char* campo;
    const char* inicio;
    bool todo;  // the whole text selected; otherwise the caret at its end
    const char* pegado;
    const char* esperado;
    int motivo;  // message of the refusal, 0 when taken
    const char* pieza;
  } casos[] = {
      {kSTO, "Text12", "1.0", true, "1.0 0.5 0.25", "1.0,0.5,0.25", 0, ""},
      {kSTO, "Text2", "1.0", true, "1.0\t0.5\t.25", "1.0,0.5,.25", 0, ""},
      {kSBO, "Text18", "1.0", true, "1.0\r\n-0.5\r\n0.25\r\n", "1.0,-0.5,0.25", 0, ""},
      {kGTO, "Text10", "1.0", true, " 1.0, 0.5 ,0.25 ", "1.0,0.5,0.25", 0, ""},
      {kSTO, "Text12", "1.5,", false, "2 3", "1.5,2,3", 0, ""},
      {kSTO, "Text12", "1.5", false, ",2\t3", "1.5,2,3", 0, ""},
      {kSTO, "Text8", "1.0", true, "0.5\n2\n8", "0.5,2,8", 0, ""},
      {kSTO, "text4", "0.0", true, "0 1", "0,1", 0, ""},
      {kSTO, "Text6", "25.0", true, "6,5", "6.5", 0, ""},  // one radius: the comma is its point
      {kSTO, "Text12", "1.0", true, "abc", "1.0", 2502, "abc"},
      {kSTO, "Text12", "1.0", true, "1.5E-3 2", "1.5E-3,2", 0, ""},  // an exponent, as typed
      {kSTO, "Text12", "1.0", true, "1.5E-3x", "1.0", 2502, "1.5E-3x"},
      {kSTO, "Text12", "1.0", true, "0,5 1,5", "1.0", 2504, "0,5"},
      {kSTO, "Text12", "1.0", true, "0,5\n1,5", "1.0", 2504, "0,5"},
      {kSTO, "Text2", "1.0", true, "0.5 -1", "1.0", 2503, "-1"},
      {kSTO, "Text12", "1.0", true, "1\t\t2", "1.0", 2505, ""},
      {kSTO, "Text12", "1,", false, ",2", "1,", 2505, ""},
      {kSTO, "Text12", "1.0", true, "1\t2\n3\t4", "1.0", 2506, ""},
      {kSTO, "Text12", "1.5", false, ".5", "1.5", 2507, "1.5.5"},
      {kSTO, "Text12", "1.0", false, "1 2", "1.0", 2507, "1.01"},
      {kSTO, "Text12", "1", false, "5", "15", 0, ""},  // one value joins as typed digits do
      {kSTO, "Text6", "25.0", true, "6.5 7", "25.0", 2508, "6.5 7"},
      // One spreadsheet cell with a decimal comma, copied with its line end:
      // refused, never the two values 1 and 5.
      {kSTO, "Text12", "1.0", true, "1,5\n", "1.0", 2814, "1,5"},
      {kSTO, "Text12", "1.0", true, "2,500\r\n", "1.0", 2814, "2,500"},
      {kSTO, "Text12", "1.0", true, "1.234,5\t", "1.0", 2814, "1.234,5"},
      {kSTO, "Text12", "1.0", true, "1,2,3\n", "1,2,3", 0, ""},  // a list line with its line end
      {kSTO, "Text12", "1.0", true, "1,5", "1,5", 0, ""},       // typed as a list: two values
      // A quoted value is named once, as pasted.
      {kSTO, "Text12", "1.0", true, "\"1,5\"", "1.0", 2504, "\"1,5\""},
      {kSTO, "Text6", "25.0", true, "\"1,5\"", "25.0", 2508, "\"1,5\""},
      {kSTO, "Text6", "25.0", true, "1,234.5", "25.0", 2508, "1,234.5"},
      {kSTO, "Text6", "25.0", true, "2,500", "25.0", 2508, "2,500"},
      {kSTO, "Text6", "25.0", true, "1,5E-1\n", "1.5E-1", 0, ""},
  };
  for (bool menu : {false, true}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.campo << " \"" << c.pegado << "\"" << (menu ? " menu" : " Ctrl+V"));
      estado().ModoRadioCorte = true;
      QLineEdit* campo = Enfocar(w.get(), c.pestana, c.campo);
      ASSERT_TRUE(campo && campo->hasFocus());
      campo->setText(c.inicio);
      if (c.todo) campo->selectAll();
      QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
      falsos.pitidos = 0;
      falsos.mensajes.clear();
      if (menu) {
        ASSERT_NO_FATAL_FAILURE(PegarPorElMenu(campo, campo));
      } else {
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
      }
      EXPECT_EQ(campo->text(), c.esperado);
      EXPECT_EQ(falsos.pitidos, 0);
      if (c.motivo == 0) {
        EXPECT_TRUE(falsos.mensajes.empty());
        continue;
      }
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      const QString& texto = falsos.mensajes[0].texto;
      // A list is as it was; the field of one radius is a field, and says so.
      const int nadaPegado = c.motivo == 2508 ? 2871 : 2500;
      EXPECT_TRUE(texto.startsWith(w->NombreCampo(c.campo) + ": " + Mensaje(nadaPegado))) << texto.toStdString();
      EXPECT_TRUE(texto.contains(Mensaje(c.motivo))) << texto.toStdString();
      if (*c.pieza) {
        EXPECT_TRUE(texto.contains(u' ' + Entrecomillado(QString::fromUtf8(c.pieza)))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("\"\""))) << texto.toStdString();  // quoted once
      }
      EXPECT_EQ(falsos.mensajes[0].estilo, mb::Exclamation);
    }
  }
  // The A values pasted reach the trimming radii as typed ones do.
  QLineEdit* a = Enfocar(w.get(), kSBO, "Text17");
  a->selectAll();
  QApplication::clipboard()->setText("2.5\t3");
  QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(a->text(), "2.5,3");
  EXPECT_EQ(w->Text6->text(), "2.5,3");
}

// Ctrl+C, Ctrl+X, Ctrl+Z, Ctrl+Shift+Z and Ctrl+V work in every list field as
// in any line edit, with no beep.
TEST_F(VentanaPrincipal, EditKeysWorkInTheListFields) {
  Arrancar();
  Activar(w.get());
  const struct {
    int pestana;
    const char* campo;
  } campos[] = {{kSTO, "Text12"}, {kGTO, "Text10"}, {kSTO, "Text2"},  {kSBO, "Text20"},
                {kSTO, "Text8"},  {kSTO, "text4"},  {kSTO, "Text6"}};
  for (const auto& c : campos) {
    SCOPED_TRACE(c.campo);
    estado().ModoRadioCorte = false;
    QLineEdit* campo = Enfocar(w.get(), c.pestana, c.campo);
    ASSERT_TRUE(campo && campo->hasFocus());
    campo->setText("1.5,2");
    campo->selectAll();
    falsos.pitidos = 0;
    QApplication::clipboard()->clear();
    QTest::keyClick(campo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1.5,2");
    EXPECT_EQ(campo->text(), "1.5,2");
    campo->setCursorPosition(3);
    campo->setSelection(3, 2);  // ",2"
    QTest::keyClick(campo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), "1.5");
    EXPECT_EQ(QApplication::clipboard()->text(), ",2");
    QTest::keyClick(campo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), "1.5,2");
    QTest::keyClick(campo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(campo->text(), "1.5");
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), "1.5,2");
    EXPECT_EQ(falsos.pitidos, 0);
    EXPECT_TRUE(falsos.mensajes.empty());
  }
}

// A typed key is judged against the text as it will be, the selection
// replaced: a point typed over a number begins the new one, an exponent is
// typed as it is pasted, and a key a field cannot take leaves the number as
// it was, with a beep and a note beside the field that says why.
TEST_F(VentanaPrincipal, TypedKeysAreJudgedWhereTheyLand) {
  Arrancar();
  Activar(w.get());
  w->Check1->setChecked(true);
  const struct {
    int pestana;
    const char* campo;
    const char* inicio;
    int desde, hasta;  // the selection (both the caret: none)
    const char* teclas;
    const char* enCampo;
    int nota;  // the message of the note, 0 none
    const char* alSalir;
  } casos[] = {
      {kSTO, "Text6", "25.0", 0, 4, ".8", ".8", 0, "0.8"},
      {kSTO, "Text6", "0.5", 0, 3, ".25", ".25", 0, "0.25"},
      {kSTO, "Text6", "0.5", 0, 3, ",25", ".25", 0, "0.25"},  // the comma of one radius is its point
      {kSTO, "Text6", "2.5", 3, 3, ",", "2.5", 2801, "2.5"},
      {kSTO, "Text12", "1.0,2.0", 4, 7, "-.5", "1.0,-.5", 0, "1.0,-0.5"},
      {kSTO, "Text12", "1.0", 0, 3, ".5E-3", ".5E-3", 0, "0.5E-3"},
      {kSTO, "Text2", "1.0", 0, 3, ".5E-3", ".5E-3", 0, "0.5E-3"},  // the exponent's minus is no sign
      {kSTO, "Text2", "0.5", 3, 3, "-", "0.5", 2804, "0.5"},
      {kSTO, "Text2", "0.5", 0, 3, "-", "0.5", 2804, "0.5"},
      {kSBO, "Text17", "2", 1, 1, "-", "2", 2804, "2"},
      {kSTO, "Text12", "2", 1, 1, "-", "2", 2805, "2"},  // a coefficient's minus stands first
      {kSTO, "Text2", "1.5", 3, 3, "Ex", "1.5E", 2800, "1.5E"},
      {kSTO, "Text8", "1.0", 3, 3, ",,", "1.0,", 2808, "1.0"},
      {kSTO, "Text8", "1.0", 2, 2, ",", "1.0", 2809, "1.0"},
      {kSTO, "text4", "0", 0, 1, "-", "0", 2804, "0"},
      // A digit after a blank is a blank inside the number, not a misplaced minus.
      {kSTO, "Text6", "1", 1, 1, " 5", "1 ", 2870, "1 "},
      {kSTO, "Text12", "1.0", 3, 3, " 5", "1.0 ", 2870, "1.0 "},
      // A letter after a blank is named as the key refused.
      {kSTO, "Text6", "1", 1, 1, " a", "1 ", 2800, "1 "},
      {kSTO, "Text12", "1.0", 3, 3, " a", "1.0 ", 2800, "1.0 "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.campo << " \"" << c.inicio << "\" + \"" << c.teclas << "\"");
    estado().ModoRadioCorte = true;
    QLineEdit* campo = Enfocar(w.get(), c.pestana, c.campo);
    ASSERT_TRUE(campo && campo->hasFocus());
    campo->setText(c.inicio);
    campo->setSelection(c.desde, c.hasta - c.desde);
    if (c.desde == c.hasta) campo->setCursorPosition(c.desde);
    falsos.pitidos = 0;
    falsos.notas.clear();
    QTest::keyClicks(campo, c.teclas);
    EXPECT_EQ(campo->text(), c.enCampo);
    if (c.nota) {
      EXPECT_EQ(falsos.pitidos, 1);
      ASSERT_EQ(falsos.notas.size(), 1u);
      EXPECT_EQ(falsos.notas[0].campo, campo->objectName());
      EXPECT_TRUE(falsos.notas[0].texto.startsWith(Mensaje(c.nota))) << falsos.notas[0].texto.toStdString();
    } else {
      EXPECT_EQ(falsos.pitidos, 0);
      EXPECT_TRUE(falsos.notas.empty());
    }
    w->btcalcular->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->text(), c.alSalir);
  }
  EXPECT_TRUE(falsos.mensajes.empty());

  // What runs is what was typed: 0.5 typed over with .25 is a radius of 0.25.
  QLineEdit* radio = Enfocar(w.get(), kSTO, "Text6");
  radio->setText("0.5");
  radio->selectAll();
  QTest::keyClicks(radio, ".25");
  EXPECT_EQ(ValoresDat(w.get(), "FUNCTION TRIMMING RADIUS"), QStringList{"0.25"});
  // A minus typed into the iterations leaves the count as it was, and says so.
  Enfocar(w.get(), kSTO, "Text12");
  w->text5->Txt()->setFocus(Qt::MouseFocusReason);
  w->text5->Txt()->selectAll();
  const QString iteraciones = w->text5->text();
  falsos.notas.clear();
  QTest::keyClick(w->text5->Txt(), '-');
  EXPECT_EQ(w->text5->text(), iteraciones);
  ASSERT_EQ(falsos.notas.size(), 1u);
  EXPECT_EQ(falsos.notas[0].texto, Mensaje(2804));
}

// The fields of one whole number (the number of Gaussians, the iterations,
// the exit value) take digits alone. A typed point or comma is refused with
// its note, in the exit value's box as in the others, and a paste by Ctrl+V,
// Shift+Insert or the context menu is one whole number or nothing: any other
// text is refused in a box that names the field and the text as pasted,
// never taken, cut or joined to the number beside the caret.
TEST_F(VentanaPrincipal, WholeNumberFieldsTakeWholeNumbersOnly) {
  Arrancar();
  Activar(w.get());
  QLineEdit* salida = w->Vsalida->findChild<QLineEdit*>();
  ASSERT_NE(salida, nullptr);
  const auto enfocar = [&](const char* nombre) -> QLineEdit* {
    const std::string_view n(nombre);
    QWidget* foco = n == "Vsalida" ? static_cast<QWidget*>(w->Vsalida) : n == "Text3" ? w->Text3->Txt() : w->text5->Txt();
    w->SSTab1->setCurrentIndex(n == "Vsalida" ? 1 : 0);
    foco->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(foco->hasFocus()) << nombre;
    return n == "Vsalida" ? salida : n == "Text3" ? w->Text3->Txt() : w->text5->Txt();
  };
  // Typed keys, over the whole text.
  const struct {
    const char* campo;
    const char* teclas;
    const char* enCampo;
    int nota;
  } teclas[] = {
      {"Vsalida", "1,", "1", 2803}, {"Vsalida", ".", "10", 2803}, {"Vsalida", "1.", "1", 2803},
      {"Vsalida", "1e", "1", 2803}, {"Vsalida", "12", "12", 0},   {"Text3", "1,", "1", 2803},
      {"Vsalida", "1 5", "15", 2803},  // the note at the blank, as at a comma
      {"text5", ".", "500", 2803},
  };
  for (const auto& c : teclas) {
    SCOPED_TRACE(testing::Message() << c.campo << " \"" << c.teclas << "\"");
    w->Vsalida->setValue(10);
    w->Text3->setText(QStringLiteral("1"));
    w->text5->setText(QStringLiteral("500"));
    QLineEdit* campo = enfocar(c.campo);
    campo->selectAll();
    falsos.pitidos = 0;
    falsos.notas.clear();
    QTest::keyClicks(campo == salida ? static_cast<QWidget*>(w->Vsalida) : campo, c.teclas);
    EXPECT_EQ(campo->text(), c.enCampo);
    EXPECT_EQ(falsos.pitidos, c.nota ? 1 : 0);
    ASSERT_EQ(falsos.notas.size(), c.nota ? 1u : 0u);
    if (c.nota) {
      EXPECT_EQ(falsos.notas[0].texto, Mensaje(c.nota));
    }
    // What runs is what the box shows.
    if (campo == salida) {
      EXPECT_EQ(w->PanelesActuales().Vsalida, c.enCampo);
    }
  }

  // Pastes.
  const struct {
    const char* campo;
    const char* inicio;
    bool todo;  // the whole text selected; otherwise the caret at its end
    const char* pegado;
    const char* esperado;
    int motivo;  // 0: taken
  } pegados[] = {
      {"Text3", "2", true, " 12\n", "12", 0},        {"Text3", "7", false, "1", "71", 0},
      {"Text3", "2", true, "abc", "2", 2850},         {"Text3", "2", true, "1,5", "2", 2850},
      {"Text3", "7", false, "1.5E-3", "7", 2850},    {"Text3", "2", true, "-3", "2", 2850},
      {"text5", "500", true, "1.5E-3", "500", 2850}, {"text5", "500", true, "1 000", "500", 2850},
      {"text5", "500", true, "2000", "2000", 0},     {"Vsalida", "10", true, "abc", "10", 2850},
      {"Vsalida", "10", true, "1,5", "10", 2850},    {"Vsalida", "1", false, ".5", "1", 2850},
      {"Vsalida", "10", true, "31", "10", 2851},     {"Vsalida", "10", true, "0", "10", 2851},
      {"Vsalida", "10", true, "15", "15", 0},
  };
  for (const char* como : {"Ctrl+V", "Shift+Insert", "menu"}) {
    for (const auto& c : pegados) {
      SCOPED_TRACE(testing::Message() << c.campo << " \"" << c.pegado << "\" " << como);
      QLineEdit* campo = enfocar(c.campo);
      if (campo == salida)
        w->Vsalida->setValue(QString::fromLatin1(c.inicio).toInt());
      else
        campo->setText(c.inicio);
      if (c.todo)
        campo->selectAll();
      else
        campo->setCursorPosition(static_cast<int>(campo->text().size()));
      QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
      falsos.mensajes.clear();
      QWidget* teclado = campo == salida ? static_cast<QWidget*>(w->Vsalida) : campo;
      if (std::string_view(como) == "menu") {
        ASSERT_NO_FATAL_FAILURE(PegarPorElMenu(teclado, campo));
      } else if (std::string_view(como) == "Ctrl+V") {
        QTest::keyClick(teclado, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClick(teclado, Qt::Key_Insert, Qt::ShiftModifier);
      }
      EXPECT_EQ(campo->text(), c.esperado);
      if (c.motivo == 0) {
        EXPECT_TRUE(falsos.mensajes.empty());
        continue;
      }
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      const QString rango = c.motivo == 2851 ? QStringLiteral(" [1, 30]. ") + Mensaje(2852) : QString();
      EXPECT_EQ(falsos.mensajes[0].texto, w->NombreCampo(c.campo) + ": " + Mensaje(2871) + "\n" + Mensaje(c.motivo) +
                                              rango + " " + Entrecomillado(QString::fromUtf8(c.pegado)));
      EXPECT_EQ(falsos.mensajes[0].estilo, mb::Exclamation);
    }
  }

  // With initial exponents of one's own, a refused paste leaves the count,
  // and the run, as they were.
  estado().ExpAutomaticos = QStringLiteral("N");
  w->Text8->setText(QStringLiteral("1.0,2.0,3.0"));
  w->Text3->setText(QStringLiteral("3"));
  QLineEdit* cuenta = enfocar("Text3");
  cuenta->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("1.5E-3"));
  falsos.mensajes.clear();
  QTest::keyClick(cuenta, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(falsos.mensajes.size(), 1u);
  w->btcalcular->setFocus();
  EXPECT_EQ(w->Text3->text(), "3");
  EXPECT_EQ(w->PanelesActuales().Text3, "3");
}

// The list editor takes no negative value into a list that takes none, nor
// an initial exponent of 0 the Monte Carlo search does not vary: OK names
// the cell with the column's words and writes nothing.
TEST_F(VentanaPrincipal, ListEditorRefusesValuesItsListsCannotTake) {
  Arrancar();
  w->SSTab4->setCurrentIndex(kSTO);
  const QString alfas = w->Text2->text();
  w->Command6_Click();
  auto* l = qobject_cast<Lista2*>(Ventana("Lista2"));
  ASSERT_NE(l, nullptr);
  l->MSFlexGrid1->item(0, 0)->setText("-0.5");  // α
  l->MSFlexGrid1->item(0, 1)->setText("-2");    // C takes a minus
  l->Command1_Click(0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_TRUE(falsos.mensajes[0].texto.startsWith(Mensaje(2815) + "\n" + Mensaje(2262) + " 1, "))
      << falsos.mensajes[0].texto.toStdString();
  EXPECT_TRUE(falsos.mensajes[0].texto.endsWith(": -0.5"));
  EXPECT_EQ(w->Text2->text(), alfas);
  ASSERT_NE(Ventana("Lista2"), nullptr);
  l->close();
  QApplication::processEvents();

  for (bool busqueda : {false, true}) {
    SCOPED_TRACE(busqueda ? "with the Monte Carlo search" : "without the Monte Carlo search");
    falsos.mensajes.clear();
    w->Check3->setChecked(busqueda);
    w->Text8->setText("1.0");
    w->Command3_Click();
    l = qobject_cast<Lista2*>(Ventana("Lista2"));
    ASSERT_NE(l, nullptr);
    l->MSFlexGrid1->item(0, 0)->setText("0");
    l->Command1_Click(0);
    if (busqueda) {
      EXPECT_TRUE(falsos.mensajes.empty());
      EXPECT_EQ(w->Text8->text(), "0");
    } else {
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_TRUE(falsos.mensajes[0].texto.startsWith(Mensaje(2816))) << falsos.mensajes[0].texto.toStdString();
      EXPECT_EQ(w->Text8->text(), "1.0");
      l->close();
    }
    QApplication::processEvents();
  }
}
