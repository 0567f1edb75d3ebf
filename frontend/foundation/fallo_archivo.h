// What went wrong with a file or a folder, and the file-error box that tells
// the user: the operation, the file or folder it concerns, and the cause in
// the window's language (title message 1335, critical icon).
//
//   FalloArchivo fallo;
//   if (!EscribirArchivoEntero(ruta, bytes, &fallo)) { MostrarErrorArchivo(fallo); return; }
//
// The cause is read from the system's error code of the failing call and from
// the state the failure left: a folder that no longer exists is told as such,
// whatever the code says, because none of the other causes then applies. A
// write through a symbolic link is judged at the file the link leads to.
// (The box text reads the place as it stands when it is made.)
#pragma once

#include <QString>
#include <QStringList>

namespace krtview {

struct FalloArchivo {
  // In the order of their messages, 2300 to 2303.
  enum class Operacion { Escribir, CrearCarpeta, Leer, Borrar };
  FalloArchivo() = default;
  FalloArchivo(Operacion o, const QString& r, int c = 0, const QString& s = QString(), bool anterior = false)
      : operacion(o), ruta(r), codigo(c), sistema(s), conservado(anterior) {}
  Operacion operacion = Operacion::Escribir;
  QString ruta;             // the file, or the folder for CrearCarpeta
  int codigo = 0;           // the system's error code (errno) of the failing call; 0 unknown
  QString sistema;          // the system's own words for it; "" unknown
  bool conservado = false;  // Escribir: the file existed and keeps what it held
  QString destino;          // Escribir through a symbolic link: the file it leads to; "" otherwise
};

enum class CausaFallo {
  CarpetaAusente,  // the folder that holds the file is gone
  ArchivoAusente,  // Leer, Borrar: the file itself is gone
  NoEsArchivo,     // Leer, Escribir: a folder, a pipe or a device stands under the name;
                   // Borrar: a folder does
  SinEspacio,      // a full disk, a quota or a file-size limit
  Protegido,       // no permission, or a read-only disk
  EnlaceEnBucle,   // symbolic links that lead back to one another, to no file
  Otra,
};

CausaFallo CausaDe(const FalloArchivo& f);

// The text of the box: the operation's sentence and the path (and, for a
// link, the file it leads to), then the cause and, for a write, that the
// earlier file is kept. A write through a link that the folder of the file it
// leads to refused (write-protected, its disk full or read-only) names that
// folder; links in a loop are named in their order, back to the first again.
QString TextoErrorArchivo(const FalloArchivo& f);

// The same for a file whose place the user cannot choose (the language file
// beside the program): a refusal (CausaFallo::Protegido) is told by message
// mensajeProtegido, in place of the common sentence that advises allowing
// writing or working in another folder.
QString TextoErrorArchivo(const FalloArchivo& f, int mensajeProtegido);

// The chain of symbolic links from ruta, each as an absolute path, up to the
// first that comes again (a loop) or to the file the last one leads to.
QStringList CadenaDeEnlaces(const QString& ruta);

// Shows the box.
void MostrarErrorArchivo(const FalloArchivo& f, int mensajeProtegido = 0);

// A failure of one operation on ruta with the code errno holds now, and the
// system's words for that code.
FalloArchivo FalloDelSistema(FalloArchivo::Operacion operacion, const QString& ruta);

}  // namespace krtview
