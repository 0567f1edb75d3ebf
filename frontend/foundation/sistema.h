// System settings and file utilities of the front end.
//
//   CarpetaPrograma()       folder of the running program (VEQ-KRT, VEQ-KRTview,
//                           language.lng and the help files live there)
//   FijarSeparadores()      "." decimal / "," thousands for this process only
//   CarpetaEspecial(5)      the user's Documents folder
//   ExisteCarpeta(p), ExisteArchivo(p)
//   LeerArchivoRegular(p)   whole content of a plain file, nullopt otherwise
//   TextoGirado(painter, "Li", x, y, "", 8, 270, 400)   text running downwards
//   TwipsAPixeles(1440) == 96
#pragma once

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QString>

#include <optional>

#include "foundation/fallo_archivo.h"

namespace krtview {

// Folder of the running executable (no trailing "/").
QString CarpetaPrograma();

// Makes every number conversion of this process use the C locale ("." as the
// decimal separator, "," for thousands). The user's own settings are never
// changed.
void FijarSeparadores();

// Path of a special folder by its classic code: 0 or 16 the desktop, 5 the
// Documents folder, 26 the application-data folder, 40 the home folder; ""
// for any other code or when the system has none.
QString CarpetaEspecial(int codigo);

// The folder exists.
bool ExisteCarpeta(const QString& ruta);

// A file or folder matches the path: a trailing "/" is dropped (except for
// the root "/"); "*" and "?" in the last component match as wildcards. An
// empty path gives false.
bool ExisteArchivo(const QString& ruta);

// The path names a plain file (a symbolic link counts as what it points to).
// Every file handed over from outside (the language file, a fit input, a
// tabulated data file, a Gaussian input) is checked with this before it is
// opened: a pipe or a device named there would block the program or feed it
// without end, so it is handled as a file that cannot be read.
bool EsArchivoRegular(const QString& ruta);

// Opens the plain file RUTA for reading into ARCHIVO; false when the path
// names no plain file or it cannot be opened (what and why then in *fallo).
bool AbrirArchivoRegular(const QString& ruta, QFile& archivo, FalloArchivo* fallo = nullptr);

// The whole content of a plain file; nullopt when the path names no plain
// file or the file cannot be read (what and why then in *fallo).
std::optional<QByteArray> LeerArchivoRegular(const QString& ruta, FalloArchivo* fallo = nullptr);

// Prints text at an angle (degrees, counter-clockwise; 270 runs downwards)
// with its cell's top-left corner at (x, y) of the painter's coordinates, in
// Arial of the size in points (pixel height from the device's vertical dpi)
// and the weight (400 normal, 700 bold). The font-name argument is not used.
void TextoGirado(QPainter& destino, const QString& texto, double x, double y, const QString& fuente, int puntos,
                 double angulo, int peso);

// Twips (1440 per inch) and pixels at 96 dpi (15 twips per pixel).
int TwipsAPixeles(double twips);
double PixelesATwips(double pixeles);

// The help document of the current language: <IdiomaActual>.pdf in the
// program folder, the name matched without regard to letter case; "" when
// there is none.
QString ArchivoAyuda();

}  // namespace krtview
