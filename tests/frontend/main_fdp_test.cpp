// The tabulated data file preview: the count and the rows read by the
// engine's rule, sampling, and the refusals with their messages as the
// window shows them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../bytes_read.h"
#include "../fdp_count_lines.h"
#include "../fdp_data_files.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"
#include "archivos_prueba.h"
#include "main_fixture.h"
#include "setup/vista_previa_fdp.h"

using namespace krtview;

namespace {

// Writes datos.dat in the folder.
QString escribirDatos(const QTemporaryDir& dir, const QByteArray& texto) {
  const QString ruta = dir.filePath(QStringLiteral("datos.dat"));
  QFile f(ruta);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(texto);
  return ruta;
}

// A file of n rows r, 10 r, 0, 0 from r = desde.
QByteArray filas(int n, int desde = 1) {
  QByteArray t = QByteArray::number(n) + "\n";
  for (int i = desde; i < desde + n; ++i) t += QByteArray::number(i) + " " + QByteArray::number(10 * i) + " 0 0\n";
  return t;
}

class FdpTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ServiciosFalsos falsos;
  void SetUp() override {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
  }
  void TearDown() override { reiniciarEstado(); }
  QString archivo(const QByteArray& texto) { return escribirDatos(dir, texto); }
};

// The loader as the FDP tab runs it: the file chosen, its refusal's box.
class FdpVentana : public VentanaPrincipal {
 protected:
  QString archivo(const QByteArray& texto) { return escribirDatos(dir, texto); }
  void elegir(const QString& ruta) {
    falsos.respuestasArchivo = {ruta};
    w->Label11_Click();
  }
};

}  // namespace

// The same table of count lines as the engine's reader is checked against,
// each opening a file of as many rows.
TEST_F(FdpTest, CountLinesAsTheEngineReadsThem) {
  for (const auto& c : krt_fdp_cases::kCountLines) {
    SCOPED_TRACE(c.line);
    if (c.rows > 2000) continue;  // a million rows are read by the bounded-input test
    QByteArray texto = QByteArray("\n \t\n") + c.line + "\n";
    for (int i = 1; i <= std::max(c.rows, 2); ++i) texto += QByteArray::number(i) + " 1 0 0\n";
    const LecturaFDP l = LeerDatosFDP(archivo(texto));
    if (c.rows > 0) {
      EXPECT_EQ(l.resultado, LecturaFDP::Bien);
      EXPECT_EQ(l.filas, c.rows);
    } else {
      EXPECT_EQ(l.resultado, LecturaFDP::FilaMala);
      EXPECT_EQ(l.rechazo.row, 0);
      EXPECT_EQ(l.rechazo.fault == krt::DataFault::CountAboveMax, c.rows < 0);
    }
  }
}

// The same table of data files as the engine's reader is checked against:
// the rows it reads, or the row it refuses in the words of the engine's
// report; a table with nothing to fit in the engine's words for it, naming
// no row.
TEST_F(FdpTest, DataFilesAsTheEngineReadsThem) {
  std::vector<krt_fdp_cases::DataFile> archivos(std::begin(krt_fdp_cases::kDataFiles),
                                                std::end(krt_fdp_cases::kDataFiles));
  for (const auto& c : krt_fdp_cases::long_data_files()) archivos.push_back(c);
  for (const auto& c : krt_fdp_cases::long_radius_twice_files()) archivos.push_back(c);
  for (const auto& c : krt_fdp_cases::long_line_files()) archivos.push_back(c);
  for (const auto& c : archivos) {
    SCOPED_TRACE(c.what);
    const QString ruta = archivo(QByteArray(c.text.data(), static_cast<qsizetype>(c.text.size())));
    const LecturaFDP l = LeerDatosFDP(ruta);
    if (c.rows > 0) {
      ASSERT_EQ(l.resultado, LecturaFDP::Bien);
      EXPECT_EQ(l.filas, c.rows);
      // Fewer than 1000 rows: the first row at point 1001 - N, the first
      // point a copy of it; more: the first row is the first point.
      if (c.rows < 1000) {
        EXPECT_EQ(l.puntos[static_cast<std::size_t>(1000 - c.rows)], (PuntoXY{c.first_r, c.first_f}));
      }
      EXPECT_EQ(l.puntos[0], (PuntoXY{c.first_r, c.first_f}));
      EXPECT_EQ(l.puntos[999], (PuntoXY{c.last_r, c.last_f}));
    } else {
      const bool nada = c.message == krt_fdp_cases::kNothingToFit;
      ASSERT_EQ(l.resultado, nada ? LecturaFDP::NadaQueAjustar : LecturaFDP::FilaMala);
      QString texto = Mensaje(c.message);
      if (nada && c.number_with_comma) texto += QLatin1Char('\n') + Mensaje(1495);
      if (!nada) {
        QStringList lineas;
        for (const std::string& linea : krt_fdp_cases::said(c, [](int n) { return Mensaje(n).toStdString(); }))
          lineas << QString::fromStdString(linea);
        texto = lineas.join(QLatin1Char('\n'));
      }
      texto += QLatin1Char('\n') + Mensaje(1457) + QLatin1Char(' ') + ruta;
      const ResultadoCargaFDP r = CargarDatosFDP(ruta);
      ASSERT_EQ(r.carga, CargaFDP::Rechazado);
      EXPECT_EQ(r.rechazo.motivo, l.rechazo);
      EXPECT_EQ(TextoRechazoFDP(r.rechazo), texto);
    }
  }
}

