// The main window as it starts and after File > New: captions, the state of
// its controls and shared variables, and the work folder.
#include <QApplication>
#include <QDirIterator>
#include <set>
#include <QMenuBar>
#include <QRegularExpression>

#include <functional>
#include <optional>

#include "FILES/builtin_messages.h"
#include "foundation/idiomas.h"
#include "foundation/ini.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

struct Caso {
  const char* que;
  std::function<QString(principal&)> valor;
  QString esperado;
};

QString si(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

void Comprobar(principal& w, const std::vector<Caso>& casos) {
  for (const Caso& c : casos) EXPECT_EQ(c.valor(w), c.esperado) << c.que;
}

}  // namespace

TEST_F(VentanaPrincipal, EveryCaptionIsItsMessageAndFixedTextsStay) {
  IdiomaDeNumeros(1, 2200);
  Arrancar();
  const std::vector<Caso> casos = {
      {"title", [](principal& w) { return w.windowTitle(); }, "VEQ-KRT view"},
      {"Label1", [](principal& w) { return w.Label1->text(); }, "#20"},
      {"Label4", [](principal& w) { return w.Label4->text(); }, "#23:"},
      {"Text3", [](principal& w) { return w.Text3->headerCaption(); }, "#24"},
      {"text4", [](principal& w) { return w.text4->headerCaption(); }, "#25"},
      {"text5", [](principal& w) { return w.text5->headerCaption(); }, "#26"},
      {"textextend2", [](principal& w) { return w.textextend2->headerCaption(); }, "#1340"},
      {"Label10", [](principal& w) { return w.Label10->text(); }, "#27\n#28"},
      {"btcalcular", [](principal& w) { return w.btcalcular->text(); }, "#29"},
      {"btstop", [](principal& w) { return w.btstop->text(); }, "#29"},
      {"btstop heading", [](principal& w) { return w.btstop->Encabezado(); }, "#1440"},
      {"bitAbrirGG", [](principal& w) { return w.bitAbrirGG->text(); }, "#29"},
      {"btidioma", [](principal& w) { return w.btidioma->text(); }, "#1"},
      {"bthelp", [](principal& w) { return w.bthelp->text(); }, "#30"},
      {"Label11", [](principal& w) { return w.Label11->text(); }, " #1330"},
      {"Text21", [](principal& w) { return w.Text21->text(); }, "#1217"},
      {"Text22", [](principal& w) { return w.Text22->text(); }, "#1279"},
      {"Check1", [](principal& w) { return w.Check1->text(); }, "#1040"},
      {"Label2", [](principal& w) { return w.Label2->text(); }, "#1222"},
      {"btrecorta", [](principal& w) { return w.btrecorta->text(); }, "#1043"},
      {"btscan", [](principal& w) { return w.btscan->text(); }, "#1044"},
      {"Label15", [](principal& w) { return w.Label15->text(); }, "#1144"},
      {"Csalida1", [](principal& w) { return w.Csalida[1]->text(); }, "#1145"},
      {"Csalida2", [](principal& w) { return w.Csalida[2]->text(); }, "#1146"},
      {"Csalida3", [](principal& w) { return w.Csalida[3]->text(); }, "#1057"},
      {"Label16", [](principal& w) { return w.Label16->text(); }, "#1147"},
      {"Label17", [](principal& w) { return w.Label17->text(); }, "1.0 E- "},
      {"Label6", [](principal& w) { return w.Label6->text(); }, "#1054"},
      {"Tipo0", [](principal& w) { return w.Tipo_Calculo[0]->text(); }, "#1056"},
      {"Tipo1", [](principal& w) { return w.Tipo_Calculo[1]->text(); }, "#1258"},
      {"Tipo2", [](principal& w) { return w.Tipo_Calculo[2]->text(); }, "#1259"},
      {"Tipo3", [](principal& w) { return w.Tipo_Calculo[3]->text(); }, "#1260"},
      {"Tipo4", [](principal& w) { return w.Tipo_Calculo[4]->text(); }, "#1055"},
      {"Tipo5", [](principal& w) { return w.Tipo_Calculo[5]->text(); }, "#1392"},
      {"Label18", [](principal& w) { return w.Label18->text(); }, "#1261"},
      {"Check3", [](principal& w) { return w.Check3->text(); }, "#1272"},
      {"Command4", [](principal& w) { return w.Command4->text(); }, "+"},
      {"Label20", [](principal& w) { return w.Label20->text(); }, "#1267"},
      {"OPTMC0", [](principal& w) { return w.OPTMC[0]->text(); }, "#1264"},
      {"OPTMC1", [](principal& w) { return w.OPTMC[1]->text(); }, "#1265"},
      {"Label8", [](principal& w) { return w.Label8->text(); }, "#1045"},
      {"Func0", [](principal& w) { return w.Func_Dibujo[0]->text(); }, "#1046"},
      {"Func1", [](principal& w) { return w.Func_Dibujo[1]->text(); }, "#1048"},
      {"Func2", [](principal& w) { return w.Func_Dibujo[2]->text(); }, "#1047"},
      {"btfunction", [](principal& w) { return w.btfunction->text(); }, "#1049"},
      {"Label5", [](principal& w) { return w.Label5->text(); }, "#1050"},
      {"Combo1", [](principal& w) { return w.Combo1->itemText(0) + "|" + w.Combo1->itemText(1); }, "Romberg|#1051"},
      {"btgaussian", [](principal& w) { return w.btgaussian->text(); }, "#1053"},
      {"Label7", [](principal& w) { return w.Label7->text(); }, "Gaussian:"},
      {"Label9", [](principal& w) { return w.Label9[0]->text() + w.Label9[1]->text() + w.Label9[2]->text(); },
       "#1052#1125#1126"},
      {"SSTab1", [](principal& w) { return w.SSTab1->tabText(0) + w.SSTab1->tabText(1) + w.SSTab1->tabText(2); },
       "#1035#1036#1037"},
      {"SSTab2", [](principal& w) { return w.SSTab2->tabText(0) + w.SSTab2->tabText(1); }, "#1173#1174"},
      {"SSTab3", [](principal& w) { return w.SSTab3->tabText(0); }, ""},
      {"SSTab4",
       [](principal& w) {
         QStringList t;
         for (int i = 0; i < 5; ++i) t << w.SSTab4->tabText(i);
         return t.join('|');
       },
       "STO|GTO|GSTO|S-BO|FDP"},
      {"SSTab5", [](principal& w) { return w.SSTab5->tabText(0); }, "GTO"},
      {"plot", [](principal& w) {
         return w.ctrgraficas1->ImgToolTip() + w.ctrgraficas1->TituloCaption() + w.ctrgraficas1->CopyCaption() +
                w.ctrgraficas1->PrintCaption() + w.ctrgraficas1->LeyendXCaption() + w.ctrgraficas1->LeyendYCaption();
       },
       "#50#51#52#13rF(r)"},
      {"menus",
       [](principal& w) {
         return w.archivo->title() + w.Nuevo->text() + w.Abrir->text() + w.Guardar->text() + w.SalKRT->text() +
                w.Menu_Norm->title() + w.Menu_Norm_Fr->text() + w.Menu_NoNorm_Fr->text() + w.Ver->title() +
                w.PeriodTab->text() + w.AyudaMenu->title() + w.Ayuda->text() + w.AcercaDe->text();
       },
       "#1094#1168#1169#1170#1210#1338#1337#1336#1171#1087#1172#1172#1304"},
      {"espacio", [](principal& w) { return w.espacio->text(); }, QString(44, QChar(0x00A0))},
      {"language items",
       [](principal& w) { return w.mnuidiomas[1]->text() + "|" + w.mnuidiomas[3]->text() + "|" + si(w.mnuidiomas[4]->isVisible()); },
       "Numbers|#2|0"},
  };
  Comprobar(*w, casos);
}

