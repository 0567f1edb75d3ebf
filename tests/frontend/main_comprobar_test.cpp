// The input check before a run or a save: one table of set-ups with the
// verdict and the lists as they come back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "foundation/estado.h"
#include "FILES/input_ranges.h"
#include "setup/comprobar_entrada.h"

using namespace krtview;

namespace {

// A fresh state and panels that pass the check: one STO term, one Gaussian,
// given exponents, one trimming radius for all terms.
PanelesAjuste PanelesValidos() {
  // Resets the shared state first, so no earlier case's change to estado() (exponent mode,
  // trimming type, per-term falls, file path) carries into this one.
  reiniciarEstado();
  // With "N" the exponents are given, so Text8 is read as the list of initial exponents; the
  // automatic-exponent cases switch this to "Y".
  estado().ExpAutomaticos = QStringLiteral("N");
  // True means one trimming radius for every term; the per-term cases set it false and give Text6
  // as a list.
  estado().ModoRadioCorte = true;
  PanelesAjuste p;
  p.Text1 = QStringLiteral("0");
  // Alpha, coefficient and initial exponent are all 1.0, so the single STO term decays and has a
  // non-zero coefficient.
  p.Text2 = p.Text12 = p.Text8 = QStringLiteral("1.0");
  // One Gaussian, matching the single initial exponent in Text8.
  p.Text3 = QStringLiteral("1");
  p.text4 = QStringLiteral("0");
  // 2000 iterations lies inside the engine range, whose edges the range cases put at 0 and 10000.
  p.text5 = QStringLiteral("2000");
  // Not checked while Check1 is off, so any value here passes until a case turns trimming on.
  p.Text6 = QStringLiteral("25.0");
  return p;
}

// A set-up for the check before a calculation and its verdict: the field,
// rule, item and value of the first fault, or none.
struct Caso {
  // Shown by SCOPED_TRACE when an expectation fails.
  const char* nombre;
  // Edits the valid panels, and sometimes estado(), into the set-up under test.
  std::function<void(PanelesAjuste&)> preparar;
  const char* campo;  // "" accepted
  // These defaults let accepted cases stop after the name, the set-up and "".
  FalloEntrada::Regla regla = FalloEntrada::FueraDeRango;
  // One-based index of the offending list item, or 0 when the fault concerns the whole field.
  int elemento = 0;
  const char* valor = "";
  const krt::IntegerKeyRange* rango = nullptr;  // the range the fault names, if any
};

// Runs one case through both checks; used by the tables of the two ComprobarParaCalcular tests.
void ComprobarCaso(const Caso& c) {
  SCOPED_TRACE(c.nombre);
  PanelesAjuste p = PanelesValidos();
  c.preparar(p);
  // The general check must pass first, so every fault these tables expect comes from the extra
  // checks made before a calculation.
  ASSERT_TRUE(ComprobarDatos(p));
  FalloEntrada f;
  // An empty field name marks a set-up that must be accepted.
  const bool acepta = *c.campo == '\0';
  EXPECT_EQ(ComprobarParaCalcular(p, &f), acepta);
  // On acceptance the fault record is not read, since nothing is expected to fill it.
  if (acepta) return;
  EXPECT_EQ(f.campo, QString::fromLatin1(c.campo));
  EXPECT_EQ(f.regla, c.regla);
  EXPECT_EQ(f.elemento, c.elemento);
  EXPECT_EQ(f.valor, QString::fromLatin1(c.valor));
  // Only range faults carry a range; its bounds must be reported as the key's min and highest().
  if (c.rango) {
    EXPECT_EQ(f.minimo, c.rango->min);
    EXPECT_EQ(f.maximo, c.rango->highest());
  }
}

}  // namespace

