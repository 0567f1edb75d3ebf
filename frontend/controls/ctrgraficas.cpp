#include "controls/ctrgraficas.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "controls/inputcodes.h"
#include "controls/propertybag.h"
#include "controls/textextend.h"
#include "controls/twips.h"
#include "foundation/idiomas.h"
#include "foundation/impresora.h"
#include "foundation/imprimir.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

// Fixed texts of the scale warnings and the scale-box checks.
const char* const kAvisoY = "Y axe interval tends to infinite";
const char* const kAvisoX = "X axe interval tends to infinite.";
const char* const kOtroIntervalo = "Choose another interval";
const char* const kTituloAviso = "Warning";
const char* const kYMaximo = "Y maximum value must be greater than Y mnimum value";
const char* const kXMaximo = "X maximum value must be greater than X mnimum value";

// Messages of the language file used here.
constexpr int kMsgGrado = 1116;       // degree does not fit the point count
constexpr int kMsgImpresion = 60;     // the plot could not be printed
constexpr int kMsgPortapapeles = 61;  // the picture could not be copied

// Print layout, twips.
constexpr double kYTitulo = 500.0;
constexpr double kYTexto = 9850.0;
constexpr double kMargen = 1440.0;
constexpr double kFondo = 1000.0;

// Footer and design sizes, twips.
constexpr double kAltoPie = 1300.0;
constexpr int kAnchoMinimo = 7995;
constexpr int kAltoMinimoPie = 4795;
constexpr int kAltoMinimoSinPie = 3495;

constexpr double kLimiteIntervalo = 1e8;

double tw(int pixeles) { return pixelsToTwips(pixeles); }
int px(double twips) { return twipsToPixels(twips); }

// Pixels, rounded up, that hold a size in twips.
int pxArriba(int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; }

void colocar(QWidget* w, double left, double top, double ancho, double alto) {
  w->setGeometry(px(left), px(top), std::max(0, px(ancho)), std::max(0, px(alto)));
}

bool finito(const PuntoXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing is left.
bool recortar(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}

// The logo: a Gaussian over a small grid, drawn here.
QPixmap dibujarLogo() {
  QPixmap pm(60, 60);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 128));
  p.drawRoundedRect(QRectF(1, 1, 58, 58), 8, 8);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  for (int k = 1; k < 4; ++k) {
    p.drawLine(QPointF(6, 6 + k * 12), QPointF(54, 6 + k * 12));
    p.drawLine(QPointF(6 + k * 12, 8), QPointF(6 + k * 12, 52));
  }
  QPainterPath camino;
  for (int i = 0; i <= 48; ++i) {
    const double x = (i - 24) / 9.0;
    const QPointF q(6 + i, 50 - 40 * std::exp(-x * x));
    if (i == 0)
      camino.moveTo(q);
    else
      camino.lineTo(q);
  }
  p.setPen(QPen(QColor(255, 255, 0), 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(camino);
  return pm;
}

}  // namespace

int GrosorDibujado(int grosor) { return std::clamp(grosor, 1, kGrosorMaximo); }

std::optional<QColor> ColorPaleta(int i) {
  static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
                                 {128, 0, 0},     {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
                                 {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
                                 {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255}};
  if (i < 0 || i > 15) return std::nullopt;
  return QColor(rgb[i][0], rgb[i][1], rgb[i][2]);
}

// =============================================================== surface

SuperficieGrafica::SuperficieGrafica(ctrgraficas* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  imagen_ = QImage(1, 1, QImage::Format_RGB32);
  imagen_.fill(Qt::white);
}

QPointF SuperficieGrafica::APixel(double x, double y) const {
  return QPointF((x - ScaleLeft) / ScaleWidth * width(), (y - ScaleTop) / ScaleHeight * height());
}

PuntoXY SuperficieGrafica::APlot(const QPointF& p) const {
  return {ScaleLeft + p.x() * ScaleWidth / std::max(1, width()),
          ScaleTop + p.y() * ScaleHeight / std::max(1, height())};
}

double SuperficieGrafica::AltoEnUnidades(double pixeles) const {
  return std::fabs(pixeles * ScaleHeight / std::max(1, height()));
}

void SuperficieGrafica::asegurarImagen() {
  const QSize tam(std::max(1, width()), std::max(1, height()));
  if (imagen_.size() == tam) return;
  imagen_ = QImage(tam, QImage::Format_RGB32);
  imagen_.fill(Qt::white);
}

void SuperficieGrafica::Cls() {
  asegurarImagen();
  imagen_.fill(Qt::white);
  update();
}

QPen SuperficieGrafica::pluma(const QColor& color) const {
  QPen pen(color);
  pen.setWidth(std::max(1, DrawWidth));
  pen.setCapStyle(DrawWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  Qt::PenStyle s = Qt::SolidLine;
  if (DrawStyle == 5) {
    s = Qt::NoPen;
  } else if (DrawWidth <= 1) {
    switch (DrawStyle) {
      case 1: s = Qt::DashLine; break;
      case 2: s = Qt::DotLine; break;
      case 3: s = Qt::DashDotLine; break;
      case 4: s = Qt::DashDotDotLine; break;
      default: break;
    }
  }
  pen.setStyle(s);
  return pen;
}

void SuperficieGrafica::prepararPintor(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (DrawMode == 14) p.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
}

void SuperficieGrafica::Linea(PuntoXY a, PuntoXY b, const QColor& color) {
  if (!finito(a) || !finito(b)) return;
  QPointF pa = APixel(a.x, a.y), pb = APixel(b.x, b.y);
  if (!std::isfinite(pa.x()) || !std::isfinite(pa.y()) || !std::isfinite(pb.x()) || !std::isfinite(pb.y()))
    return;
  const double m = 64.0;
  if (!recortar(pa, pb, QRectF(-m, -m, width() + 2 * m, height() + 2 * m))) return;
  asegurarImagen();
  QPainter p(&imagen_);
  prepararPintor(p);
  p.setPen(pluma(color));
  p.drawLine(pa, pb);
  update();
}

void SuperficieGrafica::Circulo(PuntoXY c, double r, const QColor& color) {
  if (!finito(c) || !std::isfinite(r)) return;
  const QPointF pc = APixel(c.x, c.y);
  const double rp = std::fabs(r / ScaleWidth * width());
  if (!std::isfinite(pc.x()) || !std::isfinite(pc.y()) || !std::isfinite(rp)) return;
  const double m = 64.0 + rp;
  if (pc.x() < -m || pc.y() < -m || pc.x() > width() + m || pc.y() > height() + m) return;
  asegurarImagen();
  QPainter p(&imagen_);
  prepararPintor(p);
  p.setPen(pluma(color));
  if (FillStyle == 0)
    p.setBrush(FillColor);
  else
    p.setBrush(Qt::NoBrush);
  p.drawEllipse(pc, rp, rp);
  update();
}

void SuperficieGrafica::FijarBanda(std::optional<std::pair<PuntoXY, PuntoXY>> banda) {
  banda_ = banda;
  update();
}

void SuperficieGrafica::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, imagen_);
  if (banda_) {
    QPen pen(*ColorPaleta(1));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(APixel(banda_->first.x, banda_->first.y), APixel(banda_->second.x, banda_->second.y))
                   .normalized());
  }
}

