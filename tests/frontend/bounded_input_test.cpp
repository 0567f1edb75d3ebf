// Hostile sizes of outside files: a language file of 10^5 messages, a
// tabulated data file of 10^6 rows (the most the engine takes; one more is
// refused) and a 10 MB Gaussian input are read whole and correctly (their
// times are measured by hand, not here).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>

#include "dialogs/tablaidiomas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"
#include "gaussian/reescritura.h"
#include "setup/vista_previa_fdp.h"
#include "archivos_prueba.h"

using namespace krtview;

TEST(BoundedInput, LanguageFileOfAHundredThousandMessages) {
  QTemporaryDir dir;
  const QString lng = dir.filePath(QStringLiteral("language.lng"));
  QByteArray texto = "[language]\r\nlanguage=English\r\n";
  for (const char* idioma : {"English", "Espa\xc3\xb1ol"}) {
    texto += QByteArray("[") + idioma + "]\r\n";
    for (int n = 1; n <= 100000; ++n)
      texto += QByteArray::number(n) + "=" + idioma + " message " + QByteArray::number(n) + "\r\n";
  }
  PonerBytes(lng, texto);
  ServiciosFalsos falsos;
  Estado& g = estado();
  const QString antes = g.FicheroIdioma;
  g.FicheroIdioma = lng;
  const auto menu = CargarIdiomas();
  EXPECT_EQ(g.NumIdiomas, 2);
  EXPECT_EQ(menu.back().Caption, QStringLiteral("English message 2"));
  EXPECT_EQ(Mensaje(100000), QStringLiteral("English message 100000"));
  const auto tabla = LeerFicheroIdiomas(lng);
  ASSERT_TRUE(tabla.has_value());
  ASSERT_EQ(tabla->filas.size(), 100000u);
  EXPECT_EQ(tabla->filas.back().textos.value(1), QStringLiteral("Español message 100000"));
  g.FicheroIdioma = antes;
}

TEST(BoundedInput, TabulatedFileOfAMillionRowsKeepsAThousandPointsAndOneMoreIsRefused) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("big.txt"));
  // CR LF line ends: many of them straddle the blocks the file is read in.
  // The rows are written in place (about 40 MB): no piece of text is made
  // per row, which costs much time under the sanitizers.
  QByteArray texto = "1000000\r\n";
  texto.reserve(40000000);
  char fila[48];
  for (int i = 1; i <= 1000000; ++i) texto.append(fila, std::snprintf(fila, sizeof fila, "%d %d 1 0\r\n", i, 2 * i));
  PonerBytes(ruta, texto);
  const LecturaFDP l = LeerDatosFDP(ruta);
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[0].x, 1);
  EXPECT_EQ(l.puntos[999].x, 1000000);
  EXPECT_EQ(l.puntos[999].y, 2000000);

  texto.replace(0, 7, "1000001");
  texto += "1000001 2000002 1 0\r\n";
  PonerBytes(ruta, texto);
  const LecturaFDP rechazada = LeerDatosFDP(ruta);
  EXPECT_EQ(rechazada.resultado, LecturaFDP::FilaMala);
  EXPECT_EQ(rechazada.rechazo, (krt::DataRefusal{krt::DataFault::CountAboveMax, 0, 1, "1000001", "", krt::SameRadius::No, false}));
}

TEST(BoundedInput, GaussianInputOfTenMegabytes) {
  using namespace krtview::gaussian;
  // 10 MB: a title line of 5 MB and some 140000 atoms, then the basis section.
  std::string entrada = "%chk=big\r\n# hf/gen\r\n\r\n" + std::string(5 * 1024 * 1024, 'x') + "\r\n\r\n0 1\r\n";
  for (int i = 0; i < 70000; ++i) entrada += "O   0.000000   0.000000   0.000000\r\nH   0.000000   0.000000   1.000000\r\n";
  entrada += "\r\n";
  ASSERT_GT(entrada.size(), 10000000u);
  entrada += "O 0\r\nS   3 1.00\r\n  130.7 0.154\r\n  23.8 0.535\r\n  6.44 0.444\r\n****\r\n";
  entrada += "H 0\r\nS   3 1.00\r\n  3.42 0.154\r\n  0.62 0.535\r\n  0.17 0.444\r\n****\r\n\r\n";
  const ResultadoGjf r = ReescribirGjf(entrada, PeticionGjf{"O", "S", 1, {"  0.5  0.25", "  1.5  0.75"}});
  ASSERT_EQ(r.estado, ResultadoGjf::Escrito);
  EXPECT_NE(r.salida.find("S   2 1.00\r\n      0.5  0.25\r\n      1.5  0.75\r\n"), std::string::npos);
}
