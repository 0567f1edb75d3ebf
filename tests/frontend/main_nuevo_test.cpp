// File > New project... after a project was opened: the window holds the
// set-up a fresh start holds, so the normalisation tabs show a fresh start's
// defaults and the next Calculate writes the same fit input and project file
// as a fresh start's Calculate. The real engine runs each calculation.
#include <QDir>
#include <QFile>

#include <map>

#include "main_fixture.h"
#include "setup/ajuste_inicial.h"

namespace krtview {
namespace {

QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project file: the edited project of the golden files with the keys
// given replaced (every key named is one the file holds).
QByteArray ProyectoCon(const std::map<QString, QString>& claves) {
  QByteArray texto = leer(QStringLiteral(KRT_SOURCE_DIR "/tests/frontend/golden/project_edited.krt"));
  QStringList lineas = QString::fromUtf8(texto).split(QStringLiteral("\r\n"));
  std::size_t usadas = 0;
  for (QString& l : lineas) {
    const qsizetype igual = l.indexOf(QLatin1Char('='));
    if (igual < 0) continue;
    const auto c = claves.find(l.left(igual));
    if (c == claves.end()) continue;
    l = c->first + QLatin1Char('=') + c->second;
    ++usadas;
  }
  EXPECT_EQ(usadas, claves.size());
  return lineas.join(QStringLiteral("\r\n")).toUtf8();
}

class NuevoProyecto : public VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    InstalarMotorReal();
  }

  // The normalisation tabs visited, then the STO tab again: each shows the
  // menu's default for it, as in a fresh start, whatever an opened project
  // chose.
  void recorrerPestanas() {
    w->SSTab4->setCurrentIndex(kGTO);
    EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
    EXPECT_EQ(w->Text21->text(), Mensaje(1218));
    w->SSTab4->setCurrentIndex(kSBO);
    EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
    EXPECT_EQ(w->Text22->text(), Mensaje(1279));
    w->SSTab4->setCurrentIndex(kSTO);
    EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
    EXPECT_FALSE(w->Menu_Norm_Fr->isChecked());
  }

  // Calculate, which names the project "p" when none is open and ends
  // well; the fit input and the project file it wrote.
  std::pair<QByteArray, QByteArray> calcular() {
    falsos.mensajes.clear();
    falsos.respuestasInputBox = {QStringLiteral("p")};
    w->btcalcular->click();
    for (const auto& m : falsos.mensajes) ADD_FAILURE() << m.texto.toStdString();
    EXPECT_FALSE(estado().ErrorCalculo) << w->rtbres->toPlainText().toStdString();
    const QString carpeta = trabajo() + QStringLiteral("/p/");
    return {leer(carpeta + QStringLiteral("p.DAT")), leer(carpeta + QStringLiteral("project.krt"))};
  }
};

struct CasoAbierto {
  const char* nombre;
  std::map<QString, QString> claves;
};

