// Rules of the fit set-up dialogs that run without a window: list cells and
// paste blocks, trimming limits, Monte Carlo rows, the text table and the
// function values and formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "dialogs/entrada_tabla.h"
#include "dialogs/funcionf_calculo.h"
#include "dialogs/funcionf_formula.h"
#include "dialogs/lista2_reglas.h"
#include "dialogs/montecarlo_reglas.h"
#include "dialogs/recorte_reglas.h"
#include "dialogs/scan_reglas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/caida_recorte.h"

using namespace krtview;

namespace {

// The shared state reset, the messages in English.
class EnIngles : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
  }
  void TearDown() override { reiniciarEstado(); }
};
using FuncionFValores = EnIngles;
using MonteCarloAvisos = EnIngles;
using Lista2Avisos = EnIngles;
using RecorteAvisos = EnIngles;
using ScanAvisos = EnIngles;

TerminoF Termino(double c, double alfa, double beta, double p, double a = 0, double q = 0, double radio = 25,
                 double delta = 0) {
  auto t = [](double v) { return QString::number(v, 'g', 15); };
  return {t(alfa), t(beta), t(c), t(p), t(q), t(a), t(radio), t(delta)};
}

}  // namespace

// ---- parameter list editor ----

TEST(Lista2Reglas, ItemsTrimAllButTheLast) {
  EXPECT_EQ(ItemsDeLista(" 1, 2, 3 "), (QStringList{"1", "2", " 3 "}));
  EXPECT_EQ(ItemsDeLista(""), QStringList{""});
  EXPECT_EQ(ItemsDeLista("1,"), (QStringList{"1", ""}));
}

TEST(Lista2Reglas, PasteBlockAndPlacement) {
  QStringList cien;
  for (int i = 1; i <= 100; ++i) cien << QString::number(i);
  std::vector<EscrituraCelda> filas1a100;
  for (int i = 1; i <= 100; ++i) filas1a100.push_back({i, 1, QString::number(i)});
  struct Caso {
    const char* nombre;
    QString texto;
    int fila0, col0, cols;
    std::vector<EscrituraCelda> esperadas;
    int fuera;  // values past row 100 or the last column: nothing is written
  };
  const std::vector<Caso> casos = {
      {"two by two", "1 2\r\n3 4", 1, 1, 4, {{1, 1, "1"}, {2, 1, "3"}, {1, 2, "2"}, {2, 2, "4"}}, 0},
      {"runs of blanks part two cells", "1   2", 1, 1, 4, {{1, 1, "1"}, {1, 2, "2"}}, 0},
      // With tabs, every tab is a cell border and an empty cell keeps its place.
      {"empty coefficient cell", "\t2\r\n0.5\t3\r\n", 1, 1, 4,
       {{1, 1, ""}, {2, 1, "0.5"}, {1, 2, "2"}, {2, 2, "3"}}, 0},
      {"empty middle cell of three", "1\t\t3\r\n", 1, 0, 3, {{1, 0, "1"}, {1, 1, ""}, {1, 2, "3"}}, 0},
      {"blanks inside tab cells are trimmed", " 1 \t 2\r\n", 1, 1, 4, {{1, 1, "1"}, {1, 2, "2"}}, 0},
      // A column with an empty middle cell empties the cell under the gap and
      // keeps its last value.
      {"column with a gap from row 2", "1\r\n\r\n3\r\n", 2, 1, 2, {{2, 1, "1"}, {3, 1, ""}, {4, 1, "3"}}, 0},
      {"column opening with an empty cell", "\r\n2\r\n", 1, 0, 1, {{1, 0, ""}, {2, 0, "2"}}, 0},
      {"blank line is an empty row", "1 2\n\n3 4", 1, 0, 2,
       {{1, 0, "1"}, {2, 0, ""}, {3, 0, "3"}, {1, 1, "2"}, {2, 1, ""}, {3, 1, "4"}}, 0},
      // Decimal commas become points; a thousands group or a quoted or
      // other text that is no number lands as pasted, for OK to name.
      {"decimal commas", "0,5\t6,25\t1,5E-3\t,5\r\n", 1, 0, 4,
       {{1, 0, "0.5"}, {1, 1, "6.25"}, {1, 2, "1.5E-3"}, {1, 3, ".5"}}, 0},
      {"thousands groups and quoted text", "2,500\t1,234\t\"1,5\"\t0,500\r\n", 1, 0, 4,
       {{1, 0, "2,500"}, {1, 1, "1,234"}, {1, 2, "\"1,5\""}, {1, 3, "0.500"}}, 0},
      {"LF lines from row 97 reach row 100", "5\n6\n7\n8\n", 97, 1, 2,
       {{97, 1, "5"}, {98, 1, "6"}, {99, 1, "7"}, {100, 1, "8"}}, 0},
      {"100 values from row 1 fill the grid", cien.join('\n'), 1, 1, 2, filas1a100, 0},
      {"an empty cell past row 100 loses nothing", "5\r\n\r\n", 100, 1, 2, {{100, 1, "5"}}, 0},
      {"CR lines past row 100", "5\r6\r7", 99, 1, 2, {}, 1},
      {"100 values from row 2", cien.join("\r\n"), 2, 1, 2, {}, 1},
      {"101 lines from row 1", cien.join('\n') + "\n101", 1, 1, 2, {}, 1},
      {"pieces past the last column", "1 2 3", 1, 2, 4, {}, 1},
      {"past the last row and column", "1 2\n3 4", 100, 3, 4, {}, 3},
      {"blanks alone paste nothing", " \r\n\t\r\n", 1, 0, 2, {}, 0},
  };
  for (const auto& c : casos) {
    const BloqueTexto bloque = BloquePegado(c.texto);
    EXPECT_EQ(bloque.lineaDesigual, 0) << c.nombre;
    const BloqueColocado r = ColocarBloque(bloque.filas, c.fila0, c.col0, c.cols);
    EXPECT_EQ(r.escrituras, c.esperadas) << c.nombre;
    EXPECT_EQ(r.fuera, c.fuera) << c.nombre;
  }
  // A copied block pastes back cell for cell, empty cells in their places.
  const std::vector<QStringList> copiadas = {{"", "3"}, {"0.5", ""}};
  EXPECT_EQ(TextoCopia(copiadas), "\t3\r\n0.5\t\r\n");
  EXPECT_EQ(BloquePegado(TextoCopia(copiadas)).filas, copiadas);
}

