// Construction of the main window's controls; captions are filled by the
// load (Form_Load), so nothing here shows a text of the language file.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "controls/caja_informe.h"
#include "controls/campo_un_numero.h"
#include "controls/menu_pegar.h"
#include "foundation/estado.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"
#include "main/principal.h"
#include "setup/formulas_funcion.h"

namespace krtview {

namespace {

// Hands a field's typed characters to a filter (0 drops the key) and its loss
// of focus to a handler; the keys of a line edit that a spin box holds come
// to the spin box (duenoDeTeclas), and are taken there. Select-all (Ctrl+A) selects the text, as in every
// other field. With a paste handler, Copy, Cut, Undo and Redo (Ctrl+C, Ctrl+X,
// Ctrl+Z, Ctrl+Y) work as in every line edit, and every text that comes in at
// once, by Ctrl+V, by the context menu's Paste, by the middle button (the
// selection, where the desktop has one) or dropped, goes to the handler
// instead of straight into the text.
class FiltroCampo : public QObject {
 public:
  FiltroCampo(QLineEdit* campo, std::function<int(int)> filtro, std::function<void()> alSalir,
              std::function<void(const QString&)> pegar = {}, QWidget* duenoDeTeclas = nullptr)
      : QObject(campo), campo_(campo), filtro_(std::move(filtro)), alSalir_(std::move(alSalir)),
        pegar_(std::move(pegar)) {
    campo->installEventFilter(this);
    if (duenoDeTeclas) duenoDeTeclas->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress && pegar_ && teclaDeEdicion(static_cast<QKeyEvent*>(evento))) return true;
    if (evento->type() == QEvent::ContextMenu && pegar_) {
      // The line edit's own menu, its Paste going to the paste handler.
      MenuContextualConPegar(campo_, static_cast<QContextMenuEvent*>(evento)->globalPos(),
                             [this] { pegar_(QApplication::clipboard()->text()); });
      return true;
    }
    if (evento->type() == QEvent::MouseButtonRelease && pegar_ &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton) {
      // The press put the caret where the button was pressed, as for the
      // line edit's own paste of the selection.
      QClipboard* portapapeles = QApplication::clipboard();
      if (portapapeles->supportsSelection() && !campo_->isReadOnly()) {
        campo_->deselect();
        pegar_(portapapeles->text(QClipboard::Selection));
      }
      return true;
    }
    if (evento->type() == QEvent::Drop && pegar_) {
      auto* d = static_cast<QDropEvent*>(evento);
      if (!d->mimeData()->hasText()) return true;
      campo_->setCursorPosition(campo_->cursorPositionAt(d->position().toPoint()));
      campo_->setFocus(Qt::OtherFocusReason);
      pegar_(d->mimeData()->text());
      d->acceptProposedAction();
      return true;
    }
    if (evento->type() == QEvent::KeyPress && filtro_) {
      auto* k = static_cast<QKeyEvent*>(evento);
      int codigo = 0;
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        return QObject::eventFilter(objeto, evento);  // the focus moves, as in every other field
      } else if (k->matches(QKeySequence::SelectAll)) {
        return QObject::eventFilter(objeto, evento);
      } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        codigo = kTeclaEnter;
      } else if (k->key() == Qt::Key_Backspace) {
        codigo = kTeclaRetroceso;
      } else if (k->key() == Qt::Key_Delete || k->text().isEmpty()) {
        return QObject::eventFilter(objeto, evento);  // movement and deletion keys type nothing
      } else {
        codigo = k->text().at(0).unicode();
      }
      if (filtro_(codigo) == 0) return true;
    } else if (evento->type() == QEvent::FocusOut && alSalir_) {
      const auto razon = static_cast<QFocusEvent*>(evento)->reason();
      if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) alSalir_();
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  // The standard edit keys; true when the key was one of them and is done.
  bool teclaDeEdicion(QKeyEvent* k) {
    if (k->matches(QKeySequence::Paste)) {
      if (!campo_->isReadOnly()) pegar_(QApplication::clipboard()->text());
    } else if (k->matches(QKeySequence::Copy)) {
      campo_->copy();
    } else if (k->matches(QKeySequence::Cut)) {
      campo_->cut();
    } else if (k->matches(QKeySequence::Undo)) {
      campo_->undo();
    } else if (k->matches(QKeySequence::Redo)) {
      campo_->redo();
    } else {
      return false;
    }
    return true;
  }

  QLineEdit* campo_;
  std::function<int(int)> filtro_;
  std::function<void()> alSalir_;
  std::function<void(const QString&)> pegar_;
};

// Swallows every typed character (the point count is chosen from the list).
class FiltroCombo : public QObject {
 public:
  FiltroCombo(QObject* combo, std::function<void(int&)> alTeclear) : QObject(combo), alTeclear_(std::move(alTeclear)) {
    combo->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(evento);
      // Tab and Shift+Tab move the focus on, as from any control.
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return QObject::eventFilter(objeto, evento);
      if (!k->text().isEmpty()) {
        int codigo = k->text().at(0).unicode();
        alTeclear_(codigo);
        if (codigo == 0) return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  std::function<void(int&)> alTeclear_;
};

template <typename T>
T* nombrado(T* w, const QString& nombre) {
  w->setObjectName(nombre);
  return w;
}

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* b = nombrado(new QPushButton(texto, padre), nombre);
  b->setAutoDefault(false);
  return b;
}

QLabel* etiqueta(const QString& nombre, QWidget* padre, const QString& texto = QString()) {
  return nombrado(new QLabel(texto, padre), nombre);
}

// The key typed into a field, judged against its text as it will be; a
// refused key is told beside the field. 0 when refused.
int teclaJuzgada(QLineEdit* campo, int tecla, const ReglaTecla& regla) {
  const TeclaJuzgada j = JuzgarTeclaEn(campo, tecla, regla);
  AvisarTecla(campo, j, tecla);
  return j.tecla;
}

// The rules of the list fields.
ReglaLista regla(const char* vacio, const char* solo, Completado alSalir, bool menos = false, bool filtro = true) {
  return {filtro, menos, QString::fromLatin1(vacio), QString::fromLatin1(solo), alSalir};
}

constexpr int kAnchoCampo = 300;
constexpr int kAnchoBotonParar = 200;
constexpr int kAltoCampo = 22;

}  // namespace

