// Page layout of the text printing on the recording printer: A4 of 11906 x 16838
// twips, 120 twips per character and 230 per line at 10 points.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/imprimir.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

using Texto = ImpresoraGrabadora::Texto;

constexpr double kPrimera = 2410;  // first text line below a header: 800 + 7 lines of 230
constexpr double kLimite = 16838 - 1000;

const Texto* buscar(const ImpresoraGrabadora& p, const QString& t, int desde = 0) {
  int k = 0;
  for (const auto& x : p.g->textos)
    if (x.texto == t && k++ >= desde) return &x;
  return nullptr;
}

QStringList footers(const ImpresoraGrabadora& p) {
  QStringList r;
  for (const auto& x : p.g->textos)
    if (x.texto.startsWith(QString::fromUtf8("Página: "))) r << QStringLiteral("%1@%2").arg(x.texto).arg(x.pagina);
  return r;
}

}  // namespace

TEST(FoundationImprimir, EmptyTextIsOnePageWithHeaderAndFooterAtTheBottom) {
  ImpresoraGrabadora p;
  ASSERT_TRUE(ImprimirTexto(p, QString(), "Title", "Sub"));
  EXPECT_TRUE(p.g->papelA4);
  EXPECT_EQ(p.FontName(), QStringLiteral("Courier New"));
  EXPECT_EQ(p.FontSize(), 10.0);
  EXPECT_EQ(p.g->TextosDePagina(1), (QStringList{" ", " ", "Title", " ", "Sub", " ", QString::fromUtf8("Página: 1")}));
  const Texto* titulo = buscar(p, "Title");
  ASSERT_TRUE(titulo);
  EXPECT_DOUBLE_EQ(titulo->y, 800 + 2 * 230);
  EXPECT_DOUBLE_EQ(titulo->x, (11906 - 5 * 120) / 2.0);
  const Texto& pie = p.g->textos.back();
  EXPECT_GT(pie.y, kLimite);
  EXPECT_LT(pie.y + 230, 16838);
  EXPECT_DOUBLE_EQ(pie.x, (11906 - 9 * 120) / 2.0);
  EXPECT_EQ(p.g->paginasNuevas, 0);  // no blank sheet after the last footer
  EXPECT_TRUE(p.g->terminada);
}

TEST(FoundationImprimir, WordsBlanksTabsAndLineEnds) {
  struct Caso {
    const char* texto;
    const char* palabra;
    double x, y;
  };
  const Caso casos[] = {
      {"\tx", "x", 1440 + 10 * 120, kPrimera},              // a tab at the margin goes to column 10
      {"abc\tx", "x", 1440 + 10 * 120, kPrimera},
      {"0123456789\tx", "x", 1440 + 20 * 120, kPrimera},     // a tab on a stop moves to the next one
      {"ab  cd", "cd", 1440 + 4 * 120, kPrimera},           // blanks print as blanks
      {"l1\r\nl2\r\n", "l2", 1440, kPrimera + 230},          // CR LF: one printed line per text line
      {"l1\rl2", "l2", 1440 + 2 * 120, kPrimera},            // a lone CR does not end the line
      {"a.../...b", "a.../...b", 1440, kPrimera},            // the token counts only as a whole word
  };
  for (const auto& c : casos) {
    ImpresoraGrabadora p;
    ASSERT_TRUE(ImprimirTexto(p, QString::fromUtf8(c.texto), "T", ""));
    const Texto* t = buscar(p, QString::fromUtf8(c.palabra));
    ASSERT_TRUE(t) << c.texto;
    EXPECT_DOUBLE_EQ(t->x, c.x) << c.texto;
    EXPECT_DOUBLE_EQ(t->y, c.y - 2 * 230) << c.texto;  // no subtitle: two lines less in the header
    EXPECT_EQ(t->pagina, 1) << c.texto;
  }
}

TEST(FoundationImprimir, WrapAtTheRightEdge) {
  // "w000 " is 600 twips: 17 words fit between 1440 and 11906, the 18th wraps.
  ImpresoraGrabadora p;
  QString texto;
  for (int i = 0; i < 18; ++i) texto += QStringLiteral("w%1 ").arg(i, 3, 10, QLatin1Char('0'));
  texto += QStringLiteral("x ") + QString(100, QLatin1Char('L'));
  ASSERT_TRUE(ImprimirTexto(p, texto, "T", "S"));
  EXPECT_DOUBLE_EQ(buscar(p, "w016")->y, kPrimera);
  EXPECT_DOUBLE_EQ(buscar(p, "w017")->x, 1440);
  EXPECT_DOUBLE_EQ(buscar(p, "w017")->y, kPrimera + 230);
  // A word wider than the page gets a line of its own and runs past the edge.
  EXPECT_DOUBLE_EQ(buscar(p, "x")->y, kPrimera + 230);
  EXPECT_DOUBLE_EQ(buscar(p, QString(100, QLatin1Char('L')))->y, kPrimera + 2 * 230);
  EXPECT_DOUBLE_EQ(buscar(p, QString(100, QLatin1Char('L')))->x, 1440);
}

