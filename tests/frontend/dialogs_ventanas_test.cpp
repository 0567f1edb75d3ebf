// The fit set-up dialogs driven by keys, clicks and the clipboard against a
// stand-in main window holding controls of the main window's names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <string>
#include <string_view>

#include "controls/chameleonbutton.h"
#include "controls/textextend.h"
#include "dialogs/calcexponentes.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/entrada.h"
#include "dialogs/funcionf.h"
#include "dialogs/lista2.h"
#include "dialogs/lista2_reglas.h"
#include "dialogs/montecarloform.h"
#include "dialogs/normalizacion.h"
#include "dialogs/recorte.h"
#include "setup/formulas_funcion.h"
#include "setup/paneles_ajuste.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"
#include "menu_pegar_prueba.h"

using namespace krtview;

namespace {

// The controls of the main window the dialogs reach, with the two handlers
// the dialogs rely on: a change of Text8 and switching Check3 off clear the
// accepted Monte Carlo intervals.
class PrincipalFalso : public QWidget {
 public:
  PrincipalFalso() {
    setObjectName("principal");
    for (const char* n : {"Text1", "Text2", "Text6", "Text8", "Text10", "Text11", "Text12", "Text13", "Text14", "Text15",
                          "Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Text22"}) {
      auto* e = new QLineEdit(this);
      e->setObjectName(n);
    }
    for (const char* n : {"Text3", "text4", "Textextend1"}) {
      auto* t = new textextend(this);
      t->setObjectName(n);
    }
    for (const char* n : {"Command3", "Command18", "btscan", "btrecorta"}) {
      auto* b = new QPushButton(this);
      b->setObjectName(n);
    }
    for (const char* n : {"Check1", "Check3", "Func_Dibujo(0)", "Func_Dibujo(1)", "Func_Dibujo(2)"}) {
      auto* c = new QCheckBox(this);
      c->setObjectName(n);
    }
    auto* l = new QLabel(this);
    l->setObjectName("Label2");
    auto* b = new chameleonButton(this);
    b->setObjectName("calcExpAut");
    auto* r = new QTextEdit(this);
    r->setObjectName("rtbres");
    tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab4");
    for (const char* c : {"STO", "GTO", "GSTO", "S-BO", "FDP"}) tabs->addTab(new QWidget, c);
    connect(campo("Text8"), &QLineEdit::textChanged, this, [] { estado().MCModificado = false; });
    connect(findChild<QCheckBox*>("Check3"), &QCheckBox::toggled, this, [](bool si) {
      if (!si) estado().MCModificado = false;
    });
  }
  QLineEdit* campo(const char* n) { return findChild<QLineEdit*>(n); }
  QTabWidget* tabs;
};

class Dialogos : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarEstado();
    auto& g = estado();
    g.FicheroIdioma = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");
    g.IdiomaActual = QStringLiteral("English");
    g.ModoRadioCorte = g.ModoRadioCorteAnterior = true;
    for (int i = 1; i <= 100; ++i) {
      g.TerminosF[i].radioCorte = "25";
      g.TerminosF[i].delta = "0";
    }
    principal = std::make_unique<PrincipalFalso>();
    enlace = std::make_unique<EnlacePorNombres>(principal.get());
    principal->show();
  }
  void TearDown() override {
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != principal.get() && !w->parentWidget()) ventanas << w;
    for (const auto& w : ventanas) delete w.data();
    principal.reset();
    reiniciarEstado();
  }
  QString texto(const char* n) { return enlace->Texto(n); }
  void poner(const char* n, const QString& t) { enlace->PonerTexto(n, t); }

  ServiciosFalsos falsos;
  std::unique_ptr<PrincipalFalso> principal;
  std::unique_ptr<EnlacePorNombres> enlace;
};

QTableWidgetItem* Celda(Lista2* l, int fila, int col) { return l->MSFlexGrid1->item(fila - 1, col - 1); }

}  // namespace

// ---- every dialog, every way of closing ----

TEST_F(Dialogos, EveryWayOfClosingEnablesTheMainWindow) {
  poner("Text8", "1.0,2.0");
  poner("Text2", "1,2");
  estado().NumFuncionesF = 1;
  estado().TerminosF[1] = {"1", "0", "1", "0", "0", "0", "25", "0"};
  principal->findChild<QTextEdit*>("rtbres")->setPlainText("F(r) fitted");
  // Each dialog with its opener and its buttons: OK, Cancel (the close
  // button for the dialogs that have only one); the third way is the close box.
  struct Dialogo {
    const char* nombre;
    std::function<QWidget*()> abrir;
    const char* aceptar;
    const char* cancelar;
  };
  const std::vector<Dialogo> dialogos = {
      {"Lista2", [&] { return Lista2::Abrir(*enlace, 1); }, "Command1(0)", "Command1(1)"},
      {"Recorte", [&] { return Recorte::Abrir(*enlace); }, "Command1", "Command2"},
      {"MonteCarloForm", [&] { return MonteCarloForm::Abrir(*enlace); }, "Command1", "Command2"},
      {"CalcExponentes", [&] { return CalcExponentes::Abrir(*enlace); }, "Command1(0)", "Command1(1)"},
      {"Normalizacion", [&] { return Normalizacion::Abrir(*enlace); }, "chameleonButton4", "chameleonButton4"},
      {"NormalizacionBO", [&] { return NormalizacionBO::Abrir(*enlace); }, "chameleonButton4", "chameleonButton4"},
      {"RadioCorte", [&] { return RadioCorte::Abrir(*enlace); }, "Command1", "Command1"},
      {"FuncionF", [&] { return FuncionF::Abrir(*enlace); }, nullptr, nullptr},
      {"Entrada", [&] { return Entrada::Abrir(*enlace); }, "Command1(0)", "Command1(1)"},
  };
  for (const Dialogo& d : dialogos) {
    for (const char* boton : {d.aceptar, d.cancelar, static_cast<const char*>(nullptr)}) {
      QPointer<QWidget> w = d.abrir();
      ASSERT_TRUE(w) << d.nombre;
      EXPECT_FALSE(principal->isEnabled()) << d.nombre;
      if (boton) {
        QWidget* b = w->findChild<QWidget*>(boton);
        ASSERT_TRUE(b) << d.nombre << boton;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
      } else {
        w->close();
      }
      EXPECT_FALSE(w && w->isVisible()) << d.nombre << (boton ? boton : "close box");
      EXPECT_TRUE(principal->isEnabled()) << d.nombre << (boton ? boton : "close box");
    }
  }
}

// ---- parameter list editor ----

