#include "dialogs/frmidioma.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <array>

#include "foundation/estado.h"
#include "foundation/imprimir.h"
#include "foundation/servicios.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {

QPointer<frmIdioma> editorAbierto;

// The window's design size, pixels.
constexpr int kAnchoDiseno = 780;
constexpr int kAltoDiseno = 540;
// Room kept free around the window for the window manager's frame (title bar
// and borders) when the window is fitted to the screen.
constexpr int kMarcoAncho = 16;
constexpr int kMarcoAlto = 48;
// The grid is never lower than this, pixels.
constexpr int kAltoMinimoRejilla = 80;
// A button is at least this wide, and wider where its caption needs it.
constexpr int kAnchoMinimoBoton = 110;

// Widths of the three buttons in a row with room sitio: each its own width
// where the room holds them all; otherwise the narrower ones keep theirs and
// the wider ones share what is left alike.
std::array<int, 3> RepartirAnchos(const std::array<int, 3>& propios, int sitio) {
  std::array<std::size_t, 3> orden = {0, 1, 2};
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return propios[a] < propios[b]; });
  std::array<int, 3> anchos{};
  int resto = sitio;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    const int parte = std::max(1, resto / static_cast<int>(orden.size() - k));
    anchos[orden[k]] = std::min(propios[orden[k]], parte);
    resto -= anchos[orden[k]];
  }
  return anchos;
}

QTableWidgetItem* celdaFija(const QString& texto) {
  auto* it = new QTableWidgetItem(texto);
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return it;
}

// A cell's text that the language file lacks: the program's own (message
// 2470 in the tooltip), or, for a language of the user's, the English text
// the program shows meanwhile (message 2471).
constexpr int kRolPropio = Qt::UserRole + 1;
constexpr int kRolPuesto = Qt::UserRole + 2;  // the cell holds the program's text
constexpr int kMsgTextoPropio = 2470;
constexpr int kMsgTextoIngles = 2471;
// A language file in a program folder the user may not write: who may
// change its texts, and that the language spoken is the user's own choice.
constexpr int kMsgArchivoCompartido = 2991;

// Shows the program's text in a cell that has none of its own, in grey
// italics, so that the cell reads as missing and what to translate stands
// in it.
class DelegadoTextoPropio : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    QStyledItemDelegate::paint(p, opcion, indice);
    const QString propio = indice.data(kRolPropio).toString();
    if (propio.isEmpty() || !indice.data(Qt::DisplayRole).toString().isEmpty()) return;
    p->save();
    QFont f = opcion.font;
    f.setItalic(true);
    p->setFont(f);
    p->setPen(opcion.palette.color(QPalette::Disabled, QPalette::Text));
    const QRect r = opcion.rect.adjusted(4, 0, -4, 0);
    p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(propio, Qt::ElideRight, r.width()));
    p->restore();
  }
};

// Marks a cell whose text the language file lacked: its text the program's
// own (put) or empty with the English text shown in it.
void marcarTextoPropio(QTableWidgetItem* it, const QString& propio, bool puesto) {
  it->setData(kRolPropio, propio);
  it->setData(kRolPuesto, puesto);
  it->setToolTip(Mensaje(puesto ? kMsgTextoPropio : kMsgTextoIngles));
  QFont f = it->font();
  f.setItalic(puesto);
  it->setFont(f);
}

// Reloads the language list and the menu from the saved file; the running
// language stays the one the program started with.
std::vector<ElementoMenuIdioma> MenuTrasGuardar() {
  auto& g = estado();
  const QString actual = g.IdiomaActual;
  auto menu = CargarIdiomas();
  g.IdiomaActual = actual;
  for (int i = 1; i <= g.NumIdiomas; ++i)
    menu[i - 1].Checked = g.ListaIdiomas[i].compare(actual, Qt::CaseInsensitive) == 0;
  menu.back().Caption = Mensaje(2);
  return menu;
}

}  // namespace

