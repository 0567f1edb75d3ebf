#include "gaussian/ventanas_gaussian.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/lineas.h"
#include "foundation/servicios.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"
#include "gaussian/basegeneral.h"
#include "gaussian/elementos.h"
#include "gaussian/simbolos.h"
#include "gaussian/trabajo_gaussian.h"

namespace krtview {

namespace gaussian {
class Tabla;
class Orbitales;
class Fbase;
class GestionG;
}  // namespace gaussian

namespace {

int px(double twips) { return twipsToPixels(twips); }

void Colocar(QWidget* w, int l, int t, int ancho, int alto) { w->setGeometry(px(l), px(t), px(ancho), px(alto)); }

QFont Fuente(double puntos, bool negrita = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int ancho, int alto,
                 double puntos = 8, bool negrita = false) {
  auto* e = new QLabel(texto, padre);
  e->setObjectName(nombre);
  e->setFont(Fuente(puntos, negrita));
  Colocar(e, l, t, ancho, alto);
  return e;
}

void Fondo(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QFrame* Parche(QWidget* padre, const QString& nombre, const QColor& c, int l, int t, int ancho = 255, int alto = 255) {
  auto* f = new QFrame(padre);
  f->setObjectName(nombre);
  f->setFrameShape(QFrame::Box);
  Fondo(f, c);
  Colocar(f, l, t, ancho, alto);
  return f;
}

void ColorBotonQt(QPushButton* b, const QColor& c) {
  const QColor fondo = c.isValid() ? c : QApplication::palette().color(QPalette::Button);
  b->setStyleSheet(QString("QPushButton{background-color:%1;color:black;border:1px solid #808080;}"
                           "QPushButton:focus{border:1px solid black;}")
                       .arg(fondo.name()));
}

void Centrar(QWidget* w) {
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    w->move(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
  }
}

const QColor kAmarilloPalido(255, 255, 192);

// The Accept (message 1038) and Cancel (1039) buttons at the bottom of a
// window; Escape clicks Cancel.
void FilaAceptarCancelar(QWidget* ventana, QVBoxLayout* caja, QPushButton*& aceptar, QPushButton*& cancelar) {
  auto* botones = new QHBoxLayout;
  aceptar = new QPushButton(Mensaje(1038), ventana);
  aceptar->setObjectName("Command2");
  cancelar = new QPushButton(Mensaje(1039), ventana);
  cancelar->setObjectName("Command3");
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  caja->addLayout(botones);
  CancelarConEscape(ventana, [cancelar] { cancelar->click(); });
}

// Client area of a window whose outer size the design gives: the border and
// title bar (51 pixels at 96 dpi with a menu bar) come off.
constexpr int kMarcoAncho = 8;
constexpr int kMarcoAlto = 51;

QPointer<gaussian::Tabla> tablaAbierta;
QPointer<gaussian::Orbitales> orbitalesAbierta;
QPointer<gaussian::Fbase> fbaseAbierta;
QPointer<gaussian::GestionG> gestionAbierta;

template <class W>
W* Mostrada(W* w) {
  w->show();
  return w;
}

}  // namespace

namespace gaussian {

VentanaGaussian::VentanaGaussian(const char* nombre, PrincipalGaussian& principal)
    : QWidget(nullptr), principal_(principal) {
  setObjectName(nombre);
  setAttribute(Qt::WA_DeleteOnClose);
  new DeshabilitaPrincipal(this, principal.VentanaPrincipal());
}

// ---------------------------------------------------------------------------
// Tabla

class LienzoTabla : public QWidget {
 public:
  LienzoTabla(Tabla* t, QWidget* padre) : QWidget(padre), tabla_(t) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    tabla_->pintarLienzo(p);
  }

 private:
  Tabla* tabla_;
};

namespace {
// Row and column (1-based) of element z in the table.
std::pair<int, int> Posicion(int z) {
  if (z == 1) return {1, 1};
  if (z == 2) return {1, 18};
  if (z <= 4) return {2, z - 2};
  if (z <= 10) return {2, z + 8};
  if (z <= 12) return {3, z - 10};
  if (z <= 18) return {3, z};
  if (z <= 36) return {4, z - 18};
  if (z <= 54) return {5, z - 36};
  if (z <= 57) return {6, z - 54};
  if (z <= 71) return {8, z - 57};
  if (z <= 86) return {6, z - 68};
  if (z <= 89) return {7, z - 86};
  return {9, z - 89};
}

QPixmap Termometro() {
  QPixmap pm(25, 57);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(9.5, 2.5, 7, 42), 3.5, 3.5);
  p.setBrush(QColor(220, 0, 0));
  p.drawEllipse(QRectF(6.5, 40.5, 13, 13));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(11, 22, 4, 22));
  p.setPen(QPen(Qt::black, 1));
  for (int y = 8; y <= 38; y += 6) p.drawLine(QPointF(17, y), QPointF(20, y));
  return pm;
}
}  // namespace