// The words put together from pieces read as sentences in each language: a
// table of three columns (no count of the rows it holds: its rows took a
// value of the next line each), a count after blank lines, a file that ends
// before a count after blank lines, a number in quotes, and a file in UTF-16
// told so alone.
TEST_F(FdpTest, NewRefusalsReadAsSentencesInBothLanguages) {
  const struct {
    const char* que;
    QByteArray texto;
    const char* english;
    const char* espanol;
  } casos[] = {
      {"three columns", "3\n0.1 0.904837 -0.904837\n0.2 0.818731 -0.818731\n0.3 0.740818 -0.740818\n",
       "The entry 2 is not valid here.\nIt begins on line 4 of the file.\n"
       "The file ends before the number of rows given on its first line.\n"
       "Each line of the file holds 3 numbers, and a row needs four: r, F(r), dF/dr and a fourth number that is not "
       "used.\n"
       "Row 1 takes its four values from lines 2 to 3 of the file.\n"
       "Line 2 of the file holds 3 of a row's four values: the row that begins on it takes its other values from the "
       "lines after it.",
       "La entrada 2 no es válida aquí.\nEmpieza en la línea 4 del archivo.\n"
       "El archivo termina antes del número de filas que indica su primera línea.\n"
       "Cada línea del archivo tiene 3 números, y una fila necesita cuatro: r, F(r), dF/dr y un cuarto número que no "
       "se usa.\n"
       "La fila 1 toma sus cuatro valores de las líneas 2 a 3 del archivo.\n"
       "La línea 2 del archivo tiene 3 de los cuatro valores de una fila: la fila que empieza en ella toma sus otros "
       "valores de las líneas siguientes."},
      {"a count after blank lines", "\n\nx\n",
       "The line that gives the number of rows (the first line of the file that is not blank) is not valid.\n"
       "It begins on line 3 of the file.\nValue that is not a number: \"x\"\n"
       "The first value of the file gives the number of rows: a whole number from 2 to 1000000.",
       "La línea que da el número de filas (la primera línea del archivo que no está en blanco) no es válida.\n"
       "Empieza en la línea 3 del archivo.\nValor que no es un número: \"x\"\n"
       "El primer valor del archivo da el número de filas: un número entero de 2 a 1000000."},
      {"the file ending before a count after blank lines", "\n\n3\n1 2 3 4\n2 3 4 5\n",
       "The entry 3 is not valid here.\nThe file ends before the number of rows given on line 3 of the file.\n"
       "The file holds 2 rows.",
       "La entrada 3 no es válida aquí.\nEl archivo termina antes del número de filas que indica la línea 3 del archivo.\n"
       "El archivo tiene 2 filas."},
      {"every field in quotes", "2\n\"0.10\",\"0.95122942\",\"-0.95122942\",\"0\"\n",
       "The entry 1 is not valid here.\nIt begins on line 2 of the file.\nValue that is not a number: \"0.10\"\n"
       "It is written in quotes: the numbers of the file are written without quotes.\n"
       "Each row holds four numbers (r, F(r), the slope dF/dr and a fourth number that is not used), separated by "
       "blanks, commas or "
       "line ends.",
       "La entrada 1 no es válida aquí.\nEmpieza en la línea 2 del archivo.\nValor que no es un número: \"0.10\"\n"
       "Está escrito entre comillas: los números del archivo se escriben sin comillas.\n"
       "Cada fila tiene cuatro números (r, F(r), la pendiente dF/dr y un cuarto número que no se usa), separados por "
       "blancos, comas o "
       "saltos de línea."},
      {"UTF-16", QByteArray("\n\0\n\0" "2\0", 6), "The file is written in UTF-16: save it as plain text (UTF-8 or ASCII).",
       "El archivo está escrito en UTF-16: guárdelo como texto sin formato (UTF-8 o ASCII)."},
  };
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    const bool ingles = std::string(idioma) == "English";
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.que << ", " << idioma);
      const QString ruta = archivo(c.texto);
      const ResultadoCargaFDP r = CargarDatosFDP(ruta);
      ASSERT_EQ(r.carga, CargaFDP::Rechazado);
      EXPECT_EQ(TextoRechazoFDP(r.rechazo),
                QString::fromUtf8(ingles ? c.english : c.espanol) + QLatin1Char('\n') + Mensaje(1457) +
                    QLatin1Char(' ') + ruta);
    }
  }
}

