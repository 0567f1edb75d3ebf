// Printing of the plot with its results text on the recording printer, and
// the copy of the plot picture to the clipboard.
//
// Recording printer metrics: 120 twips per character and 230 per line at
// 10 points (460 per line at 20 points), page 11906 x 16838 twips.
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/ctrgraficas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

constexpr double kAlto = 16838, kAncho = 11906;

struct Impresion {
  ServiciosFalsos falsos;
  ctrgraficas ctr;
  explicit Impresion(int alto = 320) {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
    Curva c;
    c.Visible = -1;
    c.NumPuntos = 2;
    c.TipoAjuste = 1;
    c.Grosor = 3;
    c.Color = 12;
    c.Puntos.ReDim(2);
    c.Puntos(1) = {0, 0};
    c.Puntos(2) = {10, 1};
    c.Titulo = QStringLiteral("F(r)");
    c.PosX = c.PosY = 1;
    estado().Curvas[1] = c;
    ctr.resize(533, alto);
    ctr.show();
    ctr.setTituloCaption(QStringLiteral("Radial functions"));
    ctr.setLeyendXCaption(QStringLiteral("r"));
    ctr.actualiza();
  }
  const ImpresoraGrabadora::Grabacion& imprimir(const QString& texto) {
    ctr.Imprimir_grafica(texto, ctr.TituloCaption(), QStringLiteral("Date: 01-02-2026"));
    EXPECT_EQ(falsos.impresiones.size(), 1u);
    return *falsos.impresiones.back();
  }
};

const ImpresoraGrabadora::Texto* buscar(const ImpresoraGrabadora::Grabacion& g, const QString& s) {
  for (const auto& t : g.textos)
    if (t.texto == s) return &t;
  return nullptr;
}

}  // namespace

TEST(PlotPrint, PageLayout) {
  Impresion t;
  const auto& g = t.imprimir(QStringLiteral("A\nB"));
  EXPECT_TRUE(g.papelA4);
  EXPECT_TRUE(g.terminada);
  EXPECT_EQ(g.fuente, "Courier New");
  // Title block at 20 points from y = 500: two blank lines, then the title.
  const auto* titulo = buscar(g, "Radial functions");
  ASSERT_TRUE(titulo);
  EXPECT_DOUBLE_EQ(titulo->y, 500 + 2 * 460);
  EXPECT_DOUBLE_EQ(titulo->x, (kAncho - 16 * 240) / 2);
  // The picture of the plot region, centred, at its own size, below the block.
  ASSERT_EQ(g.imagenes.size(), 1u);
  const auto& img = g.imagenes[0];
  EXPECT_EQ(img.tamano, t.ctr.frmgrafico()->size());
  EXPECT_DOUBLE_EQ(img.ancho, 533 * 15);
  EXPECT_DOUBLE_EQ(img.alto, t.ctr.frmgrafico()->height() * 15);
  EXPECT_DOUBLE_EQ(img.x, (kAncho - img.ancho) / 2);
  EXPECT_DOUBLE_EQ(img.y, 500 + 5 * 460);
  // The text at the left margin from y = 9850, one 10-point line apart.
  const auto* a = buscar(g, "A");
  const auto* b = buscar(g, "B");
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(a->x, 1440);
  EXPECT_DOUBLE_EQ(a->y, 9850);
  EXPECT_DOUBLE_EQ(b->x, 1440);
  EXPECT_DOUBLE_EQ(b->y, 9850 + 230);
  // The date line closes the page, centred at the bottom limit.
  const auto& fecha = g.textos.back();
  EXPECT_EQ(fecha.texto, "Date: 01-02-2026");
  EXPECT_DOUBLE_EQ(fecha.x, (kAncho - 16 * 120) / 2);
  EXPECT_GE(fecha.y, kAlto - 1000);
  EXPECT_LT(fecha.y, kAlto);
  EXPECT_EQ(g.paginasNuevas, 0);
}

