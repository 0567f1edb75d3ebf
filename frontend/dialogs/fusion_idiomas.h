// The program folder's language file when a new build brings its own: the
// user's work in the installed file (the language chosen, texts edited or
// added with the language editor, languages of their own) is kept, and
// everything else comes from the new file, so that new messages appear and
// reworded ones are read as the build words them.
//
//   TablaIdiomas t = FusionarIdiomas(instalado, &enviadoAntes, enviado);
//   (enviadoAntes: the file the build installed last time, nullptr when it
//   is not known)
//
// A text of the installed file counts as the user's where it differs from the
// same text of the file installed last time (or that file lacks it). Without
// that file nothing tells the user's edits from older texts of the build, so
// every text that differs from the new file's is kept as installed (a text
// the installed file lacks or holds blank takes the new file's); the user
// loses nothing, and the build's rewordings of those texts are listed for
// the console. The language chosen, the rows and the languages only the
// installed file holds are kept all the same. Sections beyond the languages
// the editor shows, and lines before the first header, are kept as installed
// where the user changed them (without the record: wherever installed).
#pragma once

#include "dialogs/tablaidiomas.h"

namespace krtview {

// What a merge did with the texts of the languages both files hold; each
// text is named "<language> <message number>".
struct ResumenFusion {
  int nuevos = 0;             // texts the installed file lacked, put in from the new file
  int reformulados = 0;       // texts the build reworded where the user had left the old words
  QStringList editados;       // texts the user edited, kept (the record tells them)
  QStringList sinRegistro;    // texts that differ from the new file's, kept without a record
};

TablaIdiomas FusionarIdiomas(const TablaIdiomas& instalado, const TablaIdiomas* enviadoAntes,
                             const TablaIdiomas& enviado, ResumenFusion* resumen = nullptr);

// What the build did with the program folder's language file.
struct ResumenInstalacion {
  enum class Hecho {
    Nada,      // the file was left as it was
    Copiado,   // the new file went in byte for byte (none there, or the user changed nothing)
    Fusionado  // the user's work merged with the new file
  };
  Hecho hecho = Hecho::Nada;
  ResumenFusion fusion;  // of Fusionado
  QString idiomaElegido; // of Fusionado: the language the merged file chooses
};

// What the build does with the program folder's language file: the new file
// goes in where there is none or where the user changed nothing since the
// last build (byte for byte); the file is left alone where the new file is
// the one recorded last time (the build brings nothing new) or already
// there; otherwise the merge of the two goes in, as the language editor
// writes the file, unless it would change nothing. Then the new file is
// recorded (registro) as the last one installed. Every write replaces its
// file whole or leaves it as it was. False when a file cannot be read or
// written, with what failed in *fallo; *resumen tells what was done.
bool InstalarFicheroIdiomas(const QString& enviado, const QString& instalado, const QString& registro,
                            FalloArchivo* fallo = nullptr, ResumenInstalacion* resumen = nullptr);

// The console lines that tell what an installation did to the file at ruta
// (the new file being enviado): none when it was left as it was.
QStringList LineasInstalacion(const QString& ruta, const QString& enviado, const ResumenInstalacion& r);

// The language the header section chooses ("language=..."), "" when none.
QString IdiomaElegido(const TablaIdiomas& t);

}  // namespace krtview
