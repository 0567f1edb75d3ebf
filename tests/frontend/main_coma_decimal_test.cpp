// A comma typed or pasted into a field of one decimal number is its decimal
// point, in every locale, and the files written from such a field read as if
// a point had been typed; the number lists keep the comma as their
// separator, and the fields of whole numbers refuse it. Ctrl+A selects the
// text of a number-list field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "controls/ctrgraficas.h"
#include "dialogs/funcionf.h"
#include "dialogs/lista2.h"
#include "dialogs/montecarloform.h"
#include "dialogs/recorte.h"
#include "dialogs/scan.h"
#include "foundation/idiomas.h"
#include "setup/escribir_dat.h"
#include "setup/proyecto_krt.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

const char* const kLocales[] = {"C", "es_ES", "de_DE", "fr_FR", "en_IN"};

class ComaDecimal : public VentanaPrincipal {
 protected:
  // The window made under the locale (its own controls take it), and the
  // locale left as the default for the dialogs it opens afterwards.
  void ArrancarEn(const char* locale) {
    CerrarDialogos();
    QLocale::setDefault(QLocale(QLatin1String(locale)));
    nuevaSesion();
    QLocale::setDefault(QLocale(QLatin1String(locale)));
    w->show();
  }
  void TearDown() override {
    CerrarDialogos();
    QLocale::setDefault(QLocale::c());
    VentanaPrincipal::TearDown();
  }

  template <class T>
  T* Dialogo(const char* nombre) {
    auto* d = qobject_cast<T*>(Ventana(QLatin1String(nombre)));
    EXPECT_TRUE(d) << nombre;
    return d;
  }
};

// Types texto key by key, as the keyboard does.
void Teclear(QWidget* campo, const QString& texto) {
  for (QChar c : texto) QTest::keyClick(campo, c.toLatin1());
}

// Replaces the field's text by typing or by a paste from the clipboard (the
// context menu's Paste).
void Escribir(QLineEdit* campo, const QString& texto, bool pegado) {
  campo->setFocus();
  campo->selectAll();
  if (pegado) {
    QApplication::clipboard()->setText(texto);
    campo->paste();
  } else {
    Teclear(campo, texto);
  }
}

// A field of one decimal number, opened on the window w, and what a comma
// typed after its point does there.
struct CampoUnNumero {
  const char* nombre;
  std::function<QLineEdit*(principal&)> abrir;
  const char* trasSegundaComa = "0.5";  // a second point refused
  int pitidos = 1;                      // with a beep
};

}  // namespace

