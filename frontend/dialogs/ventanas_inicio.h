// Small windows of the application shell: the start-up splash, the About box,
// the spherical-harmonics pages and the language editor.
//
//   frmSplash* s = frmSplash::Iniciar(llenarMenu, mostrarPrincipal);
//       llenarMenu(items) is called once during the splash's load with the
//       language menu (CargarIdiomas); mostrarPrincipal() once when it leaves.
//   Ayudafrm::Mostrar(principal);   // About box, main window disabled meanwhile
//   Extras::Mostrar(principal);     // spherical-harmonics pages, likewise
//   frmIdioma::Mostrar(principal);  // language editor, one instance, modeless
//   frmIdioma::Abierto()            // the open editor or nullptr; its close()
//                                   // asks to save and may be refused
//   connect(editor, &frmIdioma::MenuIdiomasCambiado, ...) after a save
//   GuardarPantallasInicio(carpeta) // PNGs of these windows
#pragma once

#include "dialogs/ayudafrm.h"
#include "dialogs/extras.h"
#include "dialogs/frmidioma.h"
#include "dialogs/frmsplash.h"
#include "dialogs/pantallas_inicio.h"