TEST_F(FdpTest, SamplingAndFilling) {
  // Three rows: points 998..1000, the rest copies of the first.
  auto l = LeerDatosFDP(archivo("3\r\n0.1 1 0 0\r\n0.3 3 0 0\r\n0.5 5 0 0\r\n"));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[997], (PuntoXY{0.1, 1}));
  EXPECT_EQ(l.puntos[998], (PuntoXY{0.3, 3}));
  EXPECT_EQ(l.puntos[999], (PuntoXY{0.5, 5}));
  EXPECT_EQ(l.puntos[0], (PuntoXY{0.1, 1}));

  // A table starting at r = 0 keeps F(0): the row at r = 0 heads the rows
  // and is the one copied in front of them.
  l = LeerDatosFDP(archivo("3\n0 2 0 0\n0.5 1 0 0\n1 0.5 0 0\n"));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[0], (PuntoXY{0, 2}));
  EXPECT_EQ(l.puntos[997], (PuntoXY{0, 2}));
  EXPECT_EQ(l.puntos[998], (PuntoXY{0.5, 1}));
  EXPECT_EQ(l.puntos[999], (PuntoXY{1, 0.5}));

  // 1000 rows: every row a point.
  l = LeerDatosFDP(archivo(filas(1000)));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  for (int k = 0; k < 1000; ++k) EXPECT_EQ(l.puntos[static_cast<std::size_t>(k)].x, k + 1);
}