void SuperficieGrafica::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  asegurarImagen();
}

void SuperficieGrafica::mousePressEvent(QMouseEvent* e) {
  const PuntoXY q = APlot(e->position());
  owner_->pctgrafico_MouseDown(mouseButtonCode(e->button()), q.x, q.y);
}

void SuperficieGrafica::mouseMoveEvent(QMouseEvent* e) {
  const PuntoXY q = APlot(e->position());
  owner_->pctgrafico_MouseMove(mouseButtonsCode(e->buttons()), q.x, q.y);
}

void SuperficieGrafica::mouseReleaseEvent(QMouseEvent* e) {
  const PuntoXY q = APlot(e->position());
  owner_->pctgrafico_MouseUp(mouseButtonCode(e->button()), q.x, q.y);
}

// =============================================================== legends

EtiquetaLeyenda::EtiquetaLeyenda(ctrgraficas* owner, int indice, QWidget* parent)
    : QLabel(parent), owner_(owner), indice_(indice) {
  setObjectName(QStringLiteral("lbleyenda%1").arg(indice));
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
}

void EtiquetaLeyenda::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  owner_->lbleyenda_MouseMove(indice_, tw(p.x()), tw(p.y()));
  arrastrando_ = true;
  agarre_ = p;
  origen_ = pos();
  raise();
}

void EtiquetaLeyenda::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!arrastrando_) {
    owner_->lbleyenda_MouseMove(indice_, tw(p.x()), tw(p.y()));
    return;
  }
  move(pos() + p - agarre_);
}

void EtiquetaLeyenda::mouseReleaseEvent(QMouseEvent* e) {
  if (!arrastrando_ || e->button() != Qt::LeftButton) return;
  arrastrando_ = false;
  // The drop point in the surface's coordinates.
  auto* sup = owner_->pctgrafico();
  const QPoint enSup = mapTo(sup, e->position().toPoint());
  move(origen_);
  if (!sup->rect().contains(enSup)) return;
  const PuntoXY q = sup->APlot(QPointF(enSup));
  owner_->pctgrafico_DragDrop(q.x, q.y);
}

// =============================================================== plot region

void RegionGrafica::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  auto linea = [&](const QLineF& l) {
    p.drawLine(QLineF(l.x1() / kTwipsPerPixel, l.y1() / kTwipsPerPixel, l.x2() / kTwipsPerPixel,
                      l.y2() / kTwipsPerPixel));
  };
  for (const QLineF& l : Lineh) linea(l);
  for (const QLineF& l : Linev) linea(l);
  if (marco) p.drawRect(marco->geometry().adjusted(-1, -1, 0, 0));
}

// =============================================================== control

ctrgraficas::ctrgraficas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctrgraficas"));
  frmgrafico_ = new RegionGrafica(this);
  frmgrafico_->setObjectName(QStringLiteral("frmgrafico"));
  pctgrafico_ = new SuperficieGrafica(this, frmgrafico_);
  pctgrafico_->setObjectName(QStringLiteral("pctgrafico"));
  frmgrafico_->marco = pctgrafico_;

  lbx_ = new QLabel(frmgrafico_);
  lbx_->setObjectName(QStringLiteral("lbx"));
  lby_ = new QLabel(frmgrafico_);
  lby_->setObjectName(QStringLiteral("lby"));

  for (int k = 1; k <= 4; ++k) {
    auto* t = new textextend(frmgrafico_);
    t->setObjectName(QStringLiteral("txtescala%1").arg(k));
    t->setNumberBox(textextend::RealNumber);
    t->setSigno(true);
    t->setHeader(false);
    t->setAlignment(1);
    t->setBackColor(systemOleColor(kColorBtnFace));
    t->setText(k == 1 || k == 4 ? QStringLiteral("1.000") : QStringLiteral("0.000"));
    t->resize(px(1000), t->sizeHint().height());
    t->Txt()->installEventFilter(this);
    connect(t, &textextend::Click, this, [this, k] { txtescala_Click(k); });
    connect(t, &textextend::KeyPress, this, [this, k](int& tecla) { txtescala_KeyPress(k, tecla); });
    txtescala_[k - 1] = t;
  }

  frmpie_ = new QFrame(this);
  frmpie_->setObjectName(QStringLiteral("frmpie"));
  lbcomentario_ = new QLabel(frmpie_);
  lbcomentario_->setObjectName(QStringLiteral("lbcomentario"));
  lbcomentario_->setAlignment(Qt::AlignCenter);
  btclipb_ = new QPushButton(frmpie_);
  btclipb_->setObjectName(QStringLiteral("btclipb"));
  btclipb_->resize(px(1335), px(375));
  btprint_ = new QPushButton(frmpie_);
  btprint_->setObjectName(QStringLiteral("btprint"));
  btprint_->resize(px(1335), px(375));
  imgLogo_ = new QLabel(frmpie_);
  imgLogo_->setObjectName(QStringLiteral("ImgLogo"));
  imgLogo_->setPixmap(dibujarLogo());
  imgLogo_->resize(60, 60);
  imgLogo_->setCursor(Qt::PointingHandCursor);
  imgLogo_->installEventFilter(this);
  connect(btclipb_, &QPushButton::clicked, this, [this] { btclipb_Click(); });
  connect(btprint_, &QPushButton::clicked, this, [this] { btprint_Click(); });

  lbleyenda_.assign(21, nullptr);
  auto* primera = crearLeyenda(1);
  primera->setText(QStringLiteral("Label1"));

  plumaImagen_ = palette().color(QPalette::WindowText);
  ajustarMinimo();
  resize(minimumSize());
}

ctrgraficas::~ctrgraficas() {
  for (auto* t : txtescala_) t->Txt()->removeEventFilter(this);
}

EtiquetaLeyenda* ctrgraficas::lbleyenda(int i) const {
  if (i < 1 || i >= static_cast<int>(lbleyenda_.size())) return nullptr;
  return lbleyenda_[i];
}

