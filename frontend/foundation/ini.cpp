#include "foundation/ini.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <vector>

#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/lineas.h"
#include "foundation/numeros.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {

// One line of a file: its bytes and the bytes that ended it ("" for a last
// line without a line end).
struct Linea {
  QByteArray texto;
  QByteArray fin;
};

// Calls visita with each line's bytes and the bytes that ended it ("\r\n",
// "\r" or "\n"; empty for a last line without one) until it returns false.
template <typename F>
void recorrerLineas(const QByteArray& b, F visita) {
  LectorLineas lector{QByteArrayView(b)};
  QByteArrayView linea, fin;
  while (lector.siguiente(linea, &fin))
    if (!visita(linea, fin)) return;
}

std::vector<Linea> partirLineas(const QByteArray& b) {
  std::vector<Linea> r;
  recorrerLineas(b, [&r](QByteArrayView texto, QByteArrayView fin) {
    r.push_back({texto.toByteArray(), fin.toByteArray()});
    return true;
  });
  return r;
}

bool esAscii(QByteArrayView b) {
  for (char c : b)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool esAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Lower case of ASCII bytes, as QString::toLower gives it.
QByteArray minusculasAscii(QByteArrayView b) {
  QByteArray r(b.data(), b.size());
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool leerArchivo(const QString& fichero, QByteArray& contenido, FalloArchivo* fallo) {
  auto leido = LeerArchivoRegular(fichero, fallo);
  if (!leido) return false;
  contenido = std::move(*leido);
  return true;
}

bool leerLineas(const QString& fichero, std::vector<Linea>& lineas) {
  QByteArray b;
  if (!leerArchivo(fichero, b, nullptr)) return false;
  lineas = partirLineas(b);
  return true;
}

bool esCabecera(QByteArrayView l) { return l.startsWith('['); }

// Section name: the line without its first and last character.
QString nombreSeccion(QByteArrayView l) {
  return l.size() < 2 ? QString() : QString::fromUtf8(l.sliced(1, l.size() - 2));
}

bool mismoNombre(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

bool esSeccion(QByteArrayView l, const QString& seccion) {
  return esCabecera(l) && mismoNombre(nombreSeccion(l), seccion);
}

// Key of a key line; false for a line without "=".
bool claveDe(const QByteArray& l, QString& clave) {
  const qsizetype p = l.indexOf('=');
  if (p < 0) return false;
  clave = QString::fromUtf8(l.left(p));
  return true;
}

// Writes the whole new content in place of the file, which must exist and
// be writable: no operation creates a key file.
bool guardar(const QString& fichero, const QByteArray& contenido, FalloArchivo* fallo) {
  const QFileInfo info(fichero);
  if (!info.exists() || !info.isWritable()) {
    if (fallo) *fallo = FalloArchivo{FalloArchivo::Operacion::Escribir, fichero, info.exists() ? EACCES : ENOENT};
    return false;
  }
  return EscribirArchivoEntero(fichero, contenido, fallo);
}

// Content with the section appended when it is missing ("\r\r\n[name]\r\n").
QByteArray conSeccion(const QByteArray& contenido, const QString& seccion) {
  for (const auto& l : partirLineas(contenido))
    if (esSeccion(l.texto, seccion)) return contenido;
  QByteArray r = contenido;
  r += "\r\r\n[" + seccion.toUtf8() + "]\r\n";
  return r;
}

}  // namespace

QString LeerIni(const QString& fichero, const QString& seccion, const QString& clave) {
  QByteArray b;
  if (!leerArchivo(fichero, b, nullptr)) return {};
  // The lines are visited in place: a lookup in a language file of many
  // thousands of messages copies nothing but the value.
  const QString buscada = clave.toLower();
  const bool buscadaAscii = esAscii(buscada);
  const QByteArray buscadaBytes = buscadaAscii ? buscada.toLatin1() : QByteArray();
  bool dentro = false;
  QString valor;
  recorrerLineas(b, [&](QByteArrayView l, QByteArrayView) {
    if (!dentro) {
      dentro = esSeccion(l, seccion);
      return true;
    }
    if (l.isEmpty()) return true;
    if (esCabecera(l)) return false;
    const qsizetype p = l.indexOf('=');
    if (p < 0) return true;
    const QByteArrayView k = l.first(p);
    const bool igual = esAscii(k) ? buscadaAscii && minusculasAscii(k) == buscadaBytes
                                  : QString::fromUtf8(k).toLower() == buscada;
    if (!igual) return true;
    valor = QString::fromUtf8(l.sliced(p + 1));
    return false;
  });
  return valor;
}

std::optional<ClavesIni> LeerClavesIni(const QString& fichero) { return ClavesIni::Leer(fichero, nullptr); }

std::optional<ClavesIni> LeerSeccionIni(const QString& fichero, const QString& seccion) {
  return ClavesIni::Leer(fichero, &seccion);
}

std::optional<ClavesIni> ClavesIni::Leer(const QString& fichero, const QString* soloSeccion) {
  QByteArray b;
  if (!leerArchivo(fichero, b, nullptr)) return std::nullopt;
  ClavesIni r;
  const QString buscada = soloSeccion ? soloSeccion->toLower() : QString();
  QHash<QString, QString>* actual = nullptr;  // null outside a section, or in a repeated or unwanted one
  recorrerLineas(b, [&](QByteArrayView l, QByteArrayView) {
    if (esCabecera(l)) {
      const QString nombre = nombreSeccion(l).toLower();
      const bool querida = soloSeccion == nullptr || nombre == buscada;
      actual = !querida || r.secciones_.contains(nombre) ? nullptr : &r.secciones_[nombre];
      // The one section wanted ends at the next header.
      return soloSeccion == nullptr || actual != nullptr || !r.secciones_.contains(buscada);
    }
    if (actual == nullptr) return true;
    const qsizetype p = l.indexOf('=');
    if (p < 0) return true;
    const QString clave = QString::fromUtf8(l.first(p)).toLower();
    if (!actual->contains(clave)) actual->insert(clave, QString::fromUtf8(l.sliced(p + 1)));
    return true;
  });
  return r;
}

QString ClavesIni::Valor(const QString& seccion, const QString& clave) const {
  const auto s = secciones_.constFind(seccion.toLower());
  return s == secciones_.cend() ? QString() : s->value(clave.toLower());
}

bool ClavesIni::TieneSeccion(const QString& seccion) const { return secciones_.contains(seccion.toLower()); }

bool ClavesIni::TieneClave(const QString& seccion, const QString& clave) const {
  const auto s = secciones_.constFind(seccion.toLower());
  return s != secciones_.cend() && s->contains(clave.toLower());
}

bool CrearSeccion(const QString& fichero, const QString& seccion, FalloArchivo* fallo) {
  QByteArray b;
  if (!leerArchivo(fichero, b, fallo)) return false;
  const QByteArray nuevo = conSeccion(b, seccion);
  if (nuevo == b) return true;
  return guardar(fichero, nuevo, fallo);
}

QByteArray ConClaveIni(const QByteArray& original, const QString& seccion, const QString& clave,
                       const QString& valor) {
  const QByteArray b = conSeccion(original, seccion);
  const std::vector<Linea> lineas = partirLineas(b);
  const QByteArray lineaClave = clave.toUtf8() + '=' + valor.toUtf8();
  const QString buscada = clave.toLower();

  // Copy up to and including the section's header.
  std::size_t i = 0;
  std::vector<QByteArray> copia;
  for (; i < lineas.size(); ++i) {
    copia.push_back(lineas[i].texto);
    if (esSeccion(lineas[i].texto, seccion)) {
      ++i;
      break;
    }
  }
  bool escrita = false;
  for (; i < lineas.size() && !escrita; ++i) {
    const QByteArray& l = lineas[i].texto;
    if (l.isEmpty()) continue;  // empty lines of the section are dropped
    if (esCabecera(l)) {
      copia.push_back(lineaClave);
      copia.push_back(QByteArray("\r"));
      copia.push_back(l);
      escrita = true;
      continue;
    }
    QString k;
    if (claveDe(l, k) && k.toLower() == buscada) {
      copia.push_back(lineaClave);
      escrita = true;
      continue;
    }
    copia.push_back(l);
  }
  if (!escrita) {
    // The section is the last one: the key line is appended to the file as it
    // stands, after a line end when the last line has none.
    QByteArray nuevo = b;
    if (!nuevo.isEmpty() && !nuevo.endsWith('\n') && !nuevo.endsWith('\r')) nuevo += "\r\n";
    nuevo += lineaClave + "\r\n";
    return nuevo;
  }
  for (; i < lineas.size(); ++i) copia.push_back(lineas[i].texto);
  QByteArray nuevo;
  for (const auto& l : copia) nuevo += l + "\r\n";
  return nuevo;
}

bool EscribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor,
                 FalloArchivo* fallo) {
  QByteArray original;
  if (!leerArchivo(fichero, original, fallo)) return false;
  return guardar(fichero, ConClaveIni(original, seccion, clave, valor), fallo);
}

bool ExisteSeccion(const QString& fichero, const QString& seccion) {
  std::vector<Linea> lineas;
  if (!leerLineas(fichero, lineas)) return false;
  for (const auto& l : lineas)
    if (esSeccion(l.texto, seccion)) return true;
  return false;
}

int LeerSecciones(const QString& fichero, Arreglo<QString>& nombres) {
  std::vector<Linea> lineas;
  if (!leerLineas(fichero, lineas)) return -1;
  int n = -1;
  for (const auto& l : lineas) {
    if (!esCabecera(l.texto)) continue;
    ++n;
    if (n == 0) continue;
    if (nombres.UBound() < n) nombres.ReDim(n);
    nombres[n] = nombreSeccion(l.texto);
  }
  if (n > 0) nombres.ReDim(n);
  return n;
}

QString LeerResultados(const QString& rutaRes, int numGaussianas) {
  std::vector<Linea> informe;
  if (!leerLineas(rutaRes, informe) || informe.empty()) return {};
  const QByteArray& primera = informe.front().texto;
  if (primera.contains("ERROR") || primera.contains("MALFUNCTION")) {
    estado().ErrorCalculo = true;
    return QStringLiteral("ERROR");
  }
  const QString gr = QDir(estado().CarpetaProyecto).filePath(QStringLiteral("G(r).RES"));
  std::vector<Linea> lineas;
  if (!QFileInfo(gr).isFile() || !leerLineas(gr, lineas)) return {};
  if (lineas.size() < 3) return {};
  const QString tercera = QString::fromUtf8(lineas[2].texto).trimmed();
  if (!EsNumerico(tercera)) return {};
  estado().LimiteR = ANumero(tercera);
  QStringList exponentes;
  std::size_t k = 3;
  for (int i = 1; i <= numGaussianas && k < lineas.size(); ++i) {
    exponentes << QString::fromUtf8(lineas[k].texto);
    k += 2;  // the coefficient line is skipped
  }
  return exponentes.join(QLatin1Char(','));
}

}  // namespace krtview
