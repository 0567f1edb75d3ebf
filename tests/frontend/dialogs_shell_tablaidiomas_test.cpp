// The language editor's reading and writing of the language file, without
// its window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "carpeta_bloqueada.h"
#include "dialogs/tablaidiomas.h"

using namespace krtview;

namespace {

// Header, eight shown languages (the second with its keys reordered, a key
// the first lacks and without key 3) and a ninth section the editor does not
// show.
QByteArray fixtura() {
  // The header names Second; First has a blank line before key 3, whose text holds a second "=";
  // Second reorders its keys, lacks 3 and adds 4; Ninth also has a blank line inside it.
  QByteArray b =
      "[language]\r\nlanguage=Second\r\n\r\n"
      "[First]\r\n1=One\r\n2=Two\r\n\r\n3=Three = 3\r\n"
      "[Second]\r\n2=Dos\r\n1=Uno\r\n4=Cuatro\r\n\r\n";
  // L3 to L8 bring the shown languages to eight, so the next section is a ninth.
  for (int i = 3; i <= 8; ++i) b += "[L" + QByteArray::number(i) + "]\r\n1=x" + QByteArray::number(i) + "\r\n";
  b += "[Ninth]\r\n1=nine\r\n\r\n5=five\r\n";
  return b;
}

// A file that cannot be opened reads as a marker, so it never equals an expected content, empty or
// not.
QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// True only when the file opens and every byte is written.
bool escribir(const QString& ruta, const QByteArray& b) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

}  // namespace

TEST(DialogsShellTablaIdiomas, RowsMatchByNumberAndEverythingElseIsWrittenBack) {
  // Rows follow the first language's key order, and a key that only a later language has is added
  // after them: 1, 2, 3 from First, then 4 from Second.
  TablaIdiomas t = LeerTablaIdiomas(fixtura());
  ASSERT_EQ(t.idiomas.size(), 8);
  EXPECT_EQ(t.idiomas[1], QStringLiteral("Second"));
  ASSERT_EQ(t.filas.size(), 4u);
  const char* claves[] = {"1", "2", "3", "4"};
  const char* segunda[] = {"Uno", "Dos", "", "Cuatro"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(t.filas[k].clave, QString::fromLatin1(claves[k]));
    EXPECT_EQ(t.filas[k].textos[1], QString::fromLatin1(segunda[k])) << k;
  }
  // Only the first "=" splits key from text; the rest of the line stays in the text.
  EXPECT_EQ(t.filas[2].textos[0], QStringLiteral("Three = 3"));

  // An edited text and a renamed key.
  t.filas[1].textos[1] = QStringLiteral("Dos!");
  // Renaming a row's key renames it in every shown language.
  t.filas[2].clave = QStringLiteral("30");

  // Each shown section is written with every row's key in row order, "key=" where it has no text,
  // no inner blank lines and one empty line after it.
  QByteArray esperado =
      "[language]\r\nlanguage=Second\r\n\r\n"
      "[First]\r\n1=One\r\n2=Two\r\n30=Three = 3\r\n4=\r\n\r\n"
      "[Second]\r\n1=Uno\r\n2=Dos!\r\n30=\r\n4=Cuatro\r\n\r\n";
  for (int i = 3; i <= 8; ++i)
    esperado += "[L" + QByteArray::number(i) + "]\r\n1=x" + QByteArray::number(i) + "\r\n2=\r\n30=\r\n4=\r\n\r\n";
  // The ninth section gets no rows; its own lines are written back without the blank line.
  esperado += "[Ninth]\r\n1=nine\r\n5=five\r\n\r\n";
  EXPECT_EQ(EscribirTablaIdiomas(t), esperado);
  // Saving what was read changes nothing more.
  EXPECT_EQ(EscribirTablaIdiomas(LeerTablaIdiomas(esperado)), esperado);
}

TEST(DialogsShellTablaIdiomas, OddLinesAreKept) {
  // Lines before the header, a line without "=", a key written twice and
  // lone CR / LF line ends.
  const QByteArray b = "; note\n[language]\rlanguage=A\n[A]\r\n1=a\r\nloose line\r\n1=again\r\n[B]\r\n1=b\r\n";
  const TablaIdiomas t = LeerTablaIdiomas(b);
  ASSERT_EQ(t.filas.size(), 2u);
  // The repeated key's row has A's later text and nothing for B.
  EXPECT_EQ(t.filas[1].textos, (QStringList{QStringLiteral("again"), QString()}));
  // Lone CR and LF become CRLF, and the line without "=" follows the section's key lines.
  EXPECT_EQ(EscribirTablaIdiomas(t), QByteArray("; note\r\n[language]\r\nlanguage=A\r\n\r\n"
                                                "[A]\r\n1=a\r\n1=again\r\nloose line\r\n\r\n"
                                                "[B]\r\n1=b\r\n1=\r\n\r\n"));
}