// Every field of one decimal number: a typed or pasted comma is its point,
// a comma after the point is refused as a second point with a beep, and a
// change by typing the comma is one change of the text; in every locale.
TEST_F(ComaDecimal, OneNumberFieldsTakeTheCommaAsTheirPoint) {
  const std::vector<CampoUnNumero> campos = {
      {"trimming radius, one for all terms",
       [](principal& p) {
         p.Check1->setChecked(true);
         return p.Text6;
       }},
      {"width of the fall",
       [this](principal& p) {
         p.Check1->setChecked(true);
         p.Text6->setText(QStringLiteral("25"));
         p.btrecorta_Click();
         Recorte* r = Dialogo<Recorte>("Recorte");
         r->Option1[0]->click();
         return r->Text1;
       }},
      {"initial radius of the scan",
       [this](principal& p) {
         p.Check1->setChecked(true);
         p.btscan_Click();
         return Dialogo<Scan>("Scan")->Text1;
       }},
      {"final radius of the scan",
       [this](principal& p) {
         p.Check1->setChecked(true);
         p.btscan_Click();
         return Dialogo<Scan>("Scan")->Text2;
       }},
      {"upper end of a Monte Carlo interval",
       [this](principal& p) {
         p.Check3->setChecked(true);
         p.Command4_Click();
         return Dialogo<MonteCarloForm>("MonteCarloForm")->filas[0].intFIN;
       }},
      {"lower end of a Monte Carlo interval",
       [this](principal& p) {
         p.Check3->setChecked(true);
         p.Command4_Click();
         return Dialogo<MonteCarloForm>("MonteCarloForm")->filas[0].intINI;
       }},
      {"radius of the function values",
       [this](principal& p) {
         p.MostrarResultado(QStringLiteral("F(r) fitted"));
         p.AbrirFuncionF();
         return Dialogo<FuncionF>("FuncionF")->Text3;
       }},
      {"cell of the list editor",
       [this](principal& p) {
         p.Command3_Click();
         QTableWidget* rejilla = Dialogo<Lista2>("Lista2")->MSFlexGrid1;
         rejilla->setCurrentCell(0, 0);
         rejilla->editItem(rejilla->item(0, 0));
         return rejilla->findChild<QLineEdit*>();
       },
       "0.5.", 0},  // OK names a cell that is no number
      {"scale of the plot",
       [](principal& p) { return p.ctrgraficas1->findChild<textextend*>(QStringLiteral("txtescala1"))->Txt(); },
       "0.5", 1},  // refused with a beep and a note, as in every other box
  };
  struct Entrada {
    const char* texto;
    bool pegado;
    const char* esperado;
  };
  const Entrada entradas[] = {
      {"0,5", false, "0.5"},
      {"0,5", true, "0.5"},
      {"1,0E-3", true, "1.0E-3"},
      {"1,0E-3", false, "1.0E-3"},  // typed as pasted
      {".8", false, ".8"},          // the point over the selection begins the number
      {",8", false, ".8"},
  };
  for (const char* locale : kLocales) {
    for (const CampoUnNumero& c : campos) {
      SCOPED_TRACE(std::string(locale) + ", " + c.nombre);
      ArrancarEn(locale);
      QLineEdit* campo = c.abrir(*w);
      ASSERT_TRUE(campo);
      for (const Entrada& e : entradas) {
        Escribir(campo, QString::fromLatin1(e.texto), e.pegado);
        EXPECT_EQ(campo->text(), QLatin1String(e.esperado)) << e.texto << (e.pegado ? " pasted" : " typed");
      }
      // A typed comma is one change, to the point, before any handler sees it.
      Escribir(campo, QStringLiteral("0"), false);
      QStringList cambios;
      const auto conexion = QObject::connect(campo, &QLineEdit::textChanged, [&](const QString& t) { cambios << t; });
      Teclear(campo, QStringLiteral(","));
      QObject::disconnect(conexion);
      EXPECT_EQ(cambios, QStringList{QStringLiteral("0.")});
      // A comma after the point is a second point, and the field says so.
      Teclear(campo, QStringLiteral("5"));
      falsos.pitidos = 0;
      falsos.notas.clear();
      Teclear(campo, QStringLiteral(","));
      EXPECT_EQ(campo->text(), QLatin1String(c.trasSegundaComa));
      EXPECT_EQ(falsos.pitidos, c.pitidos);
      ASSERT_EQ(falsos.notas.size(), static_cast<std::size_t>(c.pitidos));
      if (c.pitidos) {
        EXPECT_EQ(falsos.notas[0].texto, Mensaje(2801));
      }
    }
  }
  // A block pasted into the list editor's grid: each cell's comma is its
  // point, and OK joins the cells with the list's commas.
  ArrancarEn("C");
  w->Command3_Click();
  Lista2* l = Dialogo<Lista2>("Lista2");
  l->MSFlexGrid1->setCurrentCell(0, 0);
  falsos.portapapelesTexto = QStringLiteral("0,5\r\n1,25\r\n");
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  l->Command1_Click(0);
  EXPECT_EQ(w->Text8->text(), QStringLiteral("0.5,1.25"));
}

// A number typed over the selection with its leading point is that number in
// every dialog that takes one: the width δ over 0.0000, the scan's radius
// over 2.5, a Monte Carlo end; each stores 0.5 for ".5".
TEST_F(ComaDecimal, APointTypedOverTheSelectionBeginsTheNumber) {
  ArrancarEn("C");
  for (const char* tecleado : {".5", ",5"}) {
    SCOPED_TRACE(tecleado);
    falsos.mensajes.clear();
    w->Check1->setChecked(true);
    w->Text6->setText(QStringLiteral("25"));
    w->btrecorta_Click();
    Recorte* r = Dialogo<Recorte>("Recorte");
    r->Option1[0]->click();
    Escribir(r->Text1, QStringLiteral("0.0000"), false);
    Escribir(r->Text1, QString::fromLatin1(tecleado), false);
    EXPECT_EQ(r->Text1->text(), QStringLiteral(".5"));
    r->Command1->click();
    EXPECT_EQ(estado().DeltaRecorte, 0.5);

    w->btscan_Click();
    Scan* s = Dialogo<Scan>("Scan");
    Escribir(s->Text1, QStringLiteral("2.5"), false);
    Escribir(s->Text1, QString::fromLatin1(tecleado), false);
    Escribir(s->Text2, QStringLiteral("3"), false);
    Escribir(s->Text3, QStringLiteral("5"), false);
    s->Command1->click();
    EXPECT_EQ(estado().RadioInicialScan, 0.5);
    EXPECT_EQ(estado().IteracionesScan, 5);

    w->Check3->setChecked(true);
    w->Command4_Click();
    MonteCarloForm* m = Dialogo<MonteCarloForm>("MonteCarloForm");
    Escribir(m->filas[0].intFIN, QString::fromLatin1(tecleado), false);
    m->Command1->click();
    EXPECT_EQ(estado().IntervaloMCFinal[0], 0.5);
    EXPECT_TRUE(falsos.mensajes.empty());
    CerrarDialogos();
    w->Check1->setChecked(false);
  }
}

