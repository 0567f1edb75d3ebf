#include "gaussian/trabajo_gaussian.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios.h"
#include "foundation/sistema.h"
#include "gaussian/basegeneral.h"
#include "gaussian/lineas_gjf.h"
#include "gaussian/ventanas_gaussian.h"

namespace krtview {

using namespace gaussian;

namespace {

bool LeerArchivo(const QString& ruta, std::string& contenido) {
  const auto b = LeerArchivoRegular(ruta);
  if (!b) return false;
  contenido.assign(b->constData(), static_cast<std::size_t>(b->size()));
  return true;
}

bool EscribirArchivo(const QString& ruta, const std::string& contenido, FalloArchivo& fallo) {
  return EscribirArchivoEntero(ruta, QByteArray(contenido.data(), static_cast<qsizetype>(contenido.size())), &fallo);
}

// Error report of the rewriting: critical box titled "Error", job not ready.
void ErrorGjf(PrincipalGaussian& p, const QString& texto) {
  servicios().MsgBox(texto, mb::Critical, "Error");
  MarcarTrabajoListo(p, false);
}

void ErrorArchivo(PrincipalGaussian& p, const FalloArchivo& fallo) {
  MostrarErrorArchivo(fallo);
  MarcarTrabajoListo(p, false);
}

QString Texto(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

EstadoOrbitales& orbitales() {
  static EstadoOrbitales e;
  return e;
}

QString TextoFallo(const Fallo& f) {
  QStringList partes;
  for (int m : f.mensajes) partes << Mensaje(m);
  if (!f.detalle.empty()) partes << Texto(f.detalle);
  return partes.join(' ');
}

QString NombreOut(const QString& nombre) { return nombre.left(std::max<qsizetype>(nombre.size() - 3, 0)) + "out"; }

QString RutaInforme() {
  const auto& g = estado();
  const QString base = QDir(g.CarpetaProyecto).filePath(g.NombreProyecto);
  if (!QFileInfo::exists(base + ".RES") && QFileInfo::exists(base + ".res")) return base + ".res";
  return base + ".RES";
}

void MarcarTrabajoListo(PrincipalGaussian& p, bool listo) {
  estado().EstadoGaussian = listo ? 1 : 0;
  p.MarcarEnlaceTrabajo(listo, listo ? Mensaje(1106) : QString());
  p.ActivarEjecucion(listo);
}

void ElegirFicheroGjf(PrincipalGaussian& p) {
  // Title "Open Gaussian input file", filter "Gaussian input file".
  const QString f = servicios().AbrirArchivo(Mensaje(1538), CarpetaPrograma(),
                                             FiltroArchivos(Mensaje(1125), QStringLiteral("*.gjf")));
  estado().FicheroGjfElegido = f;
  if (f.isEmpty()) return;
  ModificarGjf(p, f);
}

void ModificarGjf(PrincipalGaussian& p, const QString& ficheroGjf) {
  auto& g = estado();
  auto& o = orbitales();
  g.CabeceraGjf.clear();

  // The fitted rows of the last fit.
  const QString informe = RutaInforme();
  std::string texto;
  if (!LeerArchivo(informe, texto)) return ErrorGjf(p, Mensaje(msg::kInformeIlegible) + " " + informe);
  const auto filas = LeerFilasAjuste(texto);
  if (!filas) return ErrorGjf(p, Mensaje(msg::kSinFilas) + " " + informe);
  o.filas = *filas;
  o.NumFunciones = static_cast<int>(filas->size());
  for (int i = 1; i <= 100; ++i)
    g.LineasAjuste[i] = i <= o.NumFunciones ? Texto((*filas)[static_cast<std::size_t>(i - 1)]) : QString();

  std::string entrada;
  if (!LeerArchivo(ficheroGjf, entrada)) return ErrorGjf(p, Mensaje(msg::kEntradaIlegible) + " " + ficheroGjf);
  const ResultadoGjf r = ReescribirGjf(
      entrada, {g.AtomoElegido.toStdString(), o.TipoOrbital.toStdString(), g.NumCapa, *filas});
  if (r.estado == ResultadoGjf::Error) return ErrorGjf(p, TextoFallo(r.fallo));
  o.ListaAtomos = r.atomos;
  o.NumAtomos = static_cast<int>(r.atomos.size());

  // Names, then the project's Gaussian folder.
  g.NombreResGjf = "Res_" + QFileInfo(ficheroGjf).fileName();
  g.NombreOutGaussian = NombreOut(g.NombreResGjf);
  const QString carpeta = QDir(g.CarpetaProyecto).filePath("Gaussian");
  FalloArchivo fallo;
  if (!CrearCarpeta(carpeta, &fallo)) return ErrorArchivo(p, fallo);
  g.FicheroGjfSalida = QDir(carpeta).filePath(g.NombreResGjf);
  g.FicheroGjfGaussian = g.FicheroGjfSalida;

  if (r.estado == ResultadoGjf::SinBase) {
    o.cabecera = r.cabecera;
    o.resto = r.resto;
    g.CabeceraGjf = Texto(r.cabecera);
    MarcarTrabajoListo(p, false);
    gaussian::Fbase::Mostrar(p);
    return;
  }
  if (!EscribirArchivo(g.FicheroGjfSalida, r.salida, fallo)) return ErrorArchivo(p, fallo);
  servicios().MsgBox(Mensaje(1094) + " " + g.FicheroGjfSalida + Mensaje(1093), mb::OKOnly,
                     Mensaje(1094) + " Gaussian");
  MarcarTrabajoListo(p, true);
}

bool IntroducirFb(PrincipalGaussian& p, const QString& baseElegida1, const QString& baseElegida2) {
  auto& g = estado();
  const auto& o = orbitales();
  PeticionBaseGeneral pb;
  pb.cabecera = o.cabecera;
  pb.resto = o.resto;
  pb.atomos = o.ListaAtomos;
  pb.elemento = g.AtomoElegido.toStdString();
  pb.tipo = o.TipoOrbital.toStdString();
  pb.ordinal = g.NumCapa;
  pb.filas = o.filas;
  pb.familiaElegido = baseElegida1.toStdString();
  pb.familiaOtros = baseElegida2.toStdString();
  const ResultadoGjf r = EscribirBaseGeneral(pb);
  if (r.estado != ResultadoGjf::Escrito) {
    servicios().MsgBox(TextoFallo(r.fallo), mb::Critical, "Error");
    return false;
  }
  g.FicheroGjfGaussian = g.FicheroGjfSalida;
  FalloArchivo fallo;
  if (!EscribirArchivo(g.FicheroGjfSalida, r.salida, fallo)) {
    ErrorArchivo(p, fallo);
    return true;
  }
  servicios().MsgBox(g.FicheroGjfSalida, mb::OKOnly, QString());
  MarcarTrabajoListo(p, true);
  return true;
}

void CancelarFb(PrincipalGaussian& p) { MarcarTrabajoListo(p, false); }

}  // namespace krtview