Tabla* Tabla::Mostrar(PrincipalGaussian& principal) { return Mostrada(new Tabla(principal)); }

Tabla* Tabla::Abierta() { return tablaAbierta; }

Tabla::Tabla(PrincipalGaussian& principal) : VentanaGaussian("Tabla", principal) {
  tablaAbierta = this;
  // Escape closes the table as its close box does: no element is picked.
  CancelarConEscape(this, [this] { close(); });
  auto& g = estado();

  barraMenu = new QMenuBar(this);
  barraMenu->setObjectName("barraMenu");
  OpcTabla = barraMenu->addMenu(QString());
  OpcTabla->setObjectName("OpcTabla");
  PropFis = OpcTabla->addAction(QString(), this, &Tabla::PropFis_Click);
  CarMet = OpcTabla->addAction(QString(), this, &Tabla::CarMet_Click);
  EnerIoniz = OpcTabla->addAction(QString(), this, &Tabla::EnerIoniz_Click);
  SoloTab = OpcTabla->addAction(QString(), this, &Tabla::SoloTab_Click);
  NumTab = OpcTabla->addAction(QString());
  NumTab->setCheckable(true);
  connect(NumTab, &QAction::triggered, this, [this] {
    NumTab->setChecked(!NumTab->isChecked());  // the handler toggles the mark itself
    NumTab_Click();
  });
  PropFis->setObjectName("PropFis");
  CarMet->setObjectName("CarMet");
  EnerIoniz->setObjectName("EnerIoniz");
  SoloTab->setObjectName("SoloTab");
  NumTab->setObjectName("NumTab");

  lienzo = new LienzoTabla(this, this);
  lienzo->setObjectName("lienzo");

  frmtp = new QGroupBox(lienzo);
  frmtp->setObjectName("frmtp");
  frmtp->setFont(Fuente(8));
  for (int z = 1; z <= gaussian::kNumElementos; ++z) {
    auto* b = new QPushButton(QString::fromStdString(gaussian::SimboloElemento(z)), frmtp);
    b->setObjectName(QString("lbatomo%1").arg(z));
    b->setFont(Fuente(8));
    b->setProperty("z", z);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    const auto [fila, columna] = Posicion(z);
    Colocar(b, 240 + 360 * (columna - 1), 720 + 360 * (fila - 1), 375, 375);
    connect(b, &QPushButton::clicked, this, [this, z] { lbatomo_Click(z); });
    lbatomo[static_cast<std::size_t>(z)] = b;
    pintarBoton(z, QColor());
  }
  // Tab order follows the rows.
  std::vector<int> orden(103);
  for (int z = 1; z <= 103; ++z) orden[static_cast<std::size_t>(z - 1)] = z;
  std::stable_sort(orden.begin(), orden.end(), [](int a, int b) { return Posicion(a) < Posicion(b); });
  for (std::size_t i = 1; i < orden.size(); ++i)
    setTabOrder(lbatomo[static_cast<std::size_t>(orden[i - 1])], lbatomo[static_cast<std::size_t>(orden[i])]);

  // Info panel.
  lbventana = Parche(frmtp, "lbventana", kAmarilloPalido, 1240, 670, 3045, 975);
  lbvent1 = Etiqueta(lbventana, "lbvent1", QString(), 120, 30, 1200, 240, 7);
  lbvent3 = Etiqueta(lbventana, "lbvent3", QString(), 120, 250, 1200, 240, 7);
  lbvent4 = Etiqueta(lbventana, "lbvent4", QString(), 120, 480, 1200, 240, 7);
  lbvent5 = Etiqueta(lbventana, "lbvent5", QString(), 120, 720, 1200, 240, 7);
  lbventnombre = Etiqueta(lbventana, "lbventnombre", QString(), 1320, 30, 1260, 240, 8, true);
  lbventsimb = Etiqueta(lbventana, "lbventsimb", QString(), 2580, 30, 420, 240, 8, true);
  lbventcn = Etiqueta(lbventana, "lbventcn", QString(), 1320, 250, 1600, 240);
  lbventmatom = Etiqueta(lbventana, "lbventmatom", QString(), 1320, 480, 1600, 240);
  LbEE = Etiqueta(lbventana, "LbEE", QString(), 1320, 720, 1700, 240);
  lbventana->hide();

  // Melting and boiling points (view 1).
  Picture2 = Parche(frmtp, "Picture2", kAmarilloPalido, 5400, 3240, 1335, 735);
  Label15 = Etiqueta(Picture2, "Label15", QString(), 30, 60, 360, 240);
  PtF = Etiqueta(Picture2, "PtF", QString(), 390, 60, 930, 240);
  Label16 = Etiqueta(Picture2, "Label16", QString(), 30, 360, 360, 240);
  PtE = Etiqueta(Picture2, "PtE", QString(), 390, 360, 930, 240);
  Picture2->hide();

  // Ionisation energy (view 4).
  Picture4 = Parche(lienzo, "Picture4", kAmarilloPalido, 5520, 4200, 1335, 735);
  Label30 = Etiqueta(Picture4, "Label30", QString(), 15, 15, 1305, 330, 8, true);
  Label30->setAlignment(Qt::AlignCenter);
  EIon = Etiqueta(Picture4, "EIon", QString(), 15, 360, 1305, 300);
  EIon->setAlignment(Qt::AlignCenter);
  Picture4->hide();

  // Prompt of pick mode.
  Label1 = Etiqueta(lienzo, "Label1", QString(), 360, 120, 6255, 615, 12, true);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setStyleSheet("color:#0000ff;");

  // Legends.
  const auto Marco = [&](const char* nombre, int ancho) {
    auto* w = new QWidget(lienzo);
    w->setObjectName(nombre);
    Colocar(w, 240, 0, ancho, 855);
    w->hide();
    return w;
  };
  tab1 = Marco("tab1", 6495);
  tab2 = Marco("tab2", 6615);
  tab3 = Marco("tab3", 6615);
  const auto Leyenda = [&](QWidget* marco, int parche, const QColor& c, int pl, int pt, int etiqueta, int el, int et,
                           int ancho, const QString& texto = QString()) {
    Picture1[static_cast<std::size_t>(parche)] = Parche(marco, QString("Picture1_%1").arg(parche), c, pl, pt);
    Label13[static_cast<std::size_t>(etiqueta)] =
        Etiqueta(marco, QString("Label13_%1").arg(etiqueta), texto, el, et, ancho, 255);
  };
  Leyenda(tab1, 0, QColor(128, 128, 255), 120, 120, 0, 600, 150, 1035);
  Leyenda(tab1, 1, QColor(128, 255, 128), 120, 480, 1, 600, 530, 1035);
  Leyenda(tab1, 2, QColor(255, 128, 128), 1680, 120, 3, 2160, 150, 1860);
  Leyenda(tab1, 3, QColor(255, 255, 128), 1680, 480, 2, 2160, 525, 1860);
  auto* termometro = Etiqueta(tab1, "Picture3", QString(), 4080, 0, 375, 855);
  termometro->setPixmap(Termometro());
  termometro->setAlignment(Qt::AlignCenter);
  Label13[4] = Etiqueta(tab1, "Label13_4", QString::fromUtf8("Tª 25ºC | 77ºF"), 4680, 0, 1815, 360, 12);
  Label13[13] = Etiqueta(tab1, "Label13_13", "P -> 1 atm", 4680, 480, 1815, 360, 12);

  Leyenda(tab2, 7, QColor(128, 128, 255), 0, 120, 9, 320, 150, 1095);
  Leyenda(tab2, 6, QColor(128, 255, 128), 0, 480, 8, 320, 525, 1095);
  Leyenda(tab2, 5, QColor(255, 128, 128), 1440, 120, 6, 1760, 150, 1335);
  Leyenda(tab2, 4, QColor(255, 255, 128), 1440, 480, 7, 1760, 525, 1335);
  Leyenda(tab2, 8, QColor(255, 255, 255), 3120, 120, 11, 3435, 120, 1245);
  Leyenda(tab2, 10, QColor(128, 255, 255), 3120, 480, 12, 3440, 525, 1240);
  Leyenda(tab2, 9, QColor(255, 192, 128), 4680, 120, 5, 5000, 150, 1615);
  Leyenda(tab2, 11, QColor(255, 128, 255), 4680, 480, 10, 5000, 525, 1615);

  Leyenda(tab3, 16, QColor(192, 192, 255), 0, 120, 18, 320, 150, 1095, "<400");
  Leyenda(tab3, 17, QColor(255, 255, 0), 0, 480, 19, 320, 525, 1095, "[400-700]");
  Leyenda(tab3, 18, QColor(192, 255, 192), 1440, 120, 21, 1760, 150, 1335, "[700-1000]");
  Leyenda(tab3, 19, QColor(255, 192, 192), 1440, 480, 20, 1760, 525, 1335, "[1000-1500]");
  Leyenda(tab3, 15, QColor(255, 192, 128), 3120, 120, 15, 3435, 120, 1095, "[1500-2000]");
  Leyenda(tab3, 13, QColor(255, 0, 0), 3120, 480, 14, 3440, 525, 1095, ">2000");
  Label22 = Etiqueta(tab3, "Label22", QString(), 4560, 120, 2055, 255, 8.25, true);
  Label23 = Etiqueta(tab3, "Label23", "kJ/mol", 4560, 480, 2055, 255, 8.25, true);

  Label14 = Etiqueta(lienzo, "Label14", QString(), 960, 5520, 5175, 255);
  Label14->setAlignment(Qt::AlignCenter);

  // Numbering of groups and periods: each label keeps its design text and
  // shows every number centred over its own column.
  struct Numero {
    const char* nombre;
    const char* texto;
    int primeraColumna;  // column of the first number; 0 for the period numbers
    int l, t;
    bool azul;
  };
  const Numero numeros[] = {
      {"Label7", "  1", 1, 240, 240, false},
      {"Label8", " 1A", 1, 240, 480, false},
      {"Label9", " 2", 2, 720, 600, false},
      {"Label10", "2A", 2, 720, 840, false},
      {"Label11", "3      4      5      6      7      8      9     10    11    12    ", 3, 1080, 1320, false},
      {"Label2", "  3B   4B    5B   6B    7B    8B    8B   8B    1B    2B", 3, 960, 1560, false},
      {"Label3", " 13    14    15     16   17", 13, 4560, 600, false},
      {"Label4", " 3A    4A    5A    6A   7A", 13, 4560, 840, false},
      {"Label5", " 18", 18, 6360, 240, false},
      {"Label6", "0", 18, 6480, 480, false},
      {"Label12_0", "1", 0, 100, 795, false},
      {"Label12_1", "2", 0, 100, 1160, false},
      {"Label12_2", "3", 0, 100, 1520, false},
      {"Label12_3", "4", 0, 100, 1880, false},
      {"Label12_4", "5", 0, 100, 2240, false},
      {"Label12_5", "6", 0, 100, 2600, false},
      {"Label12_6", "7", 0, 100, 2960, false},
      {"Label12_7", "6", 0, 60, 3320, true},
      {"Label12_8", "7", 0, 50, 3675, true},
  };
  for (const Numero& n : numeros) {
    auto* grupo = new QWidget(frmtp);
    grupo->setObjectName(n.nombre);
    grupo->setProperty("texto", QString(n.texto));
    const QStringList palabras = QString(n.texto).split(' ', Qt::SkipEmptyParts);
    const int primera = n.primeraColumna;
    const int izquierda = primera ? 240 + 360 * (primera - 1) : n.l;
    Colocar(grupo, izquierda, n.t, primera ? 360 * static_cast<int>(palabras.size()) : 150, 240);
    for (int i = 0; i < palabras.size(); ++i) {
      auto* e = Etiqueta(grupo, QString("%1_%2").arg(n.nombre).arg(i), palabras[i], primera ? 360 * i : 0, 0,
                         primera ? 375 : 150, 240);
      e->setAlignment(primera ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
      if (n.azul) e->setStyleSheet("color:#0000ff;");
    }
    grupo->hide();
    numeracion.push_back(grupo);
  }

  // Load, in the design's order.
  Label22->setText(Mensaje(1204));
  Label30->setText(Mensaje(1203));
  Label15->setText(Mensaje(1206));
  Label16->setText(Mensaje(1205));
  PtF->setToolTip(Mensaje(1208));
  Label15->setToolTip(Mensaje(1208));
  PtE->setToolTip(Mensaje(1207));
  Label16->setToolTip(Mensaje(1207));
  NumTab->setChecked(true);
  NumTab_Click();
  fijarTamano(7125, 5910);
  Label14->setText(Mensaje(1195));
  setWindowTitle(Mensaje(1087));
  frmtp->setTitle(Mensaje(1087));
  Label1->setText(Mensaje(1088) + " " + Mensaje(1089));
  lbvent1->setText(Mensaje(1084));
  lbvent3->setText(Mensaje(1085));
  lbvent4->setText(Mensaje(1086));
  lbvent5->setText(Mensaje(1194));
  const std::pair<int, int> leyendas[] = {{9, 1178}, {8, 1179}, {6, 1180}, {7, 1181}, {11, 1182}, {12, 1183},
                                          {5, 1184}, {10, 1185}, {0, 1186}, {1, 1187}, {3, 1188}, {2, 1189}};
  for (const auto& [i, m] : leyendas) Label13[static_cast<std::size_t>(i)]->setText(Mensaje(m));
  OpcTabla->setTitle(Mensaje(1171));
  PropFis->setText(Mensaje(1190));
  CarMet->setText(Mensaje(1191));
  SoloTab->setText(Mensaje(1192));
  NumTab->setText(Mensaje(1193));
  EnerIoniz->setText(Mensaje(1204));

  MostrarModo();
  if (g.ModoConsultaTabla == 0) {
    OpcTabla->menuAction()->setEnabled(false);
    Label1->show();
    fijarTopTabla(960);
    fijarTamano(7125, 5955);
  } else {
    OpcTabla->menuAction()->setEnabled(true);
    Label1->hide();
    fijarTopTabla(10);
    fijarTamano(7125, 5055);
    // A browse opening comes back in the view the last one ended in.
    switch (g.VistaTabla) {
      case 1: PropFis_Click(); break;
      case 2: CarMet_Click(); break;
      case 3: SoloTab_Click(); break;
      case 4: EnerIoniz_Click(); break;
      default: break;
    }
  }
  Centrar(this);
}

void Tabla::fijarTamano(int anchoTw, int altoTw) {
  anchoTw_ = anchoTw;
  altoTw_ = altoTw;
  const int menu = barraMenu->sizeHint().height();
  const int ancho = px(anchoTw) - kMarcoAncho, alto = px(altoTw) - kMarcoAlto;
  barraMenu->setGeometry(0, 0, ancho, menu);
  lienzo->setGeometry(0, menu, ancho, alto);
  setFixedSize(ancho, alto + menu);
  lienzo->update();
}

void Tabla::fijarTopTabla(int topTw) {
  topTablaTw_ = topTw;
  Colocar(frmtp, 120, topTw, 6855, 4215);
}

void Tabla::pintarBoton(int z, const QColor& c) {
  colores_[static_cast<std::size_t>(z)] = c;
  ColorBotonQt(lbatomo[static_cast<std::size_t>(z)], c);
}

bool Tabla::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
    const QVariant z = o->property("z");
    if (z.isValid()) lbatomo_MouseMove(z.toInt());
  }
  return QWidget::eventFilter(o, e);
}