// A thousands group pasted into a field of one number ("2,500": 2.5 or 2500)
// is kept as pasted, never read either way, and OK names it with the two
// numbers to write instead; "0,500" stays a decimal comma.
TEST_F(ComaDecimal, PastedThousandsGroupIsKeptAndNamed) {
  ArrancarEn("de_DE");
  w->Check1->setChecked(true);
  const struct {
    const char* pegado;
    const char* esperado;
  } entradas[] = {{"2,500", "2,500"}, {"-1,234", "-1,234"}, {"0,500", "0.500"}, {"12,5000", "12.5000"}};
  for (const auto& e : entradas) {
    Escribir(w->Text6, QString::fromLatin1(e.pegado), true);
    EXPECT_EQ(w->Text6->text(), QLatin1String(e.esperado)) << e.pegado;
  }
  w->btscan_Click();
  Scan* s = Dialogo<Scan>("Scan");
  for (const auto& e : entradas) {
    Escribir(s->Text1, QString::fromLatin1(e.pegado), true);
    EXPECT_EQ(s->Text1->text(), QLatin1String(e.esperado)) << e.pegado;
  }
  Escribir(s->Text1, QStringLiteral("2,500"), true);
  Escribir(s->Text2, QStringLiteral("3"), false);
  falsos.mensajes.clear();
  s->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2267) + "\n" + Mensaje(1080) + " \"2,500\" " + Mensaje(2522) +
                                          " 2.5 " + Mensaje(2523) + " 2500.");
  EXPECT_FALSE(estado().ScanActivo);
}

// What the fields of one number take from a typed comma reaches the fit input
// and the project file byte for byte as from a typed point, in every locale.
TEST_F(ComaDecimal, FilesReadAsWithThePointInEveryLocale) {
  struct Archivos {
    QByteArray dat, proyecto;
  };
  const auto preparar = [this](const char* locale, bool coma) {
    ArrancarEn(locale);
    const auto n = [coma](const char* t) { return coma ? QString::fromLatin1(t).replace('.', ',') : QString::fromLatin1(t); };
    w->Check1->setChecked(true);
    Escribir(w->Text6, n("6.75"), false);
    w->btrecorta_Click();
    Recorte* r = Dialogo<Recorte>("Recorte");
    r->Option1[0]->click();
    Escribir(r->Text1, n("0.5"), false);
    r->Command1->click();
    w->Check3->setChecked(true);
    w->Command4_Click();
    MonteCarloForm* m = Dialogo<MonteCarloForm>("MonteCarloForm");
    Escribir(m->filas[0].intFIN, n("1.5"), false);
    m->Command1->click();
    // The scan puts its initial radius into the radius field.
    w->btscan_Click();
    Scan* s = Dialogo<Scan>("Scan");
    Escribir(s->Text1, n("6.75"), false);
    Escribir(s->Text2, n("8.5"), false);
    Escribir(s->Text3, QStringLiteral("4"), false);
    s->Command1->click();
    EXPECT_TRUE(falsos.mensajes.empty()) << locale;
    PanelesAjuste p = w->PanelesActuales();
    const QString dat = dir.filePath(QStringLiteral("p.DAT"));
    EXPECT_TRUE(EscribirDat(dat, ClavesAjuste(p, p.Text8)));
    QFile f(dat);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return Archivos{f.readAll(), TextoProyecto(p)};
  };
  const Archivos conPunto = preparar("C", false);
  // The radius the engine reads is where the fall begins: R - δ.
  for (const char* esperada : {"FUNCTION TRIMMING RADIUS 1=6.25\r\n", "FUNCTION DELTA VALUE 1=0.5\r\n",
                               "HIGHEST MONTECARLO EXP 1=1.5\r\n"})
    EXPECT_TRUE(conPunto.dat.contains(esperada)) << esperada;
  for (const char* esperada : {"RADIUS=6.75\r\n", "RI=6.75\r\n", "RF=8.5\r\n"})
    EXPECT_TRUE(conPunto.proyecto.contains(esperada)) << esperada;
  for (const char* locale : kLocales) {
    SCOPED_TRACE(locale);
    const Archivos conComa = preparar(locale, true);
    EXPECT_EQ(conComa.dat, conPunto.dat);
    EXPECT_EQ(conComa.proyecto, conPunto.proyecto);
  }
}