// A block whose rows differ in cells, or with a value for the mark column,
// is refused whole and told why.
TEST_F(Lista2Avisos, RaggedBlocksAndMarksAreRefusedWhole) {
  struct Caso {
    const char* nombre;
    QString texto;
    int lineaDesigual;
    const char* aviso;
  } casos[] = {
      {"a short tab row", "1\t2\r\n3\r\n", 2,
       "Cells in line 1: 2\nCells in line 2: 1"},
      {"a row with a cell more", "1\t2\r\n3\t4\t5\r\n6\t7", 2, "Cells in line 1: 2\nCells in line 2: 3"},
      {"blank-parted rows of other widths", "1\n2 3", 2, "Cells in line 1: 1\nCells in line 2: 2"},
      {"a width set below a blank line", "\n1 2\n3", 3, "Cells in line 2: 2\nCells in line 3: 1"},
  };
  for (const auto& c : casos) {
    const BloqueTexto bloque = BloquePegado(c.texto);
    EXPECT_EQ(bloque.lineaDesigual, c.lineaDesigual) << c.nombre;
    EXPECT_EQ(TextoBloqueDesigual(bloque), Mensaje(2524) + '\n' + c.aviso) << c.nombre;
  }
  struct CasoMarca {
    const char* nombre;
    QString texto;
    int fila0, col0;
    int filaMarca;
    const char* valor;
    std::vector<EscrituraCelda> esperadas;
  } marcas[] = {
      {"exponents and a second column", "1.5\tabc\r\n2.5\t7\r\n", 1, 0, 1, "\"abc\"", {}},
      {"the grid's own copy of a mark", "1.5\t         X\r\n", 1, 0, 1, "\"X\"", {}},
      {"a column pasted onto the marks", "\r\n3\r\n", 3, 1, 4, "\"3\"", {}},
      {"quoted text is named in its own quotes", "\"1,5\"", 1, 1, 1, "\"1,5\"", {}},
      // Empty cells for the mark column leave the marks as they are.
      {"exponents with an empty second column", "1.5\t\r\n2.5\t\r\n", 1, 0, 0, nullptr,
       {{1, 0, "1.5"}, {2, 0, "2.5"}}},
  };
  for (const auto& c : marcas) {
    const BloqueColocado r = ColocarBloque(BloquePegado(c.texto).filas, c.fila0, c.col0, 2, 1);
    EXPECT_EQ(r.filaMarca, c.filaMarca) << c.nombre;
    EXPECT_EQ(r.escrituras, c.esperadas) << c.nombre;
    if (c.valor) {
      EXPECT_EQ(TextoBloqueEnMarcas(r),
                Mensaje(2526) + "\nRow " + QString::number(c.filaMarca) + ": " + QString::fromUtf8(c.valor))
          << c.nombre;
    }
  }
}

// A list written with commas, as a list field holds it or with blanks
// beside its commas, goes down a column; one number with a decimal comma, a
// thousands group, a comma that may be a decimal one beside blanks, a block
// and text that is no list stay what they are.
TEST(Lista2Reglas, AListWrittenWithCommasIsAColumn) {
  const std::pair<const char*, const char*> casos[] = {
      {"1.0,0.5,0.25", "1.0\n0.5\n0.25"}, {" 1,2,3 ", "1\n2\n3"}, {"1,2", ""}, {"1.5E-3,2", "1.5E-3\n2"},
      {"1,5", ""},      {"0,5", ""},      {"2,500", ""},       {"1,5E-3", ""},
      {"1,\n2", ""},    {"1,,2", ""},      {"1,x", ""},         {"3", ""}, {"", ""},
      // Blanks beside the commas, as lists are commonly written.
      {"0.5, 1, 2", "0.5\n1\n2"}, {"1, 2", "1\n2"}, {" 0.5 , 1 ,2 ", "0.5\n1\n2"}, {"2, 500", "2\n500"},
      {"1.5E-3,  -2", "1.5E-3\n-2"},
      {"0,5, 1", ""},   {"0.5, 1,2", ""},  {"1,5 2,5", ""},     {"1, 2 3", ""}, {"1, 2\t3", ""}, {"1, , 2", ""},
      {"1, x", ""},
  };
  for (const auto& [pegado, columna] : casos)
    EXPECT_EQ(ColumnaDeLista(QString::fromLatin1(pegado)), QString::fromLatin1(columna)) << pegado;
}