void Tabla::lbatomo_MouseMove(int z) {
  const Elemento e = DatosElemento(z);
  lbventnombre->setText(e.Nombre);
  lbventsimb->setText(e.Simbolo);
  lbventcn->setText(TextoSimple(e.NumeroAtomico));
  lbventmatom->setText(TextoSimple(e.Masa));
  LbEE->setText(e.Configuracion);
  PtE->setText(e.PuntoEbullicion);
  PtF->setText(e.PuntoFusion);
  EIon->setText(e.EnergiaIonizacion);
  lbventana->show();
  if (estado().VistaTabla == 1) Picture2->show();
  if (estado().VistaTabla == 4) Picture4->show();
}

void Tabla::lbatomo_Click(int z) {
  if (estado().ModoConsultaTabla != 0) return;
  // The pressed button's element, whether pressed by mouse or key.
  estado().AtomoElegido = QString::fromStdString(gaussian::SimboloElemento(z));
  PrincipalGaussian& p = principal_;
  close();
  Orbitales::Mostrar(p);
}

void Tabla::MostrarModo() {
  const int v = estado().VistaTabla;
  if (v < 0 || v > 4) return;
  Label1->setVisible(v == 0);
  tab1->setVisible(v == 1);
  tab2->setVisible(v == 2);
  tab3->setVisible(v == 4);
}