EtiquetaLeyenda* ctrgraficas::crearLeyenda(int i) {
  if (i < 1 || i > 20) return nullptr;
  if (!lbleyenda_[i]) {
    auto* l = new EtiquetaLeyenda(this, i, pctgrafico_);
    l->hide();
    lbleyenda_[i] = l;
  }
  return lbleyenda_[i];
}

int ctrgraficas::cuenta() const { return std::clamp(numGraf_, 0, 20); }

void ctrgraficas::ajustarMinimo() {
  setMinimumSize(pxArriba(kAnchoMinimo), pxArriba(pie_ ? kAltoMinimoPie : kAltoMinimoSinPie));
}

// ---------------------------------------------------------------- properties

void ctrgraficas::setPie(bool on) {
  frmpie_->setVisible(on);
  pie_ = on;
  btclipb_->setVisible(on);
  btprint_->setVisible(on);
  imgLogo_->setVisible(on);
  emit propertyChanged(QStringLiteral("Pie"));
  ajustarMinimo();
  if (hayGrafica_)
    dibuja();
  else
    Colocar_controles();
}

bool ctrgraficas::Logo() const { return !imgLogo_->isHidden(); }
void ctrgraficas::setLogo(bool on) {
  imgLogo_->setVisible(on);
  emit propertyChanged(QStringLiteral("Logo"));
}

bool ctrgraficas::Botones() const { return !btclipb_->isHidden(); }
void ctrgraficas::setBotones(bool on) {
  btclipb_->setVisible(on);
  btprint_->setVisible(on);
  emit propertyChanged(QStringLiteral("Botones"));
}

QString ctrgraficas::TituloCaption() const { return lbcomentario_->text(); }
void ctrgraficas::setTituloCaption(const QString& t) {
  lbcomentario_->setText(t);
  lbcomentario_->adjustSize();
  emit propertyChanged(QStringLiteral("TituloCaption"));
  if (pie_) colocarPie();
}

void ctrgraficas::setTituloAlignement(int a) {
  if (a < 0) return;
  tituloAlineacion_ = std::min(a, 2);
  const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  lbcomentario_->setAlignment(h[tituloAlineacion_] | Qt::AlignVCenter);
  emit propertyChanged(QStringLiteral("TituloAlignement"));
}

void ctrgraficas::setTituloForeColor(OleColor c) {
  tituloColor_ = c;
  QPalette pal = lbcomentario_->palette();
  pal.setColor(QPalette::WindowText, oleToQColor(c));
  lbcomentario_->setPalette(pal);
  emit propertyChanged(QStringLiteral("TituloForeColor"));
}

QFont ctrgraficas::TituloFont() const { return lbcomentario_->font(); }
void ctrgraficas::setTituloFont(const QFont& f) {
  lbcomentario_->setFont(f);
  lbcomentario_->adjustSize();
  emit propertyChanged(QStringLiteral("TituloFont"));
}

void ctrgraficas::setLeyendXCaption(const QString& t) {
  leyendaX_ = t;
  lbx_->setText(t);
  lbx_->adjustSize();
  emit propertyChanged(QStringLiteral("LeyendXCaption"));
}

void ctrgraficas::setLeyendYCaption(const QString& t) {
  leyendaY_ = t;
  lby_->setText(t);
  lby_->adjustSize();
  emit propertyChanged(QStringLiteral("LeyendYCaption"));
}

bool ctrgraficas::setNumGraf(const QString& t) {
  const auto n = EnteroDeTexto(t);
  if (!n || *n < -32768 || *n > 32767) return false;
  numGraf_ = *n;
  emit propertyChanged(QStringLiteral("NumGraf"));
  return true;
}

int ctrgraficas::MouseLabelPointer() const { return txtescala_[0]->mousePointer(); }
void ctrgraficas::setMouseLabelPointer(int forma) {
  for (auto* t : txtescala_) t->setMousePointer(forma);
  emit propertyChanged(QStringLiteral("MouseLabelPointer"));
}

QPixmap ctrgraficas::MouseLabelIcon() const { return txtescala_[0]->mouseIcon(); }
void ctrgraficas::setMouseLabelIcon(const QPixmap& p) {
  for (auto* t : txtescala_) t->setMouseIcon(p);
  emit propertyChanged(QStringLiteral("MouseLabelIcon"));
}

QString ctrgraficas::CopyCaption() const { return btclipb_->text(); }
void ctrgraficas::setCopyCaption(const QString& t) {
  btclipb_->setText(t);
  emit propertyChanged(QStringLiteral("CopyCaption"));
}

QString ctrgraficas::PrintCaption() const { return btprint_->text(); }
void ctrgraficas::setPrintCaption(const QString& t) {
  btprint_->setText(t);
  emit propertyChanged(QStringLiteral("PrintCaption"));
}

QString ctrgraficas::ImgToolTip() const { return imgLogo_->toolTip(); }
void ctrgraficas::setImgToolTip(const QString& t) {
  imgLogo_->setToolTip(t);
  emit propertyChanged(QStringLiteral("ImgToolTip"));
}

void ctrgraficas::setImgWebPage(const QString& t) {
  webPage_ = t;
  emit propertyChanged(QStringLiteral("ImgWebPage"));
}

void ctrgraficas::setTextResult(const QString& t) {
  textResult_ = t;
  emit propertyChanged(QStringLiteral("TextResult"));
}

void ctrgraficas::readProperties(const PropertyBag& bag) {
  pie_ = bag.read(QStringLiteral("Pie"), true).toBool();
  frmpie_->setVisible(pie_);
  imgLogo_->setVisible(bag.read(QStringLiteral("Logo"), true).toBool());
  const bool botones = bag.read(QStringLiteral("Botones"), true).toBool();
  btprint_->setVisible(botones);
  btclipb_->setVisible(botones);
  btclipb_->setText(bag.read(QStringLiteral("CopyCaption"), QString()).toString());
  btprint_->setText(bag.read(QStringLiteral("PrintCaption"), QString()).toString());
  lbcomentario_->setText(bag.read(QStringLiteral("TituloCaption"), QString()).toString());
  lbcomentario_->adjustSize();
  imgLogo_->setToolTip(bag.read(QStringLiteral("ImgToolTip"), QString()).toString());
  webPage_ = bag.read(QStringLiteral("ImgWebPage"), QString()).toString();
  textResult_ = bag.read(QStringLiteral("TextResult"), QString()).toString();
  numGraf_ = std::clamp(bag.read(QStringLiteral("NumGraf"), 1).toInt(), -32768, 32767);
  const int forma = bag.read(QStringLiteral("MouseLabelPointer"), 0).toInt();
  const QVariant icono = bag.read(QStringLiteral("MouseLabelIcon"));
  for (auto* t : txtescala_) {
    t->setMousePointer(forma);
    t->setMouseIcon(icono.canConvert<QPixmap>() ? icono.value<QPixmap>() : QPixmap());
  }
  // A control loaded from saved properties starts with both boxes at 0.
  datosMin_ = datosMax_ = vistaMin_ = vistaMax_ = PuntoXY{0, 0};
  ajustarMinimo();
}