frmIdioma::frmIdioma(QWidget*) : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("frmIdioma"));
  setAttribute(Qt::WA_DeleteOnClose);

  MSFlexIdiomas = new QTableWidget(this);
  MSFlexIdiomas->setObjectName(QStringLiteral("MSFlexIdiomas"));
  MSFlexIdiomas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexIdiomas->setSelectionMode(QAbstractItemView::SingleSelection);
  MSFlexIdiomas->verticalHeader()->setVisible(false);
  MSFlexIdiomas->verticalHeader()->setDefaultSectionSize(MSFlexIdiomas->fontMetrics().height() + 8);
  MSFlexIdiomas->horizontalHeader()->setHighlightSections(false);
  MSFlexIdiomas->setWordWrap(false);
  MSFlexIdiomas->setItemDelegate(new DelegadoTextoPropio(MSFlexIdiomas));
  connect(MSFlexIdiomas, &QTableWidget::cellClicked, this, [this](int, int) { MSFlexIdiomas_Click(); });
  // From the keyboard: the arrows move among the cells, Enter or F2 opens
  // the current one as a click does, and Tab leaves the grid for the buttons.
  MSFlexIdiomas->setTabKeyNavigation(false);
  MSFlexIdiomas->installEventFilter(this);
  connect(MSFlexIdiomas->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int columna) { AbrirEditor(0, columna); });
  // The editor lies over one cell; scrolling or resizing a column ends the
  // edit rather than leaving it over another cell.
  connect(MSFlexIdiomas->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CerrarEditor(); });
  connect(MSFlexIdiomas->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { CerrarEditor(); });
  connect(MSFlexIdiomas->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { CerrarEditor(); });

  txtidioma = new QLineEdit(MSFlexIdiomas);
  txtidioma->setObjectName(QStringLiteral("txtidioma"));
  txtidioma->hide();
  txtidioma->installEventFilter(this);
  connect(txtidioma, &QLineEdit::textChanged, this, &frmIdioma::txtidioma_Change);

  btguardar = new QPushButton(this);
  btguardar->setObjectName(QStringLiteral("btguardar"));
  btnuevo = new QPushButton(this);
  btnuevo->setObjectName(QStringLiteral("btnuevo"));
  btimprimir = new QPushButton(this);
  btimprimir->setObjectName(QStringLiteral("btimprimir"));
  // Enter presses the focused button, as in a dialog.
  for (QPushButton* b : {btguardar, btnuevo, btimprimir}) b->setAutoDefault(true);
  connect(btguardar, &QPushButton::clicked, this, [this] { btguardar_Click(); });
  connect(btnuevo, &QPushButton::clicked, this, &frmIdioma::btnuevo_Click);
  connect(btimprimir, &QPushButton::clicked, this, &frmIdioma::btimprimir_Click);

  // Escape ends an open cell edit, the cell given back its text; else it
  // closes the editor as the close box does (asking to save a change).
  CancelarConEscape(this, [this] {
    if (filaEditor_ < 0) {
      close();
      return;
    }
    if (Celda(filaEditor_, columnaEditor_) != claveAlAbrir_) PonerCelda(filaEditor_, columnaEditor_, claveAlAbrir_);
    modificado_ = modificadoAlAbrir_;
    CerrarEditor();
    MSFlexIdiomas->setFocus();
  });

  Form_Load();
  AjustarAPantalla();
}

// The design size, widened for the buttons' captions, within the free area
// of the screen with its frame, and centred there. The window cannot be made
// narrower than its buttons need, nor lower than the grid's few rows and the
// buttons, while the screen holds them.
void frmIdioma::AjustarAPantalla() {
  const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!pantalla) {
    resize(kAnchoDiseno, kAltoDiseno);
    return;
  }
  const QRect zona = pantalla->availableGeometry();
  const int anchoMaximo = std::max(1, zona.width() - kMarcoAncho);
  const int altoMaximo = std::max(1, zona.height() - kMarcoAlto);
  const int botones = AnchoFilaBotones();
  setMinimumWidth(std::min(botones, anchoMaximo));
  // The grid keeps a few rows above the buttons.
  setMinimumHeight(std::min(kAltoMinimoRejilla + TwipsAPixeles(1000), altoMaximo));
  resize(std::min(std::max(kAnchoDiseno, botones), anchoMaximo), std::min(kAltoDiseno, altoMaximo));
  move(zona.left() + (zona.width() - width() - kMarcoAncho) / 2,
       zona.top() + (zona.height() - height() - kMarcoAlto) / 2);
}

