#include "dialogs/lista2.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <functional>

#include "controls/campo_un_numero.h"
#include "controls/menu_pegar.h"
#include "controls/twips.h"
#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/lista2_reglas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios.h"
#include "foundation/ventanas.h"
#include "setup/comprobar_entrada.h"
#include "setup/texto_fallo_entrada.h"

namespace krtview {

namespace {
QPointer<Lista2> abierta;

// Width of the OK and Cancel buttons, in twips.
constexpr int kAnchoBoton = 1455;

// The grid: Enter moves one row down when no edit is open (the cell editor
// handles it during an edit); Tab and Shift+Tab, with or without Ctrl, leave
// the grid for the next or previous control, as in a dialog;
// the corner cell above the row numbers carries a caption.
class Rejilla : public QTableWidget {
 public:
  Rejilla(int filas, int columnas, QWidget* padre) : QTableWidget(filas, columnas, padre) {
    setTabKeyNavigation(false);
    esquina = new QLabel(this);
    esquina->setObjectName(QStringLiteral("Esquina"));
    esquina->setAlignment(Qt::AlignCenter);
    QFont f = esquina->font();
    f.setBold(true);
    esquina->setFont(f);
    esquina->setAutoFillBackground(true);
    QPalette p = esquina->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    esquina->setPalette(p);
  }
  QLabel* esquina;

 protected:
  void updateGeometries() override {
    QTableWidget::updateGeometries();
    esquina->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    esquina->raise();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
      Bajar();
      return;
    }
    if (Salir(*e)) return;
    QTableWidget::keyPressEvent(e);
  }

 public:
  // Tab or Shift+Tab (Ctrl held or not, Alt not): the focus moves to the next
  // or previous control outside the grid. False for any other key.
  bool Salir(const QKeyEvent& e) {
    if (e.modifiers() & Qt::AltModifier) return false;
    const bool atras = e.key() == Qt::Key_Backtab || (e.key() == Qt::Key_Tab && (e.modifiers() & Qt::ShiftModifier));
    if (!atras && e.key() != Qt::Key_Tab) return false;
    QWidget::focusNextPrevChild(!atras);
    return true;
  }

 private:
  void Bajar() {
    if (currentRow() + 1 < rowCount()) setCurrentCell(currentRow() + 1, currentColumn());
  }
};

// The cell editor's moving keys: Up and Down move a row; Left with the caret
// at the start moves a column left (from the first column, a row up); Right
// with the caret at the end moves a column right (from the last column, to
// the next row's first column). The edit is kept and the next cell edited.
// Enter keeps the edit and moves one row down.
// A text pasted into the open cell (Ctrl+V, Shift+Insert, the context menu's
// Paste, the middle button) goes in as the cell takes it when it is one
// value; several values (a row, a column, a block or a list written with
// commas) keep the edit, close the cell and go into the cells from it, as a
// paste into the grid does.
class DelegadoLista : public QStyledItemDelegate {
 public:
  DelegadoLista(QTableWidget* tabla, std::function<void(const QString&)> pegarBloque)
      : QStyledItemDelegate(tabla), tabla_(tabla), pegarBloque_(std::move(pegarBloque)) {}

  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(padre, o, i);
    editor->installEventFilter(const_cast<DelegadoLista*>(this));
    // A cell holds one number: a comma typed or pasted is its point.
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) CampoDeUnNumero(linea);
    return editor;
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    auto* editor = qobject_cast<QLineEdit*>(objeto);
    if (editor && evento->type() == QEvent::ContextMenu) {
      // The line edit's own menu, its Paste going through pegar.
      MenuContextualConPegar(editor, static_cast<QContextMenuEvent*>(evento)->globalPos(),
                             [this, editor] { pegar(editor, servicios().PortapapelesTexto()); });
      return true;
    }
    if (editor && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton) {
      QClipboard* portapapeles = QApplication::clipboard();
      if (portapapeles->supportsSelection()) {
        editor->deselect();
        pegar(editor, portapapeles->text(QClipboard::Selection));
      }
      return true;
    }
    if (editor && evento->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(evento);
      if (k->matches(QKeySequence::Paste)) {
        pegar(editor, servicios().PortapapelesTexto());
        return true;
      }
      int fila = tabla_->currentRow(), col = tabla_->currentColumn();
      const int ultimaCol = tabla_->columnCount() - 1, ultimaFila = tabla_->rowCount() - 1;
      const bool inicio = editor->cursorPosition() == 0 && !editor->hasSelectedText();
      const bool fin = editor->cursorPosition() == editor->text().size() && !editor->hasSelectedText();
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // The edit is kept; the focus leaves the grid.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        tabla_->setFocus(Qt::OtherFocusReason);
        static_cast<Rejilla*>(tabla_)->Salir(*k);
        return true;
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // The edit is kept; the next row becomes the current cell.
        emit commitData(editor);
        if (fila < ultimaFila)
          tabla_->setCurrentCell(fila + 1, col);
        else
          emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
      bool mover = true;
      if (k->key() == Qt::Key_Up && fila > 0) {
        --fila;
      } else if (k->key() == Qt::Key_Down && fila < ultimaFila) {
        ++fila;
      } else if (k->key() == Qt::Key_Left && inicio && col > 0) {
        --col;
      } else if (k->key() == Qt::Key_Left && inicio && col == 0 && fila > 0) {
        --fila;
      } else if (k->key() == Qt::Key_Right && fin && col < ultimaCol) {
        ++col;
      } else if (k->key() == Qt::Key_Right && fin && col == ultimaCol && fila < ultimaFila) {
        ++fila;
        col = 0;
      } else {
        mover = false;
      }
      if (mover) {
        // Moving the current cell ends the edit in the cell left.
        emit commitData(editor);
        tabla_->setCurrentCell(fila, col);
        if (tabla_->item(fila, col)->flags() & Qt::ItemIsEditable) tabla_->editItem(tabla_->item(fila, col));
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
  }

 private:
  void pegar(QLineEdit* editor, const QString& texto) {
    const BloqueTexto bloque = BloquePegado(texto);
    const bool unValor = bloque.lineaDesigual == 0 && bloque.filas.size() <= 1 && bloque.ancho <= 1 &&
                         ColumnaDeLista(texto).isEmpty();
    if (unValor) {
      editor->insert(texto.trimmed());
      return;
    }
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    tabla_->setFocus(Qt::OtherFocusReason);
    pegarBloque_(texto);
  }

  QTableWidget* tabla_;
  std::function<void(const QString&)> pegarBloque_;
};

QString Cabecera(const std::vector<int>& mensajes) {
  QStringList partes;
  for (int m : mensajes) partes << Mensaje(m);
  return partes.join(' ');
}

QString Campo(EnlacePrincipal& enlace, const ColumnaLista2& c) { return enlace.Texto(c.campo); }
}  // namespace