principal::principal(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("principal"));
  setWindowTitle(QStringLiteral("VEQ-KRT view"));
  // QApplication::quit() would close every window again (each close asking
  // its own question); exit() only ends the event loops.
  terminarPrograma = [] { QCoreApplication::exit(0); };
  mostrarMenuIdioma = [this](QMenu* m) { m->exec(SitioMenuIdioma()); };
  construir();
  // Enter on a focused button of the window (Calculate, Stop, the plot's
  // Print, the list editors' "..." ...) presses it, as Space does.
  for (QPushButton* b : findChildren<QPushButton*>()) EnterPulsa(b);
  // Only a deliberate click, Space or Enter starts or stops a run: this
  // filter, installed last, sees their keys before Enter presses them.
  btcalcular->installEventFilter(this);
  btstop->installEventFilter(this);
}

principal::~principal() = default;

QPoint principal::SitioMenuIdioma() const {
  const QPoint puntero = QCursor::pos();
  if (btidioma->rect().contains(btidioma->mapFromGlobal(puntero))) return puntero;
  return btidioma->mapToGlobal(QPoint(0, btidioma->height()));
}

QLineEdit* principal::campoLista(const QString& nombre, QWidget* padre, const ReglaLista& r) {
  auto* campo = nombrado(new QLineEdit(padre), nombre);
  campo->setMaxLength(32767);
  ultimoTexto_[campo] = QString();
  std::function<int(int)> filtro;
  if (r.conFiltro) filtro = [campo, teclas = ReglaDeTecla(r)](int c) { return teclaJuzgada(campo, c, teclas); };
  // Leaving the field puts in the default still due, then completes the list.
  // A field with no key filter takes a typed minus as every other character.
  const bool menos = r.admiteMenos || !r.conFiltro;
  new FiltroCampo(campo, filtro, [this, campo, r] { salidaLista(campo, r); },
                  [this, campo, nombre, menos](const QString& t) { pegarEnLista(campo, nombre, t, menos); });
  connect(campo, &QLineEdit::textChanged, this, [this, campo, r] { cambioLista(campo, r); });
  listas_.push_back({campo, r});
  return campo;
}