// Each case gives only the verdict, plus an optional look at the panels after the check.
TEST(ComprobarDatos, VerdictTable) {
  struct Caso {
    const char* nombre;
    std::function<void(PanelesAjuste&)> preparar;
    bool acepta;
    // ComprobarDatos takes the panels by reference and may rewrite a list, such as dropping one
    // trailing comma, so this inspects what it left.
    std::function<void(const PanelesAjuste&)> despues = nullptr;
  };
  // "1" followed by 99 copies of ",1" makes exactly 100 items; the cases append ",1" to get 101,
  // one past the accepted count.
  const QString cien = QStringLiteral("1") + QStringLiteral(",1").repeated(99);
  const Caso casos[] = {
      {"valid set-up", [](PanelesAjuste&) {}, true},
      {"one trailing comma is dropped", [](PanelesAjuste& p) { p.Text12 = QStringLiteral("1.0,2.0,"); }, true,
       [](const PanelesAjuste& p) { EXPECT_EQ(p.Text12, QStringLiteral("1.0,2.0")); }},
      {"two trailing commas leave an empty item", [](PanelesAjuste& p) { p.Text12 = QStringLiteral("1.0,2.0,,"); },
       false, [](const PanelesAjuste& p) { EXPECT_EQ(p.Text12, QStringLiteral("1.0,2.0,")); }},
      {"empty item inside", [](PanelesAjuste& p) { p.Text2 = QStringLiteral("1,,2"); }, false},
      {"empty list", [](PanelesAjuste& p) { p.Text1 = QString(); }, true},
      {"single item", [](PanelesAjuste& p) { p.Text1 = QStringLiteral("3"); }, true},
      {"comma of another tab is dropped too",
       [](PanelesAjuste& p) { p.Text16 = QStringLiteral("2,"); }, true,
       [](const PanelesAjuste& p) { EXPECT_EQ(p.Text16, QStringLiteral("2")); }},
      {"FDP tab ignores the STO lists",
       [](PanelesAjuste& p) {
         // On the FDP tab the STO lists are skipped, so a word in Text12 passes.
         p.SSTab4 = kFDP;
         p.Text12 = QStringLiteral("x");
       },
       true},
      {"FDP tab still tests the Gaussian powers",
       [](PanelesAjuste& p) {
         p.SSTab4 = kFDP;
         // The Gaussian power list is checked whatever tab is selected.
         p.text4 = QStringLiteral("0,a");
       },
       false},
      {"GSTO powers", [](PanelesAjuste& p) {
         p.SSTab4 = kGSTO;
         // Text16 holds the GSTO powers.
         p.Text16 = QStringLiteral("0,b");
       }, false},
      {"S-BO A values", [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         // A lone minus in the S-BO A list (Text17) is not a number.
         p.Text17 = QStringLiteral("-");
       }, false},
      // A term without an exponential factor (α and β both 0) ends at its
      // A value: it must be above 0, or the term does not decay.
      {"STO term with alpha 0", [](PanelesAjuste& p) { p.Text2 = QStringLiteral("0"); }, false},
      {"STO term with alpha 0 and coefficient 0",
       [](PanelesAjuste& p) {
         // The second term has alpha 0 but coefficient 0 in Text12, so it is not refused for
         // failing to decay.
         p.Text2 = QStringLiteral("1,0");
         p.Text12 = QStringLiteral("1,0");
       },
       true},
      {"GTO term with beta 0", [](PanelesAjuste& p) {
         p.SSTab4 = kGTO;
         // Textextend1 holds the GTO beta; a beta of 0 leaves the term without decay.
         p.Textextend1 = QStringLiteral("0.0");
       }, false},
      {"GSTO term with beta 0 only", [](PanelesAjuste& p) {
         p.SSTab4 = kGSTO;
         // Only beta is 0; alpha keeps its default of 1, so the term still decays.
         p.Text15 = QStringLiteral("0");
       }, true},
      {"S-BO term with its A value blank (1)", [](PanelesAjuste& p) { p.SSTab4 = kSBO; }, true},
      {"S-BO term with A 0", [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         // The second S-BO term has A equal to 0, which does not make it decay.
         p.Text17 = QStringLiteral("2,0");
       }, false},
      {"bad initial exponent", [](PanelesAjuste& p) { p.Text8 = QStringLiteral("1.0,x"); }, false},
      {"automatic exponents: the exponent box is not a list",
       [](PanelesAjuste& p) {
         estado().ExpAutomaticos = QStringLiteral("Y");
         // With "Y" this descriptive text is not parsed as a list; without it (next case) the same
         // text is refused.
         p.Text8 = QStringLiteral("Automatic, chosen by the engine");
       },
       true},
      {"the automatic text alone does not make exponents automatic",
       [](PanelesAjuste& p) { p.Text8 = QStringLiteral("Automatic, chosen by the engine"); }, false},
      {"100 items", [&](PanelesAjuste& p) { p.Text12 = cien; }, true},
      {"101 items", [&](PanelesAjuste& p) { p.Text12 = cien + QStringLiteral(",1"); }, false},
      {"101 initial exponents", [&](PanelesAjuste& p) { p.Text8 = cien + QStringLiteral(",1"); }, false},
      {"101 Gaussians", [](PanelesAjuste& p) { p.Text3 = QStringLiteral("101"); }, false},
      {"trimming radius inside its fall",
       [](PanelesAjuste& p) {
         // Check1 turns trimming on, so the radius in Text6 is checked.
         p.Check1 = true;
         p.Text6 = QStringLiteral("0.4");
         // With type "S" the radius must be at least the fall DeltaRecorte: 0.4 against 0.5 is
         // refused, while 0.5 in the next case is accepted.
         estado().TipoRecorte = QStringLiteral("S");
         estado().DeltaRecorte = 0.5;
       },
       false},
      {"trimming radius equal to its fall",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         p.Text6 = QStringLiteral("0.5");
         estado().TipoRecorte = QStringLiteral("S");
         estado().DeltaRecorte = 0.5;
       },
       true},
      {"trimming radius 0", [](PanelesAjuste& p) {
         p.Check1 = true;
         // A radius of 0 is refused even with no fall set.
         p.Text6 = QStringLiteral("0");
       }, false},
      {"trimming radius not a number", [](PanelesAjuste& p) {
         p.Check1 = true;
         // The second item "x" is not a number.
         p.Text6 = QStringLiteral("2,x");
       }, false},
      {"per-term radius below the term's own fall",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         p.Text6 = QStringLiteral("3,1");
         // Per-term mode: "3,1" gives radius 3 to the first term and 1 to the second.
         estado().ModoRadioCorte = false;
         estado().TipoRecorte = QStringLiteral("H");
         // The second term's fall of 1.5 exceeds its radius of 1 under type "H", so the set-up is
         // refused.
         estado().TerminosF[2].delta = QStringLiteral("1.5");
       },
       false},
      {"a cut has no fall, whatever width an earlier fall left",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         p.Text6 = QStringLiteral("3,1");
         estado().ModoRadioCorte = false;
         // The same radius and leftover fall of 1.5 pass under type "T", since only the fall types
         // bound the radius.
         estado().TipoRecorte = QStringLiteral("T");
         estado().TerminosF[2].delta = QStringLiteral("1.5");
       },
       true},
      {"radii not checked with trimming off", [](PanelesAjuste& p) { p.Text6 = QStringLiteral("0"); }, true},
      {"line break in a list", [](PanelesAjuste& p) { p.text5 = QStringLiteral("20\n00"); }, false},
      {"line break in the data file path", [](PanelesAjuste&) { estado().FicheroFDP = QStringLiteral("a\rb"); },
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PanelesAjuste p = PanelesValidos();
    c.preparar(p);
    // Preset to the opposite of the expected result, so a check that failed to write ErrorCalculo
    // would fail the next expectation.
    estado().ErrorCalculo = c.acepta;  // the check must set it either way
    EXPECT_EQ(ComprobarDatos(p), c.acepta);
    EXPECT_EQ(estado().ErrorCalculo, !c.acepta);
    if (c.despues) c.despues(p);
  }
  // Reset after the loop so the last case's state does not reach later tests.
  reiniciarEstado();
}