TEST(PlotPrint, WordsSpacesTabsAndLineEnds) {
  struct Caso {
    const char* texto;
    const char* palabra;
    double x, y;
  };
  const Caso casos[] = {
      {"A\r\nB", "B", 1440, 9850 + 230},               // CR dropped
      {"a\tb", "b", 1440 + 10 * 120, 9850},            // next tab stop
      {"abcdefghij\tb", "b", 1440 + 20 * 120, 9850},   // on a stop: the next one
      {"x  y", "y", 1440 + 3 * 120, 9850},             // every space printed
  };
  for (const Caso& c : casos) {
    Impresion t;
    const auto& g = t.imprimir(QString::fromLatin1(c.texto));
    const auto* w = buscar(g, c.palabra);
    ASSERT_TRUE(w) << c.texto;
    EXPECT_DOUBLE_EQ(w->x, c.x) << c.texto;
    EXPECT_DOUBLE_EQ(w->y, c.y) << c.texto;
  }
  // A word wider than the line goes whole onto a line of its own.
  Impresion t;
  const QString largo(100, QLatin1Char('W'));
  const auto& g = t.imprimir(QStringLiteral("ab ") + largo);
  const auto* w = buscar(g, largo);
  ASSERT_TRUE(w);
  EXPECT_DOUBLE_EQ(w->x, 1440);
  EXPECT_DOUBLE_EQ(w->y, 9850 + 230);
}

TEST(PlotPrint, PageBreaks) {
  // A forced break: page footer, the title again on the next page, the
  // token itself not printed.
  {
    Impresion t;
    const auto& g = t.imprimir(QStringLiteral("A .../... B"));
    EXPECT_TRUE(g.TextosDePagina(1).contains("Page: 1"));
    EXPECT_TRUE(g.TextosDePagina(1).contains("A"));
    EXPECT_TRUE(g.TextosDePagina(2).contains("Radial functions"));
    EXPECT_TRUE(g.TextosDePagina(2).contains("B"));
    EXPECT_FALSE(buscar(g, ".../..."));
  }
  // Line feeds that reach the bottom start a new sheet: nothing is printed
  // over what is already on a page, nothing below its end.
  Impresion t;
  QStringList lineas;
  for (int i = 1; i <= 60; ++i) lineas << QStringLiteral("L%1").arg(i);
  const auto& g = t.imprimir(lineas.join(QLatin1Char('\n')));
  EXPECT_GE(g.paginasNuevas, 1);
  EXPECT_TRUE(g.TextosDePagina(2).contains("Radial functions"));
  EXPECT_TRUE(g.TextosDePagina(2).contains("L60"));
  int pagina = 0;
  double y = -1;
  for (const auto& tx : g.textos) {
    if (tx.pagina != pagina) {
      pagina = tx.pagina;
      y = -1;
    }
    EXPECT_GE(tx.y, y) << tx.texto.toStdString() << " page " << tx.pagina;
    EXPECT_LT(tx.y, kAlto) << tx.texto.toStdString();
    y = tx.y;
  }
}

// In a Spanish session the page footer and the date line are Spanish, the
// date written day first.
TEST(PlotPrint, FootersInTheWindowsLanguage) {
  Impresion t;
  estado().IdiomaActual = QString::fromUtf8("Español");
  t.ctr.setTextResult(QStringLiteral("A .../... B"));
  QTest::mouseClick(t.ctr.btprint(), Qt::LeftButton);
  ASSERT_EQ(t.falsos.impresiones.size(), 1u);
  const auto& g = *t.falsos.impresiones[0];
  EXPECT_TRUE(g.TextosDePagina(1).contains(QString::fromUtf8("Página: 1")));
  const QDate hoy = QDate::currentDate();
  const QString fecha = g.textos.back().texto;
  // The day may turn while the test runs.
  EXPECT_TRUE(fecha == "Fecha: " + hoy.toString("dd/MM/yyyy") ||
              fecha == "Fecha: " + hoy.addDays(1).toString("dd/MM/yyyy"))
      << fecha.toStdString();
}

TEST(PlotPrint, TextStartsBelowATallPicture) {
  Impresion t(800);
  const auto& g = t.imprimir(QStringLiteral("A"));
  ASSERT_EQ(g.imagenes.size(), 1u);
  const double fondo = g.imagenes[0].y + g.imagenes[0].alto;
  ASSERT_GT(fondo, 9850);
  const auto* a = buscar(g, "A");
  ASSERT_TRUE(a);
  EXPECT_GT(a->y, fondo);
}

