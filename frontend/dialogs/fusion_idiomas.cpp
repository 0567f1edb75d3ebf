/*
 * Installs the build's language table over the user's copy while keeping the user's own texts.
 * InstalarFicheroIdiomas compares three byte contents (the new file, the installed file and the
 * record of what the last build installed), then copies, merges through FusionarIdiomas or leaves
 * the file alone, and finally updates the record. The merge starts from the new table, appends
 * languages and message rows found only in the installed one, and decides cell by cell whether the
 * installed text stays, counting the outcomes in a ResumenFusion. LineasInstalacion turns the
 * result into report lines.
 */
#include "dialogs/fusion_idiomas.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

#include "foundation/escritura.h"
#include "foundation/idiomas.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {

const QString kClaveIdioma = QStringLiteral("language");

// Case-insensitive lookup of a language; -1 when it is absent.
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
  // Keys are compared lowercased; -1 for a message number the table lacks.
  int buscar(const QString& clave) const { return filas_.value(clave.toLower(), -1); }

 private:
  QMultiHash<QString, int> filas_;
};

// A part the build may ship or not (lines before the first header, sections
// beyond the shown languages): the installed one where the new file has none
// or the user changed it; without a record, the installed one where it has
// one.
QStringList parteConservada(const QStringList& instalada, const QStringList* antes, const QStringList& enviada) {
  // Nothing shipped keeps the installed part; with a record, the installed part stays when it
  // differs from what the last build shipped; without a record it stays when non-empty; otherwise
  // the shipped part is taken. For example, record and installed both empty and shipped non-empty
  // gives the shipped part.
  if (enviada.isEmpty()) return instalada;
  if (antes ? instalada != *antes : !instalada.isEmpty()) return instalada;
  return enviada;
}

QString nombreTexto(const QString& idioma, const QString& clave) { return idioma + u' ' + clave; }

// "English 3, Español 9" (the first few, then how many more).
QString listaTextos(const QStringList& textos) {
  // For example, 13 names show the first 10 followed by " and 3 more".
  constexpr qsizetype kMostrados = 10;
  QString r = textos.mid(0, kMostrados).join(QStringLiteral(", "));
  if (textos.size() > kMostrados) r += QStringLiteral(" and %1 more").arg(textos.size() - kMostrados);
  return r;
}

QString cuantos(qsizetype n, const char* uno, const char* varios) {
  // The count comes first, then the singular or plural phrase: "1 new text", "2 new texts".
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? uno : varios));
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
                             const TablaIdiomas& enviado, ResumenFusion* resumen) {
  ResumenFusion cuenta;
  // The result starts as the new table, so the build's languages and rows keep their order and
  // come first; idiomasEnviados and filasEnviadas mark where the appended ones begin.
  TablaIdiomas r = enviado;
  const int idiomasEnviados = static_cast<int>(r.idiomas.size());
  const size_t filasEnviadas = r.filas.size();

  // Languages and rows only the installed file holds.
  for (qsizetype i = 0; i < instalado.idiomas.size(); ++i) {
    if (indiceIdioma(r, instalado.idiomas[i]) >= 0) continue;
    AnadirIdioma(r, instalado.idiomas[i]);
    // An appended language takes the installed file's heading and loose lines for it when these
    // exist.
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
    const int ia = enviadoAntes ? indiceIdioma(*enviadoAntes, r.idiomas[i]) : -1;
    for (size_t k = 0; k < r.filas.size(); ++k) {
      // delEnvio: the cell came from the new file, not from an appended language or row.
      const bool delEnvio = i < idiomasEnviados && k < filasEnviadas;
      QString& celda = r.filas[k].textos[i];
      const int fi = ii >= 0 ? filasInstalado.buscar(r.filas[k].clave) : -1;
      // The installed file lacks this language or row: the build's text stays, counted as new
      // unless TextoQueFalta treats it as missing.
      if (fi < 0) {
        if (delEnvio && !TextoQueFalta(celda)) ++cuenta.nuevos;
        continue;
      }
      // value(ii) gives an empty text when the installed row has fewer texts than languages.
      const QString texto = instalado.filas[static_cast<size_t>(fi)].textos.value(ii);
      if (!delEnvio) {
        celda = texto;  // a row or a language of the user's own
        continue;
      }
      if (texto == celda) continue;
      const QString nombre = nombreTexto(r.idiomas[i], r.filas[k].clave);
      if (!enviadoAntes) {
        // Nothing tells an edit from an older text of the build: the
        // installed text stays, unless it is missing there.
        if (TextoQueFalta(texto)) {
          if (!TextoQueFalta(celda)) ++cuenta.nuevos;
        } else {
          celda = texto;
          cuenta.sinRegistro.append(nombre);
        }
        continue;
      }
      // With a record: an installed text equal to what the last build shipped was left alone by
      // the user, so the build's new wording is taken; any other installed text, including one for
      // a row the last build lacked, counts as the user's edit and stays.
      const int fa = ia >= 0 ? filasAntes->buscar(r.filas[k].clave) : -1;
      if (fa >= 0 && enviadoAntes->filas[static_cast<size_t>(fa)].textos.value(ia) == texto) {
        ++cuenta.reformulados;  // the build's old words, left alone by the user
      } else {
        celda = texto;
        cuenta.editados.append(nombre);
      }
    }
  }

  // The language chosen, where the merged file holds it.
  const QString elegido = IdiomaElegido(instalado);
  // The choice carries over only when the merged table has that language; an existing "language="
  // line is rewritten in place, keeping its key's spelling, otherwise a line is appended, after a
  // new "[language]" line when the header is empty.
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
  if (resumen) *resumen = std::move(cuenta);
  return r;
}