// A table longer than 1000 rows is kept as 1000 of its rows spread over all
// of it: the first and the last row, and no two kept rows further apart
// than ceil((n - 1) / 999), on logarithmic and on equal grids.
TEST_F(FdpTest, LongTablesKeepRowsSpreadOverTheWholeTable) {
  struct Caso {
    const char* what;
    int n;
    bool logaritmica;  // r = 1e-4 * 1.01^i; otherwise equal steps from 0 to 30
  };
  const Caso casos[] = {
      {"1001 rows, equal steps", 1001, false},
      {"1267 rows, logarithmic (the last r 29.57)", 1267, true},
      {"1267 rows, equal steps", 1267, false},
      {"1501 rows, logarithmic", 1501, true},
      {"1501 rows, equal steps of 0.02", 1501, false},
      {"2999 rows, logarithmic", 2999, true},
      {"2999 rows, equal steps", 2999, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    // The rows r, e^(-r), -e^(-r), 0, with 17 digits: each reads back as the
    // double it was written from.
    std::vector<double> radios, valores;
    QByteArray texto = QByteArray::number(c.n) + "\n";
    char fila[96];
    for (int i = 0; i < c.n; ++i) {
      const double r = c.logaritmica ? 1e-4 * std::pow(1.01, i) : 30.0 * i / (c.n - 1);
      std::snprintf(fila, sizeof fila, "%.17g %.17g", r, std::exp(-r));
      double x = 0, y = 0;
      ASSERT_EQ(std::sscanf(fila, "%lf %lf", &x, &y), 2);
      radios.push_back(x);
      valores.push_back(y);
      texto += fila;
      texto += " 0 0\n";
    }
    const LecturaFDP l = LeerDatosFDP(archivo(texto));
    ASSERT_EQ(l.resultado, LecturaFDP::Bien);
    // The row of each kept point, found by its radius.
    std::vector<std::ptrdiff_t> kept;
    for (const PuntoXY& p : l.puntos) {
      const auto en = std::lower_bound(radios.begin(), radios.end(), p.x);
      ASSERT_TRUE(en != radios.end() && *en == p.x) << p.x;
      const std::ptrdiff_t i = en - radios.begin();
      EXPECT_EQ(p.y, valores[static_cast<std::size_t>(i)]) << "row " << i + 1;
      kept.push_back(i);
    }
    EXPECT_EQ(kept.front(), 0);
    EXPECT_EQ(kept.back(), c.n - 1);
    const std::ptrdiff_t mayorSalto = (c.n - 1 + 998) / 999;
    for (std::size_t k = 1; k < kept.size(); ++k) {
      EXPECT_GT(kept[k], kept[k - 1]) << "point " << k + 1;
      EXPECT_LE(kept[k] - kept[k - 1], mayorSalto) << "point " << k + 1;
    }
  }
}

TEST_F(FdpVentana, LoaderVerdicts) {
  Arrancar();
  w->SSTab4->setCurrentIndex(4);
  struct Caso {
    const char* nombre;
    QByteArray texto;
    bool aceptado;
    QString mensaje;  // "" = none
  };
  // Every refusal ends naming the file; a refused row says which rule it breaks.
  const QString deArchivo = QStringLiteral("\nData file: ") + dir.filePath(QStringLiteral("datos.dat"));
  // The row and the line it begins on (row 0: the count, on the first line
  // of the file or after blank lines; -1: a file that is not plain text,
  // at fault as a whole), what is wrong with it, and the rule it breaks.
  auto fila = [&](int n, int linea, const char* que, const QString& regla = QString()) {
    QString texto = n > 0 ? QStringLiteral("The entry %1 is not valid here.\n").arg(n)
                    : n < 0 ? QString()
                    : linea > 1
                        ? QStringLiteral(
                              "The line that gives the number of rows (the first line of the file that is not blank) "
                              "is not valid.\n")
                        : QStringLiteral("The first line of the file, which gives the number of rows, is not valid.\n");
    if (linea != 0 && !(n == 0 && linea == 1)) texto += QStringLiteral("It begins on line %1 of the file.\n").arg(linea);
    texto += QString::fromUtf8(que);
    if (!regla.isEmpty()) texto += QLatin1Char('\n') + regla;
    return texto + deArchivo;
  };
  const QString cuatro = QStringLiteral(
      "Each row holds four numbers (r, F(r), the slope dF/dr and a fourth number that is not used), separated by "
       "blanks, commas or "
      "line ends.");
  const QString cuenta =
      QStringLiteral("The first value of the file gives the number of rows: a whole number from 2 to 1000000.");
  const QString crecer = QStringLiteral("The radii r must rise from row to row.");
  const QString marca = QStringLiteral(
      "\nThe decimal mark is the point (0.5, not 0,5), numbers are written without thousands separators (2500.0, not "
      "2,500.0), and a comma separates values.");
  // What the front end refused until the preview read by the engine's rule:
  // tables as printf("%e") and numpy.savetxt write them, D exponents, blank
  // lines between the rows, a fifth value, a count line with more after the
  // count; now each is accepted, as the engine fits it.
  const Caso casos[] = {
      {"good", filas(5), true, QString()},
      {"lower-case exponents", "2\n1.000000e-01 2.5e+00 -1e-3 0e0\n2.000000e-01 1.5e+00 -1e-3 0e0\n", true, QString()},
      {"D exponents", "2\n1.0D-01 2.5D+00 -1D-3 0D0\n2.0D-01 1.5D+00 -1D-3 0D0\n", true, QString()},
      {"blank lines between the rows", "2\n\n1 2 3 4\n\n2 3 4 5\n", true, QString()},
      {"a fifth value", "2\n1 2 3 4 5\n2 3 4 5 6\n", true, QString()},
      {"count followed by a word", "2 rows\n1 2 3 4\n2 3 4 5\n", true, QString()},
      {"count above the engine's limit", "1000001\n1 2 3 4\n", false,
       fila(0, 1, "The number of rows is above 1000000: \"1000001\"", cuenta)},
      {"count far above the limit", "1E+300\n", false, fila(0, 1, "The number of rows is above 1000000: \"1E+300\"", cuenta)},
      {"empty file", "", false, fila(0, 0, "The file holds no values: it is empty or blank.", cuenta)},
      {"fractional count", "2.5\n1 2 3 4\n2 3 4 5\n3 4 5 6\n", false,
       fila(0, 1, "The number of rows is not a whole number: \"2.5\"", cuenta)},
      {"fewer rows than the count", "5\n1 2 3 4\n2 3 4 5\n3 4 5 6\n", false,
       fila(4, 0, "The file ends before the number of rows given on its first line.\nThe file holds 3 rows.")},
      {"a word", "2\n1 2 3 4\n2 x 4 5\n", false, fila(2, 3, "Value that is not a number: \"x\"", cuatro)},
      {"a row on line 504", QByteArray("503\n") + filas(502).mid(4) + "\n503 x 0 0\n", false,
       fila(503, 505, "Value that is not a number: \"x\"", cuatro)},
      {"radii falling", "2\n2 2 3 4\n1 2 3 4\n", false,
       fila(2, 3,
            "Its radius r is not above the radius of the row before.\nRadius of this row: \"1\"\n"
            "Radius of the row before: \"2\"",
            crecer)},
      {"a row repeated", "3\n0.1 0.9 -0.9 0\n0.2 0.8 -0.8 0\n0.2 0.8 -0.8 0\n", false,
       fila(3, 4,
            "Its radius r is not above the radius of the row before.\nRadius of this row: \"0.2\"\n"
            "Radius of the row before: \"0.2\"\n"
            "The row repeats the row before in all four values: delete one of the two.",
            crecer)},
      {"a radius twice", "3\n0.1 0.9 -0.9 0\n0.2 0.8 -0.8 0\n0.2 1.6 -1.6 0\n", false,
       fila(3, 4,
            "Its radius r is not above the radius of the row before.\nRadius of this row: \"0.2\"\n"
            "Radius of the row before: \"0.2\"\n"
            "The table holds this radius twice, with other values: keep one row for each radius.",
            crecer)},
      {"printf %.3f on a step of 1e-5", "3\n0.000 1.000000 -1 0\n0.000 0.999990 -1 0\n0.000 0.999980 -1 0\n", false,
       fila(2, 3,
            "Its radius r is not above the radius of the row before.\nRadius of this row: \"0.000\"\n"
            "Radius of the row before: \"0.000\"\n"
            "The radii were written with too few digits for the steps between the rows: write them with more digits.",
            crecer)},
      {"decimal commas", "2\n0,100000 0,904837 -0,904837 0\n0,200000 0,818731 -0,818731 0\n", false,
       fila(1, 2, "Number written with a comma, read as two values: \"0,100000\"", cuatro + marca)},
      {"thousands separators", "2\n0.0\t2,500.0\t-2,500.0\t0\n1.0\t2,400.0\t-2,400.0\t0\n", false,
       fila(1, 2, "Number written with a comma, read as two values: \"2,500.0\"", cuatro + marca)},
      {"a count with a thousands separator", "2,500\n0 1 0 0\n1 2 0 0\n", false,
       fila(0, 1, "Number written with a comma, read as two values: \"2,500\"", cuenta + marca)},
      {"decimal commas, two numbers to a line", "3\n0,1 0,9\n0,2 0,8\n0,3 0,7\n", false,
       fila(2, 3,
            "Its radius r is not above the radius of the row before.\nRadius of this row: \"0\"\n"
            "Radius of the row before: \"0\"",
            crecer + marca)},
      {"UTF-16", QByteArray("\xFF\xFE" "2\0\n\0", 6), false,
       fila(-1, 0, "The file is written in UTF-16: save it as plain text (UTF-8 or ASCII).")},
      {"UTF-16 without its byte-order mark, after a blank line", QByteArray("\r\0\n\0" "2\0\r\0\n\0", 10), false,
       fila(-1, 0, "The file is written in UTF-16: save it as plain text (UTF-8 or ASCII).")},
      {"UTF-32", QByteArray("2\0\0\0" "0\0\0\0\n\0\0\0", 12), false,
       fila(-1, 0, "The file is written in UTF-32: save it as plain text (UTF-8 or ASCII).")},
      {"a count after blank lines", "\n\n2.5\n1 2 3 4\n2 3 4 5\n", false,
       fila(0, 3, "The number of rows is not a whole number: \"2.5\"", cuenta)},
      {"a line short of a value", "3\n0.1 1.0 0 0\n0.2 0.9 0\n0.3 0.8 0 0\n", false,
       fila(3, 0,
            "The file ends before the number of rows given on its first line.\n"
            "Line 3 of the file holds 3 of a row's four values: the row that begins on it takes its other values from "
            "the lines after it.")},
      {"a table of three columns", "4\n0.1 0.904837 -0.904837\n0.2 0.818731 -0.818731\n0.3 0.740818 -0.740818\n"
       "0.4 0.670320 -0.670320\n", false,
       fila(3, 0,
            "The file ends before the number of rows given on its first line.\n"
            "Each line of the file holds 3 numbers, and a row needs four: r, F(r), dF/dr and a fourth number that is "
            "not used.\n"
            "Row 1 takes its four values from lines 2 to 3 of the file.\n"
            "Line 2 of the file holds 3 of a row's four values: the row that begins on it takes its other values from "
            "the lines after it.")},
      {"a table of two columns", "3\n0.1 0.904837\n0.2 0.818731\n0.3 0.740818\n", false,
       fila(2, 4,
            "The file ends before the number of rows given on its first line.\n"
            "The file holds values for 1 row of four (r, F(r), dF/dr and a number that is not used).\n"
            "Each line of the file holds 2 numbers, and a row needs four: r, F(r), dF/dr and a fourth number that is "
            "not used.\n"
            "Row 1 takes its four values from lines 2 to 3 of the file.\n"
            "Line 2 of the file holds 2 of a row's four values: the row that begins on it takes its other values from "
            "the lines after it.")},
      {"radii written short of a step just under one unit", "4\n0.000 1.000000 -1 0\n0.001 0.999400 -1 0\n"
       "0.001 0.998801 -1 0\n0.002 0.998202 -1 0\n", false,
       fila(3, 4,
            "Its radius r is not above the radius of the row before.\nRadius of this row: \"0.001\"\n"
            "Radius of the row before: \"0.001\"\n"
            "The radii were written with too few digits for the steps between the rows: write them with more digits.",
            crecer)},
      {"thousands in quotes", "2\n0.0,\"2,500.0\",\"-2,500.0\",0\n1.0,\"2,400.0\",\"-2,400.0\",0\n", false,
       fila(1, 2,
            "Value that is not a number: \"2,500.0\"\n"
            "It is written in quotes: the numbers of the file are written without quotes.",
            cuatro + marca)},
      {"radii rising by unequal steps", "3\n0.5 1 0 0\n1 1 0 0\n4 1 0 0\n", true, QString()},
      {"nothing to fit at r >= 0", "3\n-1 0 0 0\n1 0 0 0\n2 0 0 0\n", false,
       QStringLiteral("The reference function is zero at every r \u2265 0: there is nothing to fit.") + deArchivo},
      {"nothing to fit in two decimal-comma columns", "3\n1,0 0,367879\n2,0 0,135335\n3,0 0,049787\n", false,
       QStringLiteral("The reference function is zero at every r \u2265 0: there is nothing to fit.") + marca + deArchivo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    falsos.mensajes.clear();
    estado().FDPAceptado = true;
    const QString ruta = archivo(c.texto);
    elegir(ruta);
    EXPECT_EQ(estado().FDPAceptado, c.aceptado);
    EXPECT_EQ(estado().FicheroFDP, ruta);
    EXPECT_EQ(w->Text23->isHidden(), !c.aceptado);
    EXPECT_EQ(w->Label19->text().isEmpty(), !c.aceptado);
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes.front().texto.toStdString();
    } else {
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, c.mensaje);
      EXPECT_EQ(falsos.mensajes[0].titulo, QStringLiteral("ERROR IN THE INPUT DATA"));
      EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    }
  }
  // A missing file, then Cancel, which keeps the previous path.
  falsos.mensajes.clear();
  const QString ninguno = dir.filePath(QStringLiteral("none.dat"));
  elegir(ninguno);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, QStringLiteral("ERROR: THE DATA FILE CANNOT BE READ\nData file: ") + ninguno);
  elegir(QString());
  EXPECT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(estado().FicheroFDP, ninguno);
}

