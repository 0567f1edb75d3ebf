// The language file as the language editor sees it: one row per message
// number with the text of every shown language, and everything else of the
// file kept aside so that a save writes it back unchanged.
//
//   auto t = LeerTablaIdiomas(bytes);            // or LeerFicheroIdiomas(path)
//   t.filas[k].clave, t.filas[k].textos[i]       // language i = t.idiomas[i]
//   if (!NombreIdiomaAceptable(nombre, t)) ...   // message 5
//   if (!ClaveAceptable(clave, t, k)) ...        // refused key edit
//   if (!GuardarTablaIdiomas(path, t, &fallo)) MostrarErrorArchivo(fallo);
//
// Reading: lines end at CR LF, a lone CR or a lone LF. Lines before the
// first header are kept as they are; the first section is the header
// ([language], holding the current language) and is kept line by line; the
// next kMaxIdiomas sections are the shown languages; any section after them
// is kept line by line. Rows are matched by message number (letter case
// ignored, as the lookup does): the first language's keys in file order,
// then keys only later languages hold, in the order they appear. A text a
// language lacks is empty and is written as "key=". Lines of a language
// section without "=" are kept at the end of that section.
//
// Writing: every line ends with CR LF, empty lines are dropped and each
// section is followed by one empty line; a language section's header line is
// written as it was read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "foundation/fallo_archivo.h"

namespace krtview {

struct TablaIdiomas {
  struct Fila {
    QString clave;       // message number as written
    QStringList textos;  // one per language, same order as idiomas
  };
  QStringList preambulo;             // lines before the first header
  QStringList cabecera;              // the header section, its header line first
  QStringList idiomas;               // names of the shown languages
  QStringList encabezados;           // their header lines as read
  std::vector<QStringList> sueltas;  // per language: lines without "="
  std::vector<Fila> filas;
  QStringList resto;  // sections after the shown ones, verbatim
};

// The section name of a header line: the line without its first and last
// character.
QString NombreDeSeccion(const QString& linea);

TablaIdiomas LeerTablaIdiomas(const QByteArray& contenido);
// The file's table; nullopt when it cannot be read (what failed in *fallo).
std::optional<TablaIdiomas> LeerFicheroIdiomas(const QString& fichero, FalloArchivo* fallo = nullptr);

// The whole file as the editor saves it (UTF-8, CR LF).
QByteArray EscribirTablaIdiomas(const TablaIdiomas& t);

// Adds a language column with empty texts (or the given ones).
void AnadirIdioma(TablaIdiomas& t, const QString& nombre);

// A text of the table that the language file lacked, and what the program
// shows for it.
struct TextoPropioDeCelda {
  int fila = 0;     // row of t.filas
  int idioma = 0;   // language of t.idiomas
  QString propio;   // the program's own text: the language's, or English
  bool puesto = false;  // written into the cell: the program carries that language
};

// Completes a table read from a language file (with at least one language)
// with the messages the program carries: a message number no row holds gets
// a row, after the row of the message before it in the program's order;
// then every blank text of a message the program carries (a row it added
// or a language that lacks the text) is listed. In a language the program
// carries (English, Español) the program's text is put into the cell, so
// that a save writes it; in a language of the user's own the cell stays
// empty, to be translated, and the English text the program shows is
// listed beside it. The user's texts are never changed.
std::vector<TextoPropioDeCelda> CompletarConTextosPropios(TablaIdiomas& t);

// The table of a language file that holds only the program's own texts: the
// header choosing idioma where the program carries it (English otherwise),
// then each language the program carries, its texts filled by
// CompletarConTextosPropios.
TablaIdiomas TablaDeTextosPropios(const QString& idioma);

// Writes the file whole in place of the old one (EscribirArchivoEntero): on any
// failure the old file is left as it was, false is returned and *fallo tells
// what failed and why.
bool GuardarTablaIdiomas(const QString& fichero, const TablaIdiomas& t, FalloArchivo* fallo = nullptr);

// A name for a new language section: not blank, no "[", "]" or line break,
// and different (letter case ignored, surrounding blanks ignored) from every
// section of the file, the header and "language" included.
bool NombreIdiomaAceptable(const QString& nombre, const TablaIdiomas& t);

// A message number typed for row fila: a whole number in decimal without
// sign or leading zeros that no other row holds.
bool ClaveAceptable(const QString& clave, const TablaIdiomas& t, int fila);

// A cell's text with every line break (CR LF, CR, LF, the Unicode line and
// paragraph separators) turned into one blank.
QString TextoDeUnaLinea(const QString& texto);

}  // namespace krtview
