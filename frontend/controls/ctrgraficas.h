// ctrgraficas: the plot control. It draws up to 20 curves of the shared curve
// table estado().Curvas (entries 1 to NumGraf whose Visible is -1) with axis
// titles, four editable scale boxes, tick marks, movable legend labels, and a
// footer with a title, a logo link and the copy and print buttons.
//
// The host fills the table and drives the control:
//   auto& g = krtview::estado();
//   g.Curvas[1] = curva;                 // whole Curva records, entries 1..n
//   plot->setNumGraf("1");
//   plot->setLeyendXCaption("r"); plot->setLeyendYCaption("F(r)");
//   plot->setTextResult(report);          // printed under the picture
//   plot->actualiza();                    // ranges from the data, then draw
//   plot->Actualizar_texto();             // reformat the y-maximum box
//
// The control raises no events of its own; it writes back into Curvas only
// the bounding boxes (actualiza), Visible (clear) and a dropped legend's PosX
// and PosY. The user zooms with a left-button band, resets with the right
// button, reads coordinates in the tooltip, edits the scale boxes and drags
// legends. Message boxes, the printer, the clipboard and the web address go
// through servicios().
//
// Plot units: the caller's. Layout positions: twips (15 per pixel).
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "controls/curvemath.h"
#include "controls/olecolor.h"
#include "foundation/estado.h"

namespace krtview {

class Impresora;
class PropertyBag;
class textextend;
class ctrgraficas;

// The line width a curve is drawn with: its Grosor (at least 1), at most
// kGrosorMaximo pixels; the marker radius follows it.
inline constexpr int kGrosorMaximo = 20;
int GrosorDibujado(int grosor);

// Colour of the 16-colour palette (index 0..15); nullopt outside it.
std::optional<QColor> ColorPaleta(int indice);

// The drawing surface (pctgrafico): a backing image with a user scale in plot
// units (y upwards when ScaleHeight is negative), the classic pen state and
// the rubber band shown over the picture while the left button is held.
class SuperficieGrafica : public QWidget {
  Q_OBJECT
 public:
  explicit SuperficieGrafica(ctrgraficas* owner, QWidget* parent);

  // User scale: the left and top edges and the (signed) extents.
  double ScaleLeft = 0.0, ScaleTop = 0.0, ScaleWidth = 1.0, ScaleHeight = -1.0;

  // Pen state: width in pixels, style 0..6, mode 13 copy pen or 14 pen merged
  // with the inverse of the picture; fill style 0 solid, 1 transparent.
  int DrawWidth = 1;
  int DrawStyle = 0;
  int DrawMode = 13;
  int FillStyle = 1;
  QColor FillColor = Qt::black;

  // Plot units <-> pixels of the surface.
  QPointF APixel(double x, double y) const;
  PuntoXY APlot(const QPointF& pixel) const;
  // Height of one pixel-sized extent in plot units (positive).
  double AltoEnUnidades(double pixeles) const;

  // Clears the picture to the background.
  void Cls();
  // Draws a line in plot units; an end that is not finite skips it, a line
  // reaching far outside is cut at a margin around the surface.
  void Linea(PuntoXY a, PuntoXY b, const QColor& color);
  // Circle around c with radius r in x units (filled with FillColor when
  // FillStyle is 0).
  void Circulo(PuntoXY c, double r, const QColor& color);

