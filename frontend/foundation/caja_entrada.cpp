#include "foundation/caja_entrada.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/ventanas.h"

namespace krtview {

namespace {

// Room a window manager takes around a window: its title bar and frame.
constexpr int kMarcoVentana = 48;
// Lines the list shows before it scrolls, and the fewest it shrinks to.
constexpr int kFilasLista = 10;
constexpr int kFilasMinimas = 3;

// A list that asks for the height of its lines (up to kFilasLista) and the
// width of its longest item, within bounds.
class ListaDeLineas : public QListWidget {
 public:
  using QListWidget::QListWidget;
  QSize deseado;
  QSize sizeHint() const override { return deseado; }
  QSize minimumSizeHint() const override { return {deseado.width(), minimumHeight()}; }
};

}  // namespace

CajaEntrada::CajaEntrada(const QString& pregunta, const QString& titulo, const QString& inicial,
                         const QString& encabezado, const QStringList& lista, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CajaEntrada"));
  setWindowTitle(titulo);
  auto* l = new QVBoxLayout(this);

  // Plain text, no buddy: a "&" in a project's name reads as written.
  Pregunta = new QLabel(pregunta, this);
  Pregunta->setObjectName(QStringLiteral("pregunta"));
  Pregunta->setTextFormat(Qt::PlainText);
  Pregunta->setWordWrap(true);
  Pregunta->setMinimumWidth(360);
  l->addWidget(Pregunta);

  if (!lista.isEmpty()) {
    Encabezado = new QLabel(encabezado, this);
    Encabezado->setObjectName(QStringLiteral("encabezado"));
    Encabezado->setTextFormat(Qt::PlainText);
    l->addWidget(Encabezado);
    auto* lineas = new ListaDeLineas(this);
    Lista = lineas;
    Lista->setObjectName(QStringLiteral("lista"));
    Lista->addItems(lista);
    Lista->setWordWrap(false);
    Lista->setTextElideMode(Qt::ElideNone);
    Lista->setUniformItemSizes(true);
    Lista->setSelectionMode(QAbstractItemView::NoSelection);
    // The answer takes the keyboard first; Tab reaches the list after the
    // buttons, to scroll it with the keys.
    Lista->setFocusPolicy(Qt::TabFocus);
    const int n = static_cast<int>(lista.size());
    const int fila = std::max(Lista->sizeHintForRow(0), QFontMetrics(Lista->font()).height());
    const int marco = 2 * Lista->frameWidth();
    const int barra = Lista->horizontalScrollBar()->sizeHint().height();
    Lista->setMinimumHeight(std::min(n, kFilasMinimas) * fila + marco + barra);
    lineas->deseado = QSize(std::clamp(Lista->sizeHintForColumn(0) + marco + barra, 200, 520),
                            std::min(n, kFilasLista) * fila + marco + barra);
    l->addWidget(Lista, 1);
  }

  Campo = new QLineEdit(inicial, this);
  Campo->setObjectName(QStringLiteral("campo"));
  Campo->selectAll();
  l->addWidget(Campo);

  Botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  l->addWidget(Botones);

  QWidget::setTabOrder(Campo, Botones);
  if (Lista) QWidget::setTabOrder(Botones, Lista);
  Campo->setFocus(Qt::OtherFocusReason);
  AjustarAPantalla();
}

void CajaEntrada::AjustarAPantalla() {
  const QScreen* pantalla = screen();
  if (pantalla == nullptr) return;
  const QSize disponible = pantalla->availableGeometry().size() - QSize(0, kMarcoVentana);
  setMaximumSize(disponible.expandedTo(QSize(1, 1)));
  // Made smaller by the window manager, the question stays whole.
  MinimoConTextosEnteros(this);
  resize(sizeHint().expandedTo(minimumSize()).boundedTo(maximumSize()));
}

}  // namespace krtview