TEST_F(VentanaPrincipal, EveryMessageTheMainWindowUsesIsInBothShippedLanguages) {
  // The numbers: those the sources look up, and those the captions show
  // under a file whose message n reads "#n".
  std::set<int> numeros;
  const QRegularExpression mensaje(QStringLiteral("Mensaje\\((\\d+)\\)"));
  for (const char* carpeta : {"/frontend/main", "/frontend/setup"}) {
    QDirIterator it(QStringLiteral(KRT_SOURCE_DIR) + QLatin1String(carpeta), {"*.cpp"});
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      auto m = mensaje.globalMatch(QString::fromUtf8(f.readAll()));
      while (m.hasNext()) numeros.insert(m.next().captured(1).toInt());
    }
  }
  IdiomaDeNumeros(1, 2200);
  Arrancar();
  const QRegularExpression marca(QStringLiteral("#(\\d+)"));
  auto recoger = [&](const QString& t) {
    auto m = marca.globalMatch(t);
    while (m.hasNext()) numeros.insert(m.next().captured(1).toInt());
  };
  for (QWidget* c : w->findChildren<QWidget*>()) {
    for (const char* p : {"text", "title"}) recoger(c->property(p).toString());
    if (auto* t = qobject_cast<QTabWidget*>(c))
      for (int i = 0; i < t->count(); ++i) recoger(t->tabText(i));
  }
  for (QAction* a : w->findChildren<QAction*>()) recoger(a->text());
  ASSERT_GT(numeros.size(), 60u);
  const QString enviado = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");
  for (int n : numeros)
    for (const char* seccion : {"English", "Español"})
      EXPECT_FALSE(LeerIni(enviado, QString::fromUtf8(seccion), QString::number(n)).isEmpty())
          << "message " << n << " in " << seccion;
}

