// The start-up splash, the About box and the spherical-harmonics pages: their
// texts, how the splash leaves, and the main window enabled again however the
// other two close.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/ventanas_inicio.h"
#include "foundation/estado.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

// A language file whose message n reads "#n" in the current language.
class DialogsShellVentanas : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ServiciosFalsos falsos;
  void SetUp() override {
    reiniciarEstado();
    // Builds the language file in memory with CRLF line ends. The [language] section makes Test
    // the current language, and each listed number n gets the line "n=#n"; for example, 1038
    // becomes "1038=#1038". A caption then reads as the number of the message it was given.
    QByteArray b = "[language]\r\nlanguage=Test\r\n\r\n[Test]\r\n";
    for (int n : {1,   2,   5,   6,    8,    9,    10,   11,   12,   13,   72,   100, 101,
                  102, 103, 104, 1038, 1196, 1197, 1198, 1199, 1200, 1201, 1202, 1303, 1441, 1442, 1443, 1444, 1445})
      b += QByteArray::number(n) + "=#" + QByteArray::number(n) + "\r\n";
    // A second language that defines only message 1, so the loaded list holds more than one
    // language and the current one has to be picked by name.
    b += "\r\n[Other]\r\n1=other\r\n";
    const QString lng = dir.filePath(QStringLiteral("language.lng"));
    QFile f(lng);
    // The whole array must be written; a short write stops SetUp before the state points at a
    // partial file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(b) == b.size());
    f.close();
    // CargarIdiomas reads the file named here, so the path is set before the call.
    estado().FicheroIdioma = lng;
    CargarIdiomas();
  }
  void TearDown() override {
    // Runs the deferred deletions that windows closed during the test left pending, so they are
    // destroyed before the state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reiniciarEstado();
  }
};

// Returns the text of the label or push button named nombre, looking for a label first. A missing
// control yields "<no control name>" instead of a null dereference, so the failed comparison shows
// which name was missing.
QString texto(QWidget* ventana, const char* nombre) {
  const QString n = QString::fromLatin1(nombre);
  if (auto* l = ventana->findChild<QLabel*>(n)) return l->text();
  if (auto* b = ventana->findChild<QPushButton*>(n)) return b->text();
  return QStringLiteral("<no control %1>").arg(n);
}

// Destroys widgets waiting on deleteLater, so a QPointer to a closed window reads null afterwards.
void borrarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

TEST_F(DialogsShellVentanas, CaptionsAreTheirMessages) {
  // Both callbacks are left empty, since this test only reads captions.
  QPointer<frmSplash> splash = frmSplash::Iniciar({}, {});
  // The parent whose enabled state the three windows change while they are open.
  QWidget principal;
  QPointer<Ayudafrm> acerca = Ayudafrm::Mostrar(&principal);
  QPointer<Extras> extras = Extras::Mostrar(&principal);
  QPointer<frmIdioma> editor = frmIdioma::Mostrar(&principal);
  const struct {
    QWidget* ventana;
    const char* control;
    const char* esperado;
  } casos[] = {
      {splash, "lblCompanyProduct", "#100"},
      {splash, "lblProductName", "VEQ-KRT view"},
      {splash, "lblProductDescription", "#101\n#102"},
      {splash, "lblPlatform", "Linux"},
      {splash, "lblWarning", "#104"},
      {splash, "lblVersion", "#103"},
      {acerca, "Label2_0", "VEQ-KRT view"},
      {acerca, "Label2_1", "#103"},
      {acerca, "Label2_2", "#1303"},
      {acerca, "Command1", "#1038"},
      {extras, "Label1_0", "#1196"},
      {extras, "Label1_1", "#1197"},
      {extras, "Label1_2", "#1201"},
      {extras, "Label1_3", "#1198"},
      {extras, "Label1_4", "#1199"},
      {extras, "Label2", "#1200"},
      {extras, "Command1_0", ">>"},
      {extras, "Command1_1", "<<"},
      {editor, "btguardar", "#12"},
      {editor, "btnuevo", "#11"},
      {editor, "btimprimir", "#13"},
  };
  // The control name is streamed with each failure so the failing case can be told apart.
  for (const auto& c : casos) EXPECT_EQ(texto(c.ventana, c.control), QString::fromUtf8(c.esperado)) << c.control;
  // The credit lines: messages 1441 to 1444 on the splash, 1441 to 1445 in the About box.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Label%1").arg(i))->text(), QStringLiteral("#%1").arg(1440 + i));
  // The About box numbers its credit labels from 0: Label1_0 to Label1_4 carry messages 1441 to
  // 1445.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(acerca->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i))->text(), QStringLiteral("#%1").arg(1441 + i));
  EXPECT_EQ(extras->windowTitle(), QStringLiteral("#1196"));
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("#1"));
  EXPECT_EQ(editor->Celda(0, 0), QStringLiteral("#1"));
  EXPECT_EQ(editor->Celda(0, 1), QStringLiteral("Test"));
  // Of the two headers checked, only column 1's is expected to be bold.
  EXPECT_TRUE(
      editor->findChild<QTableWidget*>(QStringLiteral("MSFlexIdiomas"))->horizontalHeaderItem(1)->font().bold());
  EXPECT_FALSE(
      editor->findChild<QTableWidget*>(QStringLiteral("MSFlexIdiomas"))->horizontalHeaderItem(2)->font().bold());
  // Closed here so that TearDown's flush of deferred deletions takes them before the state is
  // reset.
  for (QWidget* w : std::initializer_list<QWidget*>{splash, acerca, extras, editor}) w->close();
}

