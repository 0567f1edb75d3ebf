// The fit set-up as the main window's panels hold it: the texts of the number
// lists and boxes and the choices of the options, copied out of the widgets so
// that the input check, the fit input writer and the project writer run
// without a window. Writers that tidy a list change the text here; the main
// window copies the texts back into its fields afterwards.
#pragma once

#include <QString>

#include <array>

namespace krtview {

// Function-type tabs of SSTab4.
enum PestanaFuncion : int { kSTO = 0, kGTO = 1, kGSTO = 2, kSBO = 3, kFDP = 4 };

struct PanelesAjuste {
  int SSTab1 = 0;  // options tab
  int SSTab2 = 0;  // plot tab
  int SSTab4 = 0;  // function kind (PestanaFuncion)

  // STO tab: r powers, alpha exponents, coefficients.
  QString Text1, Text2, Text12;
  // GTO tab: coefficients, beta exponents, r powers.
  QString Text10, Textextend1, Text11;
  // GSTO tab: coefficients, alpha, beta, r powers.
  QString Text13, Text14, Text15, Text16;
  // S-BO tab: A values, coefficients, r powers, powers of |A - r|.
  QString Text17, Text18, Text19, Text20;

  bool MenuNormFr = false;  // Menu_Norm_Fr checked: the terms are normalised

  // Trimming: the radius list, trimming on, the hidden weight box.
  QString Text6;
  bool Check1 = false;
  QString Text7;

  // Gaussians: count, r powers, initial exponents, iterations.
  QString Text3, text4, Text8, text5;

  // Monte Carlo: search on, distribution (0 uniform, 1 triangular), points.
  bool Check3 = false;
  int OPTMC = 0;
  QString Combo2;

  int TipoCalculo = 0;  // method 1..6 (Tipo_Calculo(0..5)); 0 none chosen
  int Csalida = 0;      // exit-criterion option 1..3; 0 none chosen
  QString Vsalida;      // exponent of the exit value
  QString textextend2;  // power of the hidden fit criterion
  QString Combo1;       // integral type

  std::array<int, 3> FuncDibujo{1, 0, 1};  // plot check boxes Func_Dibujo(0..2), 0/1
  int OpcionRecorte = -1;  // option of the trimming dialog: 0 soft, 1 hard, 2 none; -1 none chosen
};

// The term lists of the function tabs in the order of their rows, tab after
// tab: the design name of the field, its text in the panels and the symbol
// that stands beside it.
struct ListaTermino {
  PestanaFuncion pestana;
  const char* nombre;
  QString PanelesAjuste::* texto;
  const char* simbolo;  // UTF-8
};

inline constexpr ListaTermino kListasTermino[] = {
    {kSTO, "Text12", &PanelesAjuste::Text12, "Cᵢ"},
    {kSTO, "Text2", &PanelesAjuste::Text2, "αᵢ"},
    {kSTO, "Text1", &PanelesAjuste::Text1, "nᵢ"},
    {kGTO, "Text10", &PanelesAjuste::Text10, "Cᵢ"},
    {kGTO, "Textextend1", &PanelesAjuste::Textextend1, "βᵢ"},
    {kGTO, "Text11", &PanelesAjuste::Text11, "nᵢ"},
    {kGSTO, "Text13", &PanelesAjuste::Text13, "Cᵢ"},
    {kGSTO, "Text14", &PanelesAjuste::Text14, "αᵢ"},
    {kGSTO, "Text15", &PanelesAjuste::Text15, "βᵢ"},
    {kGSTO, "Text16", &PanelesAjuste::Text16, "nᵢ"},
    {kSBO, "Text17", &PanelesAjuste::Text17, "Aᵢ"},
    {kSBO, "Text18", &PanelesAjuste::Text18, "Cᵢ"},
    {kSBO, "Text19", &PanelesAjuste::Text19, "nᵢ"},
    {kSBO, "Text20", &PanelesAjuste::Text20, "mᵢ"},
};

// The columns of the reference terms of a function tab (not FDP) as the fit
// input takes them, in the order of ColumnaDeTermino: the field of each
// (null: the constant "0" for every term) and the text that stands for a
// blank field and for an item missing at the end of a shorter list.
enum ColumnaDeTermino : std::size_t { kCoeficiente, kAlfa, kBeta, kPotencia, kSegundaPotencia, kValorA };
struct ColumnaTermino {
  QString PanelesAjuste::* campo = nullptr;
  const char* defecto = "0";
};
using ColumnasTermino = std::array<ColumnaTermino, 6>;

constexpr ColumnasTermino ColumnasDeTerminos(int pestana) {
  using P = PanelesAjuste;
  switch (pestana) {
    case kSTO: return {{{&P::Text12, "1"}, {&P::Text2, "1"}, {}, {&P::Text1, "0"}, {}, {}}};
    case kGTO: return {{{&P::Text10, "1"}, {}, {&P::Textextend1, "1"}, {&P::Text11, "0"}, {}, {}}};
    case kGSTO: return {{{&P::Text13, "1"}, {&P::Text14, "1"}, {&P::Text15, "1"}, {&P::Text16, "0"}, {}, {}}};
    default: return {{{&P::Text18, "1"}, {}, {}, {&P::Text19, "0"}, {&P::Text20, "3"}, {&P::Text17, "1"}}};  // S-BO
  }
}

}  // namespace krtview