void principal::construir() {
  auto* central = nombrado(new QWidget(this), QStringLiteral("centro"));
  setCentralWidget(central);
  auto* rejilla = new QGridLayout(central);
  rejilla_ = rejilla;

  // Left: the input panels, in a frame that scrolls them where the screen
  // leaves them too little room. The frame takes no focus: Tab goes from
  // control to control, and it scrolls the control that takes the focus
  // into sight.
  desplazamientoEntradas = nombrado(new QScrollArea(central), QStringLiteral("desplazamientoEntradas"));
  desplazamientoEntradas->setFrameShape(QFrame::NoFrame);
  desplazamientoEntradas->setFocusPolicy(Qt::NoFocus);
  desplazamientoEntradas->setWidgetResizable(true);
  SSTab1 = nombrado(new QTabWidget(central), QStringLiteral("SSTab1"));
  SSTab1->setFixedWidth(470);
  SSTab1->addTab(construirPestanasFuncion(), QString());
  SSTab1->addTab(construirRecorte(), QString());
  SSTab1->addTab(construirMetodo(), QString());
  desplazamientoEntradas->setWidget(SSTab1);
  rejilla->addWidget(desplazamientoEntradas, 0, 0, 2, 1);

  // Right: the plot and the report, and below them the run buttons.
  SSTab2 = nombrado(new QTabWidget(central), QStringLiteral("SSTab2"));
  GraficaContainer = nombrado(new QFrame(), QStringLiteral("GraficaContainer"));
  auto* lg = new QVBoxLayout(GraficaContainer);
  lg->setContentsMargins(2, 2, 2, 2);
  ctrgraficas1 = nombrado(new ctrgraficas(GraficaContainer), QStringLiteral("ctrgraficas1"));
  lg->addWidget(ctrgraficas1);
  MsgGraph = nombrado(new QTextEdit(ctrgraficas1), QStringLiteral("MsgGraph"));
  PrepararCajaInforme(MsgGraph);
  MsgGraph->hide();
  ctrgraficas1->installEventFilter(this);  // the box keeps its place as the plot is resized
  SSTab2->addTab(GraficaContainer, QString());
  LetreroContainer = nombrado(new QFrame(), QStringLiteral("LetreroContainer"));
  auto* ll = new QVBoxLayout(LetreroContainer);
  ll->setContentsMargins(2, 2, 2, 2);
  rtbres = nombrado(new QTextEdit(LetreroContainer), QStringLiteral("rtbres"));
  PrepararCajaInforme(rtbres);
  ll->addWidget(rtbres);
  // The plot prints the report the window shows, whatever put it there or
  // took it away: a run begun, stopped or failed, a new or opened project.
  connect(rtbres, &QTextEdit::textChanged, this, [this] { ctrgraficas1->setTextResult(rtbres->toPlainText()); });
  SSTab2->addTab(LetreroContainer, QString());
  rejilla->addWidget(SSTab2, 0, 1);

  SSTab3 = nombrado(new QTabWidget(central), QStringLiteral("SSTab3"));
  auto* pagina3 = new QWidget();
  auto* l3 = new QHBoxLayout(pagina3);
  l3->setContentsMargins(8, 6, 8, 6);
  btcalcular = boton(QStringLiteral("btcalcular"), QString(), pagina3);
  btstop = nombrado(new BotonRotulado(pagina3), QStringLiteral("btstop"));
  btstop->setAutoDefault(false);
  // Stop stands where Calculate stood, wide enough for its sentence in a
  // few lines; the load gives both the height of that caption.
  btcalcular->setFixedWidth(kAnchoBotonParar);
  btstop->setFixedWidth(kAnchoBotonParar);
  l3->addWidget(btcalcular);
  l3->addWidget(btstop);
  // The bar keeps its room while it is hidden, so nothing in the row moves
  // when a run shows it.
  auto* sitioBarra = nombrado(new QWidget(pagina3), QStringLiteral("sitioBarra"));
  auto* lbarra = new QHBoxLayout(sitioBarra);
  lbarra->setContentsMargins(0, 0, 0, 0);
  ProgresoCalculo = nombrado(new QProgressBar(sitioBarra), QStringLiteral("ProgresoCalculo"));
  ProgresoCalculo->setRange(0, 100);
  ProgresoCalculo->setTextVisible(false);
  ProgresoCalculo->hide();
  sitioBarra->setMinimumWidth(ProgresoCalculo->minimumSizeHint().width());
  lbarra->addWidget(ProgresoCalculo);
  l3->addWidget(sitioBarra, 1);
  botoncontainer = nombrado(new QFrame(pagina3), QStringLiteral("botoncontainer"));
  auto* lb = new QHBoxLayout(botoncontainer);
  lb->setContentsMargins(0, 0, 0, 0);
  btidioma = boton(QStringLiteral("btidioma"), QString(), botoncontainer);
  bthelp = boton(QStringLiteral("bthelp"), QString(), botoncontainer);
  lb->addWidget(btidioma);
  lb->addWidget(bthelp);
  l3->addWidget(botoncontainer);
  SSTab3->addTab(pagina3, QString());
  // Its one tab, empty, switches nothing: Tab passes it by.
  SSTab3->tabBar()->setFocusPolicy(Qt::NoFocus);
  rejilla->addWidget(SSTab3, 1, 1);
  rejilla->setColumnStretch(1, 1);
  rejilla->setRowStretch(0, 1);

  ControlCalculo = new Temporizador(this);
  ControlCalculo->setObjectName(QStringLiteral("ControlCalculo"));
  ControlCalculo->SetInterval(1000);
  connect(ControlCalculo, &Temporizador::Timer, this, &principal::ControlCalculo_Timer);

  connect(btcalcular, &QPushButton::clicked, this, &principal::btcalcular_Click);
  connect(btstop, &QPushButton::clicked, this, &principal::btstop_Click);
  connect(btidioma, &QPushButton::clicked, this, &principal::btidioma_Click);
  connect(bthelp, &QPushButton::clicked, this, &principal::bthelp_Click);
  connect(SSTab4, &QTabWidget::currentChanged, this, [this](int) { SSTab4_Click(0); });

  construirMenus();
  valoresDeDiseno();
  // Tab stops at the chosen method, exit criterion and distribution.
  TabEnLaOpcionElegida(this);
  // The smallest window shows every control whole, the plot at its own
  // smallest size and the report's 80 columns included. An explicit minimum
  // keeps the layout from resizing the window's limits once it is shown.
  RepartirPaneles(false, 0);
  minimoEntero_ = minimumSizeHint().expandedTo(QSize(900, 660));
  primeraDeseada_ = QSize(1040, 700).expandedTo(minimoEntero_);
  setMinimumSize(minimoEntero_);
  resize(primeraDeseada_);
}

