// A push button whose caption wraps within the button's width under a bold
// heading, with a stop mark in front of both: the main window's Stop button,
// whose caption is a whole sentence.
//
//   auto* b = new BotonRotulado(padre);
//   b->setEncabezado(Mensaje(1440));          // "Stop"
//   b->setText(Mensaje(32));                   // wrapped beneath it
//   b->setFixedHeight(b->AltoPara(Mensaje(32)));
#pragma once

#include <QPushButton>

namespace krtview {

class BotonRotulado : public QPushButton {
  Q_OBJECT
 public:
  explicit BotonRotulado(QWidget* padre = nullptr);

  QString Encabezado() const { return encabezado_; }
  void setEncabezado(const QString& texto);

  // Height that shows the heading and the caption texto whole at the
  // button's present width.
  int AltoPara(const QString& texto) const;

  // The lines the caption is drawn in at the present width.
  QStringList LineasTexto() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // Where the parts go at the present size and font.
  struct Medidas {
    QRect contenido;  // inside the bevel
    QRect area;       // of the heading and the caption
    QFont negrita;    // of the heading
    int cabecera;     // height of the heading; 0 without one
    int salto;        // line spacing of the caption
  };
  Medidas medir() const;
  QStringList lineas(const QString& texto, int ancho) const;
  QString encabezado_;
};

}  // namespace krtview
