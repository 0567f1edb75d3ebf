// The radius scan dialog: the calculation is repeated for trimming radii
// from an initial to a final one in a number of steps. The dialog only takes
// and stores the values (RadioInicialScan, RadioFinalScan, IteracionesScan,
// IntervaloScan) and the switch ScanActivo; the shared variables are the
// scan's only store, and the boxes are filled from them when the dialog
// opens, the step label showing their step as after typing them. Closing
// without accepting (the close box, Escape) switches the scan off and keeps
// the stored values; Cancel also clears the radii and the step.
//
//   Scan::EnlacePrincipal e{mainWindow, [&](QString t) { Text6->setText(t); },
//                           [&] { PonerRadioSegunScan(); },
//                           [&](OleColor c) { btscan->setBackColor(c); }};
//   Scan::Mostrar(e);       // modeless; the main window is disabled meanwhile
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <functional>

#include "controls/olecolor.h"

namespace krtview {

class Scan : public QWidget {
  Q_OBJECT
 public:
  // What the dialog changes on the main window.
  struct EnlacePrincipal {
    QPointer<QWidget> principal;                       // enabled again when the dialog closes
    std::function<void(const QString&)> PonerText6;    // the radius box's text
    std::function<void()> RadioSegunScan;              // the radius box set from ScanActivo, once changed
    std::function<void(OleColor)> ColorBtscan;         // back colour of the scan button
  };

  // A loaded dialog (not shown); it deletes itself when it closes.
  explicit Scan(EnlacePrincipal enlace);
  // Creates and shows it, disabling the main window while it is open.
  static Scan* Mostrar(EnlacePrincipal enlace);

  // Accept: with three numbers, radii above 0, not below the fall width and
  // different, and 1 to 1000000 steps, stores the scan, switches it on and
  // closes the dialog; an entry it cannot take is told why (the box or the
  // radius at fault) and the dialog stays open.
  void Command1_Click();
  // Cancel: the scan off, radii and step 0 (the step count stays).
  void Command2_Click();

  QLabel *Rci, *Rcf, *Label1, *Label2, *Label3;
  QLineEdit *Text1, *Text2, *Text3;
  QToolButton *UpDown1Arriba, *UpDown1Abajo;  // the up-down buttons of Text3
  QPushButton *Command1, *Command2;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The step between the radii that run, (final - initial) / steps with its
  // sign, as the decimal number it is (TextoPasoScan), while the radii are
  // numbers and the count one OK takes; nothing otherwise.
  void mostrarPaso();
  void apagar();
  void paso(int d);
  EnlacePrincipal enlace_;
  bool chivato_ = false;
};

}  // namespace krtview