QWidget* principal::construirPestanasFuncion() {
  auto* pagina = new QWidget();
  Label1 = etiqueta(QStringLiteral("Label1"), pagina);
  Label1->setGeometry(8, 4, 450, 20);
  QFont negrita = Label1->font();
  negrita.setBold(true);
  Label1->setFont(negrita);

  SSTab4 = nombrado(new QTabWidget(pagina), QStringLiteral("SSTab4"));
  SSTab4->setGeometry(6, 28, 452, 250);
  QFont fuenteTabs = SSTab4->tabBar()->font();
  fuenteTabs.setPointSize(8);
  SSTab4->tabBar()->setFont(fuenteTabs);

  const int indicePanel[4] = {0, 2, 3, 1};  // panels behind the lists of STO, GTO, GSTO, S-BO

  struct Fila {
    QLineEdit** campo;
    const char* nombre;
    const char* simbolo;
    ReglaLista regla;
  };
  // Coefficients of either sign: mixed-sign expansions are ordinary.
  const ReglaLista coef = regla("0.0", "1.0", Completado::Coeficientes, true);
  const ReglaLista expo = regla("0.0", "1.0", Completado::Exponentes);
  const ReglaLista pot = regla("0", "0", Completado::Potencias);
  const std::vector<std::vector<Fila>> filas = {
      {{&Text12, "Text12", "C<sub>i</sub>", coef}, {&Text2, "Text2", "α<sub>i</sub>", expo},
       {&Text1, "Text1", "n<sub>i</sub>", pot}},
      {{&Text10, "Text10", "C<sub>i</sub>", coef},
       {&Textextend1, "Textextend1", "β<sub>i</sub>", expo},
       {&Text11, "Text11", "n<sub>i</sub>", pot}},
      {{&Text13, "Text13", "C<sub>i</sub>", coef}, {&Text14, "Text14", "α<sub>i</sub>", expo},
       {&Text15, "Text15", "β<sub>i</sub>", expo}, {&Text16, "Text16", "n<sub>i</sub>", pot}},
      {{&Text17, "Text17", "A<sub>i</sub>", regla("0.0", "1.0", Completado::Nada)},
       {&Text18, "Text18", "C<sub>i</sub>", coef},
       {&Text19, "Text19", "n<sub>i</sub>", regla("0.0", "1.0", Completado::Nada)},
       {&Text20, "Text20", "m<sub>i</sub>", regla("0.0", "0", Completado::Nada, false, false)}}};

  for (int t = 0; t < 4; ++t) {
    auto* p = new QWidget();
    auto* panel = nombrado(new chameleonButton(p), QStringLiteral("chameleonButton1_%1").arg(indicePanel[t]));
    panel->setButtonType(8);
    panel->setGeometry(4, 4, 438, 212);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->setFocusPolicy(Qt::NoFocus);
    chameleonButton1[indicePanel[t]] = panel;
    Label12[t] = etiqueta(QStringLiteral("Label12_%1").arg(t), p, FormulaFuncion(t));
    Label12[t]->setTextFormat(Qt::RichText);
    Label12[t]->setGeometry(14, 10, 420, 26);
    QFont f = Label12[t]->font();
    f.setPointSize(11);
    Label12[t]->setFont(f);
    Label13[t] = etiqueta(QStringLiteral("Label13_%1").arg(t), p, QStringLiteral("i = 1 … n"));
    Label13[t]->setGeometry(330, 40, 100, 18);
    Label14[t] = etiqueta(QStringLiteral("Label14_%1").arg(t), p);
    Label14[t]->setGeometry(14, 40, 300, 18);
    int y = 64;
    for (const Fila& fila : filas[static_cast<std::size_t>(t)]) {
      auto* simbolo = new QLabel(QString::fromUtf8(fila.simbolo), p);
      simbolo->setTextFormat(Qt::RichText);
      simbolo->setGeometry(20, y + 2, 40, kAltoCampo);
      *fila.campo = campoLista(QString::fromLatin1(fila.nombre), p, fila.regla);
      (*fila.campo)->setGeometry(64, y, kAnchoCampo, kAltoCampo);
      y += 30;
    }
    if (t == 0) {
      Command6 = boton(QStringLiteral("Command6"), QStringLiteral("..."), p);
      Command9 = boton(QStringLiteral("Command9"), QStringLiteral("↺"), p);
    } else if (t == 1) {
      Command2 = boton(QStringLiteral("Command2"), QStringLiteral("..."), p);
      Command10 = boton(QStringLiteral("Command10"), QStringLiteral("↺"), p);
      Command16 = boton(QStringLiteral("Command16"), QStringLiteral("N"), p);
      Text21 = nombrado(new QLineEdit(p), QStringLiteral("Text21"));
      Text21->setReadOnly(true);
      Text21->setFrame(false);
      Text21->setGeometry(20, 184, 374, kAltoCampo);
      Command16->setGeometry(398, 184, 30, 24);
    } else if (t == 2) {
      Command7 = boton(QStringLiteral("Command7"), QStringLiteral("..."), p);
      Command11 = boton(QStringLiteral("Command11"), QStringLiteral("↺"), p);
    } else {
      Command15 = boton(QStringLiteral("Command15"), QStringLiteral("..."), p);
      Command13 = boton(QStringLiteral("Command13"), QStringLiteral("↺"), p);
      Command1 = boton(QStringLiteral("Command1"), QStringLiteral("N"), p);
      Text22 = nombrado(new QLineEdit(p), QStringLiteral("Text22"));
      Text22->setReadOnly(true);
      Text22->setFrame(false);
      Text22->setGeometry(20, 186, 374, kAltoCampo);
      Command1->setGeometry(398, 186, 30, 24);
    }
    QPushButton* editor[4] = {Command6, Command2, Command7, Command15};
    QPushButton* limpiar[4] = {Command9, Command10, Command11, Command13};
    editor[t]->setGeometry(372, 64, 30, 24);
    limpiar[t]->setGeometry(404, 64, 30, 24);
    SSTab4->addTab(p, QString());
  }
  // Tab reaches a notice before the "N" button at its end.
  setTabOrder(Text21, Command16);
  setTabOrder(Text22, Command1);
  // The notices show their beginning.
  for (QLineEdit* aviso : {Text21, Text22})
    connect(aviso, &QLineEdit::textChanged, aviso, [aviso] { aviso->setCursorPosition(0); });
  Shape1 = nombrado(new QFrame(SSTab4->widget(0)), QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::HLine);
  Shape1->setGeometry(14, 36, 420, 2);
  Shape2 = nombrado(new QFrame(SSTab4->widget(3)), QStringLiteral("Shape2"));
  Shape2->setFrameShape(QFrame::HLine);
  Shape2->setGeometry(14, 36, 420, 2);

  // Tabulated data.
  auto* fdp = new QWidget();
  Label11 = etiqueta(QStringLiteral("Label11"), fdp);
  Label11->setGeometry(14, 14, 420, 22);
  PonerColorLabel11(false);
  Label11->setCursor(Qt::PointingHandCursor);
  Label19 = etiqueta(QStringLiteral("Label19"), fdp);
  Label19->setGeometry(14, 44, 420, 22);
  Text23 = nombrado(new QLineEdit(fdp), QStringLiteral("Text23"));
  Text23->setReadOnly(true);
  Text23->setGeometry(14, 74, 420, kAltoCampo);
  FormatoFDP = etiqueta(QStringLiteral("FormatoFDP"), fdp);
  FormatoFDP->setWordWrap(true);
  FormatoFDP->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FormatoFDP->setGeometry(14, 110, 420, 80);
  SSTab4->addTab(fdp, QString());
  Label11->installEventFilter(this);
  // The link takes the focus from Tab and acts on Enter and Space.
  Label11->setFocusPolicy(Qt::StrongFocus);

  for (int t = 0; t < 5; ++t) SSTab4->setTabText(t, QStringList{"STO", "GTO", "GSTO", "S-BO", "FDP"}.at(t));

  // Fitted Gaussians.
  SSTab5 = nombrado(new QTabWidget(pagina), QStringLiteral("SSTab5"));
  SSTab5->setGeometry(6, 284, 452, 300);
  // The page is as tall as its panels, so that the input panel scrolls
  // rather than cut them where it has less room.
  pagina->setMinimumHeight(SSTab5->geometry().bottom() + 1);
  SSTab5->addTab(construirGaussianas(), QStringLiteral("GTO"));

  connect(Command6, &QPushButton::clicked, this, &principal::Command6_Click);
  connect(Command9, &QPushButton::clicked, this, &principal::Command9_Click);
  connect(Command2, &QPushButton::clicked, this, &principal::Command2_Click);
  connect(Command10, &QPushButton::clicked, this, &principal::Command10_Click);
  connect(Command16, &QPushButton::clicked, this, &principal::Command16_Click);
  connect(Command7, &QPushButton::clicked, this, &principal::Command7_Click);
  connect(Command11, &QPushButton::clicked, this, &principal::Command11_Click);
  connect(Command15, &QPushButton::clicked, this, &principal::Command15_Click);
  connect(Command13, &QPushButton::clicked, this, &principal::Command13_Click);
  connect(Command1, &QPushButton::clicked, this, &principal::Command1_Click);
  return pagina;
}