Lista2* Lista2::Abierta() { return SiVivo(abierta); }

Lista2* Lista2::Abrir(EnlacePrincipal& enlace, int tipo) {
  if (Vivo(abierta)) {
    abierta->raise();
    return abierta;
  }
  const int pestana = enlace.Pestana();
  for (const ColumnaLista2& c : ColumnasLista2(tipo, pestana)) {
    if (c.campo.isEmpty()) continue;
    // The list asked for is named as the check before a calculation names it.
    if (const int n = ItemsParaElLimite(Campo(enlace, c)); n > kFilasLista2) {
      const FalloEntrada demasiados{FalloEntrada::Demasiados, c.campo, 0, QString::number(n)};
      servicios().MsgBox(TextoFallo(demasiados, enlace.NombreCampo(c.campo)), mb::Critical, QString());
      return nullptr;
    }
  }
  estado().TipoLista = tipo;
  abierta = new Lista2(enlace, tipo);
  abierta->show();
  return abierta;
}

Lista2::Lista2(EnlacePrincipal& enlace, int tipo) : enlace_(enlace), tipo_(tipo), pestana_(enlace.Pestana()) {
  setObjectName(QStringLiteral("Lista2"));
  PrepararDialogo(this, enlace_.Ventana());
  auto& g = estado();
  g.ModoExpFijos = tipo == 1;
  const auto columnas = ColumnasLista2(tipo, pestana_);
  const bool estrecha = tipo == 1 || tipo == 5 || tipo == 6;
  const int anchoForma = tipo == 1 ? 4300 : estrecha ? 3400 : 7350;
  const int anchoGrid = tipo == 1 ? 4220 : estrecha ? 3250 : 7250;
  const int izq0 = estrecha ? 180 : 480;
  // The buttons stand as far from the right edge as OK from the left.
  const int izq1 = tipo == 1 ? anchoForma - izq0 - kAnchoBoton : estrecha ? 1700 : 5640;
  setWindowTitle(Mensaje(TituloLista2(tipo, pestana_)));

  MSFlexGrid1 = new Rejilla(kFilasLista2, static_cast<int>(columnas.size()), this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setCornerButtonEnabled(false);
  MSFlexGrid1->setItemDelegate(new DelegadoLista(MSFlexGrid1, [this](const QString& t) { Pegar(t); }));
  MSFlexGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  MSFlexGrid1->verticalHeader()->setDefaultSectionSize(20);
  QStringList filas;
  for (int r = 1; r <= kFilasLista2; ++r) filas << QString::number(r);
  MSFlexGrid1->setVerticalHeaderLabels(filas);
  QFont negrita = MSFlexGrid1->horizontalHeader()->font();
  negrita.setBold(true);
  MSFlexGrid1->horizontalHeader()->setFont(negrita);
  // Each column as wide as its design or its bold header, whichever is wider.
  const QFontMetrics fmCabecera(negrita);
  const int margenCabecera = 2 * MSFlexGrid1->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, MSFlexGrid1) + 8;
  int anchoColumnas = 0;
  for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
    const QString cabecera = Cabecera(columnas[c].cabecera);
    MSFlexGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(cabecera));
    const int anchoColumna = std::max(columnas[c].ancho ? twipsToPixels(columnas[c].ancho) : 80,
                                      fmCabecera.horizontalAdvance(cabecera) + margenCabecera);
    MSFlexGrid1->setColumnWidth(c, anchoColumna);
    anchoColumnas += anchoColumna;
    for (int r = 0; r < kFilasLista2; ++r) MSFlexGrid1->setItem(r, c, new QTableWidgetItem());
  }
  // The grid shows every column whole, and the window its whole title; the
  // margins of the design stay.
  const int rejillaNecesaria = anchoColumnas + MSFlexGrid1->verticalHeader()->sizeHint().width() +
                               MSFlexGrid1->verticalScrollBar()->sizeHint().width() + 2 * MSFlexGrid1->frameWidth();
  const int margen = twipsToPixels(anchoForma - anchoGrid);
  const int ancho = std::max({twipsToPixels(anchoForma), rejillaNecesaria + margen, AnchoParaTitulo(this)});
  resize(ancho, twipsToPixels(5400));
  MSFlexGrid1->setGeometry(0, 0, ancho - margen, twipsToPixels(4500));
  MSFlexGrid1->horizontalHeader()->setStretchLastSection(ancho > twipsToPixels(anchoForma));
  for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
    if (columnas[c].campo.isEmpty()) continue;
    const QStringList items = ItemsDeLista(Campo(enlace_, columnas[c]));
    for (int r = 0; r < std::min<int>(static_cast<int>(items.size()), kFilasLista2); ++r) {
      MSFlexGrid1->item(r, c)->setText(items[r]);
      if (tipo == 1) MSFlexGrid1->item(r, 1)->setText(g.ExpFijos[r + 1] ? kMarcaFija : QString());
    }
  }
  if (tipo == 1) {
    for (int r = 0; r < kFilasLista2; ++r)
      MSFlexGrid1->item(r, 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &Lista2::AlternarMarca);
  }
  static_cast<Rejilla*>(MSFlexGrid1)->esquina->setText(Mensaje(1124));
  MSFlexGrid1->setCurrentCell(0, 0);
  MSFlexGrid1->installEventFilter(this);

  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(Mensaje(1038 + i), this);
    Command1[i]->setObjectName(NombreIndice(QStringLiteral("Command1"), i));
    Colocar(Command1[i], i == 0 ? izq0 : izq1, 4700, kAnchoBoton, 375);
    if (i == 1) Command1[i]->move(ancho - twipsToPixels(anchoForma - izq1), Command1[i]->y());
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // OK is the default button (the grid keeps Enter for its rows); Escape
  // cancels, and in an open cell editor it only restores the cell.
  AceptarConEnter(this, Command1[0]);
  CancelarConEscape(this, [this] { Command1[1]->click(); });
  // Made larger, the grid shows more rows and its last column takes the width.
  CrecerDesdeElDiseno(this, MSFlexGrid1, {Command1[0]}, {Command1[1]}, [this, diseno = twipsToPixels(anchoForma)] {
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(width() > diseno);
  });
  CentrarEnPantalla(this);
}