void ctrgraficas::writeProperties(PropertyBag& bag) const {
  bag.write(QStringLiteral("Pie"), !frmpie_->isHidden());
  bag.write(QStringLiteral("Logo"), !imgLogo_->isHidden());
  bag.write(QStringLiteral("Botones"), !btprint_->isHidden());
  bag.write(QStringLiteral("CopyCaption"), btclipb_->text());
  bag.write(QStringLiteral("PrintCaption"), btprint_->text());
  bag.write(QStringLiteral("TituloCaption"), lbcomentario_->text());
  bag.write(QStringLiteral("ImgToolTip"), imgLogo_->toolTip());
  bag.write(QStringLiteral("ImgWebPage"), webPage_);
  bag.write(QStringLiteral("TextResult"), textResult_);
  bag.write(QStringLiteral("NumGraf"), numGraf_);
  bag.write(QStringLiteral("MouseLabelPointer"), txtescala_[0]->mousePointer());
  bag.write(QStringLiteral("MouseLabelIcon"), txtescala_[0]->mouseIcon());
}

// ---------------------------------------------------------------- methods

void ctrgraficas::Actualizar_texto() {
  textextend* t = txtescala(1);
  const QString texto = t->text();
  if (!EsNumerico(texto)) return;
  const double v = ANumero(texto);
  const char* patron = v > 9999 ? "#.00" : (v >= 1 ? "#.0000" : "0.0000");
  t->setText(Formato(v, QString::fromLatin1(patron)));
}

void ctrgraficas::clear() {
  auto& curvas = estado().Curvas;
  for (int i = 1; i <= cuenta(); ++i) {
    if (auto* l = lbleyenda(i)) l->hide();
    curvas[i].Visible = 0;
  }
  datosMin_ = vistaMin_ = PuntoXY{0, 0};
  datosMax_ = vistaMax_ = PuntoXY{1, 1};
}

void ctrgraficas::actualiza() {
  auto& curvas = estado().Curvas;
  gradoAvisado_.fill(false);
  hayGrafica_ = true;
  for (int i = 1; i <= cuenta(); ++i) {
    Curva& c = curvas[i];
    if (c.Visible != -1) continue;
    if (i > 1) crearLeyenda(i);
    // Bounding box of the finite points 1..n.
    const int n = std::min(c.NumPuntos, c.Puntos.UBound());
    bool hay = false;
    PuntoXY lo, hi;
    for (int j = 1; j <= n; ++j) {
      const PuntoXY& q = c.Puntos(j);
      if (!finito(q)) continue;
      if (!hay) {
        lo = hi = q;
        hay = true;
        continue;
      }
      lo.x = std::min(lo.x, q.x);
      lo.y = std::min(lo.y, q.y);
      hi.x = std::max(hi.x, q.x);
      hi.y = std::max(hi.y, q.y);
    }
    if (!hay) continue;  // nothing to measure: the curve does not count
    c.Minimo = lo;
    c.Maximo = hi;
    if (i == 1) {
      datosMin_ = lo;
      datosMax_ = hi;
    } else {
      datosMin_.x = std::min(datosMin_.x, lo.x);
      datosMin_.y = std::min(datosMin_.y, lo.y);
      datosMax_.x = std::max(datosMax_.x, hi.x);
      datosMax_.y = std::max(datosMax_.y, hi.y);
    }
    vistaMin_ = datosMin_;
    vistaMax_ = datosMax_;
  }
  dibuja();
}

QString ctrgraficas::Formato_numero(double v) {
  const double a = std::fabs(v);
  if (a < 0.0001) return QStringLiteral("0.00E-00");
  if (a > 10000) return QStringLiteral("0.00E+00");
  return QStringLiteral("####0.0000");
}

void ctrgraficas::escribirEscalas() {
  auto f = [](double v) { return Formato(v, Formato_numero(v)); };
  txtescala(3)->setText(f(vistaMin_.x));
  txtescala(2)->setText(f(vistaMin_.y));
  txtescala(4)->setText(f(vistaMax_.x));
  txtescala(1)->setText(f(vistaMax_.y));
}

bool ctrgraficas::Fijar_escala(PuntoXY lo, PuntoXY hi) {
  const QString salto = QStringLiteral("\n") + QLatin1String(kOtroIntervalo);
  if (!(std::fabs(lo.y - hi.y) <= kLimiteIntervalo)) {
    servicios().MsgBox(QLatin1String(kAvisoY) + salto, mb::Critical + mb::OKOnly, QLatin1String(kTituloAviso));
    return false;
  }
  if (!(std::fabs(lo.x - hi.x) <= kLimiteIntervalo)) {
    servicios().MsgBox(QLatin1String(kAvisoX) + salto, mb::Critical + mb::OKOnly, QLatin1String(kTituloAviso));
    return false;
  }
  escribirEscalas();
  pctgrafico_->ScaleLeft = lo.x;
  pctgrafico_->ScaleTop = hi.y;
  pctgrafico_->ScaleHeight = lo.y - hi.y;
  pctgrafico_->ScaleWidth = hi.x - lo.x;
  pctgrafico_->Cls();
  return true;
}

void ctrgraficas::colocarPie() {
  const double W = tw(frmpie_->width());
  lbcomentario_->adjustSize();
  const double anchoT = tw(lbcomentario_->width()), altoT = tw(lbcomentario_->height());
  const double leftT = (W - anchoT) / 2;
  colocar(lbcomentario_, leftT, (kAltoPie - altoT) / 2, anchoT, altoT);
  const double anchoB = tw(btclipb_->width()), altoB = tw(btclipb_->height());
  colocar(btclipb_, (leftT + W + anchoT - anchoB) / 2, (kAltoPie / 2 - altoB) / 2, anchoB, altoB);
  const double anchoP = tw(btprint_->width()), altoP = tw(btprint_->height());
  colocar(btprint_, (leftT + W + anchoT - anchoP) / 2, (kAltoPie * 3 / 2 - altoP) / 2, anchoP, altoP);
  const double anchoL = tw(imgLogo_->width()), altoL = tw(imgLogo_->height());
  colocar(imgLogo_, (leftT - anchoL) / 2, (kAltoPie - altoL) / 2, anchoL, altoL);
}