// The lists keep the comma as their separator, typed or pasted, the trimming
// radii included while each term has its own; the fields of whole numbers
// refuse it, in every locale.
TEST_F(ComaDecimal, ListsKeepTheCommaAndWholeNumbersRefuseIt) {
  for (const char* locale : kLocales) {
    SCOPED_TRACE(locale);
    ArrancarEn(locale);
    for (QLineEdit* lista : {w->Text12, w->Text2, w->Text8}) {
      Escribir(lista, QStringLiteral("1.5,2"), false);
      EXPECT_EQ(lista->text(), QStringLiteral("1.5,2")) << lista->objectName().toStdString();
      Escribir(lista, QStringLiteral("0.5,3"), true);
      EXPECT_EQ(lista->text(), QStringLiteral("0.5,3")) << lista->objectName().toStdString();
    }
    w->Check1->setChecked(true);
    estado().ModoRadioCorte = false;
    Escribir(w->Text6, QStringLiteral("6.5,7"), false);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("6.5,7"));
    Escribir(w->Text6, QStringLiteral("2,3"), true);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("2,3"));
    estado().ModoRadioCorte = true;
    // A list the program writes stays a list in the one-radius field.
    w->Text6->setText(QStringLiteral("2.5,3"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("2.5,3"));

    // Whole numbers: the comma is refused, as the point is.
    falsos.pitidos = 0;
    w->btscan_Click();
    QLineEdit* pasos = Dialogo<Scan>("Scan")->Text3;
    Escribir(pasos, QStringLiteral("1,2"), false);
    EXPECT_EQ(pasos->text(), QStringLiteral("12"));
    EXPECT_EQ(falsos.pitidos, 1);
    CerrarDialogos();
    for (textextend* entero : {w->Text3, w->text5}) {
      Escribir(entero->Txt(), QStringLiteral("1,2"), false);
      EXPECT_EQ(entero->text(), QStringLiteral("12")) << entero->objectName().toStdString();
      Escribir(entero->Txt(), QStringLiteral("1.2"), false);
      EXPECT_EQ(entero->text(), QStringLiteral("12")) << entero->objectName().toStdString();
    }
    // The exit value's exponent takes neither as a separator of thousands.
    w->SSTab1->setCurrentIndex(1);
    w->Csalida[1]->setChecked(true);
    for (const char* tecla : {",", "."}) {
      QLineEdit* caja = w->Vsalida->findChild<QLineEdit*>();
      caja->setFocus();
      caja->selectAll();
      Teclear(caja, QStringLiteral("1") + QLatin1String(tecla) + QStringLiteral("2"));
      EXPECT_EQ(caja->text(), QStringLiteral("12")) << tecla;
      EXPECT_EQ(w->Vsalida->value(), 12) << tecla;
    }
  }
}

// Ctrl+A in a number-list field selects its text, so that what is typed
// next replaces it.
TEST_F(ComaDecimal, CtrlASelectsAllInTheListFields) {
  ArrancarEn("C");
  w->Check1->setChecked(true);
  estado().ModoRadioCorte = false;
  // The radii before the S-BO tab, which fixes the trimming.
  for (QLineEdit* lista : {w->Text6, w->Text12, w->Text2, w->Text1, w->Text20, w->Text8, w->text4->Txt()}) {
    SCOPED_TRACE(lista->objectName().toStdString() + " " + lista->parentWidget()->objectName().toStdString());
    for (QWidget* p = lista; p && p->parentWidget(); p = p->parentWidget())
      if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) t->setCurrentWidget(p);
    lista->setText(QStringLiteral("1.5,2"));
    lista->setFocus();
    lista->setCursorPosition(0);
    falsos.pitidos = 0;
    QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(lista->selectedText(), QStringLiteral("1.5,2"));
    EXPECT_EQ(falsos.pitidos, 0);
    Teclear(lista, QStringLiteral("3"));
    EXPECT_EQ(lista->text(), QStringLiteral("3"));
  }
}