TEST_F(DialogsShellVentanas, SplashLoadsTheLanguagesAndLeavesOnce) {
  // A Clic is expected to end the splash; a ClicSinEfecto lands on a control that must leave it
  // showing.
  enum Accion { Tic, Clic, ClicSinEfecto };
  const struct {
    const char* caso;
    std::vector<std::pair<Accion, const char*>> pasos;
    int tickDeSalida;  // ticks after which the main window is shown; 0: by a click
  } casos[] = {
      {"five ticks", {}, 5},
      {"click on the version", {{Clic, "lblVersion"}}, 0},
      {"click on the frame", {{Clic, "fraMainFrame"}}, 0},
      {"click on a picture", {{Clic, "Image2"}}, 0},
      {"click on the first credit line", {{Clic, "Label1"}}, 0},
      {"the description and the last credits do nothing",
       {{ClicSinEfecto, "lblProductDescription"}, {ClicSinEfecto, "Label3"}, {ClicSinEfecto, "Label4"}},
       5},
      {"two clicks", {{Clic, "lblWarning"}, {Clic, "lblProductName"}}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Set again for each case because the splash loads the languages itself at start, which is
    // what llenados counts.
    estado().FicheroIdioma = dir.filePath(QStringLiteral("language.lng"));
    int llenados = 0, mostrados = 0;
    std::vector<ElementoMenuIdioma> menu;
    QPointer<frmSplash> s = frmSplash::Iniciar(
        [&](const std::vector<ElementoMenuIdioma>& m) {
          ++llenados;
          menu = m;
        },
        [&] { ++mostrados; });
    ASSERT_TRUE(s);
    EXPECT_EQ(llenados, 1);
    // The menu has four entries: the first is the current language Test, checked, and the fourth
    // carries message 2's text.
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].Caption, QStringLiteral("Test"));
    EXPECT_TRUE(menu[0].Checked);
    EXPECT_EQ(menu[3].Caption, QStringLiteral("#2"));
    EXPECT_TRUE(s->isVisible());
    for (const auto& [accion, control] : c.pasos) {
      // s is a QPointer and reads null once an earlier click has ended the splash.
      QWidget* w = s ? s->findChild<QWidget*>(QString::fromLatin1(control)) : nullptr;
      if (!w) continue;  // already gone after an earlier click
      QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
      if (accion == ClicSinEfecto) {
        EXPECT_EQ(mostrados, 0) << control;
      }
    }
    // Trace for a five-tick case: 4000 leaves the main window still unshown and the splash
    // visible, then 1000 more reaches the exit and shows it.
    if (c.tickDeSalida > 0) {
      falsos.AvanzarReloj(4000);
      EXPECT_EQ(mostrados, 0);
      EXPECT_TRUE(s && s->isVisible());
      falsos.AvanzarReloj(1000);
    }
    // Whether it was reached by a click or by ticks, the show callback ran exactly once.
    EXPECT_EQ(mostrados, 1);
    // A click or a tick arriving late changes nothing.
    if (s) QTest::mouseClick(s->findChild<QWidget*>(QStringLiteral("lblVersion")), Qt::LeftButton);
    // A long advance after the exit must not start a second show.
    falsos.AvanzarReloj(10000);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(llenados, 1);
    borrarPendientes();
    // The splash removes itself through a deferred deletion, which only takes effect after the
    // flush.
    EXPECT_TRUE(s.isNull());
  }
}