TEST(Lista2Reglas, ColumnListEndsAtFirstNonNumber) {
  QStringList cien;
  for (int i = 1; i <= 100; ++i) cien << QString::number(i);
  struct Caso {
    QStringList celdas;
    QString lista;
    int filaFin;
  } casos[] = {
      {{" 1", "2 ", " 3 "}, "1,2,3", 4},
      {{"1", "", "3"}, "1", 2},
      {{"abc", "2"}, "", 1},
      {{}, "", 1},
      {{"-0.5", "1.0E-3"}, "-0.5,1.0E-3", 3},
  };
  for (const auto& c : casos) {
    const auto r = ListaDeColumna(c.celdas);
    EXPECT_EQ(r.lista, c.lista);
    EXPECT_EQ(r.filaFin, c.filaFin);
  }
  const auto todas = ListaDeColumna(cien);
  EXPECT_EQ(todas.items, 100);
  EXPECT_FALSE(todas.lista.endsWith(','));
}

TEST(Lista2Reglas, MarksCountOnlyListedExponents) {
  const QString X = kMarcaFija;
  struct Caso {
    QStringList exps, marcas;
    int n, k;
    bool todos;
    std::vector<bool> fijos;
  } casos[] = {
      {{"1", "2"}, {X, X}, 2, 2, true, {true, true, false}},
      {{"1", "2"}, {X, ""}, 2, 1, false, {true, false, false}},
      // A mark beside the row that ends the list is not an exponent's mark.
      {{"1", "2", ""}, {X, "", X}, 2, 1, false, {true, false, false}},
      {{"", "2"}, {X}, 0, 0, false, {false}},
      // Only the exact mark text counts.
      {{"1", "2"}, {"X", X}, 2, 1, false, {false, true, false}},
  };
  for (const auto& c : casos) {
    const auto r = AceptarMarcas(c.exps, c.marcas);
    EXPECT_EQ(r.n, c.n);
    EXPECT_EQ(r.k, c.k);
    EXPECT_EQ(r.todosFijos, c.todos);
    EXPECT_EQ(r.fijos, c.fijos);
  }
  EXPECT_EQ(LimpiarMarcas({X, "2.5", "X", ""}), (QStringList{X, "", "", ""}));
}

// OK takes every value a column holds or names the cell in its way.
TEST_F(Lista2Avisos, CellInTheWayIsNamed) {
  struct Caso {
    const char* nombre;
    QStringList celdas;
    FaltaColumna::Tipo tipo;
    int fila;
    const char* texto;
  } casos[] = {
      {"numbers, then blanks", {"0.5", " 3 ", "", ""}, FaltaColumna::Ninguna, 0, ""},
      {"a leading point", {".5", "-.5", "", ""}, FaltaColumna::Ninguna, 0, ""},
      {"a second point", {"0.5", "3", "1.5.2", "7"}, FaltaColumna::NoNumero, 3,
       "Each cell of a list must hold a number.\nRow 3, Coefficient: \"1.5.2\" is not a number."},
      {"a quoted number, named in its own quotes", {"\"1,5\""}, FaltaColumna::NoNumero, 1,
       "Each cell of a list must hold a number.\nRow 1, Coefficient: \"1,5\" is not a number."},
      {"a thousands group", {"0.5", "2,500"}, FaltaColumna::NoNumero, 2,
       "Each cell of a list must hold a number.\nRow 2, Coefficient: \"2,500\" could hold a decimal comma or a "
       "thousands separator, which cannot be told apart: write 2.5 or 2500."},
      {"a negative thousands group", {"-1,234"}, FaltaColumna::NoNumero, 1,
       "Each cell of a list must hold a number.\nRow 1, Coefficient: \"-1,234\" could hold a decimal comma or "
       "a thousands separator, which cannot be told apart: write -1.234 or -1234."},
      {"two commas", {"1,234,567"}, FaltaColumna::NoNumero, 1,
       "Each cell of a list must hold a number.\nRow 1, Coefficient: \"1,234,567\" is not a number."},
      {"an empty cell above a value", {"0.5", "", "7"}, FaltaColumna::Hueco, 2,
       "An empty cell ends a list, but cells below it hold values, which would be lost. Fill the empty cell, "
       "or move the values below it up.\nRow 2, Coefficient"},
      {"a blank cell above text", {"1", " ", "x"}, FaltaColumna::Hueco, 2, nullptr},
      {"text in row 1", {"abc"}, FaltaColumna::NoNumero, 1, nullptr},
  };
  for (const auto& c : casos) {
    const FaltaColumna f = FaltaDeColumna(c.celdas);
    EXPECT_EQ(f.tipo, c.tipo) << c.nombre;
    EXPECT_EQ(f.fila, c.fila) << c.nombre;
    if (c.texto) {
      EXPECT_EQ(TextoFaltaColumna(f, "Coefficient"), QString::fromUtf8(c.texto))
          << c.nombre << ": " << TextoFaltaColumna(f, "Coefficient").toStdString();
    }
  }
}