namespace {

// The state a start-up leaves, and a reset after a new project; normGTO:
// the live and the kept Gaussian normalisation.
std::vector<Caso> EstadoInicial(const QString& iteraciones, const QString& salida, const QString& curvas,
                                const QString& normGTO = QStringLiteral("00")) {
  auto& g = estado();
  return {
      {"Text12", [](principal& w) { return w.Text12->text(); }, "1.0"},
      {"Text2", [](principal& w) { return w.Text2->text(); }, "1.0"},
      {"Text1", [](principal& w) { return w.Text1->text(); }, "0"},
      {"Text10", [](principal& w) { return w.Text10->text(); }, "1.0"},
      {"Textextend1", [](principal& w) { return w.Textextend1->text(); }, "1.0"},
      {"Text11", [](principal& w) { return w.Text11->text(); }, "0"},
      {"GSTO", [](principal& w) { return w.Text13->text() + w.Text14->text() + w.Text15->text() + w.Text16->text(); },
       "1.01.01.00"},
      {"S-BO", [](principal& w) { return w.Text17->text() + "|" + w.Text18->text() + "|" + w.Text19->text() + "|" + w.Text20->text(); },
       "1.0|1.0|0|3"},
      {"Text3", [](principal& w) { return w.Text3->text(); }, "1"},
      {"text4", [](principal& w) { return w.text4->text(); }, "0"},
      {"text5", [](principal& w) { return w.text5->text(); }, iteraciones},
      {"Text8", [](principal& w) { return w.Text8->text() + si(w.Text8->isEnabled()); }, "1.01"},
      {"Text7", [](principal& w) { return w.Text7->text() + si(w.Text7->isVisibleTo(&w)); }, "0"},
      {"Text6", [](principal& w) { return w.Text6->text() + si(w.Text6->isEnabled()); }, "25.00"},
      {"Check1", [](principal& w) { return si(w.Check1->isChecked()) + si(w.Check1->isEnabled()); }, "01"},
      {"trimming off",
       [](principal& w) {
         return si(w.Label2->isEnabled()) + si(w.Command17->isEnabled()) + si(w.Command18->isEnabled()) +
                si(w.btrecorta->isEnabled()) + si(w.btscan->isEnabled());
       },
       "00000"},
      {"Csalida", [](principal& w) { return si(w.Csalida[1]->isChecked()) + si(w.Csalida[2]->isChecked()) + si(w.Csalida[3]->isChecked()); }, "100"},
      {"Vsalida", [](principal& w) { return QString::number(w.Vsalida->value()) + si(w.Vsalida->isEnabled()); }, salida + "1"},
      {"method", [](principal& w) { return QString::number(w.grupoMetodo->checkedId()) + si(w.Tipo_Calculo[0]->font().bold()); }, "01"},
      {"Check3", [](principal& w) { return si(w.Check3->isChecked()) + si(w.Combo2->isEnabled()); }, "11"},
      {"Combo2",
       [](principal& w) {
         QStringList t;
         for (int i = 0; i < w.Combo2->count(); ++i) t << w.Combo2->itemText(i);
         return t.join(',') + "|" + w.Combo2->currentText();
       },
       "100,1000,10000,100000,1000000|100"},
      {"OPTMC", [](principal& w) { return QString::number(w.grupoMC->checkedId()); }, "0"},
      // Automatic exponents off: grey with black text, hovered or not.
      {"calcExpAut", [](principal& w) {
         const chameleonButton& b = *w.calcExpAut;
         return QStringLiteral("%1 %2 %3 %4").arg(b.backColor(), 0, 16).arg(b.backOver(), 0, 16).arg(b.foreColor()).arg(b.foreOver());
       },
       "c0c0c0 c0c0c0 0 0"},
      {"Func_Dibujo",
       [](principal& w) {
         return si(w.Func_Dibujo[0]->isChecked()) + si(w.Func_Dibujo[1]->isChecked()) + si(w.Func_Dibujo[2]->isChecked()) +
                si(w.Func_Dibujo[1]->isEnabled());
       },
       curvas},
      {"hidden", [](principal& w) {
         return si(w.Frame7->isVisibleTo(&w)) + si(w.MsgGraph->isVisibleTo(w.ctrgraficas1)) + si(w.textextend2->isVisibleTo(&w)) +
                si(w.Command8->isVisibleTo(&w)) + si(w.btstop->isVisibleTo(&w)) + si(w.btcalcular->isVisibleTo(&w));
       },
       "000001"},
      {"tabs", [](principal& w) { return QString::number(w.SSTab1->currentIndex()) + QString::number(w.SSTab4->currentIndex()); }, "00"},
      {"menu marks", [](principal& w) { return si(w.Menu_Norm_Fr->isChecked()) + si(w.Menu_NoNorm_Fr->isChecked()); }, "01"},
      {"ExpAutomaticos", [&g](principal&) { return g.ExpAutomaticos; }, "N"},
      {"ModoRadioCorte", [&g](principal&) { return si(g.ModoRadioCorte) + si(g.ModoRadioCorteAnterior); }, "11"},
      {"TipoRecorteAnterior", [&g](principal&) { return g.TipoRecorteAnterior; }, "T"},
      {"NormGTO", [&g](principal&) { return si(g.NormGTO) + si(g.NormGTOAnterior); }, normGTO},
      {"NormBO", [&g](principal&) { return si(g.NormBO) + si(g.NormBOAnterior); }, "11"},
      {"TerminosF", [&g](principal&) { return g.TerminosF[1].radioCorte + g.TerminosF[100].delta; }, "250"},
      {"TipoDibujo", [&g](principal&) { return QString::number(g.TipoDibujo); }, "0"},
  };
}

}  // namespace

