// The plot control: its parts, properties, data box and events. Layout,
// drawing, scale boxes, mouse and printing are in the ctrgraficas_*.cpp files.
#include "controls/ctrgraficas.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "controls/ctrgraficas_comun.h"
#include "controls/propertybag.h"
#include "controls/textextend.h"
#include "controls/textos_escala.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

// Design sizes, twips.
constexpr int kAnchoMinimo = 7995;
constexpr int kAltoMinimoPie = 4795;
constexpr int kAltoMinimoSinPie = 3495;

// Pixels, rounded up, that hold a size in twips.
int pxArriba(int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; }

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

using namespace grafica;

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
  // The scale boxes' own form, or the text typed for the limit.
  PonerTextoCaja(1, TextoCaja(1, ANumero(texto)));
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

}  // namespace krtview