namespace {
// A refusal with only its fault, row and value.
krt::DataRefusal rechazoDe(krt::DataFault fallo, int fila, int linea, const char* valor) {
  krt::DataRefusal r;
  r.fault = fallo;
  r.row = fila;
  r.line = linea;
  r.value = valor;
  return r;
}
}  // namespace

TEST_F(FdpTest, LoaderKeepsThePointsAndReturnsTheRefusal) {
  // The accepted points land in curves 1 and 2.
  ASSERT_EQ(CargarDatosFDP(archivo("2\n0.1 3 0 0\n0.2 4 0 0\n")).carga, CargaFDP::Aceptado);
  EXPECT_EQ(estado().AbscisasCurvas(1, 1000), 0.2);
  EXPECT_EQ(estado().OrdenadasCurvas(2, 999), 3.0);
  EXPECT_EQ(estado().OrdenadasCurvas(1, 1), 3.0);
  // A refusal is a value; the loader shows nothing itself.
  const QString ruta = archivo("2\n1 2 3 4\n1 x 3 4\n");
  const ResultadoCargaFDP r = CargarDatosFDP(ruta);
  EXPECT_EQ(r.carga, CargaFDP::Rechazado);
  EXPECT_EQ(r.rechazo, (RechazoFDP{1319, ruta, rechazoDe(krt::DataFault::NotANumber, 2, 3, "x")}));
  const QString ceros = archivo("2\n1 0 0 0\n2 0 0 0\n");
  EXPECT_EQ(CargarDatosFDP(ceros).rechazo, (RechazoFDP{1427, ceros, rechazoDe(krt::DataFault::NothingToFit, 0, 0, "")}));
  EXPECT_FALSE(estado().FDPAceptado);
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_EQ(CargarDatosFDP(QStringLiteral("  ")).carga, CargaFDP::SinNombre);
}