int ctrgraficas::anchoCajaEscala() const {
  // The longest text the patterns give, -10000.0000, with the box's frame
  // and margins.
  const QLineEdit* t = txtescala_[0]->Txt();
  const int marco = t->hasFrame() ? 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t) : 0;
  const QMargins m = t->textMargins();
  return t->fontMetrics().horizontalAdvance(QStringLiteral("-10000.0000")) + marco + m.left() + m.right() + 8;
}

void ctrgraficas::Colocar_controles() {
  const double W = tw(width()), H = tw(height());
  // The footer along the bottom when shown; the plot region above it.
  double altoF = H;
  if (pie_) {
    altoF = H - kAltoPie;
    colocar(frmpie_, 0, altoF, W, kAltoPie);
    colocarPie();
  }
  colocar(frmgrafico_, 0, 0, W, altoF);
  // The plot area. The scale boxes beside it hold their longest value whole:
  // a narrow control moves the area's left edge right (the right edge stays).
  const double pH = altoF * 0.8;
  const double ancho = std::max((W - W * 0.85) * 3 / 4 * 0.9, tw(anchoCajaEscala()));
  const double pL = std::max((W - W * 0.85) * 3 / 4, ancho / 0.9);
  const double pW = std::max(0.0, W * 0.85 + (W - W * 0.85) * 3 / 4 - pL);
  const double pT = (altoF - pH) / 3;
  colocar(pctgrafico_, pL, pT, pW, pH);
  const double B = pT + pH;
  // Axis titles: y centred left of the area, x centred below it.
  lby_->setText(leyendaY_);
  lby_->adjustSize();
  colocar(lby_, (pL - tw(lby_->width())) / 2, pH / 2, tw(lby_->width()), tw(lby_->height()));
  lbx_->setText(leyendaX_);
  lbx_->adjustSize();
  const double altoX = tw(lbx_->height());
  colocar(lbx_, (pW - tw(lbx_->width())) / 2 + pL, (altoF - B - altoX) / 2 + B, tw(lbx_->width()), altoX);
  // Scale boxes: y boxes at the left edge; the x minimum centred under
  // the area's left edge, the x maximum ending at its right edge, both
  // within the control.
  auto* t1 = txtescala(1);
  const double h1 = tw(t1->height());
  colocar(t1, 10, pT - h1 / 2, ancho, h1);
  auto* t2 = txtescala(2);
  colocar(t2, 10, B - tw(t2->height()) / 2, ancho, tw(t2->height()));
  auto* t3 = txtescala(3);
  const double h3 = tw(t3->height());
  colocar(t3, std::max(0.0, pL - ancho / 2), (altoF - B - h3) / 2 + B, ancho, h3);
  auto* t4 = txtescala(4);
  const double h4 = tw(t4->height());
  colocar(t4, std::max(0.0, std::min(pW + pL, W) - ancho), (altoF - B - h4) / 2 + B, ancho, h4);
  // Eleven tick marks along each axis.
  const double t1W = tw(t1->width()), t1L = tw(t1->x());
  for (int k = 0; k <= 10; ++k) {
    const double x1 = t1W - t1L + 50;
    const double y = k < 10 ? pH / 10 * k + pT : pH + pT - 20;
    frmgrafico_->Lineh[k] = QLineF(x1, y, pL + x1 - t1W, y);
    const double x = k < 10 ? pW / 10 * k + pL : pW + pL - 20;
    frmgrafico_->Linev[k] = QLineF(x, B, x, (altoF - B - altoX) / 2 + B - 250);
  }
  frmgrafico_->update();
  // The surface's scale follows the view box.
  escribirEscalas();
  pctgrafico_->ScaleLeft = vistaMin_.x;
  pctgrafico_->ScaleTop = vistaMax_.y;
  if (vistaMin_.y != vistaMax_.y) {
    pctgrafico_->ScaleHeight = vistaMin_.y - vistaMax_.y;
    if (vistaMin_.x != vistaMax_.x) {
      pctgrafico_->ScaleWidth = vistaMax_.x - vistaMin_.x;
      Fijar_escala(vistaMin_, vistaMax_);
    }
  }
  // Legends keep their places in plot units.
  for (auto* l : lbleyenda_)
    if (l) {
      const QPointF p = pctgrafico_->APixel(l->Left, l->Top);
      if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e6 && std::fabs(p.y()) < 1e6)
        l->move(p.toPoint());
    }
}

void ctrgraficas::dibuja() {
  Colocar_controles();
  auto& curvas = estado().Curvas;
  auto* s = pctgrafico_;
  for (int i = 1; i <= cuenta(); ++i) {
    Curva& c = curvas[i];
    if (c.Visible != -1) continue;
    segmentosValidos_ = false;
    const int n = std::min(c.NumPuntos, c.Puntos.UBound());
    Puntos pts;
    for (int j = 1; j <= n; ++j) pts.push_back(c.Puntos(j));
    switch (c.TipoAjuste) {
      case 0:
      case 1: Dibujar_puntos(c); break;
      case 2: Dibujar_trazos(c, TrazoSpline(pts)); break;
      case 3: Dibujar_trazos(c, TrazoLagrange(pts)); break;
      case 4:
      case 5:
      case 6:
      case 7:
        if (!GradoValido(c.TipoAjuste, c.Grado, c.NumPuntos)) {
          // Shown once per set of curves; the curve is left out.
          if (!gradoAvisado_[i]) {
            gradoAvisado_[i] = true;
            servicios().MsgBox(Mensaje(kMsgGrado), mb::Critical + mb::OKOnly, QString());
          }
          break;
        }
        if (c.TipoAjuste == 7) {
          // The series works on exactly the points 1..n of the curve.
          c.Puntos.ReDim(std::max(0, c.NumPuntos));
          Puntos todos;
          for (int j = 1; j <= c.Puntos.UBound(); ++j) todos.push_back(c.Puntos(j));
          Dibujar_trazos(c, TrazoSerie(todos, c.Grado));
        } else {
          // The fits take every element of the point array.
          Puntos todos;
          for (int j = c.Puntos.LBound(); j <= c.Puntos.UBound(); ++j) todos.push_back(c.Puntos(j));
          Dibujar_trazos(c, TrazoAjuste(c.TipoAjuste - 4, todos, c.Grado));
        }
        break;
      default: break;
    }
    Dibujar_leyenda(i);
    s->DrawStyle = 2;
    Dibujar_extensiones(c);
  }
  s->Linea({-1000, 0}, {1000, 0}, *ColorPaleta(1));
  s->update();
}