// The buttons from the right edge, each showing its whole caption; the
// width each then needs.
std::array<int, 3> frmIdioma::RotulosEnteros() {
  std::array<int, 3> anchos{};
  for (std::size_t i = 0; i < 3; ++i) {
    QPushButton* b = BotonesDesdeLaDerecha()[i];
    b->setText(b->property("rotulo").toString());
    b->setToolTip(QString());
    anchos[i] = std::max(kAnchoMinimoBoton, b->sizeHint().width());
  }
  return anchos;
}

// The window's width that shows every caption whole: the buttons and their
// margins.
int frmIdioma::AnchoFilaBotones() {
  int ancho = TwipsAPixeles(100);
  for (int w : RotulosEnteros()) ancho += w + TwipsAPixeles(100);
  return ancho;
}

frmIdioma* frmIdioma::Mostrar(QWidget* principal) {
  if (!editorAbierto) {
    editorAbierto = new frmIdioma(principal);
    editorAbierto->show();
  } else {
    // Already open: brought to the front.
    editorAbierto->showNormal();
    editorAbierto->raise();
    editorAbierto->activateWindow();
  }
  return editorAbierto;
}

frmIdioma* frmIdioma::Abierto() { return editorAbierto; }

void frmIdioma::Form_Load() {
  setWindowTitle(Mensaje(1));
  for (auto [boton, mensaje] : {std::pair{btguardar, 12}, std::pair{btnuevo, 11}, std::pair{btimprimir, 13}}) {
    boton->setProperty("rotulo", Mensaje(mensaje));
    boton->setText(Mensaje(mensaje));
  }

  FalloArchivo fallo;
  const QString fichero = estado().FicheroIdioma;
  const auto leida = LeerFicheroIdiomas(fichero, &fallo);
  // No file in the program folder: the program's own texts, which Save
  // writes there as a new file.
  const QFileInfo info(fichero);
  const bool sinArchivo = !leida && !info.exists() && !info.isSymLink() && QFileInfo(info.path()).isDir();
  tabla_ = leida ? *leida : sinArchivo ? TablaDeTextosPropios(estado().IdiomaActual) : TablaIdiomas{};
  // The messages the file lacks are shown, with the program's texts, so
  // that they can be translated and saved.
  const std::vector<TextoPropioDeCelda> propios = CompletarConTextosPropios(tabla_);
  // A file that cannot be read is not overwritten from an empty grid.
  const bool editable = leida.has_value() || sinArchivo;
  btguardar->setEnabled(editable);
  btnuevo->setEnabled(editable);
  if (sinArchivo)
    servicios().MsgBox(Mensaje(2582) + u'\n' + QDir::toNativeSeparators(fichero) + QStringLiteral("\n\n") +
                           Mensaje(2583),
                       mb::Information, Mensaje(1));
  else if (!leida)
    MostrarErrorArchivo(fallo);
  const int idiomas = static_cast<int>(tabla_.idiomas.size());
  MSFlexIdiomas->clear();
  MSFlexIdiomas->setColumnCount(idiomas + 1);
  MSFlexIdiomas->setRowCount(static_cast<int>(tabla_.filas.size()));
  MSFlexIdiomas->setHorizontalHeaderItem(0, new QTableWidgetItem(Mensaje(1)));
  for (int i = 1; i <= idiomas; ++i) {
    auto* h = new QTableWidgetItem(tabla_.idiomas[i - 1]);
    QFont f = h->font();
    f.setBold(tabla_.idiomas[i - 1] == estado().IdiomaActual);
    h->setFont(f);
    MSFlexIdiomas->setHorizontalHeaderItem(i, h);
  }
  for (int k = 0; k < static_cast<int>(tabla_.filas.size()); ++k) {
    const auto& fila = tabla_.filas[k];
    auto* numero = celdaFija(fila.clave);
    numero->setTextAlignment(Qt::AlignCenter);
    MSFlexIdiomas->setItem(k, 0, numero);
    for (int i = 1; i <= idiomas; ++i) MSFlexIdiomas->setItem(k, i, celdaFija(fila.textos.value(i - 1)));
  }
  for (const TextoPropioDeCelda& p : propios) marcarTextoPropio(MSFlexIdiomas->item(p.fila, p.idioma + 1), p.propio, p.puesto);
  // Save writes the program's texts put in even when nothing was typed;
  // closing does not ask for them.
  completado_ = editable && !propios.empty();
  modificado_ = false;
  nuevoIdioma_ = false;
  Colocar();
}