void Tabla::ColoresPorDefecto() {
  for (int z = 1; z <= gaussian::kNumElementos; ++z) pintarBoton(z, QColor());
}

void Tabla::PropFis_Click() {
  Picture2->hide();
  Picture4->hide();
  fijarTamano(7125, 5910);
  fijarTopTabla(960);
  estado().VistaTabla = 1;
  MostrarModo();
  for (int z = 1; z <= gaussian::kNumElementos; ++z) pintarBoton(z, ColorEstadoFisico(z));
}

void Tabla::CarMet_Click() {
  Picture2->hide();
  Picture4->hide();
  fijarTamano(7740, 6570);
  fijarTopTabla(960);
  RotuloCaracterMetalico();
  estado().VistaTabla = 2;
  MostrarModo();
  OpcTabla->menuAction()->setEnabled(estado().ModoConsultaTabla != 0);
  for (int z = 1; z <= gaussian::kNumElementos; ++z) pintarBoton(z, ColorCaracterMetalico(z));
}

void Tabla::EnerIoniz_Click() {
  estado().VistaTabla = 4;
  Picture4->hide();
  Picture2->hide();
  fijarTamano(7125, 5910);
  fijarTopTabla(960);
  MostrarModo();
  for (int z = 1; z <= gaussian::kNumElementos; ++z) pintarBoton(z, ColorEnergiaIonizacion(z));
}