// Whatever the window's size, the picture fits the page: at its own size
// where it fits, otherwise scaled down to the printable width or to the
// room above the text's bottom limit less a line, its aspect kept, centred;
// the text follows below it.
TEST(PlotPrint, ThePictureFitsThePageWhateverTheWindowsSize) {
  const struct {
    const char* que;
    int ancho, alto;
    bool escalada;
  } casos[] = {
      {"the window's usual size", 533, 320, false},
      {"widened", 1600, 320, true},
      {"widened and heightened", 1600, 1000, true},
      {"a tall narrow window", 500, 1400, true},
      {"as wide as the page", 793, 320, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Impresion t(c.alto);
    t.ctr.resize(c.ancho, c.alto);
    t.ctr.actualiza();
    const auto& g = t.imprimir(QStringLiteral("A"));
    ASSERT_EQ(g.imagenes.size(), 1u);
    const auto& img = g.imagenes[0];
    const QSize region = t.ctr.frmgrafico()->size();
    EXPECT_EQ(img.tamano, region);
    EXPECT_GE(img.x, 0);
    EXPECT_LE(img.x + img.ancho, kAncho + 1e-6);
    EXPECT_DOUBLE_EQ(img.x, (kAncho - img.ancho) / 2);
    EXPECT_LE(img.y + img.alto, kAlto - 1000 - 230 + 1e-6);
    EXPECT_NEAR(img.ancho / img.alto, double(region.width()) / region.height(), 1e-9);
    EXPECT_EQ(img.ancho < region.width() * 15 - 1e-6, c.escalada);
    if (c.escalada) {  // scaled no more than it must be: one side meets its limit
      EXPECT_TRUE(std::abs(img.ancho - kAncho) < 1e-6 || std::abs(img.y + img.alto - (kAlto - 1000 - 230)) < 1e-6);
    }
    const auto* a = buscar(g, "A");
    ASSERT_TRUE(a);
    EXPECT_GE(a->y, std::max(9850.0, img.y + img.alto));
    EXPECT_LE(a->y, kAlto - 1000);
  }
}

TEST(PlotPrint, PrintButtonAndFailures) {
  Impresion t;
  t.ctr.setTextResult(QStringLiteral("F(r) report"));
  QTest::mouseClick(t.ctr.btprint(), Qt::LeftButton);
  ASSERT_EQ(t.falsos.impresiones.size(), 1u);
  const auto& g = *t.falsos.impresiones[0];
  EXPECT_TRUE(buscar(g, "report"));
  EXPECT_TRUE(QRegularExpression("^Date: \\d\\d-\\d\\d-\\d{4}$").match(g.textos.back().texto).hasMatch());
  EXPECT_TRUE(t.falsos.mensajes.empty());
  // A printer that cannot start the job: reported, nothing hangs.
  t.falsos.impresoraFalla = true;
  QTest::mouseClick(t.ctr.btprint(), Qt::LeftButton);
  ASSERT_EQ(t.falsos.mensajes.size(), 1u);
  EXPECT_TRUE(t.falsos.mensajes[0].texto.startsWith(Mensaje(60)));
  EXPECT_FALSE(Mensaje(60).isEmpty());
  EXPECT_EQ(t.falsos.mensajes[0].estilo, mb::Critical);
  // No printer set up: the PDF file the job went to is named.
  t.falsos.impresoraFalla = false;
  t.falsos.impresoraPdf = QStringLiteral("/home/user/Documents/VEQ-KRT/print-1.pdf");
  QTest::mouseClick(t.ctr.btprint(), Qt::LeftButton);
  ASSERT_EQ(t.falsos.mensajes.size(), 2u);
  EXPECT_EQ(t.falsos.mensajes[1].texto, Mensaje(1456) + "\n/home/user/Documents/VEQ-KRT/print-1.pdf");
  EXPECT_EQ(t.falsos.mensajes[1].estilo, mb::Information);
}

TEST(PlotPrint, ClipboardPictureOfThePlotRegion) {
  Impresion t;
  QTest::mouseClick(t.ctr.btclipb(), Qt::LeftButton);
  EXPECT_EQ(t.falsos.portapapelesVaciado, 1);
  const QImage& img = t.falsos.portapapelesImagen;
  EXPECT_EQ(img.size(), t.ctr.frmgrafico()->size());
  EXPECT_EQ(img.size(), QSize(533, 320 - 87));  // the footer is not part of it
  // The curve appears where the surface shows it.
  const QPoint p = t.ctr.pctgrafico()->pos() + t.ctr.pctgrafico()->APixel(5, 0.5).toPoint();
  bool rojo = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (img.pixelColor(p + QPoint(dx, dy)) == QColor(255, 0, 0)) rojo = true;
  EXPECT_TRUE(rojo);
  EXPECT_TRUE(t.falsos.mensajes.empty());
  EXPECT_TRUE(t.falsos.impresiones.empty());
}