// The first fault names its field and the rule it breaks, in the order of the
// checks: the lists of the tab row by row, the Gaussian lists, the counts,
// the terms that do not decay, the radii, the line breaks.
TEST(ComprobarDatos, FirstFaultNamesTheFieldAndTheRule) {
  struct Caso {
    const char* nombre;
    std::function<void(PanelesAjuste&)> preparar;
    const char* campo;
    FalloEntrada::Regla regla;
    // One-based item index, or 0 when the fault concerns the whole field (too many, empty, not one
    // radius).
    int elemento;
    const char* valor;
  };
  const QString cien = QStringLiteral("1") + QStringLiteral(",1").repeated(99);
  const Caso casos[] = {
      {"150 Gaussians", [](PanelesAjuste& p) { p.Text3 = QStringLiteral("150"); }, "Text3", FalloEntrada::Demasiados, 0,
       "150"},
      {"a word among the exponents", [](PanelesAjuste& p) { p.Text2 = QStringLiteral("1,x,2"); }, "Text2",
       FalloEntrada::NoNumero, 2, "x"},
      {"the tab's first row comes first",
       [](PanelesAjuste& p) {
         p.Text2 = QStringLiteral("y");
         // Text2 also fails, but Text12 is reported because it comes first in the tab's order; an
         // empty item counts as not a number and has value "".
         p.Text12 = QStringLiteral("1,,2");
       },
       "Text12", FalloEntrada::NoNumero, 2, ""},
      {"GTO powers", [](PanelesAjuste& p) {
         p.SSTab4 = kGTO;
         // Coefficients and beta are made valid, so the only fault left is the power list Text11.
         p.Text10 = p.Textextend1 = QStringLiteral("1");
         p.Text11 = QStringLiteral("0,-");
       }, "Text11", FalloEntrada::NoNumero, 2, "-"},
      {"initial exponents", [](PanelesAjuste& p) { p.Text8 = QStringLiteral("a"); }, "Text8", FalloEntrada::NoNumero, 1,
       "a"},
      {"101 items", [&](PanelesAjuste& p) { p.Text12 = cien + QStringLiteral(",1"); }, "Text12",
       FalloEntrada::Demasiados, 0, "101"},
      // The term that does not decay, named by the field that decides it;
      // a shorter list's missing items are its defaults (α 1, A 1).
      {"second GSTO term with alpha and beta 0",
       [](PanelesAjuste& p) {
         p.SSTab4 = kGSTO;
         // Three terms; the shorter Text15 leaves the third beta at its default.
         p.Text13 = QStringLiteral("1,0.5,2");
         // The second term has alpha 0 (Text14) and beta 0 (Text15), so it does not decay; the
         // fault names the alpha field, item 2.
         p.Text14 = QStringLiteral("1,0,0");
         p.Text15 = QStringLiteral("0,0");
       },
       "Text14", FalloEntrada::NoDecae, 2, "0"},
      {"GTO term with beta 0", [](PanelesAjuste& p) {
         p.SSTab4 = kGTO;
         // "-0" counts as 0, and the fault reports the text as typed.
         p.Textextend1 = QStringLiteral("1,-0");
       }, "Textextend1", FalloEntrada::NoDecae, 2, "-0"},
      {"S-BO term with a negative A", [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         // Coefficients for three terms, so the negative second A is checked against a real term.
         p.Text18 = QStringLiteral("1,1,1");
         // A negative A breaks its own rule, ValorA, rather than NoDecae.
         p.Text17 = QStringLiteral("2,-1");
       }, "Text17", FalloEntrada::ValorA, 2, "-1"},
      {"a term that does not decay before a bad radius",
       [](PanelesAjuste& p) {
         // The term fault is reported even though the radius 0 set below would also fail, because
         // decay is checked before radii.
         p.Text2 = QStringLiteral("0");
         p.Check1 = true;
         p.Text6 = QStringLiteral("0");
       },
       "Text2", FalloEntrada::NoDecae, 1, "0"},
      {"trimming radius inside its fall",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         p.Text6 = QStringLiteral("0.4");
         estado().TipoRecorte = QStringLiteral("S");
         estado().DeltaRecorte = 0.5;
       },
       "Text6", FalloEntrada::Radio, 1, "0.4"},
      {"per-term radius inside its fall",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         // Per-term radii: the second radius 0.4 is below the second term's fall of 0.5 and is
         // reported as item 2.
         p.Text6 = QStringLiteral("3,0.4");
         estado().ModoRadioCorte = false;
         estado().TipoRecorte = QStringLiteral("S");
         estado().TerminosF[2].delta = QStringLiteral("0.5");
       },
       "Text6", FalloEntrada::Radio, 2, "0.4"},
      // A list left from the radii per term is no radius for all terms: not
      // its largest item, nor "2,5" read as 2.5.
      {"a list as the one trimming radius",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         // With one radius for all terms, a comma list is refused as a whole (item 0) instead of
         // being read as one number.
         p.Text6 = QStringLiteral("2,5");
       },
       "Text6", FalloEntrada::UnRadio, 0, "2,5"},
      // Emptied and left, a whole number the run needs is named as empty.
      {"emptied iterations", [](PanelesAjuste& p) { p.text5 = QString(); }, "text5", FalloEntrada::Vacio, 0, ""},
      {"emptied count with automatic exponents",
       [](PanelesAjuste& p) {
         estado().ExpAutomaticos = QStringLiteral("Y");
         // A blank-only count is reported as empty, not as a bad number.
         p.Text3 = QStringLiteral(" ");
       },
       "Text3", FalloEntrada::Vacio, 0, ""},
      // A thousands group pasted as the one radius of every term is 2.5 or
      // 2500, never the radii 2 and 500.
      {"thousands group as the one trimming radius",
       [](PanelesAjuste& p) {
         p.Check1 = true;
         // Unlike "2,5", this text is reported as item 1 not being a number, with the whole text
         // as its value.
         p.Text6 = QStringLiteral("2,500");
         estado().ModoRadioCorte = true;
       },
       "Text6", FalloEntrada::NoNumero, 1, "2,500"},
      {"line break in the data file path", [](PanelesAjuste&) { estado().FicheroFDP = QStringLiteral("a\nb"); },
       "FicheroFDP", FalloEntrada::SaltoDeLinea, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PanelesAjuste p = PanelesValidos();
    c.preparar(p);
    FalloEntrada f;
    // The fault record is filled only through this pointer; each case expects a refusal.
    EXPECT_FALSE(ComprobarDatos(p, &f));
    EXPECT_EQ(f.campo, QString::fromLatin1(c.campo));
    EXPECT_EQ(f.regla, c.regla);
    EXPECT_EQ(f.elemento, c.elemento);
    EXPECT_EQ(f.valor, QString::fromLatin1(c.valor));
  }
  // Reset so the file-path and radius edits of the last case do not outlast the test.
  reiniciarEstado();
}