void Tabla::SoloTab_Click() {
  Picture2->hide();
  fijarTopTabla(10);
  fijarTamano(7125, 5055);
  ColoresPorDefecto();
  estado().VistaTabla = 3;
  MostrarModo();
}

void Tabla::NumTab_Click() {
  const bool mostrar = !NumTab->isChecked();
  NumTab->setChecked(mostrar);
  for (QWidget* e : numeracion) e->setVisible(mostrar);
  Colocar(lbventana, 1240, mostrar ? 240 : 670, 3045, 975);
}

void Tabla::RotuloCaracterMetalico() {
  rotulo_ = Mensaje(1195);
  rotuloDibujado_ = true;
  lienzo->update();
}

bool Tabla::RotuloVisible() const { return rotuloDibujado_ && estado().VistaTabla == 2; }

void Tabla::pintarLienzo(QPainter& p) {
  // The two arrows of the metallic-character view; only its larger window shows them.
  p.setPen(QPen(Qt::black, 1));
  const int lineas[8][4] = {{360, 5400, 6960, 5400}, {360, 5280, 360, 5520},   {360, 5280, 240, 5400},
                            {360, 5520, 240, 5400},  {7200, 1080, 7200, 5040}, {7200, 5160, 7320, 5040},
                            {7320, 5040, 7080, 5040}, {7080, 5040, 7200, 5160}};
  for (const auto& l : lineas) p.drawLine(px(l[0]), px(l[1]), px(l[2]), px(l[3]));
  // The rotated caption beside the down arrow, drawn on every paint of that view.
  if (RotuloVisible()) {
    p.setPen(Qt::black);
    TextoGirado(p, rotulo_, lienzo->width() - px(150), lienzo->height() / 3.0, "MS Sans Serif", 8, 270, 400);
  }
}