TEST_F(FdpTest, PipesAndDevicesAreRefusedAtOnce) {
  const QString tuberia = dir.filePath(QStringLiteral("tuberia"));
  ASSERT_EQ(mkfifo(tuberia.toLocal8Bit().constData(), 0600), 0);
  for (const QString& ruta : {tuberia, QStringLiteral("/dev/zero")})
    EXPECT_EQ(LeerDatosFDP(ruta).resultado, LecturaFDP::Ilegible) << ruta.toStdString();
}

namespace {

// A file of BYTES NUL bytes left as a hole: it takes no disk, however large.
QString archivoHueco(const QTemporaryDir& dir, qint64 bytes) {
  const QString ruta = dir.filePath(QStringLiteral("grande.dat"));
  QFile f(ruta);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.close();
  EXPECT_EQ(::truncate(QFile::encodeName(ruta).constData(), static_cast<off_t>(bytes)), 0);
  return ruta;
}

// A project on the FDP tab with its table accepted, made from the edited
// project of the golden files (whose trimming is on).
QString proyectoConTabla(const QTemporaryDir& dir, const QString& tabla) {
  QStringList lineas =
      QString::fromUtf8(BytesDe(QStringLiteral(KRT_SOURCE_DIR "/tests/frontend/golden/project_edited.krt")))
          .split(QStringLiteral("\r\n"));
  for (QString& l : lineas) {
    if (l.startsWith(QLatin1String("FDP DATA FILE="))) l = QStringLiteral("FDP DATA FILE=") + tabla;
    if (l.startsWith(QLatin1String("FDP ACCEPTED="))) l = QStringLiteral("FDP ACCEPTED=1");
    if (l.startsWith(QLatin1String("FUNCTION OPTION="))) l = QStringLiteral("FUNCTION OPTION=4");
  }
  const QString proyecto = dir.filePath(QStringLiteral("tabla.krt"));
  PonerBytes(proyecto, lineas.join(QStringLiteral("\r\n")).toUtf8());
  return proyecto;
}

// The box of a file larger than any table.
QString textoDemasiadoGrande(const QString& ruta, qint64 bytes) {
  return Mensaje(2562) + QLatin1Char(' ') + QString::number(bytes) + QLatin1Char(' ') + Mensaje(2563) +
         QLatin1Char('\n') + Mensaje(1457) + QLatin1Char(' ') + ruta;
}

}  // namespace