void frmIdioma::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Colocar();
}

// The grid fills the window above the buttons; up to four language columns
// share its width, more scroll.
void frmIdioma::Colocar() {
  CerrarEditor();
  const int margen = TwipsAPixeles(100);
  const int altoBoton = std::max(28, btguardar->sizeHint().height());
  const int alto = std::max(kAltoMinimoRejilla, height() - TwipsAPixeles(1000));
  const int ancho = std::max(120, width() - TwipsAPixeles(300));
  MSFlexIdiomas->setGeometry(margen, margen, ancho, alto);
  // The buttons from the right edge, each as wide as its caption needs; in a
  // window narrower than that the wider ones share what is left, their
  // captions shortened with "…" and shown whole in their tooltips.
  const std::array<int, 3> propios = RotulosEnteros();
  const std::array<int, 3> anchos = RepartirAnchos(propios, width() - 4 * margen);
  int x = width() - margen;
  for (std::size_t i = 0; i < 3; ++i) {
    QPushButton* b = BotonesDesdeLaDerecha()[i];
    const int w = anchos[i];
    if (w < propios[i]) {
      const QString rotulo = b->text();
      const int relleno = b->sizeHint().width() - b->fontMetrics().horizontalAdvance(rotulo);
      b->setText(b->fontMetrics().elidedText(rotulo, Qt::ElideRight, std::max(0, w - relleno)));
      b->setToolTip(rotulo);
    }
    x -= w;
    b->setGeometry(x, margen + alto + (height() - margen - alto - altoBoton) / 2, w, altoBoton);
    x -= margen;
  }
  const int idiomas = MSFlexIdiomas->columnCount() - 1 - (nuevoIdioma_ ? 1 : 0);
  if (idiomas <= 0) return;
  const int ancho0 = std::max(64, MSFlexIdiomas->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  MSFlexIdiomas->setColumnWidth(0, ancho0);
  const int util = ancho - ancho0 - TwipsAPixeles(100) - MSFlexIdiomas->verticalScrollBar()->sizeHint().width();
  const int w = std::max(60, util / std::min(idiomas, 4));
  for (int i = 1; i < MSFlexIdiomas->columnCount(); ++i) MSFlexIdiomas->setColumnWidth(i, w);
}

int frmIdioma::Filas() const { return MSFlexIdiomas->rowCount(); }
int frmIdioma::Columnas() const { return MSFlexIdiomas->columnCount(); }

QString frmIdioma::Celda(int fila, int columna) const {
  const QTableWidgetItem* it =
      fila == 0 ? MSFlexIdiomas->horizontalHeaderItem(columna) : MSFlexIdiomas->item(fila - 1, columna);
  return it ? it->text() : QString();
}

void frmIdioma::PonerCelda(int fila, int columna, const QString& texto) {
  QTableWidgetItem* it =
      fila == 0 ? MSFlexIdiomas->horizontalHeaderItem(columna) : MSFlexIdiomas->item(fila - 1, columna);
  if (!it) return;
  it->setText(texto);
  // The program's text put in a cell stays in italics until it is changed.
  if (!it->data(kRolPuesto).toBool()) return;
  const bool propio = texto == it->data(kRolPropio).toString();
  if (it->font().italic() != propio) {
    QFont f = it->font();
    f.setItalic(propio);
    it->setFont(f);
  }
}

void frmIdioma::MSFlexIdiomas_Click() {
  if (MSFlexIdiomas->rowCount() == 0 || MSFlexIdiomas->currentRow() < 0) return;
  AbrirEditor(MSFlexIdiomas->currentRow() + 1, MSFlexIdiomas->currentColumn());
}

void frmIdioma::AbrirEditor(int fila, int columna) {
  if (fila < 0 || fila > Filas() || columna < 0 || columna >= Columnas()) return;
  // Of the headings only a new language's takes typing: the others name
  // sections of the file, which a save never renames.
  if (fila == 0 && !(nuevoIdioma_ && columna == Columnas() - 1)) return;
  CerrarEditor();
  QRect r;
  const QPoint origen = MSFlexIdiomas->viewport()->geometry().topLeft();
  if (fila == 0) {
    MSFlexIdiomas->scrollTo(MSFlexIdiomas->model()->index(std::max(0, MSFlexIdiomas->rowAt(0)), columna));
    const QHeaderView* h = MSFlexIdiomas->horizontalHeader();
    r = QRect(origen.x() + h->sectionViewportPosition(columna), h->geometry().top(), h->sectionSize(columna),
              h->height());
  } else {
    MSFlexIdiomas->setCurrentCell(fila - 1, columna);
    MSFlexIdiomas->scrollToItem(MSFlexIdiomas->item(fila - 1, columna));
    r = MSFlexIdiomas->visualItemRect(MSFlexIdiomas->item(fila - 1, columna)).translated(origen);
  }
  // Scrolling to the cell closed any editor; open it now.
  filaEditor_ = fila;
  columnaEditor_ = columna;
  claveAlAbrir_ = Celda(fila, columna);
  modificadoAlAbrir_ = modificado_;
  poniendoTexto_ = true;
  txtidioma->setText(claveAlAbrir_);
  poniendoTexto_ = false;
  txtidioma->setGeometry(r);
  txtidioma->show();
  txtidioma->setFocus();
  txtidioma->selectAll();
}

void frmIdioma::txtidioma_Change(const QString& texto) {
  if (poniendoTexto_ || filaEditor_ < 0) return;
  const QString limpio = TextoDeUnaLinea(texto);
  if (limpio != texto) {
    const int cursor = txtidioma->cursorPosition();
    poniendoTexto_ = true;
    txtidioma->setText(limpio);
    txtidioma->setCursorPosition(std::min(cursor, static_cast<int>(limpio.size())));
    poniendoTexto_ = false;
  }
  if (Celda(filaEditor_, columnaEditor_) == limpio) return;
  PonerCelda(filaEditor_, columnaEditor_, limpio);
  modificado_ = true;
}

void frmIdioma::txtidioma_Enter() {
  const int fila = filaEditor_, columna = columnaEditor_;
  CerrarEditor();
  if (fila >= 0 && fila < Filas()) AbrirEditor(fila + 1, columna);
}

// Ends the edit of the current cell: a message number that is not a unique
// whole number goes back to what it was, with a beep.
void frmIdioma::CerrarEditor() {
  const int fila = filaEditor_, columna = columnaEditor_;
  filaEditor_ = columnaEditor_ = -1;
  if (txtidioma->isVisible()) txtidioma->hide();
  if (fila < 1 || columna != 0) return;
  const QString clave = Celda(fila, 0);
  if (clave == claveAlAbrir_ || ClaveAceptable(clave, TablaDesdeRejilla(), fila - 1)) return;
  PonerCelda(fila, 0, claveAlAbrir_);
  servicios().Beep();
}

bool frmIdioma::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == txtidioma && evento->type() == QEvent::FocusOut && filaEditor_ >= 0) CerrarEditor();
  if ((objeto == txtidioma || objeto == MSFlexIdiomas) && evento->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool sola = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter in the open cell takes its text and goes down a row; the key
    // goes no further (the grid would open the cell again).
    if (objeto == txtidioma && enter) {
      txtidioma_Enter();
      return true;
    }
    // Enter or F2 on the grid opens its current cell.
    if (objeto == MSFlexIdiomas && (enter || k->key() == Qt::Key_F2) && sola) {
      if (!k->isAutoRepeat()) MSFlexIdiomas_Click();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

TablaIdiomas frmIdioma::TablaDesdeRejilla() const {
  TablaIdiomas t = tabla_;
  const int idiomas = Columnas() - 1;
  if (nuevoIdioma_) AnadirIdioma(t, Celda(0, idiomas).trimmed());
  t.filas.clear();
  for (int k = 1; k <= Filas(); ++k) {
    TablaIdiomas::Fila f{Celda(k, 0), {}};
    for (int i = 1; i <= idiomas; ++i) f.textos.append(Celda(k, i));
    t.filas.push_back(std::move(f));
  }
  return t;
}

void frmIdioma::btnuevo_Click() {
  if (nuevoIdioma_ || static_cast<int>(tabla_.idiomas.size()) >= kMaxIdiomas) return;
  CerrarEditor();
  const int c = Columnas();
  MSFlexIdiomas->insertColumn(c);
  MSFlexIdiomas->setColumnWidth(c, MSFlexIdiomas->columnWidth(c - 1));
  MSFlexIdiomas->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  for (int k = 0; k < Filas(); ++k) {
    QTableWidgetItem* it = celdaFija(QString());
    // What the program shows until the new language has a text of its own.
    if (const QString propio = TextoPropio(QString(), Celda(k + 1, 0)); !propio.isEmpty())
      marcarTextoPropio(it, propio, false);
    MSFlexIdiomas->setItem(k, c, it);
  }
  nuevoIdioma_ = true;
  AbrirEditor(0, c);
}

bool frmIdioma::btguardar_Click() {
  CerrarEditor();
  if (!modificado_ && !completado_) return true;
  const QString fichero = estado().FicheroIdioma;
  const auto enDisco = LeerFicheroIdiomas(fichero);
  TablaIdiomas nueva = TablaDesdeRejilla();
  // The header as stored now: a language chosen since the editor opened
  // stays chosen.
  if (enDisco && !enDisco->cabecera.isEmpty()) nueva.cabecera = enDisco->cabecera;
  // The first section must stay the header, or the first language would
  // become it.
  if (nueva.cabecera.isEmpty())
    nueva.cabecera = QStringList{QStringLiteral("[language]"), QStringLiteral("language=") + estado().IdiomaActual};
  if (nuevoIdioma_ && !NombreIdiomaAceptable(nueva.idiomas.last(), enDisco ? *enDisco : tabla_)) {
    servicios().MsgBox(Mensaje(5), mb::Critical, Mensaje(1));
    guardadoRechazado_ = true;
    AbrirEditor(0, Columnas() - 1);
    return false;
  }
  FalloArchivo fallo;
  if (!GuardarTablaIdiomas(fichero, nueva, &fallo)) {
    MostrarErrorArchivo(fallo, kMsgArchivoCompartido);
    return false;
  }
  if (nuevoIdioma_) PonerCelda(0, Columnas() - 1, nueva.idiomas.last());
  tabla_ = std::move(nueva);
  emit MenuIdiomasCambiado(MenuTrasGuardar());
  modificado_ = false;
  completado_ = false;
  nuevoIdioma_ = false;
  return true;
}

void frmIdioma::closeEvent(QCloseEvent* e) {
  CerrarEditor();
  if (modificado_) {
    const int r =
        servicios().MsgBox(Mensaje(10) + u' ' + windowTitle() + u'?', mb::YesNoCancel + mb::Exclamation, Mensaje(1));
    if (r == mb::Cancel || (r == mb::Yes && !btguardar_Click())) {
      guardadoRechazado_ = false;
      e->ignore();
      return;
    }
  }
  e->accept();
}

void frmIdioma::btimprimir_Click() {
  const QString titulo = Mensaje(6) + QStringLiteral("  ") + Mensaje(72);
  const QString subtitulo = Mensaje(8) + u' ' + FechaDelIdioma(QDate::currentDate());
  const auto bytes = LeerArchivoRegular(estado().FicheroIdioma);
  if (!bytes) {
    servicios().MsgBox(Mensaje(9), mb::OKOnly, QString());
    return;
  }
  ImprimirTexto(QString::fromUtf8(*bytes), titulo, subtitulo, 7);
}

}  // namespace krtview