TEST_F(VentanaPrincipal, StartUpState) {
  Arrancar();
  auto& g = estado();
  std::vector<Caso> casos = EstadoInicial("500", "10", "1010");
  casos.insert(casos.end(), {
      {"flags", [&g](principal&) { return si(g.NormMenuPorDefecto) + si(g.ConCriterioPotencia) + si(g.VeniaDeBO) + si(g.VeniaDeFDP) + si(g.RestaurarRadio); }, "10000"},
      {"Monte Carlo", [&g](principal&) {
         return QString::number(g.IntervaloMCInicial[9]) + QString::number(g.IntervaloMCFinal[9]) + si(g.MCAplicado[9]) +
                QString::number(g.IntervaloMCInicial[10]) + QString::number(g.IntervaloMCFinal[10]) + si(g.MCAplicado[10]);
       },
       "121000"},
      {"MC flags", [&g](principal&) { return si(g.MCPendiente) + si(g.MCModificado); }, "10"},
      {"trimming", [&g](principal&) { return g.TipoRecorte + QString::number(g.DeltaRecorte); }, "N0"},
      {"project", [&g](principal& w) { return g.CarpetaProyecto + "|" + si(w.archivoc->isVisible()); }, "|0"},
      {"PestanaAnterior", [&g](principal&) { return g.PestanaAnterior; }, "STO"},
      {"ProgresoCalculo", [](principal& w) { return QString::number(w.ProgresoCalculo->value()); }, "0"},
      {"Curvas(1)", [&g](principal& w) {
         const Curva& c = g.Curvas[1];
         return w.ctrgraficas1->NumGraf() + QString::number(c.Visible) + QString::number(c.NumPuntos) +
                QString::number(c.Puntos[2].x) + QString::number(c.TipoAjuste);
       },
       "1-1210"},
  });
  Comprobar(*w, casos);
}