void ctrgraficas::Dibujar_puntos(Curva& c) {
  auto color = ColorPaleta(c.Color);
  if (!color || c.Grosor < 1 || c.TipoLinea < 0 || c.TipoLinea > 6) return;
  auto* s = pctgrafico_;
  s->FillColor = *color;
  s->FillStyle = 0;
  s->DrawWidth = GrosorDibujado(c.Grosor);
  s->DrawStyle = c.TipoLinea;
  const int n = std::min(c.NumPuntos, c.Puntos.UBound());
  const double r = GrosorDibujado(c.Grosor) * 0.003 * s->ScaleWidth;
  if (n >= 1 && c.Marcas != 0) s->Circulo(c.Puntos(1), r, *color);
  for (int j = 2; j <= n; ++j) {
    if (c.TipoAjuste == 1) s->Linea(c.Puntos(j - 1), c.Puntos(j), *color);
    if (c.Marcas != 0) s->Circulo(c.Puntos(j), r, *color);
  }
  if (n >= 2) {
    primerPunto_ = c.Puntos(1);
    segundoPunto_ = c.Puntos(2);
    penultimoPunto_ = c.Puntos(n - 1);
    ultimoPunto_ = c.Puntos(n);
    segmentosValidos_ = true;
  }
  s->DrawWidth = 1;
  s->DrawStyle = 0;
  s->FillStyle = 1;
}

void ctrgraficas::Dibujar_trazos(Curva& c, const Trazos& t) {
  auto color = ColorPaleta(c.Color);
  if (!color || c.Grosor < 1 || c.TipoLinea < 0 || c.TipoLinea > 6) return;
  const int n = std::min(c.NumPuntos, c.Puntos.UBound());
  // Two or more points without a curve: the coefficients failed, draw nothing.
  if (t.empty() && n >= 2) return;
  auto* s = pctgrafico_;
  s->FillColor = *color;
  s->FillStyle = 0;
  s->DrawWidth = GrosorDibujado(c.Grosor);
  s->DrawStyle = c.TipoLinea;
  const bool porIntervalos = c.TipoAjuste == 2 || c.TipoAjuste == 3;
  const double r = GrosorDibujado(c.Grosor) * 0.003 * s->ScaleWidth;
  auto marca = [&](int j) {
    if (c.Marcas != 0) s->Circulo(c.Puntos(j), r, *color);
  };
  if (!porIntervalos)
    for (int j = 1; j <= n; ++j) marca(j);
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (porIntervalos) marca(static_cast<int>(k) + 1);
    const Puntos& linea = t[k];
    for (std::size_t j = 1; j < linea.size(); ++j) s->Linea(linea[j - 1], linea[j], *color);
  }
  if (porIntervalos && n >= 1) marca(n);
  if (!t.empty() && t.front().size() >= 2 && t.back().size() >= 2) {
    primerPunto_ = t.front()[0];
    segundoPunto_ = t.front()[1];
    penultimoPunto_ = t.back()[t.back().size() - 2];
    ultimoPunto_ = t.back().back();
    segmentosValidos_ = true;
  }
  s->FillStyle = 1;
  s->DrawWidth = 1;
  s->DrawStyle = 0;
}

void ctrgraficas::Dibujar_extensiones(const Curva& c) {
  if (!segmentosValidos_) return;
  auto color = ColorPaleta(c.Color);
  const int n = std::min(c.NumPuntos, c.Puntos.UBound());
  if (!color || n < 1) return;
  auto* s = pctgrafico_;
  if (vistaMin_.x < c.Puntos(1).x && segundoPunto_.x != primerPunto_.x) {
    const PuntoXY A{vistaMin_.x, primerPunto_.y - (primerPunto_.x - vistaMin_.x) * (segundoPunto_.y - primerPunto_.y) /
                                                     (segundoPunto_.x - primerPunto_.x)};
    s->Linea(A, primerPunto_, *color);
  }
  if (vistaMax_.x > c.Puntos(n).x && ultimoPunto_.x != penultimoPunto_.x) {
    const PuntoXY Z{vistaMax_.x, ultimoPunto_.y + (ultimoPunto_.y - penultimoPunto_.y) * (vistaMax_.x - ultimoPunto_.x) /
                                                      (ultimoPunto_.x - penultimoPunto_.x)};
    s->Linea(ultimoPunto_, Z, *color);
  }
}

void ctrgraficas::Dibujar_leyenda(int i) {
  EtiquetaLeyenda* l = crearLeyenda(i);
  if (!l) return;
  const Curva& c = estado().Curvas[i];
  l->setText(c.Titulo);
  auto color = ColorPaleta(c.Color);
  if (!color) return;
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, *color);
  l->setPalette(pal);
  l->adjustSize();
  const double Y1 = Val(txtescala(1)->text()), Y2 = Val(txtescala(2)->text());
  const double X4 = Val(txtescala(4)->text());
  double left = X4 * 0.65;
  double top = Y1 - (Y1 - Y2) * 0.05 * (i - 1);
  if (c.PosX == 0 && c.PosY == 0) {
    l->hide();
    return;
  }
  if (c.PosX == -1 && c.PosY == -1) {
    left = vistaMin_.x;
    top = vistaMin_.y + i * pctgrafico_->AltoEnUnidades(l->height());
  }
  l->Left = left;
  l->Top = top;
  QPointF p = pctgrafico_->APixel(left, top);
  if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e6 && std::fabs(p.y()) < 1e6) {
    // A legend at the default place stays whole on the surface, below the
    // legend of the curve before it.
    if (!(c.PosX == -1 && c.PosY == -1)) {
      const auto* s = pctgrafico_;
      p.setX(std::max(0.0, std::min(p.x(), static_cast<double>(s->width() - l->width() - 2))));
      if (const EtiquetaLeyenda* anterior = lbleyenda(i - 1); anterior && !anterior->isHidden())
        p.setY(std::max(p.y(), static_cast<double>(anterior->geometry().bottom() + 1)));
      p.setY(std::max(0.0, std::min(p.y(), static_cast<double>(s->height() - l->height()))));
      const PuntoXY q = s->APlot(p);
      l->Left = q.x;
      l->Top = q.y;
    }
    l->move(p.toPoint());
  }
  l->show();
}

// ---------------------------------------------------------------- mouse

void ctrgraficas::pctgrafico_MouseDown(int boton, double x, double y) {
  pctgrafico_->DrawMode = 14;
  if (boton == 1) {
    vistaAntesMin_ = vistaMin_;
    vistaAntesMax_ = vistaMax_;
    vistaMin_ = {x, y};
  } else if (boton == 2) {
    vistaMin_ = datosMin_;
    vistaMax_ = datosMax_;
  }
}