TEST_F(Dialogos, ListEditorPastesToRow100AndWritesBack) {
  poner("Text8", "1,2,3");
  Lista2* l = Lista2::Abrir(*enlace, 6);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), "Power of r");
  l->MSFlexGrid1->setCurrentCell(96, 0);
  falsos.portapapelesTexto = "5\n6\n7\n8\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  for (int fila = 97; fila <= 100; ++fila) EXPECT_EQ(Celda(l, fila, 1)->text(), QString::number(fila - 92));
  EXPECT_EQ(falsos.portapapelesTexto, "5\n6\n7\n8\n");
  // Copy a block.
  l->MSFlexGrid1->clearSelection();
  l->MSFlexGrid1->setRangeSelected(QTableWidgetSelectionRange(98, 0, 99, 0), true);
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(falsos.portapapelesTexto, "7\r\n8\r\n");
  // Typing in a cell and Enter: the next row; Esc gives a cell its text back.
  l->MSFlexGrid1->clearSelection();
  l->MSFlexGrid1->setCurrentCell(0, 0);
  auto editor = [&]() -> QLineEdit* {  // the open cell editor (a closed one may await deletion)
    for (QLineEdit* e : l->MSFlexGrid1->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  };
  QTest::keyClicks(l->MSFlexGrid1, "2");  // starts the edit in the cell
  ASSERT_TRUE(editor());
  QTest::keyClick(editor(), Qt::Key_Return);
  QApplication::processEvents();  // the grid ends the edit once the key is handled
  EXPECT_EQ(Celda(l, 1, 1)->text(), "2");
  EXPECT_EQ(l->MSFlexGrid1->currentRow(), 1);
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_Return);
  EXPECT_EQ(l->MSFlexGrid1->currentRow(), 2);
  // Moving keys inside an edit: Down a row; Right at the end of the last
  // column to the next row's first column; Left at the start of the first
  // column a row up.
  QTest::keyClicks(l->MSFlexGrid1, "5");
  QTest::keyClick(editor(), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(Celda(l, 3, 1)->text(), "5");
  EXPECT_EQ(l->MSFlexGrid1->currentRow(), 3);
  ASSERT_TRUE(editor());
  QTest::keyClick(editor(), Qt::Key_Right);  // one column only: the next row
  QApplication::processEvents();
  EXPECT_EQ(l->MSFlexGrid1->currentRow(), 4);
  ASSERT_TRUE(editor());
  editor()->setCursorPosition(0);
  QTest::keyClick(editor(), Qt::Key_Left);
  QApplication::processEvents();
  EXPECT_EQ(l->MSFlexGrid1->currentRow(), 3);
  QTest::keyClick(editor(), Qt::Key_Escape);
  QApplication::processEvents();
  l->MSFlexGrid1->setCurrentCell(2, 0);
  Celda(l, 3, 1)->setText("4");
  QTest::keyClicks(l->MSFlexGrid1, "9");
  ASSERT_TRUE(editor());
  QTest::keyClick(editor(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Celda(l, 3, 1)->text(), "4");
  // The empty row 2 would drop the values below it: named, nothing written.
  l->Command1_Click(0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_TRUE(falsos.mensajes[0].texto.endsWith(Mensaje(2262) + " 2, " + Mensaje(25)));
  EXPECT_TRUE(l->isVisible());
  EXPECT_TRUE(texto("text4").isEmpty());
  // Delete empties the selected rows; then the list is the first row.
  l->MSFlexGrid1->setRangeSelected(QTableWidgetSelectionRange(1, 0, 99, 0), true);
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_Delete);
  l->Command1_Click(0);
  EXPECT_EQ(texto("text4"), "2");
}

// A paste into an open cell follows the grid's paste rules: one value goes
// into the cell at its caret (its comma its point); several values keep the
// edit and fill the cells from that one, or are refused whole at once.
TEST_F(Dialogos, ListEditorPasteIntoAnOpenCell) {
  poner("Text8", "1,2,3");
  Lista2* l = Lista2::Abrir(*enlace, 6);
  ASSERT_TRUE(l);
  auto editor = [&]() -> QLineEdit* {
    for (QLineEdit* e : l->MSFlexGrid1->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  };
  const struct {
    const char* nombre;
    const char* pegado;
    std::vector<const char*> celdas;  // rows 1 to 4 afterwards
    int mensajes;
  } casos[] = {
      {"one value joins the typed digit", "5", {"95", "2", "3", ""}, 0},
      {"one cell copied with its decimal comma", "1,5\r\n", {"91.5", "2", "3", ""}, 0},
      {"a row of values", "4 5 6", {"9", "2", "3", ""}, 1},  // one column: does not fit
      {"a column of values", "4\r\n5\r\n6\r\n7\r\n", {"4", "5", "6", "7"}, 0},
      {"a ragged block", "4\t5\r\n6\r\n", {"9", "2", "3", ""}, 1},
      {"a list as a list field holds it", "4,5,6,7", {"4", "5", "6", "7"}, 0},
      {"a list with blanks after its commas", "4, 5, 6, 7", {"4", "5", "6", "7"}, 0},
      {"a thousands group, kept for OK", "2,500", {"92,500", "2", "3", ""}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (int fila = 1; fila <= 4; ++fila) Celda(l, fila, 1)->setText(fila <= 3 ? QString::number(fila) : QString());
    l->MSFlexGrid1->setCurrentCell(0, 0);
    QTest::keyClicks(l->MSFlexGrid1, "9");  // opens the cell
    ASSERT_TRUE(editor());
    falsos.mensajes.clear();
    falsos.portapapelesTexto = QString::fromLatin1(c.pegado);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    if (QLineEdit* e = editor()) {
      QTest::keyClick(e, Qt::Key_Return);
      QApplication::processEvents();
    }
    for (int fila = 1; fila <= 4; ++fila)
      EXPECT_EQ(Celda(l, fila, 1)->text(), QLatin1String(c.celdas[static_cast<std::size_t>(fila - 1)])) << fila;
    EXPECT_EQ(falsos.mensajes.size(), static_cast<std::size_t>(c.mensajes));
  }
  // Shift+Insert is a paste too.
  l->MSFlexGrid1->setCurrentCell(0, 0);
  QTest::keyClicks(l->MSFlexGrid1, "8");
  ASSERT_TRUE(editor());
  falsos.portapapelesTexto = "1\n2\n";
  QTest::keyClick(editor(), Qt::Key_Insert, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(Celda(l, 1, 1)->text(), "1");
  EXPECT_EQ(Celda(l, 2, 1)->text(), "2");
  l->close();
}

// A list written with commas goes down the column from the current cell
// whether blanks stand beside its commas or not, pasted into the grid or
// into an open cell (by Ctrl+V or the cell's context menu), where three
// columns would take it across the row; the columns beside it stay.
TEST_F(Dialogos, ListEditorTakesAListWithBlanksAsOneWithout) {
  principal->tabs->setCurrentIndex(1);
  Lista2* l = Lista2::Abrir(*enlace, 2);
  ASSERT_TRUE(l);
  ASSERT_EQ(l->MSFlexGrid1->columnCount(), 3);
  auto editor = [&]() -> QLineEdit* {
    for (QLineEdit* e : l->MSFlexGrid1->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  };
  enum Camino { Rejilla, CeldaAbierta, MenuDeLaCelda };
  for (const char* lista : {"0.5,1,2", "0.5, 1, 2", " 0.5 , 1 ,2 "}) {
    for (Camino camino : {Rejilla, CeldaAbierta, MenuDeLaCelda}) {
      SCOPED_TRACE(testing::Message() << '"' << lista << "\" by road " << camino);
      for (int fila = 1; fila <= 4; ++fila)
        for (int col = 1; col <= 3; ++col) Celda(l, fila, col)->setText("9");
      l->MSFlexGrid1->setCurrentCell(0, 0);
      falsos.mensajes.clear();
      falsos.portapapelesTexto = QString::fromLatin1(lista);
      QApplication::clipboard()->setText(falsos.portapapelesTexto);  // the menu's Paste is on with a text there
      if (camino == Rejilla) {
        QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClicks(l->MSFlexGrid1, "8");  // opens the cell
        QLineEdit* celda = editor();
        ASSERT_NE(celda, nullptr);
        if (camino == CeldaAbierta)
          QTest::keyClick(celda, Qt::Key_V, Qt::ControlModifier);
        else
          PegarPorElMenu(celda, celda);
      }
      QApplication::processEvents();
      ASSERT_EQ(editor(), nullptr);  // several values close the cell
      EXPECT_TRUE(falsos.mensajes.empty());
      const char* columna[] = {"0.5", "1", "2", "9"};
      for (int fila = 1; fila <= 4; ++fila) {
        EXPECT_EQ(Celda(l, fila, 1)->text(), QLatin1String(columna[fila - 1])) << fila;
        EXPECT_EQ(Celda(l, fila, 2)->text(), "9") << fila;
        EXPECT_EQ(Celda(l, fila, 3)->text(), "9") << fila;
      }
    }
  }
  l->close();
}

TEST_F(Dialogos, ListEditorFixedMarks) {
  auto& g = estado();
  poner("Text8", "1.0, 2.0");
  poner("Text3", "2");
  g.ExpFijos[1] = true;
  Lista2* l = Lista2::Abrir(*enlace, 1);
  ASSERT_TRUE(l);
  EXPECT_EQ(Celda(l, 1, 2)->text(), kMarcaFija);
  EXPECT_EQ(Celda(l, 2, 2)->text(), "");
  // A click on the empty mark beside the second exponent: every exponent fixed.
  const QRect celda = l->MSFlexGrid1->visualItemRect(Celda(l, 2, 2));
  QTest::mouseClick(l->MSFlexGrid1->viewport(), Qt::LeftButton, {}, celda.center());
  EXPECT_EQ(Celda(l, 2, 2)->text(), kMarcaFija);
  // A click beside an empty exponent sets no mark.
  QTest::mouseClick(l->MSFlexGrid1->viewport(), Qt::LeftButton, {},
                    l->MSFlexGrid1->visualItemRect(Celda(l, 3, 2)).center());
  EXPECT_EQ(Celda(l, 3, 2)->text(), "");
  l->Command1_Click(0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, "At least one initial exponent must be free to vary.");
  EXPECT_TRUE(l->isVisible());
  EXPECT_TRUE(g.ExpFijos[1]);
  EXPECT_FALSE(g.ExpFijos[2]);
  // Cancel then leaves the marks and the list as they were.
  l->Command1_Click(1);
  EXPECT_FALSE(g.ExpFijos[2]);
  EXPECT_EQ(texto("Text8"), "1.0, 2.0");

  // A pasted value never lands in the mark column: a block with one is
  // refused whole, naming it, and the grid and the marks stay. A ragged
  // block is refused whole too. Accepting writes the list and the count.
  l = Lista2::Abrir(*enlace, 1);
  EXPECT_EQ(Celda(l, 1, 2)->text(), kMarcaFija);
  l->MSFlexGrid1->setCurrentCell(0, 0);
  falsos.mensajes.clear();
  falsos.portapapelesTexto = "3\t7\r\n4\t\r\n5\t\r\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  falsos.portapapelesTexto = "3\t\r\n4\r\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2526) + "\n" + Mensaje(2262) + " 1: \"7\"");
  EXPECT_EQ(falsos.mensajes[1].texto, Mensaje(2524) + "\n" + Mensaje(2525) + " 1: 2\n" + Mensaje(2525) + " 2: 1");
  EXPECT_EQ(Celda(l, 1, 1)->text(), "1.0");
  EXPECT_EQ(Celda(l, 1, 2)->text(), kMarcaFija);
  // The exponents alone, with an empty second column, paste and keep the marks.
  falsos.portapapelesTexto = "3\t\r\n4\t\r\n5\t\r\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(Celda(l, 1, 2)->text(), kMarcaFija);
  EXPECT_EQ(Celda(l, 3, 1)->text(), "5");
  QTest::mouseClick(l->MSFlexGrid1->viewport(), Qt::LeftButton, {},
                    l->MSFlexGrid1->visualItemRect(Celda(l, 1, 2)).center());
  EXPECT_EQ(Celda(l, 1, 2)->text(), "");
  QTest::mouseClick(l->MSFlexGrid1->viewport(), Qt::LeftButton, {},
                    l->MSFlexGrid1->visualItemRect(Celda(l, 2, 2)).center());
  l->Command1_Click(0);
  EXPECT_EQ(texto("Text8"), "3,4,5");
  EXPECT_EQ(texto("Text3"), "3");
  EXPECT_FALSE(g.ExpFijos[1]);
  EXPECT_TRUE(g.ExpFijos[2]);
}

TEST_F(Dialogos, ListEditorModesAndTooLongLists) {
  principal->tabs->setCurrentIndex(1);
  poner("Textextend1", "0.5,1.2");
  poner("Text10", "1");
  Lista2* l = Lista2::Abrir(*enlace, 2);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->MSFlexGrid1->columnCount(), 3);
  EXPECT_EQ(l->MSFlexGrid1->horizontalHeaderItem(0)->text(), Mensaje(1028) + ' ' + Mensaje(1137));
  EXPECT_EQ(Celda(l, 2, 1)->text(), "1.2");
  EXPECT_EQ(l->findChild<QLabel*>("Esquina")->text(), Mensaje(1124));
  Celda(l, 1, 3)->setText("2");
  l->Command1_Click(0);
  EXPECT_EQ(texto("Text11"), "2");
  EXPECT_EQ(texto("Text10"), "1");
  EXPECT_EQ(texto("Textextend1"), "0.5,1.2");

  // A list of more than 100 items is not opened; the box names the list as
  // the check before a calculation does. A final "," opens no item.
  QStringList cien;
  for (int i = 0; i < 100; ++i) cien << "1";
  principal->findChild<QLabel*>("Label2")->setText("Trimming radii:");
  const struct {
    int pestana, tipo;
    const char* campo;
    QString lista;
    QString aviso;  // empty: the editor opens
  } casos[] = {
      {kSTO, 2, "Text12", cien.join(',') + ",1", "STO Cᵢ: " + Mensaje(1464) + " 101"},
      {kSBO, 4, "Text20", cien.join(',') + ",1,2", "S-BO mᵢ: " + Mensaje(1464) + " 102"},
      {kSTO, 5, "Text6", cien.join(',') + ",1", "Trimming radii: " + Mensaje(1464) + " 101"},
      {kSTO, 5, "Text6", cien.join(',') + ",", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    falsos.mensajes.clear();
    principal->tabs->setCurrentIndex(c.pestana);
    poner(c.campo, c.lista);
    Lista2* abierta = Lista2::Abrir(*enlace, c.tipo);
    EXPECT_EQ(abierta != nullptr, c.aviso.isEmpty());
    if (abierta) {
      abierta->Command1_Click(1);
      continue;
    }
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, c.aviso);
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    EXPECT_TRUE(principal->isEnabled());
    poner(c.campo, "1");
  }
}

// A block that would run past row 100 (or past the last column) is refused
// whole, the box telling how many values would not fit; a block that fits
// fills the grid to row 100.
TEST_F(Dialogos, ListEditorRefusesABlockPastRow100) {
  poner("text4", "9");
  Lista2* l = Lista2::Abrir(*enlace, 6);
  ASSERT_TRUE(l);
  QStringList cien;
  for (int i = 1; i <= 100; ++i) cien << QString::number(i);
  falsos.portapapelesTexto = cien.join("\r\n");
  l->MSFlexGrid1->setCurrentCell(1, 0);
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2440) + " 1");
  EXPECT_TRUE(Mensaje(2440).contains("100"));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_EQ(Celda(l, 1, 1)->text(), "9");
  for (int fila = 2; fila <= 100; ++fila) ASSERT_EQ(Celda(l, fila, 1)->text(), "") << fila;
  // Two columns into the one column: refused, two values would not fit.
  falsos.portapapelesTexto = "1 2\r\n3 4";
  l->MSFlexGrid1->setCurrentCell(0, 0);
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(falsos.mensajes[1].texto, Mensaje(2440) + " 2");
  EXPECT_EQ(Celda(l, 1, 1)->text(), "9");
  // The hundred values from row 1 fit.
  falsos.portapapelesTexto = cien.join("\r\n");
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(falsos.mensajes.size(), 2u);
  l->Command1_Click(0);
  EXPECT_EQ(texto("text4"), cien.join(','));
}

