// The restart after a change of language: the project file the new program
// opens, the question asked before the change, and the project file a
// program is started with.
//
//   servicios().IniciarPrograma(RutaVisor(), ArgumentosReinicio(guardado), CarpetaProgramas());
//   if (auto ruta = ProyectoDeArranque(app.arguments().mid(1))) ventana.AbrirProyecto(*ruta);
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace krtview {

// The arguments of the restarted program: the project file guardado (the
// file that holds the open project as it was last opened, calculated or
// saved) when it is still a file; none when it is empty or gone.
QStringList ArgumentosReinicio(const QString& guardado);

// The question asked before a change of language: message 2580 (the
// program starts again in the new language), then either message 1530
// (changes since are not kept) and the project file it opens (message 1523
// and the path) or message 1531 (it starts with a new set-up), by
// ArgumentosReinicio(guardado); then, where the change goes to the user's
// own language file alone (a program folder the user may not write), that
// this is so and where (AvisoIdiomaPropio); last message 2581 (change
// now?).
QString PreguntaCambioIdioma(const QString& guardado);

// The project file of a program's arguments (without the program's own
// name): the first one, when it is not empty.
std::optional<QString> ProyectoDeArranque(const QStringList& argumentos);

}  // namespace krtview