// Before a calculation: every value a field gives a whole-number key of the
// fit input lies in the engine's own range for that key (at each edge and
// one beyond), and a coefficient of exactly 0 among two or more terms, as
// "0,5" typed for 0.5 makes, is refused naming the term.
TEST(ComprobarParaCalcular, EngineRangesAndZeroCoefficients) {
  // With automatic exponents Text3 is the count checked against the Gaussian range; with given
  // exponents the list sets the count, so "-2" passes.
  auto automaticos = [](const char* cuenta) {
    return [cuenta](PanelesAjuste& p) {
      estado().ExpAutomaticos = QStringLiteral("Y");
      p.Text3 = QString::fromLatin1(cuenta);
    };
  };
  auto iteraciones = [](const char* n) { return [n](PanelesAjuste& p) { p.text5 = QString::fromLatin1(n); }; };
  // Check3 turns the Monte Carlo search on; Combo2's point count is range-checked only then, so
  // "5" passes with it off.
  auto puntosMC = [](const char* n, bool busqueda) {
    return [n, busqueda](PanelesAjuste& p) {
      p.Check3 = busqueda;
      p.Combo2 = QString::fromLatin1(n);
    };
  };
  // The cases probe each range at both edges and one beyond: iterations 0 and 10000 pass, Monte
  // Carlo points 100 and 1000000 pass.
  const krt::IntegerKeyRange* gaussianas = &krt::RANGE_NUMBER_OF_GAUSSIANS;
  const krt::IntegerKeyRange* iter = &krt::RANGE_NUMBER_OF_ITERATIONS;
  const krt::IntegerKeyRange* mc = &krt::RANGE_MONTECARLO_POINTS;
  // Text that is not a whole number ("2.5", "many") is reported as out of range, not as
  // not-a-number.
  const Caso casos[] = {
      {"valid set-up", [](PanelesAjuste&) {}, ""},
      {"iterations 0", iteraciones("0"), ""},
      {"iterations 10000", iteraciones("10000"), ""},
      {"iterations 10001", iteraciones("10001"), "text5", FalloEntrada::FueraDeRango, 0, "10001", iter},
      {"iterations 20000", iteraciones("20000"), "text5", FalloEntrada::FueraDeRango, 0, "20000", iter},
      {"iterations -1", iteraciones("-1"), "text5", FalloEntrada::FueraDeRango, 0, "-1", iter},
      {"iterations 2.5", iteraciones("2.5"), "text5", FalloEntrada::FueraDeRango, 0, "2.5", iter},
      {"iterations not a number", iteraciones("many"), "text5", FalloEntrada::FueraDeRango, 0, "many", iter},
      {"automatic: 100 Gaussians", automaticos("100"), ""},
      {"automatic: count 0", automaticos("0"), "Text3", FalloEntrada::FueraDeRango, 0, "0", gaussianas},
      {"automatic: count -2", automaticos("-2"), "Text3", FalloEntrada::FueraDeRango, 0, "-2", gaussianas},
      {"automatic: count 2.5", automaticos("2.5"), "Text3", FalloEntrada::FueraDeRango, 0, "2.5", gaussianas},
      {"given exponents set the count", [](PanelesAjuste& p) { p.Text3 = QStringLiteral("-2"); }, ""},
      {"Monte Carlo points 100", puntosMC("100", true), ""},
      {"Monte Carlo points 1000000", puntosMC("1000000", true), ""},
      {"Monte Carlo points 99", puntosMC("99", true), "Combo2", FalloEntrada::FueraDeRango, 0, "99", mc},
      {"Monte Carlo points 1000001", puntosMC("1000001", true), "Combo2", FalloEntrada::FueraDeRango, 0, "1000001",
       mc},
      {"Monte Carlo points unused without the search", puntosMC("5", false), ""},
      {"STO 0,5 typed for 0.5", [](PanelesAjuste& p) { p.Text12 = QStringLiteral("0,5"); }, "Text12",
       FalloEntrada::CoeficienteCero, 1, "0"},
      {"STO second coefficient 0.0", [](PanelesAjuste& p) { p.Text12 = QStringLiteral("1,0.0,2"); }, "Text12",
       FalloEntrada::CoeficienteCero, 2, "0.0"},
      {"a lone coefficient 0 among terms the other lists make",
       [](PanelesAjuste& p) {
         p.Text12 = QStringLiteral("0");
         // Two alphas make two terms, so a one-item coefficient list of 0 is refused, while the
         // next case with a single term is accepted.
         p.Text2 = QStringLiteral("1,2");
       },
       "Text12", FalloEntrada::CoeficienteCero, 1, "0"},
      {"a single term of coefficient 0 is left to its own rule",
       [](PanelesAjuste& p) { p.Text12 = QStringLiteral("0"); }, ""},
      {"GTO coefficient -0", [](PanelesAjuste& p) {
         p.SSTab4 = kGTO;
         // Text10 holds the GTO coefficients; "-0" counts as a zero coefficient.
         p.Text10 = QStringLiteral("2,-0");
       }, "Text10", FalloEntrada::CoeficienteCero, 2, "-0"},
      {"S-BO coefficient 0", [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         p.Text18 = QStringLiteral("0,1");
       }, "Text18", FalloEntrada::CoeficienteCero, 1, "0"},
      {"small coefficients pass", [](PanelesAjuste& p) { p.Text12 = QStringLiteral("1E-300,0.5"); }, ""},
      {"FDP tab has no coefficients", [](PanelesAjuste& p) {
         p.SSTab4 = kFDP;
         p.Text12 = QStringLiteral("0,5");
       }, ""},
      {"the coefficient comes before the ranges", [](PanelesAjuste& p) {
         p.Text12 = QStringLiteral("0,5");
         // The iteration count is out of range too, but the zero coefficient is reported first.
         p.text5 = QStringLiteral("20000");
       }, "Text12", FalloEntrada::CoeficienteCero, 1, "0"},
  };
  // Every case first passes ComprobarDatos inside ComprobarCaso.
  for (const Caso& c : casos) ComprobarCaso(c);
  reiniciarEstado();
}

