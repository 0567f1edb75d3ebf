/*
 * Saves pictures of four shell windows into a folder, creating the folder first. Each window is
 * built without a parent, saved, and deleted when its block ends. The Extras window is saved
 * twice, before and after Command1_Click(0).
 */
#include "dialogs/pantallas_inicio.h"

#include <QDir>

#include <memory>

#include "dialogs/ayudafrm.h"
#include "dialogs/extras.h"
#include "dialogs/frmidioma.h"
#include "dialogs/frmsplash.h"
#include "foundation/estado.h"
#include "foundation/ventanas.h"

namespace krtview {

void GuardarPantallasInicio(const QString& carpeta) {
  QDir().mkpath(carpeta);
  {
    // Texts only: no language loading, no timer, no main window.
    std::unique_ptr<frmSplash> s(new frmSplash({}, {}));
    s->saliendo_ = true;
    s->PonerTextos();
    // adjustSize sets the window to its layout size before the picture is taken.
    s->adjustSize();
    GuardarPantalla(*s, carpeta, QStringLiteral("frmSplash"));
  }
  {
    std::unique_ptr<Ayudafrm> a(new Ayudafrm(nullptr));
    GuardarPantalla(*a, carpeta, QStringLiteral("Ayudafrm"));
  }
  {
    // The shared page is saved and restored around the second Extras picture, so taking the
    // pictures leaves PaginaExtras as it was.
    const int pagina = estado().PaginaExtras;
    std::unique_ptr<Extras> e(new Extras(nullptr));
    GuardarPantalla(*e, carpeta, QStringLiteral("Extras-1"));
    e->Command1_Click(0);
    GuardarPantalla(*e, carpeta, QStringLiteral("Extras-2"));
    estado().PaginaExtras = pagina;
  }
  {
    std::unique_ptr<frmIdioma> i(new frmIdioma(nullptr));
    GuardarPantalla(*i, carpeta, QStringLiteral("frmIdioma"));
  }
}

}  // namespace krtview