QWidget* principal::construirGaussianas() {
  auto* p = new QWidget();
  Label4 = etiqueta(QStringLiteral("Label4"), p);
  Label4->setGeometry(8, 4, 300, 20);
  auto* panel = nombrado(new chameleonButton(p), QStringLiteral("chameleonButton1_5"));
  panel->setButtonType(8);
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  panel->setFocusPolicy(Qt::NoFocus);
  chameleonButton1[5] = panel;
  calcExpAut = nombrado(new chameleonButton(p), QStringLiteral("calcExpAut"));
  calcExpAut->setButtonType(2);
  calcExpAut->setColorScheme(2);
  calcExpAut->setCaption(QStringLiteral("A"));
  calcExpAut->setFontBold(true);
  calcExpAut->installEventFilter(this);

  auto cabecera = [p](const QString& nombre) {
    auto* t = nombrado(new textextend(p), nombre);
    t->setHeader(true);
    QFont fc = t->headerFont();
    fc.setPointSize(7);
    t->setHeaderFont(fc);
    QFont ft = t->textFont();
    ft.setPointSize(8);
    t->setTextFont(ft);
    return t;
  };
  Text3 = cabecera(QStringLiteral("Text3"));
  Text3->setNumberBox(textextend::IntegerNumber);
  Text3->setSigno(false);
  text4 = cabecera(QStringLiteral("text4"));
  text4->setNumberBox(textextend::FreeText);
  text5 = cabecera(QStringLiteral("text5"));
  text5->setNumberBox(textextend::IntegerNumber);
  text5->setSigno(false);
  textextend2 = cabecera(QStringLiteral("textextend2"));
  textextend2->setNumberBox(textextend::IntegerNumber);
  textextend2->setText(QStringLiteral("2"));
  Command5 = boton(QStringLiteral("Command5"), QStringLiteral("..."), p);
  Command8 = boton(QStringLiteral("Command8"), QStringLiteral("M"), p);
  Label10 = etiqueta(QStringLiteral("Label10"), p);
  Label10->setWordWrap(true);
  Text8 = nombrado(new QLineEdit(p), QStringLiteral("Text8"));
  Text8->setMaxLength(32767);
  ultimoTexto_[Text8] = QString();
  Command3 = boton(QStringLiteral("Command3"), QStringLiteral("..."), p);
  Command12 = boton(QStringLiteral("Command12"), QStringLiteral("↺"), p);
  Text7 = nombrado(new QLineEdit(p), QStringLiteral("Text7"));
  Text7->hide();

  // The layout of the panel while the fit-criterion power is off.
  auto tw = [](int twips) { return TwipsAPixeles(twips); };
  panel->setGeometry(8, tw(480), 432, tw(760));
  calcExpAut->setGeometry(20, tw(480) + 10, 32, 30);
  Text3->setGeometry(20, tw(1320), 180, 0);
  text4->setGeometry(20, tw(1800), 180, 0);
  Command5->setGeometry(206, tw(1980) - 2, 30, 24);
  text5->setGeometry(20, tw(2280), 180, 0);
  Command8->setGeometry(206, tw(2460) - 2, 30, 24);
  textextend2->setGeometry(250, tw(1320), 180, 0);
  Label10->setGeometry(20, tw(2880), 410, 36);
  Text8->setGeometry(20, tw(2880) + 40, 340, kAltoCampo);
  Command3->setGeometry(366, tw(2880) + 39, 30, 24);
  Command12->setGeometry(400, tw(2880) + 39, 30, 24);
  Command8->setEnabled(false);
  Command8->hide();
  textextend2->hide();
  // Tab goes through the panel by rows: the count (and the criterion power
  // beside it), the powers of r and their list editor, the iterations (and
  // the "M" beside them), then the initial exponents.
  const std::vector<QWidget*> orden = {Text3->Txt(), textextend2->Txt(), text4->Txt(), Command5,
                                       text5->Txt(), Command8,           Text8};
  for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  new FiltroCampo(
      Text8,
      [this](int c) { return teclaJuzgada(Text8, c, {ReglaTecla::Lista, false}); },
      [this] { salidaText8(); }, [this](const QString& t) { pegarEnLista(Text8, QStringLiteral("Text8"), t, false); });
  connect(Text8, &QLineEdit::textChanged, this, &principal::cambioText8);
  connect(text4, &textextend::KeyPress, this,
          [this](int& c) { c = teclaJuzgada(text4->Txt(), c, {ReglaTecla::Lista, false}); });
  connect(text4, &textextend::Change, this, [this] {
    bool pitido = false;
    if (TieneControl(text4->text())) {
      text4->setText(text4->lastGoodText());
      servicios().Beep();
      return;
    }
    if (auto nuevo =
            PasoReparacion(text4->text(), reglaText4_.vacio, reglaText4_.solo, text4->Txt()->hasFocus(), &pitido)) {
      text4->setText(*nuevo);
      if (pitido) servicios().Beep();
    }
  });
  new FiltroCampo(text4->Txt(), {}, [this] { salidaText4(); },
                  [this](const QString& t) { pegarEnLista(text4->Txt(), QStringLiteral("text4"), t, false); });
  // The whole-number fields: a paste is one whole number or nothing.
  for (textextend* t : {Text3, text5, textextend2})
    new FiltroCampo(t->Txt(), {}, {}, [this, t](const QString& pegado) {
      pegarEnEntero(t->Txt(), t->objectName(), pegado, t->signo());
    });
  connect(calcExpAut, &chameleonButton::Click, this, &principal::calcExpAut_Click);
  connect(Command3, &QPushButton::clicked, this, &principal::Command3_Click);
  connect(Command5, &QPushButton::clicked, this, &principal::Command5_Click);
  connect(Command8, &QPushButton::clicked, this, &principal::Command8_Click);
  connect(Command12, &QPushButton::clicked, this, &principal::Command12_Click);
  return p;
}

