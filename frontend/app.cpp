// VEQ-KRTview: the front end's program.
#include <QApplication>
#include <QDir>

#include "dialogs/ventanas_inicio.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "main/principal.h"
#include "setup/proyectos.h"

int main(int argc, char** argv) {
  using namespace krtview;
  QApplication app(argc, argv);
  estado().FicheroIdioma = QDir(CarpetaProgramas()).filePath(QStringLiteral("language.lng"));
  // Qt's own buttons and dialogs speak the language of the language file.
  const std::unique_ptr<QTranslator> qt = TraduccionQt(IdiomaDelArchivo());
  if (qt) QCoreApplication::installTranslator(qt.get());
  principal ventana;
  frmSplash::Iniciar([&ventana](const std::vector<ElementoMenuIdioma>& menu) { ventana.LlenarMenuIdiomas(menu); },
                     [&ventana] {
                       ventana.Form_Load();
                       ventana.show();
                     });
  return app.exec();
}
