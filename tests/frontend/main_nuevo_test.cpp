// File > New project... after a project was opened: the window holds the
// set-up a fresh start holds, so the normalisation tabs show a fresh start's
// defaults and the next Calculate writes the same fit input and project file
// as a fresh start's Calculate. File > Open after another project: the window
// is what it is when that file is opened first. The real engine runs each
// calculation.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <map>

#include "archivos_prueba.h"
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
    {"a weight and Monte Carlo points of no list item", {{"WEIGHT", "2.5"}, {"MC NPOINTS", "2500"}}},
};

// The projects of kAbiertos and one on the FDP tab with its table.
std::vector<CasoAbierto> CasosAbiertos(const QString& tabla) {
  {
    QFile f(tabla);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("3\n0.1 0.9 0 0\n0.5 0.6 0 0\n1.0 0.3 0 0\n");
  }
  std::vector<CasoAbierto> casos(std::begin(kAbiertos), std::end(kAbiertos));
  casos.push_back({"FDP with its table", {{"FUNCTION OPTION", "4"}, {"FDP DATA FILE", tabla}, {"FDP ACCEPTED", "1"}}});
  return casos;
}

TEST_F(NuevoProyecto, NewAfterAnOpenedProjectCalculatesAsAFreshStart) {
  nuevaSesion();
  recorrerPestanas();
  const auto [datFresco, krtFresco] = calcular();
  ASSERT_FALSE(datFresco.isEmpty());
  ASSERT_FALSE(krtFresco.isEmpty());

  for (const CasoAbierto& c : CasosAbiertos(dir.filePath(QStringLiteral("tabla.dat")))) {
    SCOPED_TRACE(c.nombre);
    QDir(trabajo() + QStringLiteral("/p")).removeRecursively();
    const QString ruta = dir.filePath(QStringLiteral("abierto.krt"));
    PonerBytes(ruta, ProyectoCon(c.claves));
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

// What a window shows of a set-up beyond its project file: the lists and
// boxes a file does not set, the dialogs' options, the report link, and the
// rows of fixed marks, Monte Carlo intervals and term radii past the file's
// counts.
QString Vista(const principal& w) {
  const Estado& g = estado();
  QStringList v;
  for (const QComboBox* c : {w.Combo2, w.Combo1}) {
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    v << QStringLiteral("[%1]").arg(c->currentText());
  }
  v << w.Text7->text() << QString::number(w.Label9Color[0], 16) << w.Label9[0]->toolTip();
  v << QString::number(w.OpcionRecorte) << QString::number(w.OpcionRadioCorte)
    << QString::number(w.OpcionNormalizacion) << QString::number(w.OpcionNormalizacionBO) << w.TextoDeltaRecorte;
  for (int i = 1; i <= 100; ++i)
    v << QString::number(g.ExpFijos[i]) + g.TerminosF[i].radioCorte + QLatin1Char('/') + g.TerminosF[i].delta;
  for (int i = 0; i < 100; ++i)
    v << QStringLiteral("%1-%2:%3").arg(g.IntervaloMCInicial[i]).arg(g.IntervaloMCFinal[i]).arg(g.MCAplicado[i]);
  return v.join(QLatin1Char(' '));
}

TEST_F(NuevoProyecto, AProjectOpenedAfterAnotherIsWhatItIsWhenOpenedFirst) {
  // The project opened: the keys every project file holds and its name;
  // everything else takes the value of a fresh start.
  QByteArray texto = QByteArray(40, '*') + "\r\n[PROJECT PATH]\r\n" + QByteArray(40, '*') + "\r\nFILE NAME=p\r\n";
  for (const char* l : {"TAB OPTIONS=0", "TAB GRAFICA=0", "NORMALIZED=0", "CUTTING OPTION=0", "CUTTING TYPE=2",
                        "DRAW1=1", "DRAW2=0", "DRAW3=1", "DRAW TYPE=0", "MC OPTION=1", "MC NPOINTS=100",
                        "WITH FIT CRITERIA =0", "CALCULATION METHOD=1"})
    texto += QByteArray(l) + "\r\n";
  const QString proyecto = dir.filePath(QStringLiteral("p.krt"));
  {
    QFile f(proyecto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  nuevaSesion();
  ASSERT_TRUE(w->AbrirProyecto(proyecto));
  const QString vistaPrimero = Vista(*w);
  const auto [datPrimero, krtPrimero] = calcular();
  ASSERT_FALSE(datPrimero.isEmpty());

  for (const CasoAbierto& c : CasosAbiertos(dir.filePath(QStringLiteral("tabla.dat")))) {
    SCOPED_TRACE(c.nombre);
    QDir(trabajo() + QStringLiteral("/p")).removeRecursively();
    const QString antes = dir.filePath(QStringLiteral("antes.krt"));
    PonerBytes(antes, ProyectoCon(c.claves));
    nuevaSesion();
    ASSERT_TRUE(w->AbrirProyecto(antes));
    w->Combo1->setCurrentIndex(1);  // the other integral type, as the user may choose
    ASSERT_TRUE(w->AbrirProyecto(proyecto));
    EXPECT_EQ(Vista(*w).toStdString(), vistaPrimero.toStdString());
    const auto [dat, krt] = calcular();
    EXPECT_EQ(dat.toStdString(), datPrimero.toStdString());
    EXPECT_EQ(krt.toStdString(), krtPrimero.toStdString());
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
