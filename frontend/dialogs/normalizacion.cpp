/*
 * Builds the two normalisation dialogs and the trimming-radius mode dialog on one shared base.
 * That base is a borderless window with a drawn outline, holding two radio options, each paired
 * with a formula picture in a frame that chooses the option when clicked. Each dialog is kept as
 * one instance behind a guarded pointer: Instancia builds it, and Abrir shows it. Turning a radio
 * button on runs the subclass's Option1_Click. That handler writes the choice to the shared state
 * and to the main window through the link, and Resaltar colours the chosen caption and frame. The
 * constructor presets the option from the shared state, so the handlers already run while the
 * dialog is being built.
 */
#include "dialogs/normalizacion.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "controls/chameleonbutton.h"
#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/recorte.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/ventanas.h"
#include "setup/formulas_funcion.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

namespace {

// A QPointer becomes null once its dialog is deleted, so each of these is null before its dialog
// exists and again after it is gone.
QPointer<Normalizacion> normalizacion;
QPointer<NormalizacionBO> normalizacionBO;
QPointer<RadioCorte> radioCorte;

const QColor kAzul(0, 0, 255);
const QColor kNaranja(255, 128, 0);

// A formula drawn as a picture: lines of text on white.
QImage Formula(const QStringList& lineas) {
  QFont f(QStringLiteral("DejaVu Serif"), 11);
  f.setItalic(true);
  const QFontMetrics m(f);
  int ancho = 0;
  for (const QString& l : lineas) ancho = std::max(ancho, m.horizontalAdvance(l));
  QImage img(ancho + 16, m.height() * static_cast<int>(lineas.size()) + 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(f);
  p.setPen(Qt::black);
  // The baseline of line i sits at 5 + ascent + i × height, just inside the 5-pixel top margin.
  for (qsizetype i = 0; i < lineas.size(); ++i) p.drawText(8, 5 + m.ascent() + m.height() * static_cast<int>(i), lineas[i]);
  return img;
}

// A formula in rich text (sub- and superscripts), drawn as the plain ones are.
QImage FormulaRica(const QString& html) {
  QFont f(QStringLiteral("DejaVu Serif"), 11);
  f.setItalic(true);
  QTextDocument d;
  d.setDefaultFont(f);
  // With no document margin the measured size is the text alone; the same 8 and 5 pixel padding as
  // Formula is added below, and translate(8, 5) places the text inside it.
  d.setDocumentMargin(0);
  d.setHtml(html);
  const QSize tam = d.size().toSize();
  QImage img(tam.width() + 16, tam.height() + 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.translate(8, 5);
  QAbstractTextDocumentLayout::PaintContext contexto;
  // Text is forced to black so it reads on the white fill whatever palette the application has.
  contexto.palette.setColor(QPalette::Text, Qt::black);
  d.documentLayout()->draw(&p, contexto);
  return img;
}

chameleonButton* Dibujo(QWidget* padre, const char* nombre, const QImage& img) {
  auto* b = new chameleonButton(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setPictureNormal(img);
  // The button is 8 pixels larger than its picture each way, 4 on every side.
  b->setFixedSize(img.size() + QSize(8, 8));
  // The picture covers a focus frame, and its radio button beside it takes
  // the keyboard: Tab passes the picture by.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

chameleonButton* Dibujo(QWidget* padre, const char* nombre, const QStringList& lineas) {
  return Dibujo(padre, nombre, Formula(lineas));
}

// A picture of a rich-text formula; the property "formula" holds its text.
chameleonButton* DibujoRico(QWidget* padre, const char* nombre, const QString& html) {
  chameleonButton* b = Dibujo(padre, nombre, FormulaRica(html));
  b->setProperty("formula", html);
  return b;
}

// Both roles are set so that one call colours a QLabel (WindowText) or a radio button's caption,
// as Resaltar does with either.
void Color(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void Borde(QFrame* f, const QColor& c) {
  // The selector is limited to this frame's object name, so the border does not cascade into the
  // picture widget inside it.
  f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; }").arg(f->objectName(), c.name()));
}

QColor TextoVentana(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// A picture in its frame; a click on it chooses the option.
QFrame* Marco(QWidget* padre, const char* nombre, QWidget* dibujo) {
  auto* f = new QFrame(padre);
  f->setObjectName(QString::fromLatin1(nombre));
  auto* l = new QHBoxLayout(f);
  l->setContentsMargins(3, 3, 3, 3);
  // The picture was created on padre; reparenting hands it to the frame, and it is deleted with
  // the frame.
  dibujo->setParent(f);
  l->addWidget(dibujo);
  return f;
}

// A picture box (a widget that reports clicks).
class Imagen : public QLabel {
 public:
  Imagen(QWidget* padre, const char* nombre, const QStringList& lineas, std::function<void()> alPulsar)
      : QLabel(padre), alPulsar_(std::move(alPulsar)) {
    setObjectName(QString::fromLatin1(nombre));
    setPixmap(QPixmap::fromImage(Formula(lineas)));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Only a left-button release inside the label chooses, so a press dragged off the picture and
    // released elsewhere does nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) alPulsar_();
  }

 private:
  std::function<void()> alPulsar_;
};

}  // namespace

// ---- common part ----

DialogoOpciones::DialogoOpciones(EnlacePrincipal& enlace, const QString& nombre, const QColor& fondo)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), enlace_(enlace) {
  setObjectName(nombre);
  PrepararDialogo(this, enlace_.Ventana());
  QPalette p = palette();
  p.setColor(QPalette::Window, fondo);
  setPalette(p);
  // Without auto-fill the Window colour set in the palette would not be painted behind the
  // children.
  setAutoFillBackground(true);
}

void DialogoOpciones::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  p.setPen(TextoVentana(this));
  // Shrinking by one pixel keeps the right and bottom edges of the one-pixel outline inside the
  // widget; the outline stands in for the missing window frame.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DialogoOpciones::ElegirOpcion(int i) {
  // Any index other than 0 is taken as option 1.
  i = i == 0 ? 0 : 1;
  // A button that is already checked emits no toggled signal, so the handler is called directly to
  // reapply the choice's effects.
  if (Option1[i]->isChecked())
    Option1_Click(i);
  else
    Option1[i]->setChecked(true);
}

// Gives 0 whenever the second button is not checked, including when neither is.
int DialogoOpciones::Opcion() const { return Option1[1]->isChecked() ? 1 : 0; }

void DialogoOpciones::Resaltar(QWidget* elegida, QWidget* otra, int indice) {
  Color(elegida, kAzul);
  Color(otra, TextoVentana(this));
  Borde(Shape[indice], kAzul);
  Borde(Shape[1 - indice], TextoVentana(this));
}

// ---- normalisation ----

Normalizacion& Normalizacion::Instancia(EnlacePrincipal& enlace) {
  // Normalizacion and NormalizacionBO share a class but use separate pointers, so both dialogs can
  // exist at once.
  return Unica(normalizacion, [&] { return new Normalizacion(enlace, false); });
}
Normalizacion* Normalizacion::Cargada() { return SiVivo(normalizacion); }
Normalizacion* Normalizacion::Abrir(EnlacePrincipal& enlace) { return Mostrar(Instancia(enlace)); }

NormalizacionBO& NormalizacionBO::Instancia(EnlacePrincipal& enlace) {
  return Unica(normalizacionBO, [&] { return new NormalizacionBO(enlace); });
}
NormalizacionBO* NormalizacionBO::Cargada() { return SiVivo(normalizacionBO); }
NormalizacionBO* NormalizacionBO::Abrir(EnlacePrincipal& enlace) { return Mostrar(Instancia(enlace)); }

Normalizacion::Normalizacion(EnlacePrincipal& enlace, bool bo)
    : DialogoOpciones(enlace, bo ? QStringLiteral("NormalizacionBO") : QStringLiteral("Normalizacion"),
                      QColor(255, 255, 192)),
      bo_(bo) {
  auto* raiz = new QVBoxLayout(this);
  auto* label1 = new QLabel(Mensaje(bo ? 1234 : 1213), this);
  label1->setObjectName(QStringLiteral("Label1"));
  QFont negrita = label1->font();
  negrita.setBold(true);
  label1->setFont(negrita);
  label1->setAlignment(Qt::AlignCenter);
  const int e0 = bo ? 1237 : 1214;
  // The explanation joins three consecutive messages, starting at e0, with spaces.
  auto* label2 = new QLabel(Mensaje(e0) + ' ' + Mensaje(e0 + 1) + ' ' + Mensaje(e0 + 2), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setWordWrap(true);
  raiz->addWidget(label1);
  raiz->addWidget(label2);
  // The function of each option as the tab's panel writes it; for the S-BO
  // terms the constant Nᵢ in the panel's letters.
  chameleonButton* uno =
      bo ? DibujoRico(this, "chameleonButton1", FormulaNormaSBO())
         : Dibujo(this, "chameleonButton1",
                  {QStringLiteral("χ(n,l,m) = [2^(2n+1) / (2n−1)!!]^½ r^(n−1) Y(θ,φ)"),
                   QStringLiteral("      × Σ(k=1..N) d(k) α(k)^((2n+1)/4) exp(−α(k) r²)")});
  raiz->addWidget(uno, 0, Qt::AlignHCenter);
  const int pestana = bo ? kSBO : kGTO;
  const int mensajes[2] = {bo ? 1235 : 1230, bo ? 1236 : 1231};
  for (int i = 0; i < 2; ++i) {
    auto* fila = new QHBoxLayout;
    Option1[i] = new QRadioButton(this);
    Option1[i]->setObjectName(NombreIndice(QStringLiteral("Option1"), i));
    // The option pictures come from the same formula text the fit panel uses: index 1 for the
    // normalised option.
    auto* dibujo =
        DibujoRico(this, i == 0 ? "chameleonButton2" : "chameleonButton3", FormulaFuncion(pestana, i == 1));
    Shape[i] = Marco(this, i == 0 ? "Shape1" : "Shape2", dibujo);
    connect(dibujo, &chameleonButton::Click, this, [this, i] { ElegirOpcion(i); });
    // Label3(1) captions option 0 and Label3(0) option 1; Label3(2), (3) are the BO notes.
    const int etiqueta = i == 0 ? 1 : 0;
    Label3[etiqueta] = new QLabel(Mensaje(mensajes[i]), this);
    Label3[etiqueta]->setObjectName(NombreIndice(QStringLiteral("Label3"), etiqueta));
    Label3[etiqueta]->setWordWrap(true);
    auto* textos = new QVBoxLayout;
    textos->addWidget(Label3[etiqueta]);
    if (bo) {
      Label3[2 + i] = new QLabel(Mensaje(1277 + i), this);
      Label3[2 + i]->setObjectName(NombreIndice(QStringLiteral("Label3"), 2 + i));
      textos->addWidget(Label3[2 + i]);
    }
    fila->addWidget(Option1[i]);
    fila->addWidget(Shape[i]);
    fila->addLayout(textos, 1);
    raiz->addLayout(fila);
    // The button turned off also emits toggled(false); only the one turned on runs the handler.
    connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool si) {
      if (si) Option1_Click(i);
    });
  }
  chameleonButton4 = new chameleonButton(this);
  chameleonButton4->setObjectName(QStringLiteral("chameleonButton4"));
  chameleonButton4->setCaption(Mensaje(1038));
  chameleonButton4->setFixedSize(100, 28);
  // Closing applies nothing: each choice already took effect when it was made.
  connect(chameleonButton4, &chameleonButton::Click, this, &QWidget::close);
  raiz->addWidget(chameleonButton4, 0, Qt::AlignRight);
  // OK is the default button: Enter on an option closes with it chosen.
  chameleonButton4->setDisplayAsDefault(true);
  AceptarConEnter(this, chameleonButton4, [b = chameleonButton4] { emit b->Click(); });
  // The width is fixed at 680 and the height is taken from the layout.
  resize(680, sizeHint().height());
  CentrarEnPantalla(this);
  const auto& g = estado();
  // A true flag selects option 1. This runs Option1_Click while cargada_ is still false, so the
  // preset does not reach the normalisation menu.
  ElegirOpcion((bo ? g.NormBO : g.NormGTO) ? 1 : 0);
  // Its sentences stay whole: never smaller than its layout with the choice drawn.
  setMinimumSize(size().expandedTo(minimumSizeHint()));
  // Set last, so that only choices made after construction are passed to ElegirNormalizacion.
  cargada_ = true;
}

void Normalizacion::Option1_Click(int indice) {
  auto& g = estado();
  enlace_.AnotarOpcion(objectName(), indice);
  // Captions are indexed crosswise: option 0 highlights Label3[1], and option 1 highlights
  // Label3[0].
  Resaltar(Label3[indice == 0 ? 1 : 0], Label3[indice == 0 ? 0 : 1], indice);
  const bool normalizado = indice != 0;
  if (bo_) {
    // The BO notes follow the option directly. For indice 1, Label3[3] turns orange and Label3[2]
    // returns to the window-text colour.
    Color(Label3[2 + indice], kNaranja);
    Color(Label3[3 - indice], TextoVentana(this));
    enlace_.PonerTexto(QStringLiteral("Text22"), Mensaje(normalizado ? 1279 : 1280));
    // The flag and its Anterior copy are set together to the same value.
    g.NormBO = g.NormBOAnterior = normalizado;
  } else {
    enlace_.PonerTexto(QStringLiteral("Text21"), Mensaje(normalizado ? 1218 : 1217));
    g.NormGTO = g.NormGTOAnterior = normalizado;
  }
  // The user's choice is the normalisation menu's too: what the fit takes.
  if (cargada_) enlace_.ElegirNormalizacion(normalizado);
}

// ---- trimming-radius mode ----

RadioCorte& RadioCorte::Instancia(EnlacePrincipal& enlace) {
  return Unica(radioCorte, [&] { return new RadioCorte(enlace); });
}
RadioCorte* RadioCorte::Cargada() { return SiVivo(radioCorte); }
RadioCorte* RadioCorte::Abrir(EnlacePrincipal& enlace) { return Mostrar(Instancia(enlace)); }

RadioCorte::RadioCorte(EnlacePrincipal& enlace)
    : DialogoOpciones(enlace, QStringLiteral("RadioCorte"), QColor(255, 255, 225)) {
  auto* raiz = new QVBoxLayout(this);
  const QString si = Mensaje(1219);
  // Picture 0 has every term vanish beyond one radius r0; picture 1 gives each term its own radius
  // r1 … rn.
  const QStringList formulas[2] = {
      {QStringLiteral("F(r) = f1(r) + f2(r) + … + fn(r)"),
       QStringLiteral("f1(r) = 0, f2(r) = 0, …, fn(r) = 0   ") + si + QStringLiteral(" r > r0")},
      {QStringLiteral("F(r) = f1(r) + f2(r) + … + fn(r)"),
       QStringLiteral("f1(r) = 0   ") + si + QStringLiteral(" r > r1"),
       QStringLiteral("f2(r) = 0   ") + si + QStringLiteral(" r > r2"),
       QStringLiteral("fn(r) = 0   ") + si + QStringLiteral(" r > rn")}};
  for (int i = 0; i < 2; ++i) {
    Option1[i] = new QRadioButton(Mensaje(1220 + i), this);
    Option1[i]->setObjectName(NombreIndice(QStringLiteral("Option1"), i));
    // A click on the picture goes through ElegirOpcion, so it checks the radio button exactly as a
    // click on the button would.
    auto* dibujo = new Imagen(this, i == 0 ? "Picture1" : "Picture2", formulas[i], [this, i] { ElegirOpcion(i); });
    Shape[i] = Marco(this, i == 0 ? "Shape1" : "Shape2", dibujo);
    raiz->addWidget(Option1[i]);
    raiz->addWidget(Shape[i], 0, Qt::AlignLeft);
    connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool si) {
      if (si) Option1_Click(i);
    });
  }
  Command1 = new QPushButton(Mensaje(1038), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  connect(Command1, &QPushButton::clicked, this, &QWidget::close);
  raiz->addWidget(Command1, 0, Qt::AlignRight);
  AceptarConEnter(this, Command1);
  resize(420, sizeHint().height());
  CentrarEnPantalla(this);
  // The mapping is the reverse of the normalisation dialogs: a true ModoRadioCorte selects option
  // 0, one radius for all terms.
  ElegirOpcion(estado().ModoRadioCorte ? 0 : 1);
  setMinimumSize(size().expandedTo(minimumSizeHint()));
}

void RadioCorte::Option1_Click(int indice) {
  auto& g = estado();
  enlace_.AnotarOpcion(objectName(), indice);
  const bool total = indice == 0;
  if (!total) {
    // One radius per term: the radius scan, which varies one total radius, goes off.
    enlace_.PonerColorFondo(QStringLiteral("btscan"), systemOleColor(kColorBtnFace));
    // The scan's radii and interval are zeroed and its flags cleared before RadioSegunScan is
    // called.
    g.RadioInicialScan = g.RadioFinalScan = g.IntervaloScan = 0;
    g.ScanActivo = g.ScanEnCurso = false;
    enlace_.RadioSegunScan();
  }
  Resaltar(Option1[indice], Option1[1 - indice], indice);
  g.ModoRadioCorte = total;
  // The user's choice outlives tab changes; the forced S-BO regime is not a choice.
  if (enlace_.Pestana() != 3) g.ModoRadioCorteAnterior = total;
  enlace_.PonerTexto(QStringLiteral("Label2"), Mensaje(total ? 1222 : 1223));
  enlace_.Habilitar(QStringLiteral("Command18"), !total);
  // Instancia builds the trimming dialog unseen if none exists yet, so its formulas and term
  // chooser follow the mode.
  Recorte::Instancia(enlace_).MostrarModo(total);
  // In total mode the scan button is only re-enabled when Check1 is 1; otherwise its state is left
  // as it was.
  if (!total)
    enlace_.Habilitar(QStringLiteral("btscan"), false);
  else if (enlace_.Valor(QStringLiteral("Check1")) == 1)
    enlace_.Habilitar(QStringLiteral("btscan"), true);
}

}  // namespace krtview