void Lista2::Header() { static_cast<Rejilla*>(MSFlexGrid1)->esquina->setText(QStringLiteral(" ")); }

void Lista2::AlternarMarca(int fila, int col) {
  if (col != 1) return;
  QTableWidgetItem* marca = MSFlexGrid1->item(fila, 1);
  if (!marca->text().isEmpty())
    marca->setText(QString());
  else if (!MSFlexGrid1->item(fila, 0)->text().isEmpty())
    marca->setText(kMarcaFija);
}

QStringList Lista2::Columna(int col) const {
  QStringList celdas;
  for (int r = 0; r < kFilasLista2; ++r) celdas << MSFlexGrid1->item(r, col)->text();
  return celdas;
}

bool Lista2::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == MSFlexGrid1 && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->matches(QKeySequence::Paste)) {
      Pegar();
      return true;
    }
    if (k->matches(QKeySequence::Copy)) {
      Copiar();
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      Borrar();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void Lista2::Pegar() { Pegar(servicios().PortapapelesTexto()); }

void Lista2::Pegar(const QString& texto) {
  const int fila0 = MSFlexGrid1->currentRow() + 1;
  const int col0 = MSFlexGrid1->currentColumn();
  if (fila0 < 1 || col0 < 0) return;
  // A list as a list field holds it goes down the column; a block refused
  // is refused whole, with why: no cell changes.
  const QString columna = ColumnaDeLista(texto);
  const BloqueTexto bloque = BloquePegado(columna.isEmpty() ? texto : columna);
  if (bloque.lineaDesigual > 0) {
    servicios().MsgBox(TextoBloqueDesigual(bloque), mb::Critical, Mensaje(1115));
    return;
  }
  const BloqueColocado colocado =
      ColocarBloque(bloque.filas, fila0, col0, MSFlexGrid1->columnCount(), tipo_ == 1 ? 1 : -1);
  if (colocado.fuera > 0) {
    servicios().MsgBox(TextoBloqueNoCabe(colocado.fuera), mb::Critical, Mensaje(1115));
    return;
  }
  if (colocado.filaMarca > 0) {
    servicios().MsgBox(TextoBloqueEnMarcas(colocado), mb::Critical, Mensaje(1115));
    return;
  }
  for (const EscrituraCelda& e : colocado.escrituras) MSFlexGrid1->item(e.fila - 1, e.col)->setText(e.texto);
}

void Lista2::Copiar() {
  // The block from the current cell to the far corner of the selection.
  const auto rangos = MSFlexGrid1->selectedRanges();
  if (rangos.isEmpty()) return;
  int arriba = rangos.front().topRow(), abajo = rangos.front().bottomRow();
  int izquierda = rangos.front().leftColumn(), derecha = rangos.front().rightColumn();
  for (const auto& s : rangos) {
    arriba = std::min(arriba, s.topRow());
    abajo = std::max(abajo, s.bottomRow());
    izquierda = std::min(izquierda, s.leftColumn());
    derecha = std::max(derecha, s.rightColumn());
  }
  std::vector<QStringList> filas;
  for (int r = arriba; r <= abajo; ++r) {
    QStringList fila;
    for (int c = izquierda; c <= derecha; ++c) fila << MSFlexGrid1->item(r, c)->text();
    filas.push_back(fila);
  }
  servicios().PortapapelesVaciar();
  servicios().PortapapelesPonerTexto(TextoCopia(filas));
}

void Lista2::Borrar() {
  for (const auto& s : MSFlexGrid1->selectedRanges())
    for (int r = s.topRow(); r <= s.bottomRow(); ++r)
      for (int c = s.leftColumn(); c <= s.rightColumn(); ++c) MSFlexGrid1->item(r, c)->setText(QString());
}

void Lista2::Command1_Click(int indice) {
  if (indice != 0) {
    close();
    return;
  }
  auto& g = estado();
  const auto columnas = ColumnasLista2(tipo_, pestana_);
  // A cell OK cannot take is named and shown; nothing is written. A list
  // that takes no minus takes no negative cell, and an initial exponent is
  // above 0 unless the Monte Carlo search varies it (its mark in column 1).
  const bool busqueda = enlace_.Valor(QStringLiteral("Check3")) == 1;
  const QStringList marcas = tipo_ == 1 ? Columna(1) : QStringList();
  const auto exponentePositivo = [&](int fila) {
    return !MonteCarloVaria(fila, busqueda, marcas.value(fila - 1) == kMarcaFija);
  };
  for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
    if (columnas[c].campo.isEmpty()) continue;
    const bool exponentes = columnas[c].campo == QLatin1String("Text8") && g.ExpAutomaticos != QLatin1String("Y");
    const FaltaColumna falta = FaltaDeColumna(Columna(c), ListaAdmiteNegativos(columnas[c].campo),
                                              exponentes ? std::function<bool(int)>(exponentePositivo) : nullptr);
    if (falta.tipo == FaltaColumna::Ninguna) continue;
    MSFlexGrid1->setCurrentCell(falta.fila - 1, c);
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(falta.fila - 1, c));
    servicios().MsgBox(TextoFaltaColumna(falta, MSFlexGrid1->horizontalHeaderItem(c)->text()), mb::Critical,
                       Mensaje(1115));
    return;
  }
  if (tipo_ == 1) {
    const MarcasAceptadas m = AceptarMarcas(Columna(0), Columna(1));
    if (m.todosFijos) {
      servicios().MsgBox(Mensaje(1302), mb::Critical, QString());
      return;
    }
    for (int j = 1; j <= static_cast<int>(m.fijos.size()); ++j) g.ExpFijos[j] = m.fijos[j - 1];
  }
  for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
    if (columnas[c].campo.isEmpty()) continue;
    const ListaColumna l = ListaDeColumna(Columna(c));
    enlace_.PonerTexto(columnas[c].campo, l.lista);
    if (columnas[c].campo == QLatin1String("Text8") && l.items > 0)
      enlace_.PonerTexto(QStringLiteral("Text3"), QString::number(l.items));
  }
  close();
}

}  // namespace krtview