// The number of Gaussians a run fits, and when the count typed differs from
// the one the given exponents set.
TEST(ComprobarParaCalcular, TheExponentListSetsTheCount) {
  // A case holds the mode, the typed count, the exponent list, the Gaussians a run fits, and the
  // typed count when it differs from that number.
  const struct {
    const char* automaticos;
    const char* cuenta;
    const char* exponentes;
    int gaussianas;
    std::optional<int> distinta;
  } casos[] = {
      {"N", "3", "1.0", 1, 3},     {"N", "1", "1.0,2.0", 2, 1}, {"N", "2", "1.0,2.0", 2, std::nullopt},
      {"N", "", "1.0,2.0", 2, std::nullopt}, {"N", "0", "1.0,2.0", 2, std::nullopt},
      {"N", "3", "", 1, 3},        {"Y", "3", "1.0", 3, std::nullopt}, {"Y", "", "1.0", 1, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.automaticos << " " << c.cuenta << " " << c.exponentes);
    PanelesAjuste p = PanelesValidos();
    estado().ExpAutomaticos = QString::fromLatin1(c.automaticos);
    p.Text3 = QString::fromLatin1(c.cuenta);
    p.Text8 = QString::fromLatin1(c.exponentes);
    // GaussianasDelCalculo gives the number fitted; CuentaDistintaDeLosExponentes gives the typed
    // count only when it differs.
    EXPECT_EQ(GaussianasDelCalculo(p), c.gaussianas);
    EXPECT_EQ(CuentaDistintaDeLosExponentes(p), c.distinta);
  }
  reiniciarEstado();
}