// Projects of each kind, with what the next set-up could inherit.
const CasoAbierto kAbiertos[] = {
    {"GTO normalised, soft fall, radius scan, fit-criterion power, triangular Monte Carlo, 3 Gaussians", {}},
    {"STO, Monte Carlo off", {{"FUNCTION OPTION", "0"}, {"NORMALIZED", "0"}, {"MC OPTION", "0"}, {"SCAN", "0"}}},
    {"GSTO normalised", {{"FUNCTION OPTION", "2"}, {"NORMALIZED", "1"}, {"CUTTING OPTION", "0"}, {"SCAN", "0"}}},
    {"GTO not normalised", {{"FUNCTION OPTION", "1"}, {"NORMALIZED", "0"}, {"NORMGTO", "0"}, {"NORMGTO_A", "0"}}},
    {"S-BO not normalised",
     {{"FUNCTION OPTION", "3"}, {"NORMALIZED", "0"}, {"NORMBO", "0"}, {"NORMBO_A", "0"}, {"BO_A", "2.0,3"},
      {"BOCi", "1,2"}, {"BO_POTR", "0,1"}, {"BO_Xi", "2,2"}, {"R_RECT", "0"}, {"SCAN", "0"}}},
    {"STO, one radius per term, hard fall",
     {{"FUNCTION OPTION", "0"}, {"STOCi", "1,2"}, {"STOALPHA", "1,2"}, {"STOPOT", "0,0"}, {"R_RECT", "0"},
      {"R_RECT_A", "0"}, {"RADIUS", "4.5,3.5"}, {"BOX", "H"}, {"FUNC_DELTA 1", "1"}, {"FUNC_DELTA 2", "0.5"},
      {"CUTTING TYPE", "1"}, {"SCAN", "0"}, {"SCAN_C", "0"}}},
    {"one radius, cut", {{"BOX", "T"}, {"DELTA", "0"}, {"CUTTING TYPE", "2"}, {"SCAN", "0"}}},
    {"Monte Carlo edited, method 6, exit option 2",
     {{"MC MODIFYED", "1"}, {"MC INITIAL INTERVAL 1", "0.5"}, {"MC APPLYED 2", "0"}, {"MC NPOINTS", "1000"},
      {"CALCULATION METHOD", "6"}, {"CRITERIA", "2"}, {"EXIT", "12"}}},
    {"automatic exponents", {{"AUTOMATIC EXP", "Y"}, {"EXPONENTS", "auto"}}},
    {"plot choices", {{"DRAW1", "1"}, {"DRAW2", "0"}, {"DRAW3", "0"}, {"DRAW TYPE", "1"}, {"TAB OPTIONS", "2"},
                      {"TAB GRAFICA", "1"}, {"WITH FIT CRITERIA ", "0"}}},
};

TEST_F(NuevoProyecto, NewAfterAnOpenedProjectCalculatesAsAFreshStart) {
  nuevaSesion();
  recorrerPestanas();
  const auto [datFresco, krtFresco] = calcular();
  ASSERT_FALSE(datFresco.isEmpty());
  ASSERT_FALSE(krtFresco.isEmpty());

  // The tabulated data file a project on the FDP tab opens.
  const QString tabla = dir.filePath(QStringLiteral("tabla.dat"));
  {
    QFile f(tabla);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3\n0.1 0.9 0 0\n0.5 0.6 0 0\n1.0 0.3 0 0\n");
  }
  std::vector<CasoAbierto> casos(std::begin(kAbiertos), std::end(kAbiertos));
  casos.push_back({"FDP with its table", {{"FUNCTION OPTION", "4"}, {"FDP DATA FILE", tabla}, {"FDP ACCEPTED", "1"}}});

  for (const CasoAbierto& c : casos) {
    SCOPED_TRACE(c.nombre);
    QDir(trabajo() + QStringLiteral("/p")).removeRecursively();
    const QString ruta = dir.filePath(QStringLiteral("abierto.krt"));
    {
      QFile f(ruta);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(ProyectoCon(c.claves));
    }
    nuevaSesion();
    ASSERT_TRUE(w->AbrirProyecto(ruta));
    falsos.respuestasInputBox = {QStringLiteral("p")};
    w->Nuevo->trigger();
    ASSERT_EQ(estado().NombreProyecto, QStringLiteral("p"));
    recorrerPestanas();
    const auto [dat, krt] = calcular();
    EXPECT_EQ(dat.toStdString(), datFresco.toStdString());
    EXPECT_EQ(krt.toStdString(), krtFresco.toStdString());
  }
}