// A spreadsheet block pastes cell for cell: an empty cell empties its place
// and shifts nothing, so OK names the gap it leaves above values; decimal
// commas are points, and a thousands group lands as pasted and is named.
TEST_F(Dialogos, ListEditorPastesSpreadsheetCellsInTheirPlaces) {
  principal->tabs->setCurrentIndex(1);
  poner("Textextend1", "9,9");
  poner("Text10", "9,9");
  poner("Text11", "9,9");
  Lista2* l = Lista2::Abrir(*enlace, 2);
  ASSERT_TRUE(l);
  l->MSFlexGrid1->setCurrentCell(0, 0);
  falsos.portapapelesTexto = "1,5\t\t2\r\n0.8\t0,5\t3\r\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(falsos.mensajes.empty());
  const char* esperadas[2][3] = {{"1.5", "", "2"}, {"0.8", "0.5", "3"}};
  for (int fila = 1; fila <= 2; ++fila)
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(Celda(l, fila, col)->text(), esperadas[fila - 1][col - 1]);
  l->Command1_Click(0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2265) + "\n" + Mensaje(2262) + " 1, " + Mensaje(1029));
  EXPECT_EQ(texto("Text10"), "9,9");
  // A column with an empty middle cell pasted at row 2: the old value under
  // the gap goes, the last value lands.
  l->MSFlexGrid1->setCurrentCell(1, 1);
  falsos.portapapelesTexto = "2,500\r\n\r\n0,25\r\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Celda(l, 2, 2)->text(), "2,500");
  EXPECT_EQ(Celda(l, 3, 2)->text(), "");
  EXPECT_EQ(Celda(l, 4, 2)->text(), "0.25");
  Celda(l, 1, 2)->setText("1");
  falsos.mensajes.clear();
  l->Command1_Click(0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2264) + "\n" + Mensaje(2262) + " 2, " + Mensaje(1029) +
                                          ": \"2,500\" " + Mensaje(2522) + " 2.5 " + Mensaje(2523) + " 2500.");
  Celda(l, 2, 2)->setText("2.5");
  Celda(l, 3, 2)->setText("4");
  l->Command1_Click(0);
  EXPECT_FALSE(l->isVisible());
  EXPECT_EQ(texto("Text10"), "1,2.5,4,0.25");
  EXPECT_EQ(texto("Textextend1"), "1.5,0.8");
}

