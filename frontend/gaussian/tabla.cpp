// The periodic table: pick mode for the job builder, browse mode with its views.

#include "gaussian/ventanas_gaussian.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/estado.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"
#include "gaussian/elementos.h"
#include "gaussian/piezas_ventanas.h"
#include "gaussian/simbolos.h"

namespace krtview::gaussian {

namespace {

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

const QColor kAmarilloPalido(255, 255, 192);

// Client area of a window whose outer size the design gives: the border and
// title bar (51 pixels at 96 dpi with a menu bar) come off.
constexpr int kMarcoAncho = 8;
constexpr int kMarcoAlto = 51;

QPointer<Tabla> tablaAbierta;

}  // namespace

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
  crearMenu();
  lienzo = new LienzoTabla(this, this);
  lienzo->setObjectName("lienzo");
  crearBotones();
  crearPaneles();
  crearLeyendas();
  crearNumeracion();
  ponerTextos();
  abrirEnModo();
  Centrar(this);
}

// The menu of the four views and the numbering switch.
void Tabla::crearMenu() {
  barraMenu = new QMenuBar(this);
  barraMenu->setObjectName("barraMenu");
  MenusConTeclado(barraMenu);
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
}

// The frame of the table with one button per element, in tab order by rows.
void Tabla::crearBotones() {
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
}

// The panels shown beside the table: the element under the mouse, melting and
// boiling points, ionisation energy, and the prompt of pick mode.
void Tabla::crearPaneles() {
  // The element under the mouse.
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
}

// The colour legends of the physical-state, metallic-character and
// ionisation-energy views, and the caption under the table.
void Tabla::crearLeyendas() {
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
}

// Numbering of groups and periods: each label keeps its design text and
// shows every number centred over its own column.
void Tabla::crearNumeracion() {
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
}

// The texts in the current language, in the design's order, with the
// numbering hidden and the pick-mode size.
void Tabla::ponerTextos() {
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
  PonerAceleradores(barraMenu);
}

// Pick mode shows the prompt; browse mode opens in the view the last one ended in.
void Tabla::abrirEnModo() {
  auto& g = estado();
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

}  // namespace krtview::gaussian