// The row of the run buttons: the progress bar is hidden until a run and
// nothing in the row moves when Stop and the bar come; Stop shows its whole
// caption, wrapped, under its heading, in both languages and at the
// window's smallest size.
TEST_F(VentanaPrincipal, RunRowKeepsItsPlaceAndStopShowsItsWholeCaption) {
  for (const QString& idioma : {QStringLiteral("English"), QString::fromUtf8("Español")}) {
    SCOPED_TRACE(idioma.toStdString());
    ASSERT_NO_FATAL_FAILURE(ArrancarEnIdioma(idioma));
    w->resize(w->minimumSize());
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->ProgresoCalculo->isHidden());
    const QRect fila = w->SSTab3->geometry(), botones = w->botoncontainer->geometry();
    const QRect calcular = w->btcalcular->geometry();

    // What a run shows.
    w->btstop->setText(Mensaje(32));
    w->DesactivarPaneles();
    w->ProgresoCalculo->show();
    QApplication::processEvents();
    EXPECT_EQ(w->SSTab3->geometry(), fila);
    EXPECT_EQ(w->botoncontainer->geometry(), botones);
    EXPECT_EQ(w->btstop->geometry(), calcular);
    EXPECT_GT(w->ProgresoCalculo->width(), 20);
    EXPECT_EQ(w->btstop->LineasTexto().join(QLatin1Char(' ')), Mensaje(32));
    EXPECT_GE(w->btstop->height(), w->btstop->AltoPara(Mensaje(32)));
    EXPECT_GE(w->btstop->LineasTexto().size(), 2);
    EXPECT_EQ(w->btstop->Encabezado(), Mensaje(1440));
    w->ActivarPaneles();
    w.reset();
  }
  EXPECT_EQ(Mensaje(1440), QStringLiteral("Detener"));
}

// From the smallest window to 1600 x 1000 the plot and its four scale
// boxes lie whole within the window.
TEST_F(VentanaPrincipal, PlotLiesWithinTheWindowAtEverySize) {
  Arrancar();
  w->show();
  for (const QSize tam : {w->minimumSize(), QSize(1040, 700), QSize(1600, 1000)}) {
    SCOPED_TRACE(testing::Message() << tam.width() << "x" << tam.height());
    w->resize(tam);
    QApplication::processEvents();
    ASSERT_EQ(w->size(), tam.expandedTo(w->minimumSize()));
    auto dentro = [&](const QWidget* c) { return w->rect().contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size())); };
    EXPECT_TRUE(dentro(w->ctrgraficas1));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(dentro(w->ctrgraficas1->txtescala(k))) << k;
    EXPECT_TRUE(dentro(w->botoncontainer));
  }
}

// The project's caption ends the menu bar: a long name is cut in the middle
// to fit, never moved into the bar's overflow menu; the whole caption is its
// tool tip.
TEST_F(VentanaPrincipal, ALongProjectNameStaysInSightInTheMenuBar) {
  Arrancar();
  w->show();
  QMenuBar* barra = w->menuBar();
  const QWidget* desborde = barra->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
  const QString largo = QString(190, QLatin1Char('a')) + QStringLiteral("&Z");
  for (const QString& nombre : {largo, QStringLiteral("H2")}) {
    falsos.respuestasInputBox = {nombre};
    w->CrearProyecto();
    ASSERT_EQ(estado().NombreProyecto, nombre);
    const QString completo = Mensaje(1276) + " " + nombre;
    for (const QSize tam : {w->minimumSize(), QSize(1280, 800), QSize(1600, 1000)}) {
      SCOPED_TRACE(testing::Message() << nombre.size() << " " << tam.width() << "x" << tam.height());
      w->resize(tam);
      QApplication::processEvents();
      EXPECT_TRUE(desborde == nullptr || desborde->isHidden());
      const QRect r = barra->actionGeometry(w->archivoc);
      EXPECT_LE(r.right(), barra->width() - 1);
      QString texto = w->archivoc->text();
      texto.replace(QStringLiteral("&&"), QStringLiteral("&"));  // an "&" is shown, not a shortcut
      if (nombre.size() < 10) {
        EXPECT_EQ(texto, completo);
      } else {
        EXPECT_TRUE(texto.startsWith(Mensaje(1276) + " aaa")) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("&Z"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QChar(0x2026)));
      }
      EXPECT_EQ(w->archivoc->toolTip(), completo);
    }
  }
}