// A cell that is not a number keeps the editor open and is named; nothing is
// written back until every column gives all its values.
TEST_F(Dialogos, ListEditorNamesTheCellThatIsNotANumber) {
  principal->tabs->setCurrentIndex(1);
  poner("Textextend1", "1,2,3,4");
  poner("Text10", "0.5,3,1,7");
  Lista2* l = Lista2::Abrir(*enlace, 2);
  Celda(l, 3, 2)->setText("1,5");
  l->Command1_Click(0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto,
            Mensaje(2264) + "\n" + Mensaje(2262) + " 3, " + Mensaje(1029) + ": \"1,5\" " + Mensaje(2521));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_TRUE(l->isVisible());
  EXPECT_EQ(l->MSFlexGrid1->currentRow(), 2);
  EXPECT_EQ(l->MSFlexGrid1->currentColumn(), 1);
  EXPECT_EQ(texto("Text10"), "0.5,3,1,7");
  Celda(l, 3, 2)->setText("1.5");
  l->Command1_Click(0);
  EXPECT_FALSE(l->isVisible());
  EXPECT_EQ(texto("Text10"), "0.5,3,1.5,7");
}

// Every header and the window's title are shown whole, in both languages.
TEST_F(Dialogos, ListEditorHeadersAndTitleFit) {
  QFont negrita = QApplication::font();
  negrita.setBold(true);
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    for (int tipo = 1; tipo <= 6; ++tipo) {
      Lista2* l = Lista2::Abrir(*enlace, tipo);
      QApplication::processEvents();
      QHeaderView* h = l->MSFlexGrid1->horizontalHeader();
      for (int c = 0; c < l->MSFlexGrid1->columnCount(); ++c) {
        const QString t = l->MSFlexGrid1->horizontalHeaderItem(c)->text();
        EXPECT_GT(h->sectionSize(c), QFontMetrics(h->font()).horizontalAdvance(t)) << idioma << tipo << t.toStdString();
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), l->MSFlexGrid1->viewport()->width())
            << idioma << tipo << t.toStdString();
      }
      EXPECT_GE(l->width(), QFontMetrics(negrita).horizontalAdvance(l->windowTitle()) + 100) << idioma << tipo;
      EXPECT_LE(l->Command1[1]->geometry().right(), l->width()) << idioma << tipo;
      l->close();
    }
  }
}

// ---- trimming options ----

TEST_F(Dialogos, TrimmingTotalModeLimitsTheWidthToTheRadius) {
  auto& g = estado();
  poner("Text6", "10,25");
  Recorte* r = Recorte::Abrir(*enlace);
  EXPECT_EQ(r->Label9->text(), "25.0000");
  r->Option1[0]->click();
  r->Text1->selectAll();
  QTest::keyClicks(r->Text1, "60");
  EXPECT_EQ(r->Text1->text(), "25.0000");
  EXPECT_EQ(r->Label7->text(), "0.0000");
  QTest::keyClick(r->Text1, Qt::Key_Period);  // a second "." beeps
  EXPECT_EQ(falsos.pitidos, 1);
  r->Text1->setText("24.95");
  r->UpDown1Arriba->click();
  EXPECT_EQ(r->Text1->text(), "25.0000");
  r->Text1->setText("0.3");
  r->UpDown1Abajo->click();
  EXPECT_EQ(r->Text1->text(), "0.2000");
  EXPECT_EQ(g.DeltaRecorte, 0.0);  // nothing stored before OK
  r->Command1_Click();
  EXPECT_DOUBLE_EQ(g.DeltaRecorte, 0.2);
  EXPECT_EQ(g.TipoRecorte, "S");
  EXPECT_EQ(enlace->Valor("Func_Dibujo(0)"), 0);
  EXPECT_EQ(enlace->Valor("Func_Dibujo(1)"), 1);

  // Soft with width 0 is no fall.
  r = Recorte::Abrir(*enlace);
  EXPECT_TRUE(r->Option1[0]->isChecked());
  r->Text1->setText("0");
  r->Command1_Click();
  EXPECT_EQ(g.TipoRecorte, "T");
  EXPECT_EQ(g.DeltaRecorte, 0.0);
}

// A pasted width OK cannot take is refused with words; the fall chosen stays.
TEST_F(Dialogos, TrimmingRefusesAPastedNegativeWidth) {
  auto& g = estado();
  poner("Text6", "25");
  g.DeltaRecorte = 0.5;
  g.TipoRecorte = "H";
  Recorte* r = Recorte::Abrir(*enlace);
  r->Option1[0]->click();
  r->Text1->selectAll();
  r->Text1->insert("-3");  // as a paste from the context menu
  EXPECT_TRUE(r->Label7->text().isEmpty());
  QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(r->Text1, &fuera);
  r->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2266) + QString::fromUtf8("\nδ = -3"));
  EXPECT_TRUE(r->isVisible());
  EXPECT_TRUE(r->Option1[0]->isChecked());
  EXPECT_EQ(g.TipoRecorte, "H");
  EXPECT_DOUBLE_EQ(g.DeltaRecorte, 0.5);
  // Letters are not turned into a width of 0 when the box is left.
  r->Text1->setText("abc");
  QApplication::sendEvent(r->Text1, &fuera);
  EXPECT_EQ(r->Text1->text(), "abc");
  r->Text1->setText("0.75");
  r->Command1_Click();
  EXPECT_FALSE(r->isVisible());
  EXPECT_EQ(g.TipoRecorte, "S");
  EXPECT_DOUBLE_EQ(g.DeltaRecorte, 0.75);

  // One radius per term: the refused term is shown.
  g.ModoRadioCorte = false;
  poner("Text2", "1,2,3");
  r = Recorte::Abrir(*enlace);
  r->Option1[1]->click();
  r->UpDown2->setValue(2);
  r->Text1->setText("-1");
  r->UpDown2->setValue(3);
  r->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_TRUE(falsos.mensajes[1].texto.endsWith(QString::fromUtf8("F2(r): δ = -1")));
  EXPECT_EQ(r->UpDown2->value(), 2);
  EXPECT_EQ(r->Text1->text(), "-1");
  EXPECT_TRUE(r->Option1[1]->isChecked());
  EXPECT_EQ(g.TerminosF[2].delta, "0");
}

// The dialog keeps one size whatever fall is chosen, opened or reopened, and
// sets its formula on rows of one line each (no subscript left on a line of
// its own), narrow enough for a small screen.
TEST_F(Dialogos, TrimmingKeepsOneSizeAndACompactFormula) {
  poner("Text6", "25");
  Recorte* r = Recorte::Abrir(*enlace);  // no fall
  QApplication::processEvents();
  const QSize tam = r->size();
  auto formulaCompacta = [&](const char* caso) {
    const int linea = r->fontMetrics().height();
    for (QWidget* imagen : {r->Picture1, r->Picture2}) {
      if (!imagen->isVisible()) continue;
      EXPECT_LE(imagen->width(), 520) << caso;
      for (QLabel* l : imagen->findChildren<QLabel*>())
        EXPECT_LE(l->height(), 2 * linea) << caso << " " << l->text().toStdString();
    }
  };
  formulaCompacta("none");
  for (int k : {0, 1, 2, 0}) {
    r->Option1[k]->click();
    QApplication::processEvents();
    EXPECT_EQ(r->size(), tam) << k;
    formulaCompacta(k == 0 ? "soft" : k == 1 ? "hard" : "none again");
  }
  EXPECT_TRUE(r->Picture1->isVisible());
  EXPECT_FALSE(r->Picture2->isVisible());
  r->Text1->setText("0.5");
  r->Command1_Click();
  r = Recorte::Abrir(*enlace);  // reopened with a soft fall
  QApplication::processEvents();
  EXPECT_TRUE(r->Option1[0]->isChecked());
  EXPECT_EQ(r->size(), tam);
  formulaCompacta("reopened");
}

