// The number-list fields: key filter, repair of every change, completion on
// leaving, and the initial exponents with the Gaussian count and the marks.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <string_view>

#include "setup/listas.h"
#include "main_fixture.h"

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
    {"Text12", "1,", Accion::Teclear, ".", "1,", 1},
    {"Text12", "1.", Accion::Teclear, ",", "1.", 1},
    {"Text12", "1.5", Accion::Teclear, ".", "1.5", 1},
    {"Text12", "5", Accion::Teclear, "a", "5", 1},
    {"Text12", "5", Accion::Teclear, "-", "5", 1},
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
    {"Text12", "1.0", Accion::Escribir, ".5", "5", 1},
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
    {"Text8", "1.0", Accion::Escribir, "a,b", "a,b", 0},
    // leaving the field completes the list
    {"Text12", "0", Accion::Salir, "", "1.0", 0},
    {"Text12", "0.0", Accion::Salir, "", "1.0", 0},
    {"Text10", "-5", Accion::Salir, "", "1.0", 0},
    {"Text10", "1,-5", Accion::Salir, "", "1,-5", 0},
    {"Text12", "1.5,", Accion::Salir, "", "1.5,", 0},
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

  // A lone "." typed into an emptied field is refused with a beep, not
  // replaced by a number that the next keys would extend.
  w->SSTab1->setCurrentIndex(0);
  w->SSTab4->setCurrentIndex(kSTO);
  w->Text12->setFocus(Qt::MouseFocusReason);
  w->Text12->clear();
  falsos.pitidos = 0;
  QTest::keyClicks(w->Text12, ".5");
  EXPECT_EQ(w->Text12->text(), "5");
  EXPECT_EQ(falsos.pitidos, 1);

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
  QTest::keyClicks(w->text4->Txt(), "a,.");
  EXPECT_EQ(w->text4->text(), "1.0,");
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
      {&coef, ".", true, "", true, "1.0"},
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
  EXPECT_EQ(PasoReparacionExponentes(".", true, &pitido), "");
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
               {"1.2.3", false}, {"1,2", true}, {"1e", false}, {".5", true}, {"1,2,-0.5", true}};
  for (const auto& c : casos) EXPECT_EQ(VerSiValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

// Tab and Shift+Tab move the focus out of the lists, both ways, with no
// beep and no change of the text; Ctrl+C, Ctrl+V and Ctrl+X stay dropped.
TEST_F(VentanaPrincipal, TabMovesTheFocusOutOfTheLists) {
  Arrancar();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const struct {
    int pestana;  // the function tab that shows the field
    const char* campo;
    bool filtro;  // the powers m have no key filter: Ctrl+V pastes there as in any field
  } campos[] = {{kSTO, "Text12", true},      {kSTO, "Text2", true},   {kSTO, "Text1", true},
                {kGTO, "Text10", true},      {kGTO, "Textextend1", true}, {kGSTO, "Text15", true},
                {kSBO, "Text17", true},      {kSBO, "Text20", false}, {kSTO, "Text8", true}};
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
    if (!c.filtro) continue;
    campo->setFocus(Qt::OtherFocusReason);
    // As the X server delivers them: the control character as the text.
    for (const auto& [tecla, codigo] : {std::pair{Qt::Key_C, 3}, std::pair{Qt::Key_V, 22}, std::pair{Qt::Key_X, 24}}) {
      QKeyEvent e(QEvent::KeyPress, tecla, Qt::ControlModifier, QString(QChar(codigo)));
      QApplication::sendEvent(campo, &e);
    }
    EXPECT_EQ(falsos.pitidos, 3);
    EXPECT_EQ(campo->text(), texto);
  }
}