TEST_F(DialogsShellVentanas, AboutAndHarmonicsEnableTheMainWindowHoweverTheyClose) {
  enum Fin { Boton, Cerrar, Escape };
  // Window 0 is the About box and window 1 is the harmonics pages.
  for (int ventana : {0, 1}) {
    for (Fin fin : {Boton, Cerrar, Escape}) {
      SCOPED_TRACE(testing::Message() << "window " << ventana << " way " << fin);
      QWidget principal;
      QPointer<QWidget> w;
      if (ventana == 0)
        w = Ayudafrm::Mostrar(&principal);
      else
        w = Extras::Mostrar(&principal);
      // Mostrar disables the parent as soon as the window opens.
      EXPECT_FALSE(principal.isEnabled());
      if (fin == Boton && ventana == 0)
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
      // The harmonics window has no closing button, so this case clicks a page button, checks that
      // the parent is still disabled, and then closes the window.
      if (fin == Boton && ventana == 1) {
        // The page buttons do not close; the window's close box does.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1_0")), Qt::LeftButton);
        EXPECT_FALSE(principal.isEnabled());
        w->close();
      }
      if (fin == Cerrar) w->close();
      if (fin == Escape) QTest::keyClick(w, Qt::Key_Escape);
      // However the window closed, the parent must be enabled again.
      EXPECT_TRUE(principal.isEnabled());
      borrarPendientes();
      EXPECT_TRUE(w.isNull());
    }
  }
}

TEST_F(DialogsShellVentanas, EitherPageButtonTogglesThePage) {
  QWidget principal;
  // Set to 1 before opening to check that a new window ignores it and starts at page 0.
  estado().PaginaExtras = 1;  // a new window starts on the first page regardless
  QPointer<Extras> e = Extras::Mostrar(&principal);
  auto* pagina1 = e->findChild<QWidget*>(QStringLiteral("Picture1_0"));
  auto* pagina2 = e->findChild<QWidget*>(QStringLiteral("Picture1_1"));
  auto* explicacion = e->findChild<QLabel*>(QStringLiteral("Label2"));
  const struct {
    const char* boton;
    int pagina;
  } pasos[] = {{nullptr, 0},      {"Command1_1", 1}, {"Command1_1", 0},
               {"Command1_0", 1}, {"Command1_1", 0}, {"Command1_0", 1}};
  // Trace: starting at 0, Command1_1 goes to 1, then back to 0; Command1_0 goes to 1, and so on.
  // Either button flips the page whichever one it shows.
  for (const auto& p : pasos) {
    if (p.boton) QTest::mouseClick(e->findChild<QPushButton*>(QString::fromLatin1(p.boton)), Qt::LeftButton);
    EXPECT_EQ(estado().PaginaExtras, p.pagina);
    EXPECT_EQ(pagina1->isVisible(), p.pagina == 0);
    EXPECT_EQ(pagina2->isVisible(), p.pagina == 1);
    // Page 0 explains itself with message 1200 and page 1 with message 1202.
    EXPECT_EQ(explicacion->text(), p.pagina == 0 ? QStringLiteral("#1200") : QStringLiteral("#1202"));
  }
  e->close();
}

TEST_F(DialogsShellVentanas, PicturesOfTheWindowsAreSaved) {
  const QString carpeta = dir.filePath(QStringLiteral("pantallas"));
  // Writes one PNG per window into the folder, with the harmonics window taken once for each of
  // its pages.
  GuardarPantallasInicio(carpeta);
  for (const char* nombre : {"frmSplash", "Ayudafrm", "Extras-1", "Extras-2", "frmIdioma"}) {
    const QImage img(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    EXPECT_FALSE(img.isNull()) << nombre;
    // A width over 200 pixels catches a grab of a collapsed or empty window.
    EXPECT_GT(img.width(), 200) << nombre;
  }
  // Once the pictures are saved, no language editor is left open and the harmonics page is back at
  // 0.
  EXPECT_EQ(frmIdioma::Abierto(), nullptr);
  EXPECT_EQ(estado().PaginaExtras, 0);
}

// Runs against the installed language file, not the fixture's. Every message these windows use
// must be non-empty in both shipped languages.
TEST(DialogsShellIdiomasInstalados, BothShippedLanguagesHoldTheWindowsMessages) {
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  CargarIdiomas();
  for (const QString& idioma : {QStringLiteral("English"), QStringLiteral("Español")}) {
    estado().IdiomaActual = idioma;
    for (int n : {1,   5,   6,   8,    9,    10,   11,   12,   13,   72,   100,  101,
                  102, 103, 104, 1038, 1196, 1197, 1198, 1199, 1200, 1201, 1202, 1303, 1441, 1442, 1443, 1444, 1445})
      EXPECT_FALSE(Mensaje(n).isEmpty()) << idioma.toStdString() << " " << n;
  }
  // This is a plain TEST with no TearDown, so it resets the shared state itself.
  reiniciarEstado();
}
