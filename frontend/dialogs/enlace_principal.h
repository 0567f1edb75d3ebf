// How the fit set-up dialogs reach the main window's controls.
//
// The dialogs read and write the main window's lists, labels, buttons and
// check boxes by their control names ("Text8", "Label2", "Command18", ...).
// EnlacePrincipal is that reach; EnlacePorNombres finds the controls among the
// children of the main window by objectName, so a test can hand the dialogs a
// plain widget holding controls of those names.
//
//   EnlacePorNombres enlace(principalWidget);
//   QString t = enlace.Texto("Text8");
//   enlace.PonerTexto("Text8", "1.0,2.0");   // runs the field's change handling
//   enlace.Habilitar("Command3", false);
//   enlace.PonerValor("Check3", 0);          // runs the check box's click handling
//   int tab = enlace.Pestana();              // SSTab4: 0 STO .. 4 FDP
//
// A name that is not found reads as "" / 0 / disabled and ignores writes.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "controls/olecolor.h"

namespace krtview {

class EnlacePrincipal {
 public:
  virtual ~EnlacePrincipal() = default;

  // The main window itself (its Enabled state); may be null.
  virtual QWidget* Ventana() = 0;

  // Text of a text box, header text box, label or button caption.
  virtual QString Texto(const QString& control) = 0;
  virtual void PonerTexto(const QString& control, const QString& texto) = 0;

  virtual bool Habilitado(const QString& control) = 0;
  virtual void Habilitar(const QString& control, bool si) = 0;

  // Value of a check box: 0 clear, 1 checked, 2 greyed.
  virtual int Valor(const QString& control) = 0;
  virtual void PonerValor(const QString& control, int valor) = 0;

  // Background colour of a button (an OLE colour, system colours allowed).
  virtual void PonerColorFondo(const QString& control, OleColor color) = 0;
  virtual OleColor ColorFondo(const QString& control) = 0;

  // The four colours of an owner-drawn button (BackColor = BackOver,
  // ForeColor = ForeOver).
  virtual void PonerColoresBoton(const QString& control, OleColor fondo, OleColor texto) = 0;

  // Selected function-type tab (SSTab4): 0 STO, 1 GTO, 2 GSTO, 3 S-BO, 4 FDP.
  virtual int Pestana() = 0;

  // How the messages name a field by its design name ("STO Cᵢ" for "Text12",
  // the tab's caption as shown): NombreCampoFallo on the window's captions.
  virtual QString NombreCampo(const QString& campo) = 0;

  // Clears the plot's styles and texts (the main window's borrar_GraphText).
  virtual void BorrarGrafica() = 0;

  // The main window's record of the option a dialog shows ("Recorte",
  // "RadioCorte", "Normalizacion", "NormalizacionBO"): the dialogs note every
  // choice there and show the noted option when they load (-1: none noted).
  virtual void AnotarOpcion(const QString& dialogo, int opcion) {
    Q_UNUSED(dialogo);
    Q_UNUSED(opcion);
  }
  virtual int OpcionAnotada(const QString& dialogo) {
    Q_UNUSED(dialogo);
    return -1;
  }

  // The user chose in a normalisation dialog whether the reference terms are
  // normalised: the main window's normalisation menu takes the choice, as a
  // click on its matching item.
  virtual void ElegirNormalizacion(bool normalizada) { Q_UNUSED(normalizada); }

  // The radius scan was switched off: the radius box ("Text6") is set from
  // the scan setting (RadioEditable), as the main window sets it wherever
  // that setting changes.
  virtual void RadioSegunScan();

  // The result box shows the result of a run that ended well (the main
  // window's HayResultado): what the values table reads. A failed run's
  // report is none, whatever it names. Without a main window of its own, a
  // result box that holds "F(r)".
  virtual bool HayResultado();
};

class EnlacePorNombres : public EnlacePrincipal {
 public:
  explicit EnlacePorNombres(QWidget* principal) : principal_(principal) {}

  QWidget* Ventana() override { return principal_; }
  QString Texto(const QString& control) override;
  void PonerTexto(const QString& control, const QString& texto) override;
  bool Habilitado(const QString& control) override;
  void Habilitar(const QString& control, bool si) override;
  int Valor(const QString& control) override;
  void PonerValor(const QString& control, int valor) override;
  void PonerColorFondo(const QString& control, OleColor color) override;
  OleColor ColorFondo(const QString& control) override;
  void PonerColoresBoton(const QString& control, OleColor fondo, OleColor texto) override;
  int Pestana() override;
  QString NombreCampo(const QString& campo) override;
  void BorrarGrafica() override;

  // The control of that name, or null. Names of control arrays are tried as
  // "Name(i)", "Name_i" and "Namei".
  QWidget* Control(const QString& nombre) const;

 private:
  QPointer<QWidget> principal_;
};

// The object name of element i of a control array as the dialogs ask for it.
QString NombreIndice(const QString& nombre, int i);

}  // namespace krtview
