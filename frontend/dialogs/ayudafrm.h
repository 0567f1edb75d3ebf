// The About box: product name, version, credits and the emblem. Shown
// modeless; the main window stays disabled until it closes, whichever way.
//
//   Ayudafrm::Mostrar(principal);
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

#include "dialogs/ventanainformativa.h"

namespace krtview {

class Ayudafrm : public VentanaInformativa {
  Q_OBJECT
 public:
  static Ayudafrm* Mostrar(QWidget* principal);

 protected:
  explicit Ayudafrm(QWidget* principal);

 private:
  friend void GuardarPantallasInicio(const QString& carpeta);
  void Command1_Click();

  std::array<QLabel*, 3> Label2{};
  std::array<QLabel*, 5> Label1{};
  QLabel* Picture1;
  QPushButton* Command1;
};

}  // namespace krtview