// The dialog's words: the radii in the units of the language (message
// 1130: "a.u." in English), the term of its formulas as the GSTO panel
// writes it, indexed by the term chosen.
TEST_F(Dialogos, TrimmingWordsFollowTheLanguageAndThePanel) {
  for (const char* idioma : {"English", "Español"}) {
    SCOPED_TRACE(idioma);
    estado().IdiomaActual = QString::fromUtf8(idioma);
    estado().ModoRadioCorte = true;
    delete Recorte::Cargada();
    Recorte* r = Recorte::Abrir(*enlace);
    int unidades = 0;
    for (QLabel* l : r->findChildren<QLabel*>()) {
      unidades += l->text() == Mensaje(1130);
      EXPECT_NE(l->text(), idioma == std::string("English") ? "u.a." : "a.u.");
      EXPECT_FALSE(l->text().contains("r^x")) << l->objectName().toStdString();
    }
    EXPECT_EQ(unidades, 2);
    for (QLabel* t : r->TerminoFormula) EXPECT_EQ(t->text(), TerminoFuncion(kGSTO, "i"));
    r->close();
  }
  EXPECT_EQ(Mensaje(1130), "u.a.");
  estado().ModoRadioCorte = false;
  poner("Text2", "1,2,3");
  Recorte* r = Recorte::Abrir(*enlace);
  r->UpDown2->setValue(2);
  for (QLabel* t : r->TerminoFormula) EXPECT_EQ(t->text(), TerminoFuncion(kGSTO, "2"));
  // The formula lines as they read. One radius per term: the integral of
  // the term chosen, to its own radius, with no sum whose index would be
  // the term's number; one radius for all terms: the sum over i = 1…n.
  const auto linea = [](QWidget* dibujo, int fila) {
    QStringList piezas;
    QLayout* l = dibujo->layout()->itemAt(fila)->layout();
    for (int i = 0; i < l->count(); ++i)
      if (auto* pieza = qobject_cast<QLabel*>(l->itemAt(i)->widget()); pieza && pieza->isVisibleTo(dibujo))
        piezas << pieza->text();
    return piezas.join(QString());
  };
  r->Text1->setText("0.25");
  const QString termino2 = TerminoFuncion(kGSTO, "2");
  for (QWidget* dibujo : {r->Picture1, r->Picture2}) {
    const QString formula = linea(dibujo, 0);
    EXPECT_FALSE(formula.contains(QStringLiteral("Σ"))) << formula.toStdString();
    EXPECT_TRUE(formula.contains(QStringLiteral("…") + r->Label13->text() + termino2 + " dr")) << formula.toStdString();
  }
  EXPECT_TRUE(linea(r->Picture1, 1).endsWith(")" + termino2 + " dr")) << linea(r->Picture1, 1).toStdString();
  r->close();
  estado().ModoRadioCorte = true;
  delete Recorte::Cargada();
  r = Recorte::Abrir(*enlace);
  const QString suma = QStringLiteral(" Σi=1…n") + TerminoFuncion(kGSTO, "i") + " dr";
  for (QWidget* dibujo : {r->Picture1, r->Picture2})
    EXPECT_TRUE(linea(dibujo, 0).contains(suma)) << linea(dibujo, 0).toStdString();
  r->close();
  EXPECT_EQ(TerminoFuncion(kGSTO, "2"),
            QString::fromUtf8("C<sub>2</sub> r<sup>n<sub>2</sub></sup> e<sup>−α<sub>2</sub> r − β<sub>2</sub> r²</sup>"));
  EXPECT_EQ(FormulaFuncion(kGSTO), "F(r) = Σ " + TerminoFuncion(kGSTO, "i"));
}

TEST_F(Dialogos, TrimmingPerTermEditsACopy) {
  auto& g = estado();
  g.ModoRadioCorte = false;
  poner("Text2", "1,2,3");
  poner("Text6", "4,3");
  Recorte* r = Recorte::Abrir(*enlace);
  EXPECT_EQ(r->UpDown2->maximum(), 3);
  EXPECT_EQ(r->Label24->text(), "1");
  EXPECT_TRUE(r->Label23->isEnabled());
  r->Option1[1]->click();
  r->UpDown2->setValue(2);
  EXPECT_EQ(r->IndicesF[0]->text(), "2");
  EXPECT_EQ(r->Label9->text(), "3.0000");
  r->Text1->setText("0.5");
  r->Command2_Click();
  EXPECT_EQ(g.TerminosF[2].delta, "0");  // a cancelled edit leaves every width

  r = Recorte::Abrir(*enlace);
  r->Option1[1]->click();
  r->UpDown2->setValue(2);
  r->Text1->setText("9");  // beyond the term's radius 3
  EXPECT_EQ(r->Text1->text(), "3.0000");
  r->UpDown2->setValue(3);  // term 3 has no radius item: 25
  EXPECT_EQ(r->Label9->text(), "25.0000");
  r->Command1_Click();
  EXPECT_EQ(g.TerminosF[2].delta, "3");
  EXPECT_EQ(g.TerminosF[1].delta, "0");
  EXPECT_EQ(g.TipoRecorte, "H");
}

// A dialog loaded unseen (the radius mode does that) shows and stores the
// widths of the project open when it is opened, not those it was loaded with.
TEST_F(Dialogos, TrimmingFillsFromTheSharedStateAtEachOpening) {
  auto& g = estado();
  g.ModoRadioCorte = false;
  poner("Text2", "1,2");
  poner("Text6", "4,3");
  g.TerminosF[1].delta = "0.5";
  g.TerminosF[2].delta = "1";
  g.TipoRecorte = "H";
  Recorte& oculta = Recorte::Instancia(*enlace);
  EXPECT_FALSE(oculta.isVisible());

  // A project opened meanwhile holds other widths.
  g.TerminosF[1].delta = "1.5";
  g.TerminosF[2].delta = "2";
  g.TipoRecorte = "S";
  Recorte* r = Recorte::Abrir(*enlace);
  ASSERT_EQ(r, &oculta);
  EXPECT_EQ(r->Text1->text(), "1.5000");
  EXPECT_TRUE(r->Option1[0]->isChecked());
  r->UpDown2->setValue(2);
  EXPECT_EQ(r->Text1->text(), "2.0000");
  r->Command1_Click();
  EXPECT_EQ(g.TerminosF[1].delta, "1.5");
  EXPECT_EQ(g.TerminosF[2].delta, "2");
  EXPECT_EQ(g.TipoRecorte, "S");

  // A new project meanwhile: no widths, no fall.
  Recorte::Instancia(*enlace);
  for (int i = 1; i <= 100; ++i) g.TerminosF[i].delta = "0";
  g.TipoRecorte = "T";
  r = Recorte::Abrir(*enlace);
  EXPECT_EQ(r->Text1->text(), "0.0000");
  EXPECT_TRUE(r->Option1[2]->isChecked());
  r->Command1_Click();
  EXPECT_EQ(g.TerminosF[1].delta, "0");
  EXPECT_EQ(g.TerminosF[2].delta, "0");
  EXPECT_EQ(g.TipoRecorte, "T");
}

// ---- Monte Carlo intervals ----