TEST(FoundationImprimir, PageBreaks) {
  {
    // The token alone: a on page 1, b on page 2 after a header with a blank subtitle.
    ImpresoraGrabadora p;
    ASSERT_TRUE(ImprimirTexto(p, "a .../... b", "Title", "Sub"));
    EXPECT_EQ(buscar(p, "a")->pagina, 1);
    EXPECT_EQ(buscar(p, "b")->pagina, 2);
    EXPECT_EQ(footers(p), (QStringList{QString::fromUtf8("Página: 1@1"), QString::fromUtf8("Página: 2@2")}));
    EXPECT_EQ(p.g->TextosDePagina(2).mid(0, 7), (QStringList{" ", " ", "Title", " ", " ", " ", " "}));
    EXPECT_DOUBLE_EQ(buscar(p, "b")->y, kPrimera);
    EXPECT_EQ(p.g->paginasNuevas, 1);
  }
  {
    // Line feeds: a full page continues on the next one below a new header.
    ImpresoraGrabadora p;
    QString texto;
    for (int i = 0; i < 100; ++i) texto += QStringLiteral("line%1\n").arg(i);
    ASSERT_TRUE(ImprimirTexto(p, texto, "Title", "Sub"));
    const Texto* ultima1 = buscar(p, "line58");
    const Texto* primera2 = buscar(p, "line59");
    ASSERT_TRUE(ultima1 && primera2);
    EXPECT_EQ(ultima1->pagina, 1);
    EXPECT_LE(ultima1->y, kLimite);
    EXPECT_EQ(primera2->pagina, 2);
    EXPECT_DOUBLE_EQ(primera2->y, kPrimera);
    EXPECT_TRUE(p.g->TextosDePagina(2).contains("Title"));
    EXPECT_EQ(footers(p), (QStringList{QString::fromUtf8("Página: 1@1"), QString::fromUtf8("Página: 2@2")}));
  }
  {
    // Wrapping alone: the new page starts at its top, without a header.
    ImpresoraGrabadora p;
    QString texto;
    for (int i = 0; i < 17 * 62; ++i) texto += QStringLiteral("w%1 ").arg(i % 1000, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(ImprimirTexto(p, texto, "Title", "Sub"));
    ASSERT_GE(footers(p).size(), 2);
    const QStringList pagina2 = p.g->TextosDePagina(2);
    EXPECT_FALSE(pagina2.contains("Title"));
    double ymin = 1e9;
    for (const auto& t : p.g->textos)
      if (t.pagina == 2) ymin = std::min(ymin, t.y);
    EXPECT_DOUBLE_EQ(ymin, 0.0);
  }
}

TEST(FoundationImprimir, FailuresAreReportedWithMessage9) {
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  estado().IdiomaActual = QStringLiteral("English");
  for (bool alComenzar : {true, false}) {
    ImpresoraGrabadora p;
    p.fallarAlComenzar = alComenzar;
    p.fallarNuevaPagina = !alComenzar;
    EXPECT_FALSE(ImprimirTexto(p, "a .../... b", "T", "S")) << alComenzar;
    EXPECT_FALSE(p.Error().isEmpty());
  }
  ServiciosFalsos f;
  f.impresoraFalla = true;
  EXPECT_FALSE(ImprimirTexto("text", "T", "S", 7));
  ASSERT_EQ(f.mensajes.size(), 1u);
  EXPECT_EQ(f.mensajes[0].texto, QStringLiteral("The text could not be printed."));
  EXPECT_EQ(f.mensajes[0].estilo, mb::OKOnly);
  f.impresoraFalla = false;
  EXPECT_TRUE(ImprimirTexto("text", "T", "S", 7));
  EXPECT_EQ(f.mensajes.size(), 1u);
  ASSERT_EQ(f.impresiones.size(), 2u);
  EXPECT_TRUE(f.impresiones[1]->TextosDePagina(1).contains("text"));
  // Without a printer the job is a PDF file, and the box says where.
  f.impresoraPdf = QStringLiteral("/tmp/print-1.pdf");
  EXPECT_TRUE(ImprimirTexto("text", "T", "S", 7));
  ASSERT_EQ(f.mensajes.size(), 2u);
  EXPECT_EQ(f.mensajes[1].texto, Mensaje(1456) + "\n/tmp/print-1.pdf");
  EXPECT_EQ(f.mensajes[1].estilo, mb::Information);
  EXPECT_FALSE(Mensaje(1456).isEmpty());
  reiniciarEstado();
}

TEST(FoundationImprimir, WithoutAPrinterTheJobBecomesAPdfFile) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a real printer is set up";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("job.pdf");
  auto p = NuevaImpresoraQt(pdf);
  EXPECT_EQ(p->ArchivoPdf(), pdf);
  ASSERT_TRUE(ImprimirTexto(*p, "first .../... second\n\tthird", "Title", "Sub"));
  EXPECT_EQ(p->Page(), 3);  // two pages printed, the counter past the last footer
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));

  // A job that cannot be written fails instead of crashing.
  auto malo = NuevaImpresoraQt(dir.filePath("missing-folder/job.pdf"));
  EXPECT_FALSE(ImprimirTexto(*malo, "x", "T", "S"));
}
