// The two pages of pictures on spherical harmonics (s and p functions, then
// d functions). Either button toggles the page. Shown modeless; the main
// window stays disabled until it closes, whichever way.
//
//   Extras::Mostrar(principal);
//   estado().PaginaExtras        // 0 first page, 1 second page
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

#include "dialogs/ventanainformativa.h"

namespace krtview {

class Extras : public VentanaInformativa {
  Q_OBJECT
 public:
  static Extras* Mostrar(QWidget* principal);

  // Click of either page button: shows the other page.
  void Command1_Click(int index);

 protected:
  explicit Extras(QWidget* principal);

 private:
  friend void GuardarPantallasInicio(const QString& carpeta);
  void MostrarPagina(int pagina);

  std::array<QWidget*, 2> Picture1{};
  QLabel* Label2;
  std::array<QLabel*, 5> Label1{};
  std::array<QPushButton*, 2> Command1{};
};

}  // namespace krtview
