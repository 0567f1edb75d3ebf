// The language file (language.lng in the program folder): message lookup,
// the language list and the change of language. A program folder the user
// may not write (a program installed for all users) keeps its language file
// as it is: a change of language is then kept in the user's own language
// file (FILES/language_choice.h), which the engine reads too.
//
//   estado().FicheroIdioma = QDir(CarpetaPrograma()).filePath("language.lng");
//   auto menu = CargarIdiomas();     // once at start-up
//   label->setText(Mensaje(1109));   // the program's own text when the file lacks it
//   FechaDelIdioma(QDate(2026, 12, 15))   // "12-15-2026", in Spanish "15/12/2026"
//   if (CambiarIdioma(estado().ListaIdiomas[i])) ...   // restart follows
#pragma once

#include <QDate>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

namespace krtview {

// Message n of the current language: the key n of the section IdiomaActual of
// FicheroIdioma. Where that section lacks it or holds it blank (a file kept
// from an earlier version, a language of the user's that has no text for
// it yet, no section of that language), the text the program carries:
// TextoPropio; also when the file is missing or cannot be read, so that the
// window still speaks. The section is read once,
// at the first lookup after a change of FicheroIdioma or IdiomaActual, and
// again after OlvidarMensajes.
QString Mensaje(int n);

// Whether a text of the language file counts as missing: empty or blanks
// only (the language editor writes "key=" for a text a language lacks).
bool TextoQueFalta(const QString& texto);

// The language the program carries under that name (letter case and the
// blanks around it aside), as the program names it; "" for a language of
// the user's own.
QString IdiomaPropio(const QString& idioma);

// The text the program carries for message clave: in that language when it
// carries it (English, Español), in English otherwise; "" when the program
// knows no such message.
QString TextoPropio(const QString& idioma, const QString& clave);

// Drops the messages read, so that the next lookup reads the language file
// again: called by every writer of the language file (the language editor's
// save, the change of language) and by CargarIdiomas.
void OlvidarMensajes();

// A date as the current language writes it: the Qt date pattern of message
// 2341 ("MM-dd-yyyy" in English, "dd/MM/yyyy" in Spanish); mm-dd-yyyy when
// the language has no such message.
QString FechaDelIdioma(const QDate& fecha);

// The user's own language file (krt::USER_LANGUAGE_FILE): where a change
// of language is kept when the language file may not be replaced; "" when
// there is no home folder to hold it.
QString ArchivoIdiomaPropio();

// The language the program speaks: the one the user's own language file
// names where FicheroIdioma has a section of that name, else the one the
// header of FicheroIdioma names (key "language" of section "language"); ""
// when neither names one. The engine reads the same.
QString IdiomaElegido();

// Where a change of language is kept.
struct DestinoIdioma {
  bool cabecera = false;  // the header of the language file beside the program
  bool propio = false;    // the user's own language file
  bool operator==(const DestinoIdioma&) const = default;
};

// escribible: the user may replace the language file (it and its folder
// take writes); propioExiste: the user's own language file exists;
// propioConocido: there is a place for it (a home folder). A language file
// that may be replaced takes the change in its header, as it always has,
// and an existing file of the user's own takes it too, so that it goes on
// naming the language spoken. One that may not leaves its header as it is:
// the user's own file takes the change, created when missing. Without a
// place of the user's own the header is tried, and its failure told.
DestinoIdioma DestinoDelIdioma(bool escribible, bool propioExiste, bool propioConocido);

// What the question before a change of language adds where the change goes
// to the user's own file alone: message 2990 and that file's path; ""
// where it goes to the language file.
QString AvisoIdiomaPropio();

// One item of the language menu.
struct ElementoMenuIdioma {
  QString Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
};

// Reads the language list (NumIdiomas, ListaIdiomas: the sections after the
// first, at most 8 kept) and the current language IdiomaActual
// (IdiomaElegido). Returns the language menu: element k-1
// is item k; items 1..NumIdiomas are the languages (checked when equal to
// IdiomaActual without regard to letter case), then the separator "-", then
// the editor item (message 2).
std::vector<ElementoMenuIdioma> CargarIdiomas();

// Asks first (pregunta, or message 2580, AvisoIdiomaPropio and message 2581
// when it is empty; OK and Cancel, title message 1): Cancel changes nothing,
// clears CambioIdioma and returns false. OK stores the language where
// DestinoDelIdioma says and checks that it is the language spoken now; then
// sets CambioIdioma and returns true. A language without a section shows
// message 3 (critical), before any question, clears CambioIdioma and returns
// false. A failure to store shows the file error (foundation/fallo_archivo.h)
// and changes nothing else.
bool CambiarIdioma(const QString& nombre, const QString& pregunta = QString());

// A file dialog's filter in the current language: the files of the pattern
// under their name, then every file under message 1537, in Qt's form
// ("Data files (*.dat);;All files (*)").
QString FiltroArchivos(const QString& nombre, const QString& patron);

// Qt's own texts (the buttons of the message boxes, the file dialogs) in the
// language that the language file names idioma ("Español", "English",
// "Français"...): the translation Qt ships for the first locale whose
// language bears that name, in its own language or in English, letter case
// aside. nullptr when there is no such locale or Qt ships no translation
// for it. Install it with QCoreApplication::installTranslator.
std::unique_ptr<QTranslator> TraduccionQt(const QString& idioma);

}  // namespace krtview
