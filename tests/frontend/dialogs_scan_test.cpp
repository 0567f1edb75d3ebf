// The radius scan dialog: the step shown while typing, the key filters, and
// what accept, cancel and closing leave in the shared state and on the main
// window.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>

#include "dialogs/scan.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

class ScanTest : public ::testing::Test {
 protected:
  ServiciosFalsos falsos;
  QWidget principal;
  QString text6 = QStringLiteral("25.0");
  bool text6Habilitado = true;
  OleColor color = 0;

  void SetUp() override {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
  }
  void TearDown() override { reiniciarEstado(); }

  Scan* abrir() {
    Scan::EnlacePrincipal e;
    e.principal = &principal;
    e.PonerText6 = [this](const QString& t) { text6 = t; };
    e.RadioSegunScan = [this] { text6Habilitado = !estado().ScanActivo; };
    e.ColorBtscan = [this](OleColor c) { color = c; };
    return Scan::Mostrar(e);
  }
};

}  // namespace

TEST_F(ScanTest, StepShownWhileTyping) {
  struct Caso {
    const char *a, *b, *n;
    bool ultimoN;  // the count typed last
    const char* paso;
  };
  const Caso casos[] = {
      {"5", "10", "5", false, "1"},
      {"10", "5", "5", false, "-1"},  // downward: a negative step
      // The step that runs, whichever box was typed last.
      {"10", "5", "3", false, "-1.66666666666667"},
      {"10", "5", "3", true, "-1.66666666666667"},
      {"5", "6.5", "1000000", true, "1.5E-06"},
      // The decimal step, without the noise of subtracting binary radii.
      {"5", "5.3", "3", false, "0.1"},
      {"5", "5.000002", "4", true, "5E-07"},
  };
  for (const Caso& c : casos) {
    Scan* s = abrir();
    if (c.ultimoN) {
      s->Text1->setText(QLatin1String(c.a));
      s->Text2->setText(QLatin1String(c.b));
      s->Text3->setText(QLatin1String(c.n));
    } else {
      s->Text3->setText(QLatin1String(c.n));
      s->Text1->setText(QLatin1String(c.a));
      s->Text2->setText(QLatin1String(c.b));
    }
    EXPECT_EQ(s->Label3->text(), QLatin1String(c.paso));
    s->Command1_Click();
    // The stored step is its size, as the project file holds it.
    EXPECT_DOUBLE_EQ(estado().IntervaloScan, std::fabs(s->Label3->text().toDouble()));
    reiniciarEstado();
  }
  // An emptied count, or one of 0, stays as it is, with no step shown, so
  // that the next keys make the count: 4 typed into it is 4.
  Scan* s = abrir();
  s->Text1->setText(QStringLiteral("5"));
  s->Text2->setText(QStringLiteral("10"));
  s->Text3->setText(QStringLiteral("4"));
  for (const char* cuenta : {"", "0"}) {
    s->Text3->setText(QLatin1String(cuenta));
    EXPECT_EQ(s->Text3->text(), QLatin1String(cuenta));
    EXPECT_EQ(s->Label3->text(), QString());
  }
  s->Text3->clear();
  QTest::keyClicks(s->Text3, QStringLiteral("4"));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("4"));
  EXPECT_EQ(s->Label3->text(), QStringLiteral("1.25"));
  s->close();
}

// Opened again after an accepted scan, or after a project that holds one,
// the dialog shows the stored radii, count and their step, and an accept
// without an edit stores that step again.
TEST_F(ScanTest, OpenedAgainShowsAndKeepsTheStep) {
  Scan* s = abrir();
  s->Text1->setText(QStringLiteral("5"));
  s->Text2->setText(QStringLiteral("10"));
  s->Text3->setText(QStringLiteral("5"));
  s->Command1_Click();
  ASSERT_EQ(estado().IntervaloScan, 1.0);
  for (int vez = 0; vez < 2; ++vez) {
    s = abrir();
    EXPECT_EQ(s->Text1->text(), QStringLiteral("5"));
    EXPECT_EQ(s->Text3->text(), QStringLiteral("5"));
    EXPECT_EQ(s->Label3->text(), QStringLiteral("1"));
    s->Command1_Click();
    EXPECT_TRUE(estado().ScanActivo);
    EXPECT_EQ(estado().IntervaloScan, 1.0);
  }
  // As a project leaves it: the stored values only, the count edited last.
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  estado().IdiomaActual = QStringLiteral("English");
  estado().RadioInicialScan = 10;
  estado().RadioFinalScan = 5;
  estado().IteracionesScan = 3;
  estado().IntervaloScan = 1.66666667;  // as an earlier version stored it
  s = abrir();
  EXPECT_EQ(s->Label3->text(), QStringLiteral("-1.66666666666667"));
  s->Command1_Click();
  EXPECT_EQ(estado().IntervaloScan, 1.66666666666667);
}

// The title speaks the language chosen, as every other caption does.
TEST_F(ScanTest, TitleInEitherLanguage) {
  QStringList titulos;
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    Scan* s = abrir();
    EXPECT_EQ(s->windowTitle(), Mensaje(2872)) << idioma;
    titulos << s->windowTitle();
    s->close();
  }
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Radius scan"), QStringLiteral("Barrido de radios")}));
}

