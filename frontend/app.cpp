// VEQ-KRTview: the front end's program.
//
//   VEQ-KRTview [PROJECT-FILE]
//
// With a project file (.krt) the window opens it once it is shown, as File >
// Open does: the restart after a change of language passes the open
// project's file so.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "dialogs/ventanas_inicio.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "main/principal.h"
#include "setup/proyectos.h"
#include "setup/reinicio.h"

int main(int argc, char** argv) {
  using namespace krtview;
  QApplication app(argc, argv);
  estado().FicheroIdioma = QDir(CarpetaProgramas()).filePath(QStringLiteral("language.lng"));
  // Qt's own buttons and dialogs speak the language the program speaks.
  const std::unique_ptr<QTranslator> qt = TraduccionQt(IdiomaElegido());
  if (qt) QCoreApplication::installTranslator(qt.get());
  const std::optional<QString> proyecto = ProyectoDeArranque(QCoreApplication::arguments().mid(1));
  principal ventana;
  frmSplash::Iniciar([&ventana](const std::vector<ElementoMenuIdioma>& menu) { ventana.LlenarMenuIdiomas(menu); },
                     [&ventana, &proyecto] {
                       ventana.Form_Load();
                       ventana.AjustarAPantalla();
                       ventana.show();
                       // Opened from the event loop, once the splash has gone.
                       if (proyecto)
                         QTimer::singleShot(0, &ventana, [&ventana, &proyecto] { ventana.AbrirProyecto(*proyecto); });
                     });
  return app.exec();
}
