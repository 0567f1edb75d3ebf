// The typed key of a number field, judged against the text as it will be:
// the key replaces the selection (or goes in at the caret), and it passes
// only when the number it lands in is still a number, or one being begun
// (".", "-", "1.", "1.5E", "1.5E-"). A key that cannot pass leaves the text
// as it was, and the field says why (AvisarTecla): a beep alone would let
// the next keys make another number of what is left.
//
//   const ReglaTecla lista{ReglaTecla::Lista, false};     // α: no minus
//   TeclaJuzgada j = JuzgarTecla("1.5", 3, 3, '-', lista); // {0, SinNegativos}
//   JuzgarTecla("25.0", 0, 4, '.', {ReglaTecla::UnNumero}).tecla  // '.': the selection goes
//   JuzgarTecla("2", 1, 1, ',', {ReglaTecla::UnNumero}).tecla     // '.': a comma is its point
//   if (!j.tecla) AvisarTecla(campo, j);                  // beep and a short note
//   NumeroEmpezado("1.5E-", ReglaTecla::Lista, true)      // true
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace krtview {

// Character codes of the keys the filters treat specially.
inline constexpr int kTeclaEnter = 13;
inline constexpr int kTeclaRetroceso = 8;

// The kind of field a key is typed into.
struct ReglaTecla {
  enum Tipo {
    Lista,     // numbers separated by ","
    UnNumero,  // one decimal number: "," is its point
    Entero,    // one whole number: digits only
  };
  Tipo tipo = Lista;
  bool admiteMenos = false;  // a value may be below 0
};

// Why a key was refused.
enum class MotivoTecla {
  Ninguno,
  NoEsDeNumero,           // no character of a number
  SegundoPunto,           // the number holds its point already
  PuntoEnExponente,       // the exponent after E is a whole number
  SoloDigitos,            // a whole number: no point, comma or exponent
  SinNegativos,           // the field's values are never below 0
  MenosFueraDeSitio,      // a minus goes before the number or right after its E
  MasFueraDeSitio,        // a plus goes right after the E
  ExponenteFueraDeSitio,  // the E goes once, after the digits
  ItemVacio,              // the comma would leave an item of the list empty
  NumeroSinTerminar,      // the comma closes an item that is no number yet
  BlancoEnNumero,         // a blank would stand inside the number
};

struct TeclaJuzgada {
  int tecla = 0;  // the code that goes in ("," in a field of one number as "."); 0: refused
  MotivoTecla motivo = MotivoTecla::Ninguno;
};

// The key typed into texto over the selection inicio..fin (both the caret
// when nothing is selected). Enter is refused silently (it types nothing in
// these fields); Backspace and the other control codes pass.
TeclaJuzgada JuzgarTecla(const QString& texto, int inicio, int fin, int tecla, const ReglaTecla& regla);

// The same for the key typed into a line edit, over its selection or at its
// caret.
TeclaJuzgada JuzgarTeclaEn(const QLineEdit* campo, int tecla, const ReglaTecla& regla);

// The text (blanks around it aside) is a number of the kind, or one being
// begun: the empty text, a sign, a point, digits with at most one point, an
// E (or D) after the digits with its sign and digits to come. In a list no
// "," belongs to it; in a field of whole numbers only digits and a leading
// minus do. A minus stands first only where admiteMenos.
bool NumeroEmpezado(const QString& texto, ReglaTecla::Tipo tipo, bool admiteMenos);

// The words of a refusal, in the current language (the key quoted when it
// is no character of a number).
QString TextoMotivoTecla(MotivoTecla motivo, int tecla);

// A refused key: the beep, and its words in a short note beside the field
// that goes by itself.
void AvisarTecla(QWidget* campo, const TeclaJuzgada& juicio, int tecla);

}  // namespace krtview