// Before a calculation: a minus where the list takes none reaches no engine,
// and an initial exponent of 0 only one the Monte Carlo search replaces.
TEST(ComprobarParaCalcular, ValuesTheirListsCannotTake) {
  // The Monte Carlo search on, its rows as accepted (or the defaults), the
  // fixed marks given.
  auto busqueda = [](const char* exponentes, bool modificado, bool aplicado, bool fijo) {
    return [=](PanelesAjuste& p) {
      p.Text8 = QString::fromLatin1(exponentes);
      p.Check3 = true;
      // 1000 points lies inside the Monte Carlo range, so only the exponent rules decide these
      // cases.
      p.Combo2 = QStringLiteral("1000");
      // With modificado false the search rows keep their defaults, and a 0 exponent that is not
      // fixed passes.
      estado().MCModificado = modificado;
      // With modificado true, only aplicado set lets the 0 pass; the third busqueda case shows a
      // refusal.
      estado().MCAplicado[1] = aplicado;
      // A fixed exponent is not varied by the search, so a 0 there is refused either way.
      estado().ExpFijos[2] = fijo;
    };
  };
  const Caso casos[] = {
      {"STO alpha below 0", [](PanelesAjuste& p) { p.Text2 = QStringLiteral("1,-0.5"); }, "Text2",
       FalloEntrada::Negativo, 2, "-0.5"},
      {"STO power below 0", [](PanelesAjuste& p) { p.Text1 = QStringLiteral("-1"); }, "Text1", FalloEntrada::Negativo,
       1, "-1"},
      {"GTO beta below 0", [](PanelesAjuste& p) {
         p.SSTab4 = kGTO;
         p.Text10 = QStringLiteral("1,1");
         // "-1E-3" is below 0 for a GTO beta, reported as item 2.
         p.Textextend1 = QStringLiteral("2,-1E-3");
       }, "Textextend1", FalloEntrada::Negativo, 2, "-1E-3"},
      {"coefficients take a minus", [](PanelesAjuste& p) { p.Text12 = QStringLiteral("-0.5"); }, ""},
      {"S-BO powers m take a minus", [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         p.Text17 = QStringLiteral("2");
         p.Text18 = QStringLiteral("1");
         p.Text19 = QStringLiteral("0");
         // Text20 accepts a minus; Text17 and Text18 give one valid term, so nothing else fails.
         p.Text20 = QStringLiteral("-1");
       }, ""},
      {"Gaussian power below 0", [](PanelesAjuste& p) { p.text4 = QStringLiteral("0,-2"); }, "text4",
       FalloEntrada::Negativo, 2, "-2"},
      {"initial exponent below 0", [](PanelesAjuste& p) { p.Text8 = QStringLiteral("1,-1"); }, "Text8",
       FalloEntrada::Negativo, 2, "-1"},
      {"initial exponent 0", [](PanelesAjuste& p) { p.Text8 = QStringLiteral("1,0.0"); }, "Text8",
       FalloEntrada::ExponenteInicial, 2, "0.0"},
      {"initial exponent 0 the search varies", busqueda("1,0", false, false, false), ""},
      {"initial exponent 0 in an accepted row of the search", busqueda("1,0", true, true, false), ""},
      {"initial exponent 0 in a row the search leaves", busqueda("1,0", true, false, false), "Text8",
       FalloEntrada::ExponenteInicial, 2, "0"},
      {"initial exponent 0 fixed", busqueda("1,0", false, true, true), "Text8", FalloEntrada::ExponenteInicial, 2,
       "0"},
      {"initial exponent below 0 the search would vary", busqueda("1,-1", false, true, false), "Text8",
       FalloEntrada::Negativo, 2, "-1"},
      {"automatic exponents leave the list alone",
       [](PanelesAjuste& p) {
         estado().ExpAutomaticos = QStringLiteral("Y");
         // With automatic exponents Text8 is not read, so 0 and -1 pass.
         p.Text8 = QStringLiteral("0,-1");
       },
       ""},
  };
  for (const Caso& c : casos) ComprobarCaso(c);
  // Reset so the search flags and fixed marks set by these cases stay within this test.
  reiniciarEstado();
}