QWidget* principal::construirRecorte() {
  auto* p = new QWidget();
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(10, 10, 10, 10);
  Check1 = nombrado(new QCheckBox(p), QStringLiteral("Check1"));
  l->addWidget(Check1);
  Frame2 = nombrado(new QGroupBox(p), QStringLiteral("Frame2"));
  auto* g = new QGridLayout(Frame2);
  Label2 = etiqueta(QStringLiteral("Label2"), Frame2);
  g->addWidget(Label2, 0, 0, 1, 4);
  Text6 = nombrado(new QLineEdit(Frame2), QStringLiteral("Text6"));
  Text6->setMaxLength(32767);
  ultimoTexto_[Text6] = QString();
  g->addWidget(Text6, 1, 0, 1, 2);
  Command17 = boton(QStringLiteral("Command17"), QStringLiteral("R"), Frame2);
  Command18 = boton(QStringLiteral("Command18"), QStringLiteral("..."), Frame2);
  g->addWidget(Command17, 1, 2);
  g->addWidget(Command18, 1, 3);
  btrecorta = boton(QStringLiteral("btrecorta"), QString(), Frame2);
  btscan = boton(QStringLiteral("btscan"), QString(), Frame2);
  btscan->setAutoFillBackground(true);
  g->addWidget(btrecorta, 2, 0, 1, 2);
  g->addWidget(btscan, 2, 2, 1, 2);
  auto* linea = new QFrame(Frame2);
  linea->setFrameShape(QFrame::HLine);
  g->addWidget(linea, 3, 0, 1, 4);
  Label15 = etiqueta(QStringLiteral("Label15"), Frame2);
  QFont negrita = Label15->font();
  negrita.setBold(true);
  Label15->setFont(negrita);
  g->addWidget(Label15, 4, 0, 1, 4);
  grupoCsalida = new QButtonGroup(this);
  for (int i = 1; i <= 3; ++i) {
    Csalida[static_cast<std::size_t>(i)] = nombrado(new QRadioButton(Frame2), QStringLiteral("Csalida_%1").arg(i));
    grupoCsalida->addButton(Csalida[static_cast<std::size_t>(i)], i);
    g->addWidget(Csalida[static_cast<std::size_t>(i)], 4 + i, 0, 1, 4);
    connect(Csalida[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Csalida_Click(i);
    });
  }
  Label16 = etiqueta(QStringLiteral("Label16"), Frame2);
  g->addWidget(Label16, 8, 0, 1, 4);
  Label17 = etiqueta(QStringLiteral("Label17"), Frame2, QStringLiteral("1.0 E- "));
  g->addWidget(Label17, 9, 0, Qt::AlignRight);
  Vsalida = nombrado(new QSpinBox(Frame2), QStringLiteral("Vsalida"));
  Vsalida->setRange(1, 30);
  Vsalida->setValue(10);
  UpDown2 = Vsalida;
  g->addWidget(Vsalida, 9, 1);
  // The exit value is a whole number: its keys are judged as in every other
  // field of one (the spin box's own reading would make 12 of "1,2"), a
  // blank, which the box cannot hold, is refused with its note rather than
  // dropped unseen, and a paste is one within its range or nothing.
  if (auto* texto = Vsalida->findChild<QLineEdit*>()) {
    const auto tecla = [texto](int c) {
      if (c == kTeclaEnter) return c;
      if (c != ' ') return teclaJuzgada(texto, c, {ReglaTecla::Entero, false});
      AvisarTecla(texto, {0, MotivoTecla::SoloDigitos}, c);
      return 0;
    };
    new FiltroCampo(
        texto, tecla, {},
        [this, texto](const QString& t) {
          pegarEnEntero(texto, QStringLiteral("Vsalida"), t, false, Vsalida->minimum(), Vsalida->maximum());
        },
        Vsalida);
  }
  g->setColumnStretch(1, 1);
  l->addWidget(Frame2);
  l->addStretch(1);

  new FiltroCampo(
      Text6,
      [this](int c) { return teclaJuzgada(Text6, c, ReglaTeclaRadios(estado().ModoRadioCorte)); },
      [this] { salidaText6(); }, [this](const QString& t) { pegarEnLista(Text6, QStringLiteral("Text6"), t, false); });
  // With one radius for all terms the field holds one number: a comma is its point.
  CampoDeUnNumero(Text6, [] { return estado().ModoRadioCorte; });
  connect(Text6, &QLineEdit::textChanged, this, &principal::cambioText6);
  connect(Check1, &QCheckBox::toggled, this, &principal::Check1_Click);
  connect(Command17, &QPushButton::clicked, this, &principal::Command17_Click);
  connect(Command18, &QPushButton::clicked, this, &principal::Command18_Click);
  connect(btrecorta, &QPushButton::clicked, this, &principal::btrecorta_Click);
  connect(btscan, &QPushButton::clicked, this, &principal::btscan_Click);
  return p;
}