TEST_F(ScanTest, KeyFilters) {
  Scan* s = abrir();
  QTest::keyClicks(s->Text1, QStringLiteral("1.5.x2"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("1.52"));
  EXPECT_EQ(falsos.pitidos, 2);
  QTest::keyClick(s->Text1, Qt::Key_Backspace);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("1.5"));
  s->Text3->setText(QStringLiteral("1"));
  s->Text3->end(false);
  QTest::keyClicks(s->Text3, QStringLiteral(".7"));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("17"));
  EXPECT_EQ(falsos.pitidos, 3);
  s->UpDown1Arriba->click();
  EXPECT_EQ(s->Text3->text(), QStringLiteral("18"));
  // Deleting the whole count by hand leaves the box empty; its arrows then
  // go to the first count.
  QTest::keyClick(s->Text3, Qt::Key_Backspace);
  QTest::keyClick(s->Text3, Qt::Key_Backspace);
  EXPECT_EQ(s->Text3->text(), QString());
  s->UpDown1Abajo->click();
  EXPECT_EQ(s->Text3->text(), QStringLiteral("1"));
  s->close();
}

TEST_F(ScanTest, AcceptCancelAndClose) {
  struct Caso {
    const char* nombre;
    const char *a, *b, *n;
    double caida;
    std::function<void(Scan*)> salir;
    bool activo;
  };
  const auto aceptar = [](Scan* s) { s->Command1_Click(); };
  const Caso casos[] = {
      {"valid", "1.0", "2.0", "4", 0.0, aceptar, true},
      {"closed without accepting", "1", "2", "4", 0.0, [](Scan* s) { s->close(); }, false},
      // Escape closes as the close box does; it is not Cancel, which clears the radii.
      {"Escape", "1", "2", "4", 0.0, [](Scan* s) { QTest::keyClick(s, Qt::Key_Escape); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    reiniciarEstado();
    estado().RadioInicialScan = 3.0;  // an earlier scan
    estado().RadioFinalScan = 4.0;
    estado().IteracionesScan = 2;
    estado().DeltaRecorte = c.caida;
    text6 = QStringLiteral("25.0");
    text6Habilitado = true;
    Scan* s = abrir();
    EXPECT_EQ(s->Text1->text(), QStringLiteral("3"));  // the stored scan fills the boxes
    EXPECT_FALSE(principal.isEnabled());
    s->Text1->setText(QLatin1String(c.a));
    s->Text2->setText(QLatin1String(c.b));
    s->Text3->setText(QLatin1String(c.n));
    c.salir(s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal.isEnabled());
    const Estado& g = estado();
    EXPECT_EQ(g.ScanActivo, c.activo);
    EXPECT_EQ(g.ScanEnCurso, c.activo);
    EXPECT_EQ(text6Habilitado, !c.activo);
    if (c.activo) {
      EXPECT_EQ(text6, QStringLiteral("1.0"));
      EXPECT_EQ(g.RadioInicialScan, 1.0);
      EXPECT_EQ(g.RadioFinalScan, 2.0);
      EXPECT_EQ(g.IteracionesScan, 4.0);
      EXPECT_EQ(g.IntervaloScan, 0.25);
      EXPECT_EQ(color, systemOleColor(kColorHighlight));
    } else {
      EXPECT_EQ(text6, QStringLiteral("25.0"));
      EXPECT_EQ(g.RadioInicialScan, 3.0);  // the stored radii stay
      EXPECT_EQ(color, systemOleColor(kColorBtnFace));
    }
  }

  // Cancel clears the radii and the step, keeps the count.
  estado().IntervaloScan = 0.5;
  Scan* s = abrir();
  s->Command2_Click();
  EXPECT_EQ(estado().RadioInicialScan, 0.0);
  EXPECT_EQ(estado().RadioFinalScan, 0.0);
  EXPECT_EQ(estado().IntervaloScan, 0.0);
  EXPECT_EQ(estado().IteracionesScan, 2.0);
  EXPECT_FALSE(estado().ScanActivo);
  // With no stored initial radius the boxes stay empty.
  s = abrir();
  EXPECT_TRUE(s->Text1->text().isEmpty());
  s->close();
}

// An entry OK cannot take is told why, naming the box or the radius; the
// dialog stays open with the main window disabled, and nothing is stored.
TEST_F(ScanTest, OKTellsWhyItCannotTakeTheScan) {
  struct Caso {
    const char *a, *b, *n;
    double caida;
    QString aviso;
  };
  const Caso casos[] = {
      {"0.2abc", "2", "4", 0.0, "Each radius must be a number.\nInitial radius: \"0.2abc\" is not a number."},
      {"2", "", "4", 0.0, "Each radius must be a number.\nFinal radius: the field is empty."},
      {"2,500", "3", "4", 0.0,
       "Each radius must be a number.\nInitial radius: \"2,500\" could hold a decimal comma or a thousands "
       "separator, which cannot be told apart: write 2.5 or 2500."},
      {"1", "2", "1000001", 0.0, Mensaje(2268) + "\n" + Mensaje(1082) + " \"1000001\""},
      {"0", "2", "4", 0.0, Mensaje(1465) + " 0"},
      {"1", "2", "4", 1.5, Mensaje(1465) + " 1"},
      {"2", "2", "4", 0.0, Mensaje(2269)},
      // Radii 5 apart by 1E-14 in a million steps: each step is below the
      // last of the 15 digits a radius is written with.
      {"5", "5.00000000000001", "1000000", 0.0,
       Mensaje(2450) + "\n" + Mensaje(1402) + " 1E-20\n\n" + Mensaje(2451)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a);
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
    estado().TipoRecorte = QStringLiteral("H");
    estado().DeltaRecorte = c.caida;
    falsos.mensajes.clear();
    Scan* s = abrir();
    s->Text1->setText(QLatin1String(c.a));
    s->Text2->setText(QLatin1String(c.b));
    s->Text3->setText(QLatin1String(c.n));
    s->Command1_Click();
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, c.aviso);
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(principal.isEnabled());
    EXPECT_FALSE(estado().ScanActivo);
    EXPECT_EQ(estado().RadioInicialScan, 0.0);
    s->close();
    EXPECT_TRUE(principal.isEnabled());
  }
}