// A column whose list takes no minus takes no negative cell, and an initial
// exponent is above 0 in every row the Monte Carlo search leaves alone.
TEST_F(Lista2Avisos, CellsTheirListCannotTakeAreNamed) {
  const auto filaDos = [](int fila) { return fila == 2; };  // the row that must hold one above 0
  struct Caso {
    const char* nombre;
    QStringList celdas;
    bool admiteMenos;
    std::function<bool(int)> debePositivo;
    FaltaColumna::Tipo tipo;
    int fila;
    const char* texto;
  } casos[] = {
      {"a minus where the list takes one", {"1", "-0.5"}, true, nullptr, FaltaColumna::Ninguna, 0, nullptr},
      {"a minus where the list takes none", {"1", "-0.5"}, false, nullptr, FaltaColumna::Negativo, 2,
       "The values of this column cannot be negative.\nRow 2, Coefficient: -0.5"},
      {"-0 is no value below 0", {"-0"}, false, nullptr, FaltaColumna::Ninguna, 0, nullptr},
      {"an exponent 0 in a row the search leaves", {"0", "0"}, false, filaDos, FaltaColumna::NoPositivo, 2,
       nullptr},
      {"an exponent 0 the search varies", {"0", "1"}, false, filaDos, FaltaColumna::Ninguna, 0, nullptr},
      {"a negative exponent is negative first", {"1", "-1"}, false, filaDos, FaltaColumna::Negativo, 2, nullptr},
      {"a cell that is no number comes first", {"x", "-1"}, false, filaDos, FaltaColumna::NoNumero, 1, nullptr},
  };
  for (const auto& c : casos) {
    const FaltaColumna f = FaltaDeColumna(c.celdas, c.admiteMenos, c.debePositivo);
    EXPECT_EQ(f.tipo, c.tipo) << c.nombre;
    EXPECT_EQ(f.fila, c.fila) << c.nombre;
    if (c.texto) {
      EXPECT_EQ(TextoFaltaColumna(f, "Coefficient"), QString::fromUtf8(c.texto)) << c.nombre;
    }
  }
  const FaltaColumna cero = FaltaDeColumna({"0"}, false, [](int) { return true; });
  EXPECT_EQ(TextoFaltaColumna(cero, "Exponent"), Mensaje(2816) + "\nRow 1, Exponent: 0");
}

// ---- trimming options ----

TEST(RecorteReglas, TermCountRadiusAndLimits) {
  EXPECT_EQ(VerNumFuncionF(2, "", "", "1,2,3", "4"), 3);
  EXPECT_EQ(VerNumFuncionF(0, "1,2", "", "", ""), 2);
  EXPECT_EQ(VerNumFuncionF(1, "1,2", "", "", ""), 0);
  EXPECT_EQ(VerNumFuncionF(3, "1,2", "1", "1", "1"), 0);
  EXPECT_EQ(MaximoTermino(0), 1);
  EXPECT_EQ(MaximoTermino(150), 100);
  EXPECT_DOUBLE_EQ(RadioDelTermino("4,7", 2), 7.0);
  EXPECT_DOUBLE_EQ(RadioDelTermino("4", 3), 25.0);
  EXPECT_DOUBLE_EQ(LimitarAncho(60, 25), 25.0);
  EXPECT_DOUBLE_EQ(LimitarAncho(-1, 25), 0.0);
  EXPECT_EQ(TipoAceptado(0, 0.5), "S");
  EXPECT_EQ(TipoAceptado(1, 0.5), "H");
  EXPECT_EQ(TipoAceptado(0, 0.0), "T");
  EXPECT_EQ(TipoAceptado(2, 0.5), "T");
}

TEST_F(RecorteAvisos, WidthOKRefusesIsNamed) {
  for (const char* t : {"0", "0.5", " 30 ", "1E-3"}) EXPECT_TRUE(AnchoAdmitido(t)) << t;
  for (const char* t : {"-3", "", "abc", "2abc", "1,5"}) EXPECT_FALSE(AnchoAdmitido(t)) << t;
  EXPECT_EQ(TextoAnchoRechazado("-3", 0),
            QString::fromUtf8("The fall width δ must be a number from 0 to the trimming radius R.\nδ = -3"));
  EXPECT_EQ(TextoAnchoRechazado("abc", 2).section('\n', 1), QString::fromUtf8("F2(r): δ = \"abc\""));
}