bool InstalarFicheroIdiomas(const QString& enviado, const QString& instalado, const QString& registro,
                            FalloArchivo* fallo, ResumenInstalacion* resumen) {
  ResumenInstalacion hecho;
  // The caller's summary is reset first, so any false return leaves it at its starting value.
  if (resumen) *resumen = hecho;
  const auto nuevo = LeerArchivoRegular(enviado, fallo);
  if (!nuevo) return false;
  const QFileInfo info(instalado);
  // A symlink counts as an installed file even when its target is missing, so it goes through the
  // read below instead of being replaced.
  if (info.exists() || info.isSymLink()) {
    const auto actual = LeerArchivoRegular(instalado, fallo);
    if (!actual) return false;
    const auto anterior = QFileInfo::exists(registro) ? LeerArchivoRegular(registro) : std::nullopt;
    // The build brings nothing since the last time, or the file holds it
    // already: the file stays as the user left it.
    const bool nadaNuevo = *actual == *nuevo || (anterior && *anterior == *nuevo);
    // The installed file equals the record: the user changed nothing since the last build, so the
    // new file is copied whole.
    if (!nadaNuevo && anterior && *actual == *anterior) {
      hecho.hecho = ResumenInstalacion::Hecho::Copiado;
    } else if (!nadaNuevo) {
      const TablaIdiomas antes = anterior ? LeerTablaIdiomas(*anterior) : TablaIdiomas{};
      const TablaIdiomas fusion = FusionarIdiomas(LeerTablaIdiomas(*actual), anterior ? &antes : nullptr,
                                                  LeerTablaIdiomas(*nuevo), &hecho.fusion);
      const QByteArray contenido = EscribirTablaIdiomas(fusion);
      // A merge is written only when its bytes differ from the installed ones; otherwise hecho
      // keeps its starting value and the file is not touched.
      if (contenido != *actual) {
        if (!EscribirArchivoEntero(instalado, contenido, fallo)) return false;
        hecho.hecho = ResumenInstalacion::Hecho::Fusionado;
        hecho.idiomaElegido = IdiomaElegido(fusion);
      }
    }
    if (hecho.hecho == ResumenInstalacion::Hecho::Copiado && !EscribirArchivoEntero(instalado, *nuevo, fallo))
      return false;
  } else {
    // No installed file: plain copy.
    if (!EscribirArchivoEntero(instalado, *nuevo, fallo)) return false;
    hecho.hecho = ResumenInstalacion::Hecho::Copiado;
  }
  if (resumen) *resumen = hecho;
  const auto registrado = QFileInfo::exists(registro) ? LeerArchivoRegular(registro) : std::nullopt;
  // The record is written only when it differs from the new file, so after every true return it
  // holds the new file's bytes, even when the installed file was left alone.
  return (registrado && *registrado == *nuevo) || EscribirArchivoEntero(registro, *nuevo, fallo);
}

QStringList LineasInstalacion(const QString& ruta, const QString& enviado, const ResumenInstalacion& r) {
  using Hecho = ResumenInstalacion::Hecho;
  // No action gives no lines, a copy gives one line, and a merge gives a summary line plus a
  // second line when texts were kept without a record.
  if (r.hecho == Hecho::Nada) return {};
  if (r.hecho == Hecho::Copiado) return {QStringLiteral("%1: the build's language file installed").arg(ruta)};
  const ResumenFusion& f = r.fusion;
  QStringList guardado;
  if (!r.idiomaElegido.isEmpty()) guardado.append(QStringLiteral("the language chosen (%1)").arg(r.idiomaElegido));
  if (!f.editados.isEmpty())
    guardado.append(QStringLiteral("%1 (%2)")
                        .arg(cuantos(f.editados.size(), "text you edited", "texts you edited"), listaTextos(f.editados)));
  QString linea = QStringLiteral("%1: merged with the build's new language file").arg(ruta);
  if (!guardado.isEmpty()) linea += QStringLiteral("; kept: ") + guardado.join(QStringLiteral(", "));
  if (f.nuevos > 0) linea += QStringLiteral("; added: ") + cuantos(f.nuevos, "new text", "new texts");
  if (f.reformulados > 0)
    linea += QStringLiteral("; taken: ") + cuantos(f.reformulados, "text reworded by the build",
                                                   "texts reworded by the build");
  QStringList lineas{linea};
  if (!f.sinRegistro.isEmpty()) {
    const bool uno = f.sinRegistro.size() == 1;
    lineas.append(QStringLiteral("%1: no record of the file the last build installed tells your edits from older "
                                 "texts of the build, so %2 from the build's %3 (%4); the build's words for %5 in %6")
                      .arg(ruta,
                           uno ? QStringLiteral("1 text that differs") : cuantos(f.sinRegistro.size(), "", "texts that differ"),
                           uno ? QStringLiteral("is kept as it stands") : QStringLiteral("are kept as they stand"),
                           listaTextos(f.sinRegistro), uno ? QStringLiteral("it are") : QStringLiteral("them are"),
                           enviado));
  }
  return lineas;
}

}  // namespace krtview