// ---------------------------------------------------------------------------
// Orbitales

namespace {
const Orbitales::Capa kCapas[41] = {
    {"1s", "S", 1},   {"2s", "S", 2},   {"2p", "P", 1},   {"3s", "S", 3},   {"3p", "P", 2},   {"3d", "D", 1},
    {"4s", "S", 4},   {"4p", "P", 3},   {"4d", "D", 2},   {"4f", "F", 1},   {"7s", "S", 7},   {"5s", "S", 5},
    {"5p", "P", 4},   {"5d", "D", 3},   {"5f", "F", 2},   {"6s", "S", 6},   {"6p", "P", 5},   {"6d", "D", 4},
    {"7p", "P", 6},   {"5g", "G", 1},   {"6f", "F", 3},   {"6g", "G", 2},   {"6h", "H", 1},   {"7d", "D", 5},
    {"7f", "F", 4},   {"7g", "G", 3},   {"4sp", "SP", 3}, {"2sp", "SP", 1}, {"3sp", "SP", 2}, {"3pd", "PD", 1},
    {"4pd", "PD", 2}, {"4df", "DF", 1}, {"5sp", "SP", 4}, {"5pd", "PD", 3}, {"5df", "DF", 2}, {"6sp", "SP", 5},
    {"6pd", "PD", 4}, {"6df", "DF", 3}, {"7sp", "SP", 6}, {"7pd", "PD", 5}, {"7df", "DF", 4}};
}  // namespace

Orbitales::Capa Orbitales::CapaDeBoton(int index) { return kCapas[index]; }

Orbitales* Orbitales::Mostrar(PrincipalGaussian& principal) { return Mostrada(new Orbitales(principal)); }

Orbitales* Orbitales::Abierta() { return orbitalesAbierta; }

Orbitales::Orbitales(PrincipalGaussian& principal) : VentanaGaussian("Orbitales", principal) {
  orbitalesAbierta = this;
  setFixedSize(px(6660), px(4725));
  Label2 = Etiqueta(this, "Label2", Mensaje(1073) + " " + Mensaje(1074), 120, 150, 6495, 1095, 13.5, true);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setStyleSheet("color:#0000ff;");
  Label1 = Etiqueta(this, "Label1", Mensaje(1176) + ":", 1920, 1440, 2535, 495, 12, true);
  setWindowTitle(Mensaje(1176));
  const QString columnas[] = {"s", "p", "d", "f", "g", "h", "sp", "pd", "df"};
  const int izquierdas[] = {720, 1080, 1440, 1800, 2160, 2520, 4560, 4920, 5280};
  for (int i = 0; i < 41; ++i) {
    const QString caption = kCapas[i].caption;
    const int n = caption.left(1).toInt();
    const QString letras = caption.mid(1);
    int col = 0;
    while (columnas[col] != letras) ++col;
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString("Command1_%1").arg(i));
    b->setFont(Fuente(8));
    Colocar(b, izquierdas[col], 1920 + 360 * (n - 1), 375, 375);
    const QColor fondo = letras.size() == 2 ? QColor(128, 255, 128)
                         : (i >= 19 && i <= 25) ? QColor(255, 128, 128)
                                                : QColor(128, 128, 255);
    ColorBotonQt(b, fondo);
    connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[static_cast<std::size_t>(i)] = b;
  }
  Centrar(this);
}

void Orbitales::Command1_Click(int index) {
  const Capa c = kCapas[index];
  if (std::string(c.tipo).size() != 1) {
    // The fit gives one coefficient per Gaussian: combined shells need two.
    servicios().MsgBox(Mensaje(gaussian::msg::kCapaDoble), mb::Exclamation, Mensaje(1176));
    return;
  }
  auto& g = estado();
  orbitales().TipoOrbital = c.tipo;
  g.TipoCapa = c.tipo;
  g.NumCapa = c.ordinal;
  PrincipalGaussian& p = principal_;
  close();
  ElegirFicheroGjf(p);
}

// ---------------------------------------------------------------------------
// Fbase


Fbase* Fbase::Mostrar(PrincipalGaussian& principal) { return Mostrada(new Fbase(principal)); }