void ctrgraficas::pctgrafico_MouseMove(int botones, double x, double y) {
  if (botones != 1 && botones != 2 && botones != 4) {
    auto f = [](double v) { return Formato(v, Formato_numero(v)); };
    pctgrafico_->setToolTip(QStringLiteral("(") + f(x) + QStringLiteral(",") + f(y) + QStringLiteral(")"));
    return;
  }
  if (botones == 1) {
    banda_[0] = vistaMin_;
    banda_[1] = {x, y};
    pctgrafico_->FijarBanda(std::make_pair(banda_[0], banda_[1]));
  }
}

void ctrgraficas::pctgrafico_MouseUp(int boton, double x, double y) {
  pctgrafico_->FijarBanda(std::nullopt);
  if (boton == 1) {
    if (x > vistaMin_.x) {
      vistaMax_.x = x;
    } else {
      vistaMax_.x = vistaMin_.x;
      vistaMin_.x = x;
    }
    if (y > vistaMin_.y) {
      vistaMax_.y = y;
    } else {
      vistaMax_.y = vistaMin_.y;
      vistaMin_.y = y;
    }
    if (vistaMin_.x == vistaMax_.x || vistaMin_.y == vistaMax_.y) {
      // A click without a drag: the view stays as it was.
      vistaMin_ = vistaAntesMin_;
      vistaMax_ = vistaAntesMax_;
      pctgrafico_->DrawMode = 13;
      return;
    }
  }
  pctgrafico_->DrawMode = 13;
  if (vistaMin_.x != vistaMax_.x && vistaMin_.y != vistaMax_.y) {
    if (Fijar_escala(vistaMin_, vistaMax_)) dibuja();
  }
}

void ctrgraficas::lbleyenda_MouseMove(int indice, double xTwips, double yTwips) {
  leyendaActiva_ = indice;
  desplazamientoX_ = static_cast<int>(std::lround(xTwips));
  desplazamientoY_ = static_cast<int>(std::lround(yTwips));
}

void ctrgraficas::pctgrafico_DragDrop(double x, double y) {
  EtiquetaLeyenda* l = lbleyenda(leyendaActiva_);
  if (!l) return;
  auto* s = pctgrafico_;
  const double PW = tw(s->width()), PH = tw(s->height());
  if (PW <= 0 || PH <= 0) return;
  const double left = x - s->ScaleWidth * desplazamientoX_ / PW;
  const double top = y - s->ScaleHeight * desplazamientoY_ / PH;
  l->Left = left;
  l->Top = top;
  l->move(s->APixel(left, top).toPoint());
  Curva& c = estado().Curvas[leyendaActiva_];
  c.PosX = left;
  c.PosY = top;
}

// ---------------------------------------------------------------- scale boxes

void ctrgraficas::txtescala_Click(int k) {
  txtescala(k)->setBackColor(0xFFFFFF);
  txtescala(k)->setFocus();
}

void ctrgraficas::txtescala_KeyPress(int k, int& tecla) {
  if (tecla != 13) return;
  tecla = 0;
  if (!txtescala_LostFocus(k)) return;  // the message was shown; the focus stays
  // Leaving the box must not check it a second time.
  omitirPerdida_[k] = true;
  pctgrafico_->setFocus();
  omitirPerdida_[k] = false;
}

bool ctrgraficas::txtescala_LostFocus(int k) {
  double& valor = k == 1 ? vistaMax_.y : k == 2 ? vistaMin_.y : k == 3 ? vistaMin_.x : vistaMax_.x;
  // An emptied box keeps the value it had.
  if (txtescala(k)->text().trimmed().isEmpty()) {
    txtescala(k)->setText(Formato(valor, Formato_numero(valor)));
    txtescala(k)->setBackColor(systemOleColor(kColorBtnFace));
    return true;
  }
  const double Y1 = Val(txtescala(1)->text()), Y2 = Val(txtescala(2)->text());
  const double X3 = Val(txtescala(3)->text()), X4 = Val(txtescala(4)->text());
  const char* aviso = nullptr;
  if ((k == 1 || k == 2) && Y2 > Y1) aviso = kYMaximo;
  if ((k == 3 || k == 4) && X3 > X4) aviso = kXMaximo;
  if (aviso) {
    servicios().MsgBox(QLatin1String(aviso), mb::OKOnly, QString());
    QPointer<QLineEdit> caja = txtescala(k)->Txt();
    if (caja->hasFocus()) return false;
    QTimer::singleShot(0, caja, [caja] {
      if (caja) caja->setFocus();
    });
    return false;
  }
  valor = Val(txtescala(k)->text());
  txtescala(k)->setBackColor(systemOleColor(kColorBtnFace));
  dibuja();
  return true;
}

// ---------------------------------------------------------------- events

void ctrgraficas::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (hayGrafica_)
    dibuja();
  else
    Colocar_controles();
}

bool ctrgraficas::eventFilter(QObject* o, QEvent* e) {
  if (o == imgLogo_ && e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton && imgLogo_->rect().contains(me->position().toPoint())) ImgLogo_Click();
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    const auto razon = static_cast<QFocusEvent*>(e)->reason();
    // Switching windows or opening a menu is not leaving the box.
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
    for (int k = 1; k <= 4; ++k)
      if (o == txtescala(k)->Txt() && !omitirPerdida_[k]) txtescala_LostFocus(k);
  }
  return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- footer

void ctrgraficas::ImgLogo_Click() {
  // Only a web address is opened, by the desktop; anything else is ignored.
  const QUrl url(webPage_.trimmed(), QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) return;
  servicios().AbrirDocumento(url.toString());
}