TEST_F(VentanaPrincipal, NewProjectResetsAScriptedState) {
  Arrancar();
  auto& g = estado();
  // A non-default set-up: trimming on, another method and exit, typed
  // lists, Monte Carlo off, marks and normalisation choices.
  w->Check1->setChecked(true);
  w->Tipo_Calculo[1]->setChecked(true);
  w->Text12->setText("2,3");
  w->Text17->setText("4.5");
  w->Text8->setText("1,2,3");
  w->Text3->setText("3");
  w->text5->setText("77");
  w->Vsalida->setValue(20);
  w->Check3->setChecked(false);
  w->OPTMC[1]->setChecked(true);
  w->Combo2->setCurrentText("1000");
  w->Func_Dibujo[0]->setChecked(false);
  w->SeleccionarNormalizacion(1);
  w->SeleccionarRadioCorte(1);
  g.ExpFijos[2] = true;
  g.ExpAutomaticos = "Y";
  g.TerminosF[5].radioCorte = "9";
  g.TipoRecorteAnterior = "S";
  g.DeltaRecorteAnterior = 1.5;
  g.FDPAceptado = true;
  w->Menu_Norm_Fr->trigger();  // a choice of the user's, as an opened project's is
  g.MCModificado = true;
  w->Command8_Click();  // the fit-criterion power on
  w->rtbres->setPlainText("F(r) report");
  w->SSTab1->setCurrentIndex(2);
  falsos.respuestasInputBox = {QStringLiteral("fresh")};

  w->Nuevo->trigger();

  // The set-up of a fresh start, whatever the window held: the tab walk
  // of clearing the trimming box leaves nothing of its own.
  std::vector<Caso> casos = EstadoInicial("500", "10", "1010");
  casos.insert(casos.end(), {
      {"project", [&g](principal& w) { return g.NombreProyecto + "|" + w.archivoc->text(); }, "fresh|Project: fresh"},
      {"ExpFijos", [&g](principal&) { return si(g.ExpFijos[2]); }, "0"},
      {"TerminosF", [&g](principal&) { return g.TerminosF[5].radioCorte; }, "25"},
      {"Anterior", [&g](principal&) { return g.TipoRecorteAnterior + QString::number(g.DeltaRecorteAnterior); }, "T0"},
      {"FDP", [&g](principal& w) { return si(g.FDPAceptado) + si(w.Text23->isVisibleTo(&w)) + w.Label19->text(); }, "00"},
      {"reports", [](principal& w) { return w.rtbres->toPlainText() + w.MsgGraph->toPlainText(); }, ""},
      {"notices", [](principal& w) { return w.Text21->text() + "|" + w.Text22->text() + "|" + w.Label2->text(); },
       "The Gaussian-type terms are not normalised.|The terms are normalised.|Trimming radius (one for all terms):"},
      {"dialog options", [](principal& w) {
         return QString::number(w.OpcionNormalizacion) + QString::number(w.OpcionNormalizacionBO) +
                QString::number(w.OpcionRadioCorte) + QString::number(w.OpcionRecorte) + w.TextoDeltaRecorte;
       },
       "01020.0000"},
      {"flags", [&g](principal&) { return si(g.NormMenuPorDefecto) + si(g.ConCriterioPotencia) + si(g.VeniaDeBO) + si(g.VeniaDeFDP) + si(g.RestaurarRadio); }, "10000"},
      {"MC flags", [&g](principal&) { return si(g.MCPendiente) + si(g.MCModificado); }, "10"},
      {"trimming", [&g](principal&) { return g.TipoRecorte + QString::number(g.DeltaRecorte); }, "N0"},
      {"PestanaAnterior", [&g](principal&) { return g.PestanaAnterior; }, "STO"},
  });
  Comprobar(*w, casos);
  EXPECT_TRUE(QDir(trabajo() + "/fresh").exists());
}