TEST_F(Dialogos, MonteCarloRowsDefaultsCheckAndStore) {
  auto& g = estado();
  poner("Text8", "0.5, 3");
  MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
  ASSERT_EQ(m->filas.size(), 2u);
  EXPECT_EQ(m->filas[0].intFIN->text(), "1");
  EXPECT_EQ(m->filas[1].intFIN->text(), "6");
  EXPECT_EQ(m->filas[1].intINI->text(), "0");
  EXPECT_EQ(m->filas[0].EtiquetaInt->text(), QString::fromUtf8("< \u03b2 <"));
  // An unchecked row with equal ends is refused too, named by its row;
  // nothing is stored.
  m->filas[1].MC_Check->click();
  EXPECT_FALSE(m->filas[1].intINI->isEnabled());
  m->filas[0].intINI->setText("0.5");
  m->filas[1].intINI->setText("6.0");
  m->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].titulo, "Error");
  EXPECT_TRUE(falsos.mensajes[0].texto.contains(Mensaje(2262) + " 2: 6.0 "));
  EXPECT_FALSE(g.MCModificado);
  EXPECT_TRUE(m->isVisible());
  m->filas[1].intINI->setText("1");
  m->Command1_Click();
  EXPECT_TRUE(g.MCModificado);
  EXPECT_DOUBLE_EQ(g.IntervaloMCInicial[0], 0.5);
  EXPECT_DOUBLE_EQ(g.IntervaloMCFinal[1], 6.0);
  EXPECT_FALSE(g.MCAplicado[1]);
  // The next opening shows the stored rows; every row unchecked turns the search off.
  enlace->PonerValor("Check3", 1);
  m = MonteCarloForm::Abrir(*enlace);
  EXPECT_EQ(m->filas[0].intINI->text(), "0.5");
  EXPECT_FALSE(m->filas[1].MC_Check->isChecked());
  m->filas[0].MC_Check->click();
  m->Command1_Click();
  EXPECT_EQ(enlace->Valor("Check3"), 0);
  EXPECT_FALSE(g.MCModificado);
  // A list with an empty item opens nothing.
  poner("Text8", "1,,2");
  EXPECT_EQ(MonteCarloForm::Abrir(*enlace), nullptr);
}

// An end typed over keeps every key; the order rule comes when the field is
// left, or on OK; the arrows step from the number typed.
TEST_F(Dialogos, MonteCarloTypedEndKeepsEveryKey) {
  poner("Text8", "0.5");
  MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
  QLineEdit* inicio = m->filas[0].intINI;
  QLineEdit* fin = m->filas[0].intFIN;
  auto teclear = [](QLineEdit* campo, const char* texto) {
    campo->selectAll();
    QTest::keyClicks(campo, QString::fromLatin1(texto));
  };
  auto salir = [](QLineEdit* campo) {
    QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(campo, &fuera);
  };
  inicio->setText("0.1");
  teclear(fin, "0.5");
  EXPECT_EQ(fin->text(), "0.5");
  salir(fin);
  EXPECT_EQ(fin->text(), "0.5");
  teclear(fin, "0.05");
  EXPECT_EQ(fin->text(), "0.05");
  salir(fin);
  EXPECT_EQ(fin->text(), "0.1");
  // Typed below the start and OK at once: the rule, then the refusal.
  teclear(fin, "0.07");
  m->Command1_Click();
  EXPECT_EQ(fin->text(), "0.1");
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto.section('\n', 0, 0), Mensaje(1271));
  // The arrows step from the number in the box.
  teclear(fin, "7");
  m->filas[0].UpDFIN->stepBy(1);
  EXPECT_EQ(fin->text(), "8");
  teclear(inicio, "2.5");
  m->filas[0].UpDINI->stepBy(-1);
  EXPECT_EQ(inicio->text(), "2");
  m->Command1_Click();
  EXPECT_FALSE(m->isVisible());
  EXPECT_DOUBLE_EQ(estado().IntervaloMCInicial[0], 2.0);
  EXPECT_DOUBLE_EQ(estado().IntervaloMCFinal[0], 8.0);
}

// An end emptied with the keys stays empty while it holds the focus, so the
// typed end is the end; left empty it stays empty, nothing standing in for
// it, and OK names it.
TEST_F(Dialogos, MonteCarloEmptiedEndTakesWhatIsTyped) {
  poner("Text8", "0.5");
  MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
  m->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m));
  QLineEdit* fin = m->filas[0].intFIN;
  fin->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(fin, Qt::Key_End);
  QTest::keyClick(fin, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(fin, Qt::Key_Backspace);
  EXPECT_EQ(fin->text(), "");
  QTest::keyClicks(fin, "2.5");
  EXPECT_EQ(fin->text(), "2.5");
  m->filas[0].intINI->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(fin->text(), "2.5");
  fin->setFocus(Qt::TabFocusReason);
  fin->selectAll();
  QTest::keyClick(fin, Qt::Key_Backspace);
  EXPECT_EQ(fin->text(), "");
  m->filas[0].intINI->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(fin->text(), "");
  falsos.mensajes.clear();
  m->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2260) + "\n" + Mensaje(2262) + " 1: " + Mensaje(2520));
  EXPECT_TRUE(m->isVisible());
}

// A pasted value that is not a number is told as such; a fault in a row out
// of view brings the row into view.
TEST_F(Dialogos, MonteCarloFaultOutOfViewIsShown) {
  QStringList exps;
  for (int i = 1; i <= 12; ++i) exps << QString::number(i);
  poner("Text8", exps.join(','));
  MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
  QApplication::processEvents();
  MonteCarloForm::Fila& ultima = m->filas[11];
  auto aLaVista = [&] {
    const QRect vista = m->Picture1->viewport()->rect();
    const QRect fila(ultima.intFIN->mapTo(m->Picture1->viewport(), QPoint(0, 0)), ultima.intFIN->size());
    return vista.contains(fila);
  };
  ASSERT_FALSE(aLaVista());
  ultima.intFIN->setText("0.2abc");
  ultima.MC_Check->click();
  m->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto.section('\n', 0, 0), Mensaje(2260));
  EXPECT_TRUE(falsos.mensajes[0].texto.contains(Mensaje(2262) + " 12: \"0.2abc\""));
  EXPECT_TRUE(aLaVista());
  EXPECT_TRUE(m->isVisible());
}

// Each end is shown whole, in both languages, also at 100 rows with ends of
// many digits; an end wider than its field (typed there) shows its start
// once the field is left.
TEST_F(Dialogos, MonteCarloEndsAreShownWhole) {
  QStringList exps;
  for (int i = 1; i <= 100; ++i) exps << (i % 2 ? QStringLiteral("8721493.696119") : QString::number(i) + "e-7");
  poner("Text8", exps.join(','));
  for (const char* idioma : {"English", "Español"}) {
    SCOPED_TRACE(idioma);
    estado().IdiomaActual = QString::fromUtf8(idioma);
    MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
    ASSERT_NE(m, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(m->filas.size(), 100u);
    EXPECT_EQ(m->filas[0].intFIN->text(), "17442987.392238");
    EXPECT_EQ(m->filas[1].intFIN->text(), "4E-07");
    for (const MonteCarloForm::Fila& f : m->filas)
      for (QLineEdit* campo : {f.intINI, f.intFIN}) {
        // The text fits between the field's frame and its margins.
        const int marco = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo);
        EXPECT_LE(campo->fontMetrics().horizontalAdvance(campo->text()), campo->width() - 2 * marco - 4 - 1)
            << campo->text().toStdString();
        EXPECT_EQ(campo->cursorPosition(), 0);
      }
    m->close();
  }
  MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
  QLineEdit* fin = m->filas[0].intFIN;
  fin->setFocus();
  fin->selectAll();
  QTest::keyClicks(fin, QStringLiteral("123456789012345678901234567890.5"));
  EXPECT_EQ(fin->cursorPosition(), fin->text().size());
  m->filas[0].intINI->setFocus();
  QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(fin, &fuera);
  EXPECT_EQ(fin->text(), "123456789012345678901234567890.5");
  EXPECT_EQ(fin->cursorPosition(), 0);
}

// The headings stand over their columns in both languages, side by side.
TEST_F(Dialogos, MonteCarloHeadingsStandOverTheirColumns) {
  poner("Text8", "0.5,2.0");
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    MonteCarloForm* m = MonteCarloForm::Abrir(*enlace);
    QApplication::processEvents();
    const MonteCarloForm::Fila& f = m->filas[0];
    auto x = [m](const QWidget* w) { return w->mapTo(m, QPoint(0, 0)).x(); };
    auto derecha = [&](const QWidget* w) { return x(w) + w->width(); };
    const auto* numero = m->findChild<QLabel*>("Label2");
    const auto* exponente = m->findChild<QLabel*>("Label3");
    const auto* intervalo = m->findChild<QLabel*>("Label5");
    const auto* casilla = m->findChild<QLabel*>("Label6");
    EXPECT_EQ(x(numero), x(f.EtiquetaExp)) << idioma;
    EXPECT_EQ(x(exponente), x(f.Exponente)) << idioma;
    EXPECT_LE(derecha(numero), x(exponente)) << idioma;
    EXPECT_LE(derecha(exponente), x(intervalo)) << idioma;
    EXPECT_LE(derecha(intervalo), x(casilla)) << idioma;
    EXPECT_GE(x(intervalo), x(f.intINI)) << idioma;
    EXPECT_LE(derecha(intervalo), derecha(f.UpDFIN)) << idioma;
    EXPECT_LE(x(casilla), x(f.MC_Check)) << idioma;
    EXPECT_GE(derecha(casilla), derecha(f.MC_Check)) << idioma;
    // Each heading is shown whole.
    for (const QLabel* l : {numero, intervalo, casilla})
      EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << idioma << l->text().toStdString();
    EXPECT_GE(exponente->height(), exponente->heightForWidth(exponente->width())) << idioma;
    m->close();
  }
}