QImage ctrgraficas::ComponerImagen() {
  const QSize tam = frmgrafico_->size();
  if (tam.isEmpty()) return QImage();
  QImage img(tam, QImage::Format_RGB32);
  if (img.isNull()) return img;
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(font());
  auto aPx = [](double twips) { return twips / kTwipsPerPixel; };
  const QRectF g = pctgrafico_->geometry();
  const double L = g.left(), T = g.top(), Wp = g.width(), Hp = g.height();
  // The picture of the surface.
  p.drawImage(QPointF(L + aPx(10), T + aPx(10)), pctgrafico_->Imagen());
  // Ticks and frame in the picture's pen colour.
  p.setPen(plumaImagen_);
  const double Hf = tam.height(), Hx = lbx_->height();
  for (int k = 0; k <= 10; ++k) {
    p.drawLine(QPointF(L - aPx(100), T + k * Hp / 10), QPointF(L, T + k * Hp / 10));
    const double Y = (Hf - (T + Hp) - Hx) / 2 + (T + Hp) - aPx(150);
    p.drawLine(QPointF(L + k * Wp / 10, T + Hp), QPointF(L + k * Wp / 10, Y));
  }
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(L, T, Wp, Hp));
  // Scale values and axis titles, each at its pen position.
  auto texto = [&](double x, double y, const QString& s) {
    p.drawText(QRectF(x, y, 4000, 400), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
  };
  for (int k : {1, 3, 2}) texto(txtescala(k)->x(), txtescala(k)->y(), txtescala(k)->text());
  texto(tam.width() - txtescala(4)->width(), txtescala(4)->y(), txtescala(4)->text());
  texto(lbx_->x(), lbx_->y(), lbx_->text());
  texto(lby_->x(), lby_->y(), lby_->text());
  // Visible legends, placed from their plot units.
  const auto* s = pctgrafico_;
  for (int i = 1; i <= cuenta(); ++i) {
    const EtiquetaLeyenda* l = lbleyenda(i);
    if (!l || l->isHidden()) continue;
    p.setPen(l->palette().color(QPalette::WindowText));
    const double x = (l->Left - s->ScaleLeft) * Wp / s->ScaleWidth + L;
    const double y = (l->Top - s->ScaleTop) * Hp / s->ScaleHeight + T;
    if (std::isfinite(x) && std::isfinite(y)) texto(x, y, l->text());
  }
  p.end();
  // Later pictures draw in the text colour of the y-maximum box.
  plumaImagen_ = oleToQColor(txtescala(1)->foreColor());
  return img;
}

void ctrgraficas::btclipb_Click() {
  const QImage img = ComponerImagen();
  if (img.isNull()) {
    servicios().MsgBox(Mensaje(kMsgPortapapeles), mb::Critical + mb::OKOnly, QString());
    return;
  }
  servicios().PortapapelesVaciar();
  servicios().PortapapelesPonerImagen(img);
}

void ctrgraficas::btprint_Click() {
  Imprimir_grafica(textResult_, TituloCaption(), QStringLiteral("Date: ") + FechaMDA(QDate::currentDate()));
}

void ctrgraficas::Cabecera_pagina(Impresora& p, const QString& a, const QString& b) {
  const double W = p.ScaleWidth();
  p.Print(QStringLiteral(" "));
  p.Print(QStringLiteral(" "));
  p.CurrentX = (W - p.TextWidth(a)) / 2;
  p.Print(a);
  if (!b.isEmpty()) {
    p.Print(QStringLiteral(" "));
    p.CurrentX = (W - p.TextWidth(b)) / 2;
    p.Print(b);
  }
  p.Print(QStringLiteral(" "));
  p.Print(QString());
}

void ctrgraficas::Pie_pagina(Impresora& p) {
  p.Print(QString());
  const QString pie = QStringLiteral("Page: ") + QString::number(p.Page());
  p.CurrentX = (p.ScaleWidth() - p.TextWidth(pie)) / 2;
  p.Print(pie);
  p.NewPage();
}

void ctrgraficas::Dibujar_impresora(Impresora& p) {
  const QImage img = ComponerImagen();
  const double ancho = tw(img.width()), alto = tw(img.height());
  p.CurrentX = (p.ScaleWidth() - ancho) / 2;
  if (!img.isNull()) p.PaintPicture(img, p.CurrentX, p.CurrentY, ancho, alto);
  // The text starts below the picture, at 9850 twips at the earliest.
  const double fondo = p.CurrentY + alto;
  p.CurrentY = fondo <= kYTexto ? kYTexto : fondo + p.TextHeight();
}

void ctrgraficas::Imprimir_grafica(const QString& S, const QString& titulo, const QString& fecha) {
  std::unique_ptr<Impresora> impresora = servicios().NuevaImpresora();
  if (!impresora) {
    servicios().MsgBox(Mensaje(kMsgImpresion), mb::Critical + mb::OKOnly, QString());
    return;
  }
  Impresora& p = *impresora;
  const QString fuente = QStringLiteral("Courier New");
  p.FijarPapelA4();
  p.CurrentY = kYTitulo;
  p.FijarFuente(fuente, 20);
  Cabecera_pagina(p, titulo, QString());
  p.FijarFuente(fuente, 10);
  Dibujar_impresora(p);
  const double W = p.ScaleWidth();
  const double limite = p.ScaleHeight() - kFondo;
  p.CurrentX = kMargen;
  const qsizetype n = S.size();
  qsizetype pos = 0;
  while (pos < n && !p.Fallo()) {
    const qsizetype inicio = pos;
    while (pos < n && S[pos].unicode() > 32) ++pos;
    const QString palabra = S.mid(inicio, pos - inicio);
    if (W < p.TextWidth(palabra) + p.CurrentX) {
      p.Print(QString());
      if (limite < p.CurrentY) Pie_pagina(p);
      p.CurrentX = kMargen;
    }
    if (palabra == QLatin1String(".../...")) {
      p.CurrentY = limite;
      Pie_pagina(p);
      p.CurrentY = kYTitulo;
      Cabecera_pagina(p, titulo, QStringLiteral(" "));
      p.CurrentX = kMargen;
      continue;
    }
    p.Print(palabra, false);
    while (pos < n && S[pos].unicode() <= 32) {
      const char16_t ch = S[pos].unicode();
      ++pos;
      if (ch == 32) {
        p.Print(QStringLiteral(" "), false);
      } else if (ch == 10) {
        p.Print(QString());
        if (limite < p.CurrentY) {
          // The page is full: date block, a new sheet, the title again.
          Cabecera_pagina(p, fecha, QString());
          p.NewPage();
          p.CurrentY = kYTitulo;
          Cabecera_pagina(p, titulo, QStringLiteral(" "));
        }
        p.CurrentX = kMargen;
      } else if (ch == 9) {
        const double w = p.TextWidth(QStringLiteral("0"));
        const long long e = RedondearPar((p.CurrentX - kMargen) / w);
        const long long g = e + 10 - (e % 10);
        p.CurrentX = kMargen + static_cast<double>(g) * w;
      }
    }
  }
  while (!p.Fallo() && limite > p.CurrentY) p.Print(QString());
  p.CurrentX = (W - p.TextWidth(fecha)) / 2;
  p.Print(fecha);
  if (!p.EndDoc()) {
    QString texto = Mensaje(kMsgImpresion);
    if (!p.Error().isEmpty()) texto += QStringLiteral("\n") + p.Error();
    servicios().MsgBox(texto, mb::Critical + mb::OKOnly, QString());
    return;
  }
  AvisarImpresionEnPdf(p);
}

}  // namespace krtview
