// A typed key is judged against the text as it will be, the selection
// replaced: it passes while the number it lands in is a number or one being
// begun, and a refusal says why.
#include <gtest/gtest.h>

#include "foundation/idiomas.h"
#include "foundation/teclas_numero.h"

using namespace krtview;

TEST(TeclasNumero, KeysAreJudgedWhereTheyLand) {
  const ReglaTecla alfa{ReglaTecla::Lista, false};
  const ReglaTecla coef{ReglaTecla::Lista, true};
  const ReglaTecla radio{ReglaTecla::UnNumero, false};
  const ReglaTecla pasos{ReglaTecla::Entero, false};
  const ReglaTecla conSigno{ReglaTecla::Entero, true};
  using M = MotivoTecla;
  const struct {
    const char* nombre;
    const ReglaTecla& regla;
    const char* texto;
    int inicio, fin;
    int tecla;
    int pasa;  // the code that goes in, 0 refused
    MotivoTecla motivo;
  } casos[] = {
      // Over a selection the text that stays is what counts.
      {"point over the whole number", radio, "25.0", 0, 4, '.', '.', M::Ninguno},
      {"point over the decimals", radio, "0.5", 1, 3, '.', '.', M::Ninguno},
      {"point over a list item", alfa, "1.0,0.5", 4, 7, '.', '.', M::Ninguno},
      {"comma over the whole radius", radio, "0.5", 0, 3, ',', '.', M::Ninguno},
      {"comma over a whole list", alfa, "25.0", 0, 4, ',', 0, M::ItemVacio},
      {"second point", radio, "2.5", 3, 3, ',', 0, M::SegundoPunto},
      {"second point in the middle of an item", alfa, "1.5,2", 1, 1, '.', 0, M::SegundoPunto},
      // Exponents, typed as they are pasted.
      {"E after the digits", alfa, ".5", 2, 2, 'E', 'E', M::Ninguno},
      {"minus of the exponent in a list without minus", alfa, ".5E", 3, 3, '-', '-', M::Ninguno},
      {"plus of the exponent", radio, "1e", 2, 2, '+', '+', M::Ninguno},
      {"point in the exponent", alfa, "1.5E-", 5, 5, '.', 0, M::PuntoEnExponente},
      {"second E", alfa, "1.5E3", 5, 5, 'E', 0, M::ExponenteFueraDeSitio},
      {"E before any digit", radio, ".", 1, 1, 'e', 0, M::ExponenteFueraDeSitio},
      {"D of a Fortran exponent", coef, "2", 1, 1, 'D', 'D', M::Ninguno},
      // Signs.
      {"minus in a list without minus", alfa, "1,", 2, 2, '-', 0, M::SinNegativos},
      {"minus over the whole list without minus", alfa, "0.5", 0, 3, '-', 0, M::SinNegativos},
      {"minus begins a coefficient", coef, "1,", 2, 2, '-', '-', M::Ninguno},
      {"minus after the digits", coef, "1.5", 3, 3, '-', 0, M::MenosFueraDeSitio},
      {"minus after the digits of a value never below 0", alfa, "1.5", 3, 3, '-', 0, M::SinNegativos},
      {"second minus", coef, "-", 1, 1, '-', 0, M::MenosFueraDeSitio},
      {"plus before a number", radio, "", 0, 0, '+', 0, M::MasFueraDeSitio},
      {"digit before the minus", coef, "-5", 0, 0, '3', 0, M::MenosFueraDeSitio},
      // Commas of a list.
      {"comma after a number", alfa, "1.5", 3, 3, ',', ',', M::Ninguno},
      {"comma splitting a number", alfa, "1.25", 3, 3, ',', ',', M::Ninguno},
      {"comma first", alfa, "5", 0, 0, ',', 0, M::ItemVacio},
      {"comma before a comma", alfa, "1,2", 1, 1, ',', 0, M::ItemVacio},
      {"comma after a point", alfa, "1.", 2, 2, ',', 0, M::NumeroSinTerminar},
      {"comma after a minus", coef, "1,-", 3, 3, ',', 0, M::NumeroSinTerminar},
      {"comma after an E", alfa, "1E", 2, 2, ',', 0, M::NumeroSinTerminar},
      {"letter", alfa, "5", 1, 1, 'a', 0, M::NoEsDeNumero},
      // Blanks: before or after the number, never inside it.
      {"blank after a number", radio, "1", 1, 1, ' ', ' ', M::Ninguno},
      {"digit after a blank", radio, "1 ", 2, 2, '5', 0, M::BlancoEnNumero},
      {"digit after a blank in a list item", alfa, "2,1 ", 4, 4, '5', 0, M::BlancoEnNumero},
      {"digit after a blank in a whole number", pasos, "1 ", 2, 2, '5', 0, M::BlancoEnNumero},
      {"point after a blank", radio, "1 ", 2, 2, '.', 0, M::BlancoEnNumero},
      {"E after a blank", coef, "1 ", 2, 2, 'E', 0, M::BlancoEnNumero},
      {"blank typed between two digits", pasos, "15", 1, 1, ' ', 0, M::BlancoEnNumero},
      {"minus after a blank where no value is below 0", alfa, "1 ", 2, 2, '-', 0, M::SinNegativos},
      {"digit typed before a blank", radio, " 5", 0, 0, '1', 0, M::BlancoEnNumero},
      // After a blank the refused key names its own fault: a letter is no
      // part of a number, a point or sign is out of its place as without the
      // blank.
      {"letter after a blank", radio, "1 ", 2, 2, 'a', 0, M::NoEsDeNumero},
      {"letter after a blank in a list item", alfa, "2,1 ", 4, 4, 'x', 0, M::NoEsDeNumero},
      {"letter after a blank in a whole number", pasos, "1 ", 2, 2, 'a', 0, M::NoEsDeNumero},
      {"sign of no number after a blank", coef, "1.5 ", 4, 4, '#', 0, M::NoEsDeNumero},
      {"second point after a blank", radio, "1.5 ", 4, 4, '.', 0, M::SegundoPunto},
      {"second E after a blank", coef, "1E3 ", 4, 4, 'E', 0, M::ExponenteFueraDeSitio},
      {"minus after a blank in a coefficient", coef, "1 ", 2, 2, '-', 0, M::MenosFueraDeSitio},
      {"letter between two digits", radio, "15", 1, 1, 'a', 0, M::NoEsDeNumero},
      // A text that was no number before the key is the field's check's.
      {"key into a kept thousands group", radio, "2,500", 5, 5, '1', '1', M::Ninguno},
      {"key into an item that is no number", alfa, "x", 1, 1, '5', '5', M::Ninguno},
      // Whole numbers.
      {"point in a whole number", pasos, "12", 2, 2, '.', 0, M::SoloDigitos},
      {"comma in a whole number", pasos, "1", 1, 1, ',', 0, M::SoloDigitos},
      {"E in a whole number", pasos, "1", 1, 1, 'E', 0, M::SoloDigitos},
      {"minus in a count", pasos, "2000", 0, 4, '-', 0, M::SinNegativos},
      {"digit over the count", pasos, "2000", 0, 4, '1', '1', M::Ninguno},
      {"minus in a whole number that takes one", conSigno, "", 0, 0, '-', '-', M::Ninguno},
      {"trailing minus", conSigno, "5", 1, 1, '-', 0, M::MenosFueraDeSitio},
      // Keys that type nothing into the number.
      {"Enter", radio, "1", 1, 1, kTeclaEnter, 0, M::Ninguno},
      {"Backspace", pasos, "1", 1, 1, kTeclaRetroceso, kTeclaRetroceso, M::Ninguno},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const TeclaJuzgada j = JuzgarTecla(QString::fromLatin1(c.texto), c.inicio, c.fin, c.tecla, c.regla);
    EXPECT_EQ(j.tecla, c.pasa);
    EXPECT_EQ(j.motivo, c.motivo);
  }
}

// The words of a refusal: the key that is no part of a number is quoted; a
// key that passes has none.
TEST(TeclasNumero, RefusalWords) {
  EXPECT_EQ(TextoMotivoTecla(MotivoTecla::NoEsDeNumero, 'a'), Mensaje(2800) + QStringLiteral(" \"a\""));
  EXPECT_EQ(TextoMotivoTecla(MotivoTecla::SinNegativos, '-'), Mensaje(2804));
  EXPECT_EQ(TextoMotivoTecla(MotivoTecla::BlancoEnNumero, '5'), Mensaje(2870));
  // The letter after a blank is named, not the blank.
  const TeclaJuzgada letra = JuzgarTecla(QStringLiteral("1 "), 2, 2, 'a', {ReglaTecla::UnNumero});
  EXPECT_EQ(TextoMotivoTecla(letra.motivo, 'a'), Mensaje(2800) + QStringLiteral(" \"a\""));
  EXPECT_TRUE(TextoMotivoTecla(MotivoTecla::Ninguno, '5').isEmpty());
}