// ---- automatic exponents ----

TEST_F(Dialogos, AutomaticExponentsOnAndOff) {
  auto& g = estado();
  g.ExpAutomaticos = "N";
  g.ExpFijos[0] = g.ExpFijos[3] = true;
  poner("Text3", "3");
  poner("text4", "1,1,1");
  CalcExponentes::Abrir(*enlace)->Command1_Click(0);
  EXPECT_EQ(g.ExpAutomaticos, "Y");
  EXPECT_FALSE(g.ExpFijos[3]);
  EXPECT_TRUE(g.ExpFijos[0]);
  EXPECT_FALSE(enlace->Habilitado("Text8"));
  EXPECT_FALSE(enlace->Habilitado("Command3"));
  EXPECT_EQ(texto("Text8"), Mensaje(1284));
  EXPECT_EQ(texto("Text3"), "3");
  auto* boton = principal->findChild<chameleonButton*>("calcExpAut");
  EXPECT_EQ(boton->backColor(), 0xFF8080u);
  CalcExponentes::Abrir(*enlace)->Command1_Click(1);
  EXPECT_EQ(g.ExpAutomaticos, "N");
  EXPECT_EQ(texto("Text8"), "1.0");
  EXPECT_EQ(texto("Text3"), "1");
  EXPECT_EQ(texto("text4"), "0");
  EXPECT_TRUE(enlace->Habilitado("Command3"));
  EXPECT_EQ(boton->backColor(), 0xC0C0C0u);
  // Cancel while off changes nothing.
  poner("Text3", "4");
  CalcExponentes::Abrir(*enlace)->Command1_Click(1);
  EXPECT_EQ(texto("Text3"), "4");
}

// OK is the default button: Enter presses it unless a focused button takes
// Enter itself (on the focused Cancel it cancels); Escape closes the dialog
// as its close box does, so with automatic exponents on it leaves them on
// and the panel as it was, where Cancel turns them off and resets the panel;
// Enter with Shift held does nothing. A key sent to the dialog itself is one
// pressed where no control uses it. A key that leaves the mode as it was
// leaves the panel as it was.
TEST_F(Dialogos, AutomaticExponentsAnswerEnterAndEscape) {
  struct Caso {
    const char* que;
    const char* antes;  // ExpAutomaticos when the dialog opens
    const char* foco;   // nullptr: the dialog itself
    Qt::Key tecla;
    Qt::KeyboardModifiers teclas;
    bool cerrado;
    const char* modo;  // ExpAutomaticos afterwards
  };
  const Caso casos[] = {
      {"Enter on OK", "N", "Command1(0)", Qt::Key_Return, {}, true, "Y"},
      {"Enter in the dialog", "N", nullptr, Qt::Key_Return, {}, true, "Y"},
      {"keypad Enter in the dialog", "N", nullptr, Qt::Key_Enter, Qt::KeypadModifier, true, "Y"},
      {"Enter on Cancel", "N", "Command1(1)", Qt::Key_Return, {}, true, "N"},
      {"Enter on Cancel, automatic on", "Y", "Command1(1)", Qt::Key_Return, {}, true, "N"},
      {"Escape on OK", "N", "Command1(0)", Qt::Key_Escape, {}, true, "N"},
      {"Escape in the dialog", "N", nullptr, Qt::Key_Escape, {}, true, "N"},
      {"Escape in the dialog, automatic on", "Y", nullptr, Qt::Key_Escape, {}, true, "Y"},
      {"Escape on Cancel, automatic on", "Y", "Command1(1)", Qt::Key_Escape, {}, true, "Y"},
      {"Shift+Enter in the dialog", "N", nullptr, Qt::Key_Return, Qt::ShiftModifier, false, "N"},
  };
  auto* boton = principal->findChild<chameleonButton*>("calcExpAut");
  // The panel's texts, Text8's and Command3's enabled state and the mode
  // button's colour.
  auto panel = [&] {
    return QStringList{texto("Text3"), texto("text4"), texto("Text8"),
                       QString::number(enlace->Habilitado("Text8")), QString::number(enlace->Habilitado("Command3")),
                       QString::number(boton->backColor(), 16)}
        .join(QStringLiteral(" | "))
        .toStdString();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    estado().ExpAutomaticos = "N";
    CalcExponentes::PonerAspecto(*enlace, false);
    poner("Text8", "0.5");
    if (std::string_view(c.antes) == "Y") CalcExponentes::Abrir(*enlace)->Command1_Click(0);
    poner("Text3", "3");
    poner("text4", "1,2,3");
    const std::string antes = panel();
    CalcExponentes* d = CalcExponentes::Abrir(*enlace);
    EXPECT_TRUE(d->Command1[0]->isDefault());
    QWidget* destino = c.foco ? d->findChild<QWidget*>(c.foco) : d;
    ASSERT_TRUE(destino);
    QTest::keyClick(destino, c.tecla, c.teclas);
    EXPECT_EQ(CalcExponentes::Abierto() == nullptr, c.cerrado);
    EXPECT_EQ(principal->isEnabled(), c.cerrado);
    EXPECT_EQ(estado().ExpAutomaticos.toStdString(), c.modo);
    if (std::string_view(c.modo) == c.antes) {
      EXPECT_EQ(panel(), antes);
    }
    if (CalcExponentes::Abierto()) d->close();
  }
}

// The title names the dialog without the main window's caption's closing
// comma, and the window is wide enough for a title bar to show all of it,
// in either language.
TEST_F(Dialogos, AutomaticExponentsTitleIsWholeAndFits) {
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    CalcExponentes* c = CalcExponentes::Abrir(*enlace);
    const QString titulo = c->windowTitle();
    EXPECT_FALSE(titulo.endsWith(',')) << idioma;
    EXPECT_EQ(titulo + ',', Mensaje(27)) << idioma;
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    EXPECT_GE(c->width(), QFontMetrics(negrita).horizontalAdvance(titulo) + 100) << idioma;
    c->close();
  }
}

// ---- normalisation and radius mode ----

TEST_F(Dialogos, NormalisationPresetsAndChoices) {
  auto& g = estado();
  // Presets load the dialogs unseen.
  Normalizacion& n = Normalizacion::Instancia(*enlace);
  EXPECT_FALSE(n.isVisible());
  EXPECT_EQ(texto("Text21"), Mensaje(1217));
  EXPECT_TRUE(n.Option1[0]->isChecked());
  QTest::mouseClick(n.findChild<QWidget*>("chameleonButton3"), Qt::LeftButton);
  EXPECT_TRUE(g.NormGTO);
  EXPECT_TRUE(g.NormGTOAnterior);
  EXPECT_EQ(texto("Text21"), Mensaje(1218));

  g.NormBO = true;
  NormalizacionBO& bo = NormalizacionBO::Instancia(*enlace);
  EXPECT_TRUE(bo.Option1[1]->isChecked());
  EXPECT_EQ(texto("Text22"), Mensaje(1279));
  bo.ElegirOpcion(0);
  EXPECT_FALSE(g.NormBO);
  EXPECT_EQ(texto("Text22"), Mensaje(1280));
  EXPECT_EQ(bo.Label3[2]->palette().color(QPalette::WindowText), QColor(255, 128, 0));
  EXPECT_TRUE(principal->isEnabled());
}

