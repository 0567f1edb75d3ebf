#include "dialogs/frmsplash.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "dialogs/creditos.h"
#include "dialogs/dibujos.h"
#include "foundation/estado.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, int puntos = 0, bool negrita = false) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  if (puntos > 0 || negrita) {
    QFont f = l->font();
    if (puntos > 0) f.setPointSize(puntos);
    f.setBold(negrita);
    l->setFont(f);
  }
  return l;
}

}  // namespace

frmSplash::frmSplash(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      llenarMenu_(std::move(llenarMenu)),
      mostrarPrincipal_(std::move(mostrarPrincipal)) {
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* exterior = new QVBoxLayout(this);
  exterior->setContentsMargins(6, 6, 6, 6);
  // The window takes the size its texts need, whatever the language.
  exterior->setSizeConstraint(QLayout::SetFixedSize);
  fraMainFrame = new QFrame(this);
  fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
  fraMainFrame->setFrameShape(QFrame::Box);
  fraMainFrame->setAutoFillBackground(true);
  QPalette pal = fraMainFrame->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(20, 30, 60));
  fraMainFrame->setPalette(pal);
  exterior->addWidget(fraMainFrame);

  Image1 = etiqueta(fraMainFrame, "Image1");
  Image1->setPixmap(QPixmap::fromImage(DibujarLogo({84, 84})));
  Image2 = etiqueta(fraMainFrame, "Image2");
  Image2->setPixmap(QPixmap::fromImage(DibujarAjusteGaussiano({230, 150})));
  lblCompanyProduct = etiqueta(fraMainFrame, "lblCompanyProduct", 11);
  lblProductName = etiqueta(fraMainFrame, "lblProductName", 26, true);
  lblProductDescription = etiqueta(fraMainFrame, "lblProductDescription", 11);
  lblPlatform = etiqueta(fraMainFrame, "lblPlatform", 12, true);
  lblWarning = etiqueta(fraMainFrame, "lblWarning", 8);
  lblVersion = etiqueta(fraMainFrame, "lblVersion", 11, true);
  for (int i = 0; i < 4; ++i) {
    Label[i] = etiqueta(fraMainFrame, "", 9);
    Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
  }
  lblWarning->setWordWrap(true);
  for (QLabel* l : {lblPlatform, lblVersion}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* g = new QGridLayout(fraMainFrame);
  g->setContentsMargins(16, 14, 16, 12);
  g->setHorizontalSpacing(18);
  g->addWidget(Image1, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
  g->addWidget(lblCompanyProduct, 0, 1);
  g->addWidget(lblProductName, 1, 1);
  g->addWidget(lblProductDescription, 2, 0, 1, 2);
  g->addWidget(Image2, 3, 0, 4, 1, Qt::AlignLeft | Qt::AlignBottom);
  g->addWidget(lblPlatform, 3, 1);
  g->addWidget(lblVersion, 4, 1);
  auto* creditos = new QVBoxLayout;
  creditos->setSpacing(1);
  for (QLabel* l : Label) creditos->addWidget(l, 0, Qt::AlignRight);
  g->addLayout(creditos, 6, 1, Qt::AlignBottom);
  g->setRowStretch(5, 1);
  g->addWidget(lblWarning, 7, 0, 1, 2);
  g->setColumnStretch(1, 1);

  // The listed controls leave the splash when clicked; the description and
  // the last two credit lines swallow their clicks so that the frame
  // beneath them does not see one.
  for (QWidget* w : std::initializer_list<QWidget*>{fraMainFrame, Image1, Image2, Label[0], Label[1], lblCompanyProduct,
                                                    lblPlatform, lblProductName, lblVersion, lblWarning, Label[2],
                                                    Label[3], lblProductDescription})
    w->installEventFilter(this);

  Timer1 = new Temporizador(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &Temporizador::Timer, this, &frmSplash::Timer1_Timer);
  lblWarning->setMinimumWidth(520);
}

frmSplash* frmSplash::Iniciar(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal) {
  auto* s = new frmSplash(std::move(llenarMenu), std::move(mostrarPrincipal));
  s->Form_Load();
  s->adjustSize();
  CentrarEnPantalla(s);
  s->show();
  return s;
}

void frmSplash::Form_Load() {
  auto& g = estado();
  // Tests and tools may point the lookup at another file beforehand.
  if (g.FicheroIdioma.isEmpty()) g.FicheroIdioma = QDir(CarpetaPrograma()).filePath(QStringLiteral("language.lng"));
  const auto menu = CargarIdiomas();
  if (llenarMenu_) llenarMenu_(menu);
  Timer1->SetInterval(1000);
  Timer1->SetEnabled(true);
  PonerTextos();
}

void frmSplash::PonerTextos() {
  lblCompanyProduct->setText(Mensaje(100));
  lblProductName->setText(NombreProducto());
  lblProductDescription->setText(Mensaje(101) + u'\n' + Mensaje(102));
  lblPlatform->setText(Plataforma());
  lblWarning->setText(Mensaje(104));
  lblVersion->setText(Mensaje(103));
  const QStringList creditos = LineasCreditos();
  for (int i = 0; i < 4; ++i) Label[i]->setText(creditos.value(i));
}

void frmSplash::Timer1_Timer() {
  if (++ticks_ >= 5) Salir();
}

void frmSplash::Salir() { close(); }

void frmSplash::closeEvent(QCloseEvent* e) {
  e->accept();
  if (saliendo_) return;
  saliendo_ = true;
  Timer1->SetEnabled(false);
  // Shown before this window is gone, so the program never has no window.
  if (auto mostrar = std::move(mostrarPrincipal_)) mostrar();
}

bool frmSplash::eventFilter(QObject* objeto, QEvent* evento) {
  const auto tipo = evento->type();
  if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(objeto, evento);
  if (objeto == Label[2] || objeto == Label[3] || objeto == lblProductDescription) return true;
  if (tipo == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) Salir();
  return true;
}

}  // namespace krtview