// A file far larger than any table (8 GB of zeros) is refused before any of
// it is read, one of the largest size a table may take, all one endless
// line, once more than a line of a table has been read: the work is
// counted in the bytes the process reads.
TEST_F(FdpTest, FilesBeyondAnyTableAreRefusedWithoutReadingThem) {
  ASSERT_GE(krt_test_io::bytes_read_by_process(), 0);
  const qint64 ochoGB = qint64(8) << 30;
  const qint64 mayor = static_cast<qint64>(krt::MAX_DATA_FILE_BYTES);
  for (const qint64 bytes : {ochoGB, mayor + 1, mayor}) {
    SCOPED_TRACE(bytes);
    const QString ruta = archivoHueco(dir, bytes);
    const long long antes = krt_test_io::bytes_read_by_process();
    const ResultadoCargaFDP r = CargarDatosFDP(ruta);
    EXPECT_LT(krt_test_io::bytes_read_by_process() - antes, 1 << 20);
    ASSERT_EQ(r.carga, CargaFDP::Rechazado);
    EXPECT_FALSE(estado().FDPAceptado);
    if (bytes > mayor) {
      EXPECT_EQ(r.rechazo.motivo.fault, krt::DataFault::FileTooLarge);
      EXPECT_EQ(TextoRechazoFDP(r.rechazo), textoDemasiadoGrande(ruta, bytes));
    } else {
      EXPECT_EQ(r.rechazo.motivo.fault, krt::DataFault::LineTooLong);
      EXPECT_EQ(r.rechazo.motivo.line, 1);
      EXPECT_TRUE(TextoRechazoFDP(r.rechazo).contains(QStringLiteral("Line 1 of the file is longer than 4096 bytes")))
          << TextoRechazoFDP(r.rechazo).toStdString();
    }
  }
}