// The fall that runs, which the writer, the check, the plot, the dialog and
// the scan all take: a soft or hard fall with its widths, a cut or no
// trimming with none, whatever widths an earlier fall left in the state.
TEST_F(RecorteAvisos, TheFallThatRunsAndTheScanAgainstIt) {
  auto& g = estado();
  g.DeltaRecorte = 1.0;
  g.TerminosF[1].delta = "1";
  g.TerminosF[2].delta = "0.5";
  g.TerminosF[3].delta = "abc";
  const struct {
    const char* tipo;
    bool unRadio;
    int termino;
    double ancho;
  } casos[] = {{"S", true, 0, 1.0}, {"H", true, 2, 1.0},  {"H", false, 1, 1.0}, {"S", false, 2, 0.5},
               {"H", false, 3, 0.0}, {"H", false, 0, 1.0}, {"T", true, 0, 0.0},  {"T", false, 1, 0.0},
               {"T", false, 2, 0.0}, {"N", false, 2, 0.0}, {"", true, 0, 0.0}};
  for (const auto& c : casos) {
    g.TipoRecorte = c.tipo;
    g.ModoRadioCorte = c.unRadio;
    EXPECT_EQ(AnchoCaida(g, c.termino), c.ancho) << c.tipo << " " << c.unRadio << " " << c.termino;
  }

  // A radius scan set runs no radius inside the fall it is checked against.
  g.ScanActivo = false;
  g.RadioInicialScan = 0.5;
  EXPECT_EQ(FaltaScanConCaida(g, 5), "");
  g.ScanActivo = true;
  g.RadioInicialScan = 1.5;
  g.RadioFinalScan = 3;
  EXPECT_EQ(FaltaScanConCaida(g, 1.5), "");
  EXPECT_EQ(FaltaScanConCaida(g, 2), Mensaje(2320) + "\n\n" + Mensaje(1465) + " 1.5");
  g.RadioInicialScan = 4;
  EXPECT_EQ(FaltaScanConCaida(g, 3.5), Mensaje(2320) + "\n\n" + Mensaje(1465) + " 3");
  EXPECT_TRUE(Mensaje(2320).startsWith("The radius scan"));
}

// A scan runs only at a step at which each radius is written as a number of
// its own, into the radius box and as the fit input's trimming radius (less
// the fall width); otherwise it is told, with the step and what to do.
TEST_F(ScanAvisos, AStepEachRadiusCanBeWrittenAt) {
  const struct {
    double inicial, final;
    int pasos;
    double caida;
    const char* paso;  // the step the refusal names; nullptr: the scan runs
  } casos[] = {
      {5, 6.5, 1000000, 0, nullptr},
      {6.5, 5, 1000000, 0.5, nullptr},
      {5, 5.000002, 4, 0, nullptr},
      {5, 6, 4, 4.9, nullptr},  // trimming radii 0.1 to 1.1
      {1, 1.00000000000003, 2, 0, nullptr},  // a step of 1.5 units of the 15th digit
      {5, 5.00000000000001, 1000000, 0, "1E-20"},  // below one unit
      {5, 5.00000000000001, 4, 0, "2.5E-15"},
      {1, 1.000000000000001, 10, 0, "1E-16"},
      {2, 2, 4, 0, "0"},
      // 1.06 units apart: radius 9 of 17 is written as radius 8 is.
      {7.700000179849, 7.70000017984918, 17, 0, "1.05882352941176E-14"},
      {7.700000179849, 7.70000017984918, 17, 6.93, "1.05882352941176E-14"},
      {1, 3, 0, 0, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.inicial << " to " << c.final << " in " << c.pasos << ", fall " << c.caida);
    const QString falta = FaltaPasoScan(c.inicial, c.final, c.pasos, c.caida);
    if (!c.paso) {
      EXPECT_EQ(falta, "");
    } else {
      EXPECT_EQ(falta, Mensaje(2450) + "\n" + Mensaje(1402) + " " + c.paso + "\n\n" + Mensaje(2451));
    }
  }
  EXPECT_TRUE(Mensaje(2450).startsWith("The radius scan cannot run at this step"));
}