QWidget* principal::construirMetodo() {
  auto* p = new QWidget();
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(10, 8, 10, 8);
  QFont negrita = p->font();
  negrita.setBold(true);

  Label6 = etiqueta(QStringLiteral("Label6"), p);
  Label6->setFont(negrita);
  l->addWidget(Label6);
  Frame3 = nombrado(new QGroupBox(p), QStringLiteral("Frame3"));
  auto* l3 = new QVBoxLayout(Frame3);
  l3->setSpacing(2);
  grupoMetodo = new QButtonGroup(this);
  for (int i = 0; i < 6; ++i) {
    auto* b = nombrado(new QRadioButton(Frame3), QStringLiteral("Tipo_Calculo_%1").arg(i));
    Tipo_Calculo[static_cast<std::size_t>(i)] = b;
    grupoMetodo->addButton(b, i);
    l3->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Tipo_Calculo_Click(i);
    });
  }
  l->addWidget(Frame3);

  Label18 = etiqueta(QStringLiteral("Label18"), p);
  Label18->setFont(negrita);
  l->addWidget(Label18);
  auto* filaMC = new QVBoxLayout();
  Frame6 = nombrado(new QGroupBox(p), QStringLiteral("Frame6"));
  auto* l6 = new QHBoxLayout(Frame6);
  Check3 = nombrado(new QCheckBox(Frame6), QStringLiteral("Check3"));
  Command4 = boton(QStringLiteral("Command4"), QStringLiteral("+"), Frame6);
  Command4->setFixedWidth(30);
  l6->addWidget(Check3, 1);
  l6->addWidget(Command4);
  filaMC->addWidget(Frame6);
  Frame5 = nombrado(new QGroupBox(p), QStringLiteral("Frame5"));
  auto* l5 = new QGridLayout(Frame5);
  Label20 = etiqueta(QStringLiteral("Label20"), Frame5);
  Combo2 = nombrado(new QComboBox(Frame5), QStringLiteral("Combo2"));
  Combo2->setEditable(false);
  l5->addWidget(Label20, 0, 0);
  l5->addWidget(Combo2, 0, 1);
  l5->setColumnStretch(2, 1);
  grupoMC = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* b = nombrado(new QRadioButton(Frame5), QStringLiteral("OPTMC_%1").arg(i));
    OPTMC[static_cast<std::size_t>(i)] = b;
    grupoMC->addButton(b, i);
    l5->addWidget(b, 1 + i, 0, 1, 2);
    connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OPTMC_Click(i);
    });
  }
  filaMC->addWidget(Frame5);
  l->addLayout(filaMC);

  Label8 = etiqueta(QStringLiteral("Label8"), p);
  Label8->setFont(negrita);
  l->addWidget(Label8);
  auto* filaDibujo = new QHBoxLayout();
  auto* columna = new QVBoxLayout();
  for (int i = 0; i < 3; ++i) {
    auto* c = nombrado(new QCheckBox(p), QStringLiteral("Func_Dibujo_%1").arg(i));
    Func_Dibujo[static_cast<std::size_t>(i)] = c;
    columna->addWidget(c);
    connect(c, &QCheckBox::toggled, this, [this, i] { Func_Dibujo_Click(i); });
  }
  filaDibujo->addLayout(columna, 1);
  btfunction = boton(QStringLiteral("btfunction"), QString(), p);
  filaDibujo->addWidget(btfunction, 0, Qt::AlignTop);
  l->addLayout(filaDibujo);

  // The Gaussian job: hidden at every start.
  Frame7 = nombrado(new QGroupBox(p), QStringLiteral("Frame7"));
  auto* l7 = new QGridLayout(Frame7);
  Label5 = etiqueta(QStringLiteral("Label5"), Frame7);
  Combo1 = nombrado(new QComboBox(Frame7), QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  btgaussian = boton(QStringLiteral("btgaussian"), QString(), Frame7);
  Label7 = etiqueta(QStringLiteral("Label7"), Frame7, QStringLiteral("Gaussian:"));
  l7->addWidget(Label5, 0, 0);
  l7->addWidget(Combo1, 0, 1);
  l7->addWidget(btgaussian, 1, 0, 1, 2);
  l7->addWidget(Label7, 2, 0, 1, 2);
  for (int i = 0; i < 3; ++i) {
    Label9[static_cast<std::size_t>(i)] = etiqueta(QStringLiteral("Label9_%1").arg(i), Frame7);
    btAbrirRes[static_cast<std::size_t>(i)] = boton(QStringLiteral("btAbrirRes_%1").arg(i), QStringLiteral("..."), Frame7);
    l7->addWidget(Label9[static_cast<std::size_t>(i)], 3 + i, 0);
    l7->addWidget(btAbrirRes[static_cast<std::size_t>(i)], 3 + i, 1);
    Label9[static_cast<std::size_t>(i)]->installEventFilter(this);
    connect(btAbrirRes[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { btAbrirRes_Click(i); });
  }
  bitAbrirGG = boton(QStringLiteral("bitAbrirGG"), QString(), Frame7);
  l7->addWidget(bitAbrirGG, 6, 0, 1, 2);
  l->addWidget(Frame7);
  l->addStretch(1);
  Frame7->hide();

  new FiltroCombo(Combo2, [this](int& c) { Combo2_KeyPress(c); });
  connect(Check3, &QCheckBox::toggled, this, &principal::Check3_Click);
  connect(Command4, &QPushButton::clicked, this, &principal::Command4_Click);
  connect(btfunction, &QPushButton::clicked, this, &principal::btfunction_Click);
  connect(btgaussian, &QPushButton::clicked, this, &principal::btgaussian_Click);
  connect(bitAbrirGG, &QPushButton::clicked, this, &principal::bitAbrirGG_Click);
  return p;
}

void principal::construirMenus() {
  auto* barra = menuBar();
  barra->setObjectName(QStringLiteral("menubar"));
  MenusConTeclado(barra);
  archivo = nombrado(barra->addMenu(QString()), QStringLiteral("archivo"));
  Nuevo = nombrado(archivo->addAction(QString()), QStringLiteral("Nuevo"));
  Abrir = nombrado(archivo->addAction(QString()), QStringLiteral("Abrir"));
  Guardar = nombrado(archivo->addAction(QString()), QStringLiteral("Guardar"));
  archivo->addSeparator();
  SalKRT = nombrado(archivo->addAction(QString()), QStringLiteral("SalKRT"));
  Menu_Norm = nombrado(barra->addMenu(QString()), QStringLiteral("Menu_Norm"));
  Menu_Norm_Fr = nombrado(Menu_Norm->addAction(QString()), QStringLiteral("Menu_Norm_Fr"));
  Menu_NoNorm_Fr = nombrado(Menu_Norm->addAction(QString()), QStringLiteral("Menu_NoNorm_Fr"));
  Menu_Norm_Fr->setCheckable(true);
  Menu_NoNorm_Fr->setCheckable(true);
  Menu_NoNorm_Fr->setChecked(true);
  Ver = nombrado(barra->addMenu(QString()), QStringLiteral("Ver"));
  PeriodTab = nombrado(Ver->addAction(QString()), QStringLiteral("PeriodTab"));
  AyudaMenu = nombrado(barra->addMenu(QString()), QStringLiteral("AyudaMenu"));
  Ayuda = nombrado(AyudaMenu->addAction(QString()), QStringLiteral("Ayuda"));
  AcercaDe = nombrado(AyudaMenu->addAction(QString()), QStringLiteral("AcercaDe"));
  espacio = nombrado(barra->addAction(QString(44, QChar(0x00A0))), QStringLiteral("espacio"));
  espacio->setEnabled(false);
  archivoc = nombrado(barra->addAction(QString()), QStringLiteral("archivoc"));
  archivoc->setVisible(false);

  mnuidioma = nombrado(new QMenu(this), QStringLiteral("mnuidioma"));
  for (int i = 1; i <= 10; ++i) {
    QAction* a = nombrado(mnuidioma->addAction(QString()), QStringLiteral("mnuidiomas_%1").arg(i));
    a->setVisible(false);
    mnuidiomas[static_cast<std::size_t>(i)] = a;
    connect(a, &QAction::triggered, this, [this, i, a] {
      a->setChecked(marcaIdioma_[static_cast<std::size_t>(i)]);
      mnuidiomas_Click(i);
    });
  }

  connect(Nuevo, &QAction::triggered, this, &principal::Nuevo_Click);
  connect(Abrir, &QAction::triggered, this, &principal::Abrir_Click);
  connect(Guardar, &QAction::triggered, this, &principal::Guardar_Click);
  connect(SalKRT, &QAction::triggered, this, &principal::SalKRT_Click);
  // A click does not toggle the marks by itself: the handlers set them.
  connect(Menu_Norm_Fr, &QAction::triggered, this, [this](bool marcado) {
    Menu_Norm_Fr->setChecked(!marcado);
    Menu_Norm_Fr_Click();
  });
  connect(Menu_NoNorm_Fr, &QAction::triggered, this, [this](bool marcado) {
    Menu_NoNorm_Fr->setChecked(!marcado);
    Menu_NoNorm_Fr_Click();
  });
  connect(PeriodTab, &QAction::triggered, this, &principal::PeriodTab_Click);
  connect(Ayuda, &QAction::triggered, this, &principal::Ayuda_Click);
  connect(AcercaDe, &QAction::triggered, this, &principal::AcercaDe_Click);
}

void principal::closeEvent(QCloseEvent* e) {
  if (calculando_) {
    // The road returns first; it closes the window when it has unwound.
    e->ignore();
    if (!saliendo_) cerrarDuranteCalculo();
    return;
  }
  if (saliendo_) {
    e->accept();
    return;
  }
  int Cancel = 0;
  Form_Unload(Cancel);
  if (Cancel != 0)
    e->ignore();
  else
    e->accept();
}

}  // namespace krtview
