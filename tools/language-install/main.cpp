// krt-language-install: puts the build's language file into the program
// folder without losing the user's work in the one already there (the
// language chosen, texts and languages made with the language editor).
//   krt-language-install <shipped language.lng> <program folder's language.lng> <record>
// <record> keeps a copy of the shipped file installed last, which tells the
// user's texts from the build's. Exit status 1 when a file cannot be read or
// written; the program folder's file is then as it was. Prints what was done
// to the program folder's file, nothing when it was left as it was.
#include <QCoreApplication>

#include <cstdio>

#include "dialogs/fusion_idiomas.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: krt-language-install <shipped> <installed> <record>\n");
    return 2;
  }
  krtview::FalloArchivo fallo;
  krtview::ResumenInstalacion hecho;
  if (!krtview::InstalarFicheroIdiomas(args[1], args[2], args[3], &fallo, &hecho)) {
    const QString causa = fallo.sistema.isEmpty() ? QStringLiteral("cannot be read or written") : fallo.sistema;
    std::fprintf(stderr, "krt-language-install: %s: %s\n", qPrintable(fallo.ruta), qPrintable(causa));
    return 1;
  }
  for (const QString& linea : krtview::LineasInstalacion(args[2], args[1], hecho))
    std::printf("%s\n", qPrintable(linea));
  return 0;
}
