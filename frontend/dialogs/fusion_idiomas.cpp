#include "dialogs/fusion_idiomas.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

#include "foundation/escritura.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {

const QString kClaveIdioma = QStringLiteral("language");

int indiceIdioma(const TablaIdiomas& t, const QString& nombre) {
  for (qsizetype i = 0; i < t.idiomas.size(); ++i)
    if (t.idiomas[i].compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

// Row by message number, letter case ignored (the first row of a number).
class FilasPorClave {
 public:
  explicit FilasPorClave(const TablaIdiomas& t) {
    for (size_t k = 0; k < t.filas.size(); ++k) filas_.insert(t.filas[k].clave.toLower(), static_cast<int>(k));
  }
  int buscar(const QString& clave) const { return filas_.value(clave.toLower(), -1); }

 private:
  QMultiHash<QString, int> filas_;
};

// A part the build may ship or not (lines before the first header, sections
// beyond the shown languages): the installed one where the new file has none
// or the user changed it.
QStringList parteConservada(const QStringList& instalada, const QStringList* antes, const QStringList& enviada) {
  if (enviada.isEmpty()) return instalada;
  if (antes && instalada != *antes) return instalada;
  return enviada;
}

}  // namespace

QString IdiomaElegido(const TablaIdiomas& t) {
  for (qsizetype i = 1; i < t.cabecera.size(); ++i) {
    const QString& l = t.cabecera[i];
    const qsizetype igual = l.indexOf(u'=');
    if (igual >= 0 && l.left(igual).compare(kClaveIdioma, Qt::CaseInsensitive) == 0) return l.mid(igual + 1);
  }
  return QString();
}

TablaIdiomas FusionarIdiomas(const TablaIdiomas& instalado, const TablaIdiomas* enviadoAntes,
                             const TablaIdiomas& enviado) {
  TablaIdiomas r = enviado;
  const int idiomasEnviados = static_cast<int>(r.idiomas.size());
  const size_t filasEnviadas = r.filas.size();

  // Languages and rows only the installed file holds.
  for (qsizetype i = 0; i < instalado.idiomas.size(); ++i) {
    if (indiceIdioma(r, instalado.idiomas[i]) >= 0) continue;
    AnadirIdioma(r, instalado.idiomas[i]);
    if (i < instalado.encabezados.size()) r.encabezados.back() = instalado.encabezados[i];
    if (static_cast<size_t>(i) < instalado.sueltas.size()) r.sueltas.back() = instalado.sueltas[static_cast<size_t>(i)];
  }
  const FilasPorClave filasEnviado(enviado);
  QSet<QString> anadidas;
  for (const auto& f : instalado.filas)
    if (filasEnviado.buscar(f.clave) < 0 && !anadidas.contains(f.clave.toLower())) {
      anadidas.insert(f.clave.toLower());
      r.filas.push_back({f.clave, QStringList(r.idiomas.size(), QString())});
    }

  // The texts: the user's where the installed file has one of their own.
  const FilasPorClave filasInstalado(instalado);
  const std::optional<FilasPorClave> filasAntes =
      enviadoAntes ? std::optional<FilasPorClave>(*enviadoAntes) : std::nullopt;
  for (int i = 0; i < static_cast<int>(r.idiomas.size()); ++i) {
    const int ii = indiceIdioma(instalado, r.idiomas[i]);
    if (ii < 0) continue;
    const int ia = enviadoAntes ? indiceIdioma(*enviadoAntes, r.idiomas[i]) : -1;
    for (size_t k = 0; k < r.filas.size(); ++k) {
      const int fi = filasInstalado.buscar(r.filas[k].clave);
      if (fi < 0) continue;
      const QString texto = instalado.filas[static_cast<size_t>(fi)].textos.value(ii);
      const bool delEnvio = i < idiomasEnviados && k < filasEnviadas;
      bool delUsuario = !delEnvio;
      if (delEnvio && enviadoAntes) {
        const int fa = ia >= 0 ? filasAntes->buscar(r.filas[k].clave) : -1;
        delUsuario = fa < 0 || enviadoAntes->filas[static_cast<size_t>(fa)].textos.value(ia) != texto;
      }
      if (delUsuario) r.filas[k].textos[i] = texto;
    }
  }

  // The language chosen, where the merged file holds it.
  const QString elegido = IdiomaElegido(instalado);
  if (!elegido.isEmpty() && indiceIdioma(r, elegido) >= 0) {
    if (r.cabecera.isEmpty()) r.cabecera.append(QStringLiteral("[%1]").arg(kClaveIdioma));
    bool puesto = false;
    for (qsizetype i = 1; i < r.cabecera.size() && !puesto; ++i) {
      const qsizetype igual = r.cabecera[i].indexOf(u'=');
      if (igual >= 0 && r.cabecera[i].left(igual).compare(kClaveIdioma, Qt::CaseInsensitive) == 0) {
        r.cabecera[i] = r.cabecera[i].left(igual + 1) + elegido;
        puesto = true;
      }
    }
    if (!puesto) r.cabecera.append(kClaveIdioma + u'=' + elegido);
  }

  r.preambulo = parteConservada(instalado.preambulo, enviadoAntes ? &enviadoAntes->preambulo : nullptr,
                                enviado.preambulo);
  r.resto = parteConservada(instalado.resto, enviadoAntes ? &enviadoAntes->resto : nullptr, enviado.resto);
  return r;
}

bool InstalarFicheroIdiomas(const QString& enviado, const QString& instalado, const QString& registro,
                            FalloArchivo* fallo, bool* fusionado) {
  if (fusionado) *fusionado = false;
  const auto nuevo = LeerArchivoRegular(enviado, fallo);
  if (!nuevo) return false;
  const QFileInfo info(instalado);
  QByteArray contenido = *nuevo;
  if (info.exists() || info.isSymLink()) {
    const auto actual = LeerArchivoRegular(instalado, fallo);
    if (!actual) return false;
    const auto anterior = QFileInfo::exists(registro) ? LeerArchivoRegular(registro) : std::nullopt;
    if (*actual != *nuevo && !(anterior && *actual == *anterior)) {
      const TablaIdiomas antes = anterior ? LeerTablaIdiomas(*anterior) : TablaIdiomas{};
      contenido = EscribirTablaIdiomas(
          FusionarIdiomas(LeerTablaIdiomas(*actual), anterior ? &antes : nullptr, LeerTablaIdiomas(*nuevo)));
      if (fusionado) *fusionado = true;
    }
    if (contenido != *actual && !EscribirArchivoEntero(instalado, contenido, fallo)) return false;
  } else if (!EscribirArchivoEntero(instalado, contenido, fallo)) {
    return false;
  }
  const auto registrado = QFileInfo::exists(registro) ? LeerArchivoRegular(registro) : std::nullopt;
  return (registrado && *registrado == *nuevo) || EscribirArchivoEntero(registro, *nuevo, fallo);
}

}  // namespace krtview