  const QImage& Imagen() const { return imagen_; }
  // Rubber band between two corners in plot units; nullopt hides it.
  void FijarBanda(std::optional<std::pair<PuntoXY, PuntoXY>> banda);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPen pluma(const QColor& color) const;
  void asegurarImagen();  // the picture takes the surface's size (cleared when it changes)
  void prepararPintor(QPainter& p) const;
  ctrgraficas* owner_;
  QImage imagen_;
  std::optional<std::pair<PuntoXY, PuntoXY>> banda_;
};

// A legend label: follows the pointer while dragged with the left button and
// is dropped on the drawing surface.
class EtiquetaLeyenda : public QLabel {
  Q_OBJECT
 public:
  EtiquetaLeyenda(ctrgraficas* owner, int indice, QWidget* parent);
  int indice() const { return indice_; }
  // Placement in plot units (left and top edges).
  double Left = 0.0, Top = 0.0;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  ctrgraficas* owner_;
  int indice_;
  bool arrastrando_ = false;
  QPoint agarre_;     // pointer offset inside the label, pixels
  QPoint origen_;     // position before the drag
};

// The plot region (frmgrafico): holds the surface, the axis titles, the scale
// boxes and paints the tick marks and the surface's frame.
class RegionGrafica : public QWidget {
  Q_OBJECT
 public:
  explicit RegionGrafica(QWidget* parent) : QWidget(parent) {}
  // Tick marks in twips of the region: X1, Y1, X2, Y2.
  std::array<QLineF, 11> Lineh{}, Linev{};
  QWidget* marco = nullptr;  // the surface, framed by a one-pixel line

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class ctrgraficas : public QWidget {
  Q_OBJECT
 public:
  // A new control: one curve, footer shown, data and view box (0,0)-(1,1).
  explicit ctrgraficas(QWidget* parent = nullptr);
  ~ctrgraficas() override;

  // ---- methods ----
  // Rewrites the y-maximum box's number in the scale boxes' form, to six
  // significant digits (TextoLimiteEscala), or as the user typed the limit.
  // A text that is not a number stays.
  void Actualizar_texto();
  // Hides the legends of curves 1..NumGraf, sets their Visible to 0 and the
  // data and view box to (0,0)-(1,1). Draws nothing.
  void clear();
  // Bounding boxes of the visible curves, data box = their union, view box =
  // data box, then dibuja.
  void actualiza();
  // Lays out the control and draws every visible curve, legend and dotted
  // extension, then the axis line.
  void dibuja();
  // The limits typed into the scale boxes (k = 1 top, 2 bottom, 3 left,
  // 4 right) that the view still holds; an untyped limit, or one a zoom or
  // new curves have replaced since, is empty.
  using LimitesEscala = std::array<std::optional<double>, 5>;
  LimitesEscala LimitesTecleados() const;
  // Puts limits LimitesTecleados gave back over the view of the curves drawn
  // now, each axis where they leave it an interval (its lower limit below
  // its upper one), and draws.
  void PonerLimitesTecleados(const LimitesEscala& limites);

  // ---- properties (each write ends with propertyChanged(name)) ----
  bool Pie() const { return pie_; }
  void setPie(bool on);
  bool Logo() const;
  void setLogo(bool on);
  bool Botones() const;
  void setBotones(bool on);
  QString TituloCaption() const;
  void setTituloCaption(const QString& t);
  int TituloAlignement() const { return tituloAlineacion_; }  // 0 left, 1 right, 2 centred
  void setTituloAlignement(int a);                               // above 2 stores 2
  OleColor TituloForeColor() const { return tituloColor_; }
  void setTituloForeColor(OleColor c);
  QFont TituloFont() const;
  void setTituloFont(const QFont& f);
  QString LeyendXCaption() const { return leyendaX_; }
  void setLeyendXCaption(const QString& t);
  QString LeyendYCaption() const { return leyendaY_; }
  void setLeyendYCaption(const QString& t);
  // The curve count as text. A text that is not a whole 16-bit number is
  // refused (false) and the count stays. Counts above 20 are used as 20.
  QString NumGraf() const { return QString::number(numGraf_); }
  bool setNumGraf(const QString& t);
  int MouseLabelPointer() const;
  void setMouseLabelPointer(int forma);
  QPixmap MouseLabelIcon() const;
  void setMouseLabelIcon(const QPixmap& p);
  QString CopyCaption() const;
  void setCopyCaption(const QString& t);
  QString PrintCaption() const;
  void setPrintCaption(const QString& t);
  QString ImgToolTip() const;
  void setImgToolTip(const QString& t);
  QString ImgWebPage() const { return webPage_; }
  void setImgWebPage(const QString& t);
  QString TextResult() const { return textResult_; }
  void setTextResult(const QString& t);

  // Saved properties (twelve keys; missing keys take their defaults).
  void readProperties(const PropertyBag& bag);
  void writeProperties(PropertyBag& bag) const;

  // ---- state ----
  PuntoXY DatosMin() const { return datosMin_; }
  PuntoXY DatosMax() const { return datosMax_; }
  PuntoXY VistaMin() const { return vistaMin_; }
  PuntoXY VistaMax() const { return vistaMax_; }

  // ---- constituent controls ----
  RegionGrafica* frmgrafico() const { return frmgrafico_; }
  SuperficieGrafica* pctgrafico() const { return pctgrafico_; }
  textextend* txtescala(int k) const { return txtescala_.at(k - 1); }  // 1..4
  EtiquetaLeyenda* lbleyenda(int i) const;  // nullptr when not created yet
  QLabel* lbx() const { return lbx_; }
  QLabel* lby() const { return lby_; }
  QFrame* frmpie() const { return frmpie_; }
  QLabel* lbcomentario() const { return lbcomentario_; }
  QPushButton* btclipb() const { return btclipb_; }
  QPushButton* btprint() const { return btprint_; }
  QLabel* ImgLogo() const { return imgLogo_; }

  // ---- actions of the footer ----
  // The picture of the plot region as the screen shows it (the curves, tick
  // marks, frame, scale values, axis titles and visible legends): each text
  // on the pixels the window shows it on, a scale value where its box draws
  // it (lugar_texto.h).
  QImage ComponerImagen();
  void btclipb_Click();
  void btprint_Click();
  void ImgLogo_Click();
  // The print job: title block, the picture, the text word-wrapped over A4
  // pages with page footers, the date line at the end.
  void Imprimir_grafica(const QString& texto, const QString& titulo, const QString& fecha);

  // Handlers of the surface and the legends (called by their widgets).
  void pctgrafico_MouseDown(int boton, double x, double y);
  void pctgrafico_MouseMove(int botones, double x, double y);
  void pctgrafico_MouseUp(int boton, double x, double y);
  void lbleyenda_MouseMove(int indice, double xTwips, double yTwips);
  void pctgrafico_DragDrop(double x, double y);

 signals:
  void propertyChanged(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Scale setter: refuses an interval that is not finite with a warning.
  bool Fijar_escala(PuntoXY lo, PuntoXY hi);
  static QString Formato_numero(double v);
  QString TextoCaja(int k, double v) const;  // the text box k shows for limit v
  void PonerTextoCaja(int k, const QString& texto);
  void Colocar_controles();
  int anchoCajaEscala() const;  // pixels that show every scale value whole
  void colocarPie();  // title, buttons and logo inside the footer
  void Dibujar_leyenda(int i);
  void Dibujar_puntos(Curva& c);
  void Dibujar_trazos(Curva& c, const Trazos& t);
  void Dibujar_extensiones(const Curva& c);
  void escribirEscalas();
  void txtescala_Click(int k);
  void txtescala_KeyPress(int k, int& tecla);
  bool txtescala_LostFocus(int k);
  void Cabecera_pagina(Impresora& p, const QString& a, const QString& b);
  void Pie_pagina(Impresora& p);
  void Dibujar_impresora(Impresora& p);
  int cuenta() const;  // curves looked at: NumGraf, at most 20
  void ajustarMinimo();
  EtiquetaLeyenda* crearLeyenda(int i);

  // Constituent controls.
  RegionGrafica* frmgrafico_;
  SuperficieGrafica* pctgrafico_;
  QLabel* lbx_;
  QLabel* lby_;
  std::array<textextend*, 4> txtescala_{};
  QFrame* frmpie_;
  QLabel* lbcomentario_;
  QPushButton* btclipb_;
  QPushButton* btprint_;
  QLabel* imgLogo_;
  std::vector<EtiquetaLeyenda*> lbleyenda_;  // index = curve index; [0] unused

  // State.
  int numGraf_ = 1;
  bool pie_ = true;
  QString webPage_;
  QString textResult_;
  QString leyendaX_, leyendaY_;
  int tituloAlineacion_ = 2;
  OleColor tituloColor_ = 0;
  PuntoXY datosMin_{0, 0}, datosMax_{1, 1};
  PuntoXY vistaMin_{0, 0}, vistaMax_{1, 1};
  PuntoXY primerPunto_, segundoPunto_, penultimoPunto_, ultimoPunto_;
  bool segmentosValidos_ = false;  // the curve drawn last left its end segments
  std::array<PuntoXY, 2> banda_{};
  PuntoXY vistaAntesMin_, vistaAntesMax_;  // view when the left button went down
  int leyendaActiva_ = 0;
  int desplazamientoX_ = 0, desplazamientoY_ = 0;
  bool hayGrafica_ = false;              // actualiza ran: a resize redraws
  std::array<bool, 21> gradoAvisado_{};  // message 1116 shown since the last actualiza
  std::array<bool, 5> omitirPerdida_{};  // the next focus loss of a box was caused by Enter
  std::array<std::pair<QString, double>, 5> tecleado_{};  // the text last typed into box k, and its value
  QColor plumaImagen_;                   // pen colour of the composed picture
};

}  // namespace krtview