// Method 1 kept: its handler does not run, and the iterations and the exit
// value are still the start's.
TEST_F(VentanaPrincipal, NewProjectGivesTheStartsIterationsWhenMethodOneWasSelected) {
  Arrancar();
  w->text5->setText("77");
  w->Vsalida->setValue(12);
  falsos.respuestasInputBox = {QStringLiteral("p")};
  w->Nuevo_Click();
  EXPECT_EQ(w->text5->text(), "500");
  EXPECT_EQ(w->Vsalida->value(), 10);
}

TEST_F(VentanaPrincipal, NewProjectCancelledClearsOnlyTheDataFileDisplay) {
  Arrancar();
  auto& g = estado();
  w->Text12->setText("2,3");
  w->Text6->setText("30.0");
  g.FDPAceptado = true;
  g.FicheroFDP = "/tmp/x.dat";
  w->Label19->setText("100 points");
  w->Text23->setText("/tmp/x.dat");
  w->Text23->show();
  w->Nuevo_Click();  // no answer queued: Cancel
  EXPECT_EQ(w->Text12->text(), "2,3");
  EXPECT_EQ(w->Text6->text(), "30.0");
  EXPECT_FALSE(g.FDPAceptado);
  EXPECT_EQ(g.FicheroFDP, "");
  EXPECT_EQ(w->Label19->text(), "");
  EXPECT_EQ(w->Text23->text(), "");
  EXPECT_FALSE(w->Text23->isVisibleTo(w.get()));
}

TEST_F(VentanaPrincipal, WorkFolderIsMadeWithItsParentsInTheHome) {
  ASSERT_FALSE(QDir(casa() + "/Documents").exists());
  Arrancar();
  EXPECT_TRUE(QDir(trabajo()).exists());
  EXPECT_EQ(estado().CarpetaTrabajo, trabajo());
  EXPECT_TRUE(falsos.mensajes.empty());
  // An existing folder is left alone, without a message.
  QFile marca(trabajo() + "/keep.txt");
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.close();
  Arrancar();
  EXPECT_TRUE(QFile::exists(trabajo() + "/keep.txt"));
  EXPECT_TRUE(falsos.mensajes.empty());
}

TEST_F(VentanaPrincipal, WorkFolderThatCannotBeMadeIsReportedOnceAndTheLoadCompletes) {
  QFile estorbo(casa() + "/Documents");  // a file where the folder should be
  ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
  estorbo.close();
  CargarIdiomas();
  w = std::make_unique<principal>();
  w->Form_Load();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].titulo, "File error");
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_EQ(w->SalKRT->text(), "Exit");  // the last steps of the load ran
  EXPECT_FALSE(w->MsgGraph->isVisibleTo(w->ctrgraficas1));
}

// A language section without any message: the window shows the program's
// own texts, in English for a language it does not carry. A program that
// carried none either opens all the same, with empty captions.
TEST_F(VentanaPrincipal, WithoutAnyMessageTheWindowOpensWithTheProgramsTexts) {
  IdiomaDeNumeros(1, 0);  // a language section without keys
  Arrancar();
  EXPECT_EQ(w->SSTab1->tabText(0), TextoPropio(QStringLiteral("English"), QStringLiteral("1035")));
  EXPECT_FALSE(w->Check1->text().isEmpty());
  EXPECT_EQ(w->SSTab4->tabText(3), "S-BO");
  EXPECT_TRUE(falsos.mensajes.empty());

  krt::CARRY_LANGUAGE_FILE("");
  Arrancar();
  krt::CARRY_LANGUAGE_FILE(std::nullopt);
  EXPECT_EQ(w->Label11->text(), " ");
  EXPECT_EQ(w->Check1->text(), "");
  EXPECT_EQ(w->SSTab1->tabText(0), "");
  EXPECT_EQ(w->SSTab4->tabText(3), "S-BO");
  EXPECT_EQ(w->Label17->text(), "1.0 E- ");
  EXPECT_TRUE(falsos.mensajes.empty());
}
