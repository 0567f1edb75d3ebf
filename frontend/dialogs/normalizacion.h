// The two normalisation option dialogs and the trimming-radius mode dialog:
// borderless windows offering one choice between two options, each drawn
// with a formula picture that chooses its option when clicked.
//
//   Normalizacion::Instancia(enlace).ElegirOpcion(1);    // preset, loads unseen
//   Normalizacion::Abrir(enlace);                        // the main window's button
//   NormalizacionBO::Instancia(enlace) / Abrir(enlace)
//   RadioCorte::Instancia(enlace).ElegirOpcion(0) / Abrir(enlace)
//
// A choice takes effect at once (shared flags, the main window's notices and
// controls); the close button only closes.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace krtview {

class EnlacePrincipal;
class chameleonButton;

// A borderless two-option window.
class DialogoOpciones : public QWidget {
  Q_OBJECT
 public:
  // Checks option i as the main window does: runs its handling.
  void ElegirOpcion(int i);
  int Opcion() const;

  std::array<QRadioButton*, 2> Option1{};
  std::array<QFrame*, 2> Shape{};  // Shape1, Shape2: frames of the pictures

 protected:
  explicit DialogoOpciones(EnlacePrincipal& enlace, const QString& nombre, const QColor& fondo);
  // The option's own writes.
  virtual void Option1_Click(int indice) = 0;
  // Draws the caption and frame of the chosen option blue, the other's in
  // the window-text colour.
  void Resaltar(QWidget* elegida, QWidget* otra, int indice);
  void paintEvent(QPaintEvent* e) override;
  EnlacePrincipal& enlace_;
};

class Normalizacion : public DialogoOpciones {
  Q_OBJECT
 public:
  static Normalizacion& Instancia(EnlacePrincipal& enlace);
  static Normalizacion* Cargada();
  static Normalizacion* Abrir(EnlacePrincipal& enlace);

  std::array<QLabel*, 4> Label3{};  // (1) caption of option 0, (0) of option 1; BO: (2), (3) notes
  chameleonButton* chameleonButton4 = nullptr;

 protected:
  Normalizacion(EnlacePrincipal& enlace, bool bo);
  void Option1_Click(int indice) override;

 private:
  bool bo_;
  bool cargada_ = false;  // loaded: from then on a choice is the user's
  friend class NormalizacionBO;
};

class NormalizacionBO : public Normalizacion {
  Q_OBJECT
 public:
  static NormalizacionBO& Instancia(EnlacePrincipal& enlace);
  static NormalizacionBO* Cargada();
  static NormalizacionBO* Abrir(EnlacePrincipal& enlace);

 private:
  explicit NormalizacionBO(EnlacePrincipal& enlace) : Normalizacion(enlace, true) {}
};

class RadioCorte : public DialogoOpciones {
  Q_OBJECT
 public:
  static RadioCorte& Instancia(EnlacePrincipal& enlace);
  static RadioCorte* Cargada();
  static RadioCorte* Abrir(EnlacePrincipal& enlace);

  QPushButton* Command1 = nullptr;

 protected:
  void Option1_Click(int indice) override;

 private:
  explicit RadioCorte(EnlacePrincipal& enlace);
};

}  // namespace krtview