// The one reset of the shared state: the set-up back to a fresh start's,
// fields nobody named included; the language, the folders and the project,
// the plot's curves and the Gaussian job kept.
TEST(AjusteInicial, ResetsTheSetUpAndKeepsTheRest) {
  reiniciarEstado();
  Estado& g = estado();
  g.IdiomaActual = QString::fromUtf8("Español");
  g.CarpetaTrabajo = QStringLiteral("/w/");
  g.CarpetaProyecto = QStringLiteral("/w/p/");
  g.NombreProyecto = QStringLiteral("p");
  g.PrincipalIniciado = 1;
  g.Curvas[2].NumPuntos = 7;
  g.FactorCurva[1] = QStringLiteral("3");
  g.EstadoGaussian = 3;
  g.RutaGaussian = QStringLiteral("g09");
  // A set-up an opened project and a run leave.
  g.NormMenuPorDefecto = false;
  g.NormGTO = g.NormGTOAnterior = true;
  g.NormBO = false;
  g.ModoRadioCorte = false;
  g.TipoRecorte = g.TipoRecorteAnterior = QStringLiteral("H");
  g.DeltaRecorte = 0.5;
  g.TerminosF[3].delta = QStringLiteral("1");
  g.TerminosF[3].radioCorte = QStringLiteral("4");
  g.ScanActivo = true;
  g.RadioInicialScan = 2;
  g.IteracionesScan = 4;
  g.ExpAutomaticos = QStringLiteral("Y");
  g.ExpFijos[4] = true;
  g.MCModificado = true;
  g.MCPendiente = false;
  g.IntervaloMCFinal[20] = 9;
  g.ConCriterioPotencia = true;
  g.FDPAceptado = true;
  g.FicheroFDP = QStringLiteral("/d.dat");
  g.TerminosG[1].exponente = QStringLiteral("2");
  g.VeniaDeBO = true;
  g.RestaurarRadio = true;

  ReiniciarAjuste(g);

  EXPECT_EQ(g.IdiomaActual, QString::fromUtf8("Español"));
  EXPECT_EQ(g.CarpetaTrabajo + g.CarpetaProyecto + g.NombreProyecto, "/w//w/p/p");
  EXPECT_EQ(g.PrincipalIniciado, 1);
  EXPECT_EQ(g.Curvas[2].NumPuntos, 7);
  EXPECT_EQ(g.FactorCurva[1], "3");
  EXPECT_EQ(g.EstadoGaussian, 3);
  EXPECT_EQ(g.RutaGaussian, "g09");

  EXPECT_TRUE(g.NormMenuPorDefecto);
  EXPECT_FALSE(g.NormGTO || g.NormGTOAnterior);
  EXPECT_TRUE(g.NormBO && g.NormBOAnterior);
  EXPECT_TRUE(g.ModoRadioCorte && g.ModoRadioCorteAnterior);
  EXPECT_EQ(g.TipoRecorte + g.TipoRecorteAnterior, "NT");
  EXPECT_EQ(g.DeltaRecorte, 0.0);
  EXPECT_EQ(g.TerminosF[3].delta + g.TerminosF[3].radioCorte + g.TerminosF[100].radioCorte, "02525");
  EXPECT_FALSE(g.ScanActivo);
  EXPECT_EQ(g.RadioInicialScan + g.IteracionesScan, 0.0);
  EXPECT_EQ(g.ExpAutomaticos, "N");
  EXPECT_FALSE(g.ExpFijos[4]);
  EXPECT_FALSE(g.MCModificado);
  EXPECT_TRUE(g.MCPendiente);
  EXPECT_EQ(g.IntervaloMCInicial[9], 1.0);
  EXPECT_EQ(g.IntervaloMCFinal[9], 2.0);
  EXPECT_EQ(g.IntervaloMCFinal[20], 0.0);
  EXPECT_FALSE(g.ConCriterioPotencia);
  EXPECT_FALSE(g.FDPAceptado);
  EXPECT_EQ(g.FicheroFDP, "");
  EXPECT_EQ(g.TerminosG[1].exponente, "");
  EXPECT_FALSE(g.VeniaDeBO || g.RestaurarRadio);
  EXPECT_EQ(g.NumeroFunciones, 1.0);
  reiniciarEstado();
}

}  // namespace
}  // namespace krtview