TEST(DialogsShellTablaIdiomas, SaveReplacesTheFileOrLeavesItAsItWas) {
  QTemporaryDir dir;
  const QString sub = dir.filePath(QStringLiteral("programa"));
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString lng = sub + QStringLiteral("/language.lng");
  ASSERT_TRUE(escribir(lng, fixtura()));
  TablaIdiomas t = *LeerFicheroIdiomas(lng);
  t.filas[0].textos[0] = QStringLiteral("Uno");
  // The file on disk must be exactly what EscribirTablaIdiomas produces for the same table.
  ASSERT_TRUE(GuardarTablaIdiomas(lng, t));
  EXPECT_EQ(leer(lng), EscribirTablaIdiomas(t));

  const QByteArray antes = leer(lng);
  t.filas[0].textos[0] = QStringLiteral("changed");
  // With the folder read-only, the save fails without touching the file, and the failure names the
  // path and the cause Protegido.
  CarpetaBloqueada bloqueo(sub);
  if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";
  FalloArchivo fallo;
  EXPECT_FALSE(GuardarTablaIdiomas(lng, t, &fallo));
  EXPECT_EQ(fallo.ruta, lng);
  EXPECT_EQ(CausaDe(fallo), CausaFallo::Protegido);
  EXPECT_EQ(leer(lng), antes);
  // A missing file yields no table, not an empty one.
  EXPECT_FALSE(LeerFicheroIdiomas(dir.filePath(QStringLiteral("none.lng"))).has_value());
}

TEST(DialogsShellTablaIdiomas, NewLanguageNames) {
  const TablaIdiomas t = LeerTablaIdiomas(fixtura());
  const struct {
    const char* nombre;
    bool vale;
  } casos[] = {
      {"Français", true}, {"  Italiano ", true}, {"", false},      {"   ", false},
      {"[x", false},      {"x]", false},         {"a\nb", false},  {"a\rb", false},
      {"second", false},  {" L8 ", false},       {"ninth", false}, {"LANGUAGE", false},
  };
  // A name is trimmed first; it is refused when empty, when it holds a bracket or a line break, or
  // when it matches any section name, ignoring case, including the ninth and the header.
  for (const auto& c : casos) EXPECT_EQ(NombreIdiomaAceptable(QString::fromUtf8(c.nombre), t), c.vale) << c.nombre;
  // A header section of another name is taken too.
  const TablaIdiomas otra = LeerTablaIdiomas("[Header]\r\nlanguage=A\r\n[A]\r\n1=a\r\n");
  EXPECT_FALSE(NombreIdiomaAceptable(QStringLiteral("header"), otra));
  EXPECT_TRUE(NombreIdiomaAceptable(QStringLiteral("B"), otra));
}

TEST(DialogsShellTablaIdiomas, MessageNumbersAndOneLineTexts) {
  const TablaIdiomas t = LeerTablaIdiomas(fixtura());  // keys 1, 2, 3, 4
  const struct {
    const char* clave;
    int fila;
    bool vale;
  } casos[] = {
      {"7", 0, true},
      {"0", 0, true},
      {"2", 1, true},
      {"2", 0, false},
      {"01", 0, false},
      {"-1", 0, false},
      {"+5", 0, false},
      {"1.5", 0, false},
      {"", 0, false},
      {" 7", 0, false},
      {"x", 0, false},
      {"1e3", 0, false},
      {"12345678901", 0, false},
  };
  // A key must be plain decimal digits with no leading zero other than "0" itself, no sign, space
  // or exponent, not too long, and not used by another row; its own row (fila 1 for "2") does not
  // count.
  for (const auto& c : casos) EXPECT_EQ(ClaveAceptable(QString::fromLatin1(c.clave), t, c.fila), c.vale) << c.clave;

  // CRLF, LF, CR and U+2028 each become one space; spaces already there stay as they are.
  EXPECT_EQ(TextoDeUnaLinea(QStringLiteral("a\r\nb\nc\rd\u2028e")), QStringLiteral("a b c d e"));
  EXPECT_EQ(TextoDeUnaLinea(QStringLiteral("a  b")), QStringLiteral("a  b"));
}