TEST_F(Dialogos, RadiusModeSwitchesTheScanAndTheTrimmingLabels) {
  auto& g = estado();
  g.ScanActivo = g.ScanEnCurso = true;
  g.RadioInicialScan = 1;
  enlace->PonerValor("Check1", 1);
  RadioCorte* rc = RadioCorte::Abrir(*enlace);
  EXPECT_EQ(texto("Label2"), Mensaje(1222));
  EXPECT_FALSE(enlace->Habilitado("Command18"));
  QTest::mouseClick(rc->findChild<QWidget*>("Picture2"), Qt::LeftButton);
  EXPECT_TRUE(rc->Option1[1]->isChecked());
  EXPECT_FALSE(g.ModoRadioCorte);
  EXPECT_FALSE(g.ModoRadioCorteAnterior);
  EXPECT_FALSE(g.ScanActivo);
  EXPECT_EQ(g.RadioInicialScan, 0.0);
  EXPECT_FALSE(enlace->Habilitado("btscan"));
  EXPECT_TRUE(enlace->Habilitado("Command18"));
  EXPECT_FALSE(principal->isEnabled());  // the dialog is still open
  Recorte* r = Recorte::Cargada();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->isVisible());
  EXPECT_EQ(r->IndicesF[0]->text(), "1");
  EXPECT_TRUE(r->Label23->isEnabled());
  rc->ElegirOpcion(0);
  EXPECT_TRUE(enlace->Habilitado("btscan"));
  EXPECT_EQ(r->Label24->text(), "n");
  EXPECT_FALSE(g.ScanActivo);
  // Under the forced S-BO regime the user's choice is not overwritten.
  principal->tabs->setCurrentIndex(3);
  rc->ElegirOpcion(1);
  EXPECT_TRUE(g.ModoRadioCorteAnterior);
}

// ---- function values ----

TEST_F(Dialogos, FunctionValuesWindow) {
  auto& g = estado();
  EXPECT_EQ(FuncionF::Abrir(*enlace), nullptr);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, "There is no fit result yet. Run a fit first.");

  principal->findChild<QTextEdit*>("rtbres")->setPlainText("F(r) ...");
  g.NumFuncionesF = 1;
  g.TerminosF[1] = {"1", "0", "2", "0", "0", "0", "25", "0"};
  g.TerminosG[1] = {"1", "1", "0"};
  falsos.portapapelesTexto = "kept";
  FuncionF* f = FuncionF::Abrir(*enlace);
  ASSERT_TRUE(f);
  EXPECT_EQ(g.RecorteFuncionF, 0.0);
  EXPECT_FALSE(f->FuncOrig[1]->isEnabled());
  EXPECT_TRUE(f->RichTextBox1->toPlainText().contains("F(r) = 2.000 Exp(-1.000 r)"));
  EXPECT_TRUE(f->RichTextBox1->document()->toHtml().contains("<img"));
  EXPECT_EQ(falsos.portapapelesTexto, "kept");
  EXPECT_EQ(falsos.portapapelesVaciado, 0);
  f->Text3->selectAll();
  QTest::keyClicks(f->Text3, "30");
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(g.FilasFuncionF, 2);  // r = 3, then 30 cut to 25
  EXPECT_EQ(f->Tabla->item(0, 0)->text(), "3.0000");
  EXPECT_EQ(f->Tabla->item(1, 0)->text(), "25.0000");
  EXPECT_EQ(f->Tabla->item(0, 1)->text(), "0.0995741367");
  QTest::keyClick(f->Text3, Qt::Key_Minus);  // a negative radius is refused
  EXPECT_EQ(f->Text3->text(), "25.0");
  f->FuncOrig_Click(2);
  EXPECT_EQ(g.FilasFuncionF, 0);
  f->Text3->setText("1");
  EXPECT_EQ(f->Tabla->item(0, 1)->text(), "0.3678794412");
  f->close();

  // Trimming on with one radius per term: the trimmed view is offered.
  enlace->PonerValor("Check1", 1);
  g.ModoRadioCorte = false;
  f = FuncionF::Abrir(*enlace);
  EXPECT_EQ(g.RecorteFuncionF, -1.0);
  EXPECT_TRUE(f->FuncOrig[1]->isEnabled());
}

// ---- text-table entry ----

TEST_F(Dialogos, TextTableRoundTripOnEveryTab) {
  const char* campos[4][4] = {{"Text2", "Text12", "Text1", nullptr},
                              {"Textextend1", "Text10", "Text11", nullptr},
                              {"Text14", "Text15", "Text13", "Text16"},
                              {"Text17", "Text18", nullptr, nullptr}};
  for (int tab = 0; tab < 4; ++tab) {
    principal->tabs->setCurrentIndex(tab);
    Entrada* e = Entrada::Abrir(*enlace);
    EXPECT_FALSE(e->windowTitle().isEmpty());
    e->Text1->setPlainText("-0.5 1.0E-3 2 3\n1.5 2 0 1");  // unterminated last line
    const int columnas = tab == 2 ? 4 : tab == 3 ? 2 : 3;
    if (columnas < 4) {
      // Too many values: nothing is written.
      e->Command1_Click(0);
      EXPECT_EQ(falsos.mensajes.back().texto, Mensaje(1342));
      EXPECT_EQ(texto(campos[tab][0]), "");
      QStringList lineas;
      for (const QString& l : e->Text1->toPlainText().split('\n')) lineas << l.split(' ').mid(0, columnas).join(' ');
      e->Text1->setPlainText(lineas.join('\n'));
    }
    e->Command1_Click(0);
    EXPECT_FALSE(e->isVisible()) << tab;
    EXPECT_EQ(texto(campos[tab][0]), "-0.5,1.5") << tab;
    EXPECT_EQ(texto(campos[tab][1]), "1.0E-3,2") << tab;
    // Filling again and accepting unchanged keeps every list.
    e = Entrada::Abrir(*enlace);
    e->Command1_Click(0);
    for (int c = 0; c < columnas; ++c) EXPECT_EQ(texto(campos[tab][c]).count(','), 1) << tab << c;
    EXPECT_EQ(texto(campos[tab][0]), "-0.5,1.5") << tab;
  }
  principal->tabs->setCurrentIndex(4);
  Entrada* e = Entrada::Abrir(*enlace);
  EXPECT_EQ(e->Text1->toPlainText(), "");
  e->Text1->setPlainText("1 2");
  e->Command1_Click(0);
  EXPECT_FALSE(e->isVisible());
}

// ---- captions ----

TEST_F(Dialogos, NoCaptionIsEmptyInEitherLanguage) {
  const std::vector<int> mensajes = {
      25,   27,   53,   1014, 1028, 1029, 1038, 1039, 1075, 1076, 1077, 1078, 1079, 1115, 1119, 1124, 1127, 1128,
      1130, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1211, 1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220,
      1221, 1222, 1223, 1225, 1226, 1227, 1228, 1229, 1230, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239,
      1240, 1242, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1269, 1270, 1271,
      1274, 1277, 1278, 1279, 1280, 1283, 1284, 1301, 1302, 1311, 1339, 1342, 1464, 2440};
  principal->findChild<QTextEdit*>("rtbres")->setPlainText("F(r)");
  poner("Text8", "1");
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    for (int n : mensajes) EXPECT_FALSE(Mensaje(n).isEmpty()) << idioma << " " << n;
    for (int tab : {0, 1, 2, 3}) {
      principal->tabs->setCurrentIndex(tab);
      for (QWidget* w : std::initializer_list<QWidget*>{Lista2::Abrir(*enlace, tab + 1), Entrada::Abrir(*enlace)}) {
        EXPECT_FALSE(w->windowTitle().trimmed().isEmpty()) << idioma << " " << w->objectName().toStdString();
        w->close();
      }
    }
    // The trimming dialog's two group headings speak the language too.
    Recorte* r = Recorte::Abrir(*enlace);
    EXPECT_EQ(r->findChild<QGroupBox*>("Label16")->title(), Mensaje(1127)) << idioma;
    EXPECT_EQ(r->findChild<QGroupBox*>("Label17")->title(), Mensaje(1128)) << idioma;
    r->close();
    for (QWidget* w : std::initializer_list<QWidget*>{Recorte::Abrir(*enlace), MonteCarloForm::Abrir(*enlace),
                                                      CalcExponentes::Abrir(*enlace), FuncionF::Abrir(*enlace)}) {
      EXPECT_FALSE(w->windowTitle().trimmed().isEmpty()) << idioma << " " << w->objectName().toStdString();
      w->close();
    }
  }
}