// The window on such a file: "Open data file" and File > Open of a project
// that names it each show the refusal at once, in one box.
TEST_F(FdpVentana, AFileBeyondAnyTableIsRefusedAtOnceFromTheTabAndFromAProject) {
  Arrancar();
  const qint64 ochoGB = qint64(8) << 30;
  const QString grande = archivoHueco(dir, ochoGB);
  const QString caja = textoDemasiadoGrande(grande, ochoGB);
  const long long antes = krt_test_io::bytes_read_by_process();
  elegir(grande);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, caja);
  EXPECT_FALSE(estado().FDPAceptado);
  // A project on the FDP tab whose table is that file.
  const QString proyecto = proyectoConTabla(dir, grande);
  falsos.mensajes.clear();
  ASSERT_TRUE(w->AbrirProyecto(proyecto));
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, caja);
  EXPECT_FALSE(estado().FDPAceptado);
  EXPECT_LT(krt_test_io::bytes_read_by_process() - antes, 4 << 20);
}

// A project on the FDP tab opens with its table loaded, whatever its
// trimming: turning the trimming on visits another function tab on the way.
TEST_F(FdpVentana, AProjectOpensWithItsTableLoaded) {
  Arrancar();
  const QString tabla = archivo("3\n0.1 0.9 0 0\n0.5 0.6 0 0\n1.0 0.3 0 0\n");
  ASSERT_TRUE(w->AbrirProyecto(proyectoConTabla(dir, tabla)));
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_TRUE(estado().FDPAceptado);
  EXPECT_EQ(w->SSTab4->currentIndex(), 4);
  EXPECT_EQ(w->Label19->text(), Mensaje(1328));
  EXPECT_EQ(w->Text23->text(), tabla);
}