Fbase* Fbase::Abierta() { return fbaseAbierta; }

Fbase::Fbase(PrincipalGaussian& principal) : VentanaGaussian("Fbase", principal) {
  fbaseAbierta = this;
  const auto& g = estado();
  setWindowTitle(Mensaje(23));
  auto* caja = new QVBoxLayout(this);
  Label1 = new QLabel(Mensaje(1059) + " " + Mensaje(1060) + " " + Mensaje(1061), this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  caja->addWidget(Label1);
  auto* rejilla = new QGridLayout;
  Label2 = new QLabel(Mensaje(1062) + " " + Mensaje(1063) + " " + g.AtomoElegido, this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(Mensaje(1064), this);
  Label3->setObjectName("Label3");
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo2 = new QComboBox(this);
  Combo2->setObjectName("Combo2");
  for (QComboBox* c : {Combo1, Combo2}) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
  }
  for (const auto& f : gaussian::FamiliasBase()) {
    Combo1->addItem(QString::fromStdString(f) + "*");
    Combo2->addItem(QString::fromStdString(f));
  }
  Combo1->setCurrentText("STO-2G*");
  Combo2->setCurrentText("STO-2G");
  rejilla->addWidget(Label2, 0, 0);
  rejilla->addWidget(Combo1, 0, 1);
  rejilla->addWidget(Label3, 1, 0);
  rejilla->addWidget(Combo2, 1, 1);
  caja->addLayout(rejilla);
  Label4 = new QLabel(Mensaje(1065) + " " + g.AtomoElegido + " " + Mensaje(1066) + " " + QString::number(g.NumCapa) +
                          g.TipoCapa + Mensaje(1067) + " " + Mensaje(1068),
                      this);
  Label4->setObjectName("Label4");
  Label4->setWordWrap(true);
  Label4->setStyleSheet("color:#0000ff;");
  caja->addWidget(Label4);
  FilaAceptarCancelar(this, caja, Command2, Command3);
  connect(Command2, &QPushButton::clicked, this, &Fbase::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Fbase::Command3_Click);
  setFixedWidth(px(7200));
  adjustSize();
  Centrar(this);
}

void Fbase::Command2_Click() {
  const QString f1 = QString::fromStdString(gaussian::FamiliaSinMarca(Combo1->currentText().toStdString()));
  if (!IntroducirFb(principal_, f1, Combo2->currentText())) return;  // refused: the window stays open
  terminado_ = true;
  close();
}

void Fbase::Command3_Click() { close(); }

void Fbase::closeEvent(QCloseEvent* e) {
  // Cancel, or the title bar: the job is not ready.
  if (!terminado_) CancelarFb(principal_);
  terminado_ = true;
  QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------
// GestionG

namespace {
QString RutaPat() { return QDir(estado().CarpetaProyecto).filePath("GaussDir.pat"); }

bool EscribirPat(const QString& ruta) {
  QSaveFile f(RutaPat());
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray b = ruta.toUtf8() + "\r\n";
  if (f.write(b) != b.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
}  // namespace

GestionG* GestionG::Mostrar(PrincipalGaussian& principal) { return Mostrada(new GestionG(principal)); }

GestionG* GestionG::Abierta() { return gestionAbierta; }

GestionG::GestionG(PrincipalGaussian& principal) : VentanaGaussian("GestionG", principal) {
  gestionAbierta = this;
  setWindowTitle("Gaussian");
  auto& g = estado();
  auto* caja = new QVBoxLayout(this);
  Label1 = new QLabel(Mensaje(1069), this);
  Label1->setObjectName("Label1");
  caja->addWidget(Label1);
  auto* fila = new QHBoxLayout;
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);  // shows the path; only the change button sets it
  Command1 = new QPushButton(Mensaje(1070), this);
  Command1->setObjectName("Command1");
  fila->addWidget(Text1, 1);
  fila->addWidget(Command1);
  caja->addLayout(fila);
  FilaAceptarCancelar(this, caja, Command2, Command3);
  connect(Command1, &QPushButton::clicked, this, &GestionG::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &GestionG::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &GestionG::Command3_Click);

  // The path kept with the project: the first line of GaussDir.pat.
  QString ruta;
  if (const auto leido = LeerArchivoRegular(RutaPat())) {
    LectorLineas lector{QByteArrayView(*leido)};
    lector.siguiente(ruta);
  }
  if (ruta.isEmpty()) {
    ruta = RutaGaussianPorDefecto();
    if (!EscribirPat(ruta)) MostrarErrorArchivo();
  }
  g.RutaGaussian = ruta;
  Text1->setText(ruta);
  setFixedWidth(px(6600));
  adjustSize();
  Centrar(this);
}

void GestionG::Command1_Click() {
  const QString f = servicios().AbrirArchivo("Indique el fichero gaussian a modificar:", CarpetaPrograma(),
                                             "GaussianFile (*g03*);;All Files (*)");
  if (f.isEmpty()) {
    servicios().MsgBox(Mensaje(1092), mb::OKOnly, "Ggaussian");
    return;
  }
  estado().RutaGaussian = f;
  Text1->setText(f);
}

void GestionG::Command2_Click() {
  const QString ruta = estado().RutaGaussian;
  const QFileInfo info(ruta);
  if (!info.isFile() || !info.isExecutable()) {
    servicios().MsgBox(Mensaje(1209), mb::OKOnly, "Ggaussian");
    return;
  }
  if (!EscribirPat(ruta)) {
    MostrarErrorArchivo();
    return;
  }
  PrincipalGaussian& p = principal_;
  close();
  if (!p.Ejecutar_Gaussian()) servicios().MsgBox(Mensaje(1209), mb::OKOnly, "Ggaussian");
}

void GestionG::Command3_Click() { close(); }

}  // namespace gaussian

QString RutaGaussianPorDefecto() {
  const QString r = QStandardPaths::findExecutable("g03");
  return r.isEmpty() ? QString("g03") : r;
}

using gaussian::Fbase;
using gaussian::GestionG;
using gaussian::Orbitales;
using TablaPeriodica = gaussian::Tabla;

// ---------------------------------------------------------------------------
// Entry points of the main window.

void btgaussian_Click(PrincipalGaussian& p) {
  auto& g = estado();
  g.VistaTabla = 0;
  g.ModoConsultaTabla = 0;
  const QString t = p.TextoResultados();
  if (!t.isEmpty() && t.contains("F(r)")) {
    TablaPeriodica::Mostrar(p);
    return;
  }
  servicios().MsgBox(Mensaje(1119) + " " + Mensaje(1120), mb::Critical, Mensaje(1115));
}

void PeriodTab_Click(PrincipalGaussian& p) {
  estado().ModoConsultaTabla = 1;
  TablaPeriodica::Mostrar(p);
}

void bitAbrirGG_Click(PrincipalGaussian& p) {
  if (p.EjecucionActiva()) GestionG::Mostrar(p);
}

// ---------------------------------------------------------------------------
// Screens

namespace {
class PrincipalMuda : public PrincipalGaussian {
 public:
  QWidget* VentanaPrincipal() override { return nullptr; }
  QString TextoResultados() override { return "F(r)"; }
  void MarcarEnlaceTrabajo(bool, const QString&) override {}
  void ActivarEjecucion(bool) override {}
  bool EjecucionActiva() override { return false; }
  bool Ejecutar_Gaussian() override { return true; }
};
}  // namespace

bool GuardarPantallasGaussian(const QString& carpeta) {
  auto& g = estado();
  const Estado antes = g;  // the windows below are set up through the shared state
  PrincipalMuda p;
  QTemporaryDir proyecto;
  bool ok = true;
  QDir().mkpath(carpeta);

  g.ModoConsultaTabla = 0;
  g.VistaTabla = 0;
  {
    TablaPeriodica* t = TablaPeriodica::Mostrar(p);
    t->lbatomo_MouseMove(8);
    ok &= GuardarPantalla(*t, carpeta, "tabla_eleccion");
    delete t;
  }
  g.ModoConsultaTabla = 1;
  struct Vista {
    const char* nombre;
    void (TablaPeriodica::*accion)();
    int z;
  };
  const Vista vistas[] = {{"tabla_consulta", nullptr, 0},
                          {"tabla_propiedades", &TablaPeriodica::PropFis_Click, 26},
                          {"tabla_caracter_metalico", &TablaPeriodica::CarMet_Click, 57},
                          {"tabla_energia_ionizacion", &TablaPeriodica::EnerIoniz_Click, 80},
                          {"tabla_solo", &TablaPeriodica::SoloTab_Click, 0},
                          {"tabla_numeracion", &TablaPeriodica::NumTab_Click, 103}};
  for (const Vista& v : vistas) {
    g.VistaTabla = 0;
    TablaPeriodica* t = TablaPeriodica::Mostrar(p);
    if (v.accion) (t->*v.accion)();
    if (v.z) t->lbatomo_MouseMove(v.z);
    ok &= GuardarPantalla(*t, carpeta, v.nombre);
    delete t;
  }

  g.AtomoElegido = "O";
  g.NumCapa = 2;
  g.TipoCapa = "P";
  {
    Orbitales* o = Orbitales::Mostrar(p);
    ok &= GuardarPantalla(*o, carpeta, "orbitales");
    delete o;
    Fbase* f = Fbase::Mostrar(p);
    ok &= GuardarPantalla(*f, carpeta, "fbase");
    delete f;
  }
  g.CarpetaProyecto = proyecto.path() + "/";
  {
    GestionG* w = GestionG::Mostrar(p);
    ok &= GuardarPantalla(*w, carpeta, "gestiong");
    delete w;
  }
  g = antes;
  return ok;
}

}  // namespace krtview
