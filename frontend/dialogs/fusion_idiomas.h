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
// that file nothing tells the user's texts from older ones of the build, and
// the new file's texts win; the language chosen, the rows and the languages
// only the installed file holds are kept all the same. Sections beyond the
// languages the editor shows, and lines before the first header, are kept
// as installed where the user changed them.
#pragma once

#include "dialogs/tablaidiomas.h"

namespace krtview {

TablaIdiomas FusionarIdiomas(const TablaIdiomas& instalado, const TablaIdiomas* enviadoAntes,
                             const TablaIdiomas& enviado);

// What the build does with the program folder's language file: the new file
// goes in where there is none or where the user changed nothing since the
// last build (byte for byte); otherwise the merge of the two goes in, as the
// language editor writes the file. Then the new file is recorded (registro)
// as the last one installed. Every write replaces its file whole or leaves
// it as it was. False when a file cannot be read or written, with what
// failed in *fallo; *fusionado tells whether the user's work was merged.
bool InstalarFicheroIdiomas(const QString& enviado, const QString& instalado, const QString& registro,
                            FalloArchivo* fallo = nullptr, bool* fusionado = nullptr);

// The language the header section chooses ("language=..."), "" when none.
QString IdiomaElegido(const TablaIdiomas& t);

}  // namespace krtview
