// Pictures of the shell's small windows for the documentation and for
// checking their look: <carpeta>/frmSplash.png, Ayudafrm.png, Extras-1.png,
// Extras-2.png and frmIdioma.png, in the current language (IdiomaActual of
// FicheroIdioma). Works without a display (QT_QPA_PLATFORM=offscreen).
#pragma once

#include <QString>

namespace krtview {

void GuardarPantallasInicio(const QString& carpeta);

}  // namespace krtview