// The step reads as the decimal number it is, without the noise of
// subtracting the binary values of the radii, and with its sign: a scan
// downward steps by a negative number.
TEST(ScanReglas, StepIsTheDecimalNumberItIs) {
  const struct {
    const char *inicial, *final;
    double pasos;
    const char* paso;
  } casos[] = {
      {"5", "5.3", 3, "0.1"},  // binary: 0.0999999999999999
      {"5.3", "5", 3, "-0.1"},
      {" 5 ", "5.30", 3, "0.1"},
      {"5", "3", 5, "-0.4"},
      {"5", "5.000002", 4, "5E-07"},  // binary: 5.00000000069889E-07
      {"5.000002", "5", 4, "-5E-07"},
      {"1", "1.000000000000001", 10, "1E-16"},
      {"0.1", "0.3", 2, "0.1"},
      {"10", "5", 3, "-1.66666666666667"},
      {"5", "6.5", 1000000, "1.5E-06"},
      {"-0.5", "0.25", 3, "0.25"},
      {"0.25", "-0.5", 3, "-0.25"},
      {"-0.25", "-0.5", 1, "-0.25"},
      {"1E-3", "2.5D-3", 1, "0.0015"},
      {"2", "2.0", 4, "0"},
      {"0", "0.5", 1, "0.5"},
      {"0.50", "0.0", 2, "-0.25"},
      {"1E-300", "1E+300", 1, "1E+300"},
      {"1E+300", "1E-300", 1, "-1E+300"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TextoPasoScan(c.inicial, c.final, c.pasos), c.paso) << c.inicial << " to " << c.final;
}

// ---- Monte Carlo rows ----

TEST(MonteCarloReglas, DefaultsAndOrderRule) {
  // Each end as the number the run takes (twice the exponent), in its
  // shortest exact text: it reads back as that very number.
  const std::pair<const char*, const char*> finales[] = {
      {"0.5", "1"}, {"3", "6"}, {"0", "1"}, {"0.123", "0.246"}, {"0.02", "0.04"}, {"0.1", "0.2"}, {"1.5E-3", "0.003"},
  };
  for (const auto& [exponente, fin] : finales) {
    EXPECT_EQ(FilaPorDefecto(exponente), (FilaMC{"0", fin, true})) << exponente;
    const double x = ANumero(exponente);
    if (x > 0) {
      EXPECT_EQ(ANumero(FilaPorDefecto(exponente).fin), 2 * x) << exponente;
    }
  }
  EXPECT_EQ(FilaGuardada(0.1, 0.1 + 0.2, false), (FilaMC{"0.1", "0.30000000000000004", false}));
  // Untouched rows, or the same numbers typed otherwise, change nothing; any
  // other number or mark does.
  const std::vector<FilaMC> mostradas = {{"0", "0.246", true}, {"0", "0.04", true}};
  EXPECT_TRUE(SinCambios(mostradas, mostradas));
  EXPECT_TRUE(SinCambios(mostradas, {{"0.0", "0.2460", true}, {"0", ".04", true}}));
  EXPECT_FALSE(SinCambios(mostradas, {{"0", "0.2", true}, {"0", "0.04", true}}));
  EXPECT_FALSE(SinCambios(mostradas, {{"0", "0.246", true}, {"0", "0.04", false}}));
  EXPECT_FALSE(SinCambios(mostradas, {{"0", "0.246", true}}));
  EXPECT_TRUE(ListaMonteCarloValida("1.5, 2.0"));
  EXPECT_FALSE(ListaMonteCarloValida("1.5,,2"));
  EXPECT_FALSE(ListaMonteCarloValida("1.5,"));
  // An edited field, once left with the start above the end, takes the other
  // field's text; an emptied field becomes 0.0.
  EXPECT_EQ(OrdenarAlEditar("2", "1.0", false), "1.0");
  EXPECT_EQ(OrdenarAlEditar("2", "1.0", true), "2");
  EXPECT_EQ(OrdenarAlEditar("", "1.0", false), "");  // left for OK to name
  EXPECT_EQ(OrdenarAlEditar("0.1", "0.05", true), "0.1");
  EXPECT_EQ(OrdenarAlEditar("0.1", "0.5", true), "0.5");
}

// Each arrow steps its field by one from the number it shows.
TEST(MonteCarloReglas, ArrowsStepFromTheNumberInTheField) {
  struct Caso {
    const char* nombre;
    FilaMC fila;
    bool fin;
    int paso;
    FilaMC esperada;
  } casos[] = {
      {"7 up", {"0.0", "7", true}, true, +1, {"0.0", "8", true}},
      {"7.5 up", {"0.0", "7.5", true}, true, +1, {"0.0", "8", true}},
      {"7.5 down", {"0.0", "7.5", true}, true, -1, {"0.0", "7", true}},
      {"6.0 down", {"0.0", "6.0", true}, true, -1, {"0.0", "5", true}},
      {"not below 0", {"0.0", "6.0", true}, false, -1, {"0", "6.0", true}},
      {"a start up to the end takes the end", {"0.5", "1.0", true}, false, +1, {"1.0", "1.0", true}},
      {"an end down to the start takes the start", {"2", "2.5", true}, true, -1, {"2", "2", true}},
      {"up stops at 100", {"0", "100", true}, true, +1, {"0", "100", true}},
      {"above 100 steps down", {"0", "150", true}, true, -1, {"0", "149", true}},
  };
  for (const auto& c : casos) EXPECT_EQ(PasoFlecha(c.fila, c.fin, c.paso), c.esperada) << c.nombre;
}

TEST_F(MonteCarloAvisos, FirstFaultNamesItsRow) {
  struct Caso {
    const char* nombre;
    std::vector<FilaMC> filas;
    FaltaMC::Tipo tipo;
    int fila;
    const char* texto;
  } casos[] = {
      {"valid", {{"0.0", "1.0", true}, {"0.0", "6.0", true}}, FaltaMC::Ninguna, -1, ""},
      {"pasted letters", {{"0.0", "1.0", true}, {"0.0", "0.2abc", true}}, FaltaMC::NoNumero, 1,
       "Each end of an interval must be a number.\nRow 2: \"0.2abc\" is not a number."},
      {"a lone point", {{".", "1.0", true}}, FaltaMC::NoNumero, 0,
       "Each end of an interval must be a number.\nRow 1: \".\" is not a number."},
      {"an empty end", {{"0.0", "", true}}, FaltaMC::NoNumero, 0,
       "Each end of an interval must be a number.\nRow 1: the field is empty."},
      {"a pasted thousands group", {{"0.0", "1,500", true}}, FaltaMC::NoNumero, 0,
       "Each end of an interval must be a number.\nRow 1: \"1,500\" could hold a decimal comma or a thousands "
       "separator, which cannot be told apart: write 1.5 or 1500."},
      {"below 0", {{"-1", "1.0", true}}, FaltaMC::Negativo, 0,
       "Neither end of an interval may be below 0.\nRow 1: -1"},
      {"equal ends in an unticked row", {{"0.0", "1.0", true}, {"1", "1", false}}, FaltaMC::Orden, 1,
       "The lowest exponent must be lower than the highest exponent\nRow 2: 1 < \u03b2 < 1\n"
       "The Monte Carlo search does not vary this exponent: tick its box to change the interval."},
  };
  for (const auto& c : casos) {
    const FaltaMC f = PrimeraFalta(c.filas);
    EXPECT_EQ(f.tipo, c.tipo) << c.nombre;
    EXPECT_EQ(f.fila, c.fila) << c.nombre;
    EXPECT_EQ(TextoFalta(f), QString::fromUtf8(c.texto)) << c.nombre;
  }
  EXPECT_TRUE(PrimeraFalta({{"0.0", "x", true}}).enFin);
}

// ---- text table ----

TEST(EntradaTabla, FillsFromListsWithDefaults) {
  EXPECT_EQ(TablaDeListas(1, {"0.5,1.2", "1", ""}), "0.5 1 0\r\n1.2 1 0\r\n");
  EXPECT_EQ(TablaDeListas(2, {"1,2", "3", "4", "5"}), "1 3 4 5\r\n2 1 1 0\r\n");
  EXPECT_EQ(TablaDeListas(4, {}), "");
}

TEST(EntradaTabla, ReadsTablesAndRefusesBadOnes) {
  struct Caso {
    const char* nombre;
    int pestana;
    QString texto;
    LecturaTabla estado;
    QStringList listas;
  };
  const std::vector<Caso> casos = {
      {"signed and exponent numbers", 0, "-0.5 1.0E-3\r\n2 3", LecturaTabla::Correcta, {"-0.5,2", "1.0E-3,3", "0,0"}},
      {"LF and an unterminated last line", 1, "1 2 3\n4 5 6", LecturaTabla::Correcta, {"1,4", "2,5", "3,6"}},
      {"CR lines", 3, "1 2\r3 4\r", LecturaTabla::Correcta, {"1,3", "2,4"}},
      {"GSTO columns in fill order", 2, "1 2 3 4", LecturaTabla::Correcta, {"1", "2", "3", "4"}},
      {"ragged rows", 0, "2 0.5\r\n1.5\r\n", LecturaTabla::Invalida, {}},
      {"too many values", 3, "1 2 3", LecturaTabla::Invalida, {}},
      {"not a number", 0, "1 x", LecturaTabla::Invalida, {}},
      {"blank", 0, " \r\n\r\n", LecturaTabla::Vacia, {}},
      {"FDP", 4, "1 2", LecturaTabla::Vacia, {}},
  };
  for (const auto& c : casos) {
    const auto r = ListasDeTabla(c.pestana, c.texto);
    EXPECT_EQ(r.estado, c.estado) << c.nombre;
    EXPECT_EQ(r.listas, c.listas) << c.nombre;
  }
  QString muchas;
  for (int i = 0; i < 101; ++i) muchas += "1 1 1\n";
  EXPECT_EQ(ListasDeTabla(0, muchas).estado, LecturaTabla::Invalida);
  // Filling and reading back gives the same lists, completed to one length.
  for (int pestana : {0, 1, 2, 3}) {
    QStringList listas = {"-0.5,2", "1.0E-3", "1", "0"};
    listas = listas.mid(0, static_cast<qsizetype>(CamposEntrada(pestana).size()));
    const auto r = ListasDeTabla(pestana, TablaDeListas(pestana, listas));
    ASSERT_EQ(r.estado, LecturaTabla::Correcta);
    EXPECT_EQ(r.listas[0], "-0.5,2") << pestana;
    EXPECT_EQ(r.listas[1], "1.0E-3,1") << pestana;
  }
  EXPECT_EQ(MiTrim("x = 1.5E3 a.u."), "1.5E3");
  EXPECT_EQ(MiTrim("abc"), "");
}

// ---- function values ----

TEST_F(FuncionFValores, FunctionValuesOfTheTables) {
  auto& g = estado();
  const double e = std::exp(1.0);
  g.ModoRadioCorte = true;
  g.NumFuncionesF = 0;
  EXPECT_EQ(CalcularF(1, "2"), 0.0);
  EXPECT_EQ(CalcularFrec(1, "2"), 0.0);
  EXPECT_EQ(CalcularG(1, 0), 0.0);

  g.NumFuncionesF = 1;
  g.TerminosF[1] = Termino(2, 1, 0, 0);
  EXPECT_NEAR(CalcularF(1, "25"), 2 / e, 1e-12);
  g.TerminosF[1] = Termino(1, 0, 0, 3, 3);
  g.TipoRecorte = "S";
  EXPECT_NEAR(CalcularF(5, "10"), 8, 1e-12);
  EXPECT_NEAR(CalcularFrec(5, "10"), 8, 1e-12);

  // One radius for all (R = 2, the largest item): 1 before the fall, 0.5 / 0.875
  // in its middle, 0 at R and beyond; no width or "T": uncut up to R.
  g.TerminosF[1] = Termino(1, 0, 0, 0);
  struct Caso {
    const char* tipo;
    double delta, r, valor;
  } casos[] = {{"S", 0.5, 1.5, 1}, {"S", 0.5, 1.75, 0.5}, {"H", 0.5, 1.75, 0.875}, {"S", 0.5, 2, 0},
               {"H", 0.5, 2, 0},   {"S", 0.5, 3, 0},      {"H", 0.5, 3, 0},        {"T", 0.5, 1.9, 1},
               {"T", 0.5, 3, 0},   {"S", 0.0, 1.9, 1},    {"N", 0.5, 3, 1}};
  for (const auto& c : casos) {
    g.TipoRecorte = c.tipo;
    g.DeltaRecorte = c.delta;
    EXPECT_NEAR(CalcularFrec(c.r, "1,2"), c.valor, 1e-12) << c.tipo << " " << c.r;
  }

  // One radius per term: each term counts up to its own radius, faded by its own width.
  g.ModoRadioCorte = false;
  g.TipoRecorte = "S";
  g.NumFuncionesF = 2;
  g.TerminosF[1] = Termino(1, 0, 0, 0, 0, 0, 2, 0.5);
  g.TerminosF[2] = Termino(1, 0, 0, 0, 0, 0, 4, 0);
  EXPECT_NEAR(CalcularF(1.75, "2,4"), 2, 1e-12);
  EXPECT_NEAR(CalcularF(3, "2,4"), 1, 1e-12);
  EXPECT_NEAR(CalcularFrec(1.75, "2,4"), 1.5, 1e-12);
  EXPECT_NEAR(CalcularFrec(3.9, "2,4"), 1, 1e-12);
  EXPECT_NEAR(CalcularFrec(5, "2,4"), 0, 1e-12);

  g.TerminosG[1] = {"1", "1", "0"};
  EXPECT_EQ(GaussianasLeidas(), 1);
  EXPECT_NEAR(CalcularG(0, 1), 1, 1e-12);
  EXPECT_NEAR(CalcularG(1, 1), 1 / e, 1e-12);
}

TEST_F(FuncionFValores, FormulaTexts) {
  auto& g = estado();
  const QString dash = "  " + QString(104, '-') + "\r\n";
  g.NumFuncionesF = 1;
  g.TerminosF[1] = Termino(1.5, 2, 0, 0);
  EXPECT_EQ(TipoFunc(), 1);
  EXPECT_EQ(FormulaF(), dash + QString(31, ' ') + "Slater-type terms F(r)\r\n" + dash +
                            "\r\n    F(r) = 1.500 Exp(-2.000 r)\r\n");

  g.NumFuncionesF = 2;
  g.TerminosF[1] = Termino(1, 0, 0.5, 0);
  g.TerminosF[2] = Termino(2, 0, 1.25, 2);
  EXPECT_EQ(TipoFunc(), 2);
  EXPECT_EQ(FormulaF(), dash + QString(31, ' ') + "Gaussian-type terms F(r)\r\n" + dash +
                            "\r\n    F(r)= f1(r) + f2(r)\r\n\r\n"
                            "    f1(r) = 1.000 Exp(-0.500r^2)\r\n"
                            "    f2(r) = 2.000  r^ 2.00 Exp(-1.250r^2)\r\n");

  // The trimmed view without trimming, and with one radius per term.
  g.NumFuncionesF = 1;
  g.TerminosF[1] = Termino(1, 0, 0.5, 0, 0, 0, 4, 0.5);
  g.RecorteFuncionF = 0;
  EXPECT_TRUE(FormulaFrec("4").endsWith("    F(r) = 1.000 Exp(-0.500 r^2)      for   0 < r < inf.\r\n"));
  g.RecorteFuncionF = -1;
  g.ModoRadioCorte = false;
  g.TipoRecorte = "S";
  EXPECT_TRUE(FormulaFrec("4").endsWith(
      "    F(r) = 1.000 Exp(-0.500 r^2)      for   0 < r < 4.00  with  Delta (soft) = 0.50\r\n"));
  EXPECT_TRUE(FormulaFrec("4").contains("Trimmed Gaussian-type terms Fr(r)"));

  // A BO term carries its own interval, and shows its power of r beside
  // that of |A - r| (held in potenciaR), also where the latter is 0.
  g.TerminosF[1] = Termino(1, 0, 0, 2, 3);
  EXPECT_EQ(TipoFunc(), 4);
  EXPECT_TRUE(FormulaFrec("4").contains("    F(r) = 1.000 (3.00- r)^ 2.00      for   0 < r < 3.00\r\n"));
  g.TerminosF[1] = Termino(1, 0, 0, 0, 2, 2);
  EXPECT_TRUE(FormulaFrec("4").contains("    F(r) = 1.000  r^ 2.00 (2.00- r)^ 0.00      for   0 < r < 2.00\r\n"))
      << FormulaFrec("4").toStdString();

  g.TerminosG[1] = {"0.5", "1", "0"};
  g.TerminosG[2] = {"2", "-0.25", "1"};
  EXPECT_EQ(FormulaG(2), dash + QString(31, ' ') + "FITTED FUNCTION G(r)\r\n" + dash +
                             "\r\n    G(r)= g1(r) + g2(r)\r\n\r\n"
                             "    g1(r) = 1.000 Exp(-0.500 r^2)\r\n"
                             "    g2(r) = -0.250  r^ 1.00 Exp(-2.000 r^2)\r\n");
  EXPECT_TRUE(CabeceraFuncion(2, true).contains("Trimmed Gaussian-type terms Fr(r)"));
  EXPECT_TRUE(CabeceraFuncion(4, true).contains("Terms without exponential factor F(r)"));
}
