#include "dialogs/tablaidiomas.h"

#include <QHash>
#include <QRegularExpression>

#include "FILES/builtin_messages.h"
#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {

const QString kFinDeLinea = QStringLiteral("\r\n");

QStringList partirLineas(const QString& texto) {
  static const QRegularExpression fin(QStringLiteral("\r\n|\r|\n"));
  QStringList lineas = texto.split(fin);
  // A final line end closes the last line; it does not open an empty one.
  if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
  return lineas;
}

bool esCabecera(const QString& l) { return l.startsWith(u'['); }

// Row index by (key in lower case, occurrence): a key written twice in a
// section keeps both lines in two rows.
struct IndiceFilas {
  QHash<QString, QList<int>> porClave;
  int buscar(const QString& clave, int vez) const {
    const auto it = porClave.constFind(clave.toLower());
    return it != porClave.constEnd() && vez < it->size() ? it->at(vez) : -1;
  }
  void anotar(const QString& clave, int fila) { porClave[clave.toLower()].append(fila); }
};

}  // namespace

QString NombreDeSeccion(const QString& linea) { return linea.size() < 2 ? QString() : linea.mid(1, linea.size() - 2); }

TablaIdiomas LeerTablaIdiomas(const QByteArray& contenido) {
  TablaIdiomas t;
  const QStringList lineas = partirLineas(QString::fromUtf8(contenido));
  int seccion = -1;  // -1 before the first header, 0 the header, 1.. languages
  IndiceFilas indice;
  QHash<QString, int> vistasEnSeccion;
  for (const QString& l : lineas) {
    if (esCabecera(l)) {
      ++seccion;
      vistasEnSeccion.clear();
      if (seccion == 0) {
        t.cabecera.append(l);
      } else if (seccion <= kMaxIdiomas) {
        t.idiomas.append(NombreDeSeccion(l));
        t.encabezados.append(l);
        t.sueltas.emplace_back();
        for (auto& f : t.filas) f.textos.append(QString());
      } else {
        t.resto.append(l);
      }
      continue;
    }
    if (l.isEmpty()) continue;
    if (seccion < 0) {
      t.preambulo.append(l);
    } else if (seccion == 0) {
      t.cabecera.append(l);
    } else if (seccion > kMaxIdiomas) {
      t.resto.append(l);
    } else {
      const qsizetype igual = l.indexOf(u'=');
      if (igual < 0) {
        t.sueltas.back().append(l);
        continue;
      }
      const QString clave = l.left(igual);
      const int vez = vistasEnSeccion[clave.toLower()]++;
      int fila = indice.buscar(clave, vez);
      if (fila < 0) {
        fila = static_cast<int>(t.filas.size());
        t.filas.push_back({clave, QStringList(t.idiomas.size(), QString())});
        indice.anotar(clave, fila);
      }
      t.filas[fila].textos[seccion - 1] = l.mid(igual + 1);
    }
  }
  return t;
}

std::optional<TablaIdiomas> LeerFicheroIdiomas(const QString& fichero, FalloArchivo* fallo) {
  const auto bytes = LeerArchivoRegular(fichero, fallo);
  if (!bytes) return std::nullopt;
  return LeerTablaIdiomas(*bytes);
}

QByteArray EscribirTablaIdiomas(const TablaIdiomas& t) {
  QString s;
  auto linea = [&s](const QString& l) { s += l + kFinDeLinea; };
  for (const auto& l : t.preambulo) linea(l);
  if (!t.cabecera.isEmpty()) {
    for (const auto& l : t.cabecera) linea(l);
    linea(QString());
  }
  for (qsizetype i = 0; i < t.idiomas.size(); ++i) {
    linea(i < t.encabezados.size() ? t.encabezados[i] : QStringLiteral("[%1]").arg(t.idiomas[i]));
    for (const auto& f : t.filas) linea(f.clave + u'=' + f.textos.value(i));
    if (static_cast<size_t>(i) < t.sueltas.size())
      for (const auto& l : t.sueltas[i]) linea(l);
    linea(QString());
  }
  // Sections after the shown ones: as read, one empty line after each.
  for (qsizetype i = 0; i < t.resto.size(); ++i) {
    if (i > 0 && esCabecera(t.resto[i])) linea(QString());
    linea(t.resto[i]);
  }
  if (!t.resto.isEmpty()) linea(QString());
  return s.toUtf8();
}

void AnadirIdioma(TablaIdiomas& t, const QString& nombre) {
  t.idiomas.append(nombre);
  t.encabezados.append(QStringLiteral("[%1]").arg(nombre));
  t.sueltas.emplace_back();
  for (auto& f : t.filas) f.textos.append(QString());
}

TablaIdiomas TablaDeTextosPropios(const QString& idioma) {
  TablaIdiomas t;
  const QString propio = IdiomaPropio(idioma);
  const QString elegido =
      propio.isEmpty() ? QString::fromUtf8(krt::BUILTIN_FALLBACK_LANGUAGE.data(),
                                           static_cast<qsizetype>(krt::BUILTIN_FALLBACK_LANGUAGE.size()))
                       : propio;
  t.cabecera = QStringList{QStringLiteral("[language]"), QStringLiteral("language=") + elegido};
  for (const std::string& nombre : krt::BUILTIN_LANGUAGES()) AnadirIdioma(t, QString::fromStdString(nombre));
  return t;
}

std::vector<TextoPropioDeCelda> CompletarConTextosPropios(TablaIdiomas& t) {
  std::vector<TextoPropioDeCelda> propios;
  if (t.idiomas.isEmpty()) return propios;
  auto filaDe = [&t](const QString& clave) {
    for (size_t k = 0; k < t.filas.size(); ++k)
      if (t.filas[k].clave.compare(clave, Qt::CaseInsensitive) == 0) return static_cast<int>(k);
    return -1;
  };
  // Rows for the numbers no row holds, each after its predecessor's row.
  int despues = -1;
  for (const std::string& propia : krt::BUILTIN_MESSAGE_KEYS()) {
    const QString clave = QString::fromStdString(propia);
    const int fila = filaDe(clave);
    if (fila >= 0) {
      despues = fila;
      continue;
    }
    ++despues;
    t.filas.insert(t.filas.begin() + despues, TablaIdiomas::Fila{clave, QStringList(t.idiomas.size(), QString())});
  }
  for (int i = 0; i < static_cast<int>(t.idiomas.size()); ++i) {
    const QString idioma = IdiomaPropio(t.idiomas[i]);
    for (int k = 0; k < static_cast<int>(t.filas.size()); ++k) {
      TablaIdiomas::Fila& f = t.filas[static_cast<size_t>(k)];
      while (f.textos.size() < t.idiomas.size()) f.textos.append(QString());
      if (!TextoQueFalta(f.textos[i])) continue;
      const QString propio = TextoPropio(idioma, f.clave);
      if (propio.isEmpty()) continue;
      const bool puesto = !idioma.isEmpty();
      if (puesto) f.textos[i] = propio;
      propios.push_back({k, i, propio, puesto});
    }
  }
  return propios;
}

bool GuardarTablaIdiomas(const QString& fichero, const TablaIdiomas& t, FalloArchivo* fallo) {
  const bool guardado = EscribirArchivoEntero(fichero, EscribirTablaIdiomas(t), fallo);
  // The texts shown from now on are the ones written.
  OlvidarMensajes();
  return guardado;
}

bool NombreIdiomaAceptable(const QString& nombre, const TablaIdiomas& t) {
  const QString n = nombre.trimmed();
  if (n.isEmpty() || n.contains(u'[') || n.contains(u']') || TextoDeUnaLinea(n) != n) return false;
  QStringList ocupados{QStringLiteral("language")};
  if (!t.cabecera.isEmpty()) ocupados.append(NombreDeSeccion(t.cabecera.first()));
  ocupados += t.idiomas;
  for (const auto& l : t.resto)
    if (esCabecera(l)) ocupados.append(NombreDeSeccion(l));
  for (const auto& o : ocupados)
    if (o.trimmed().compare(n, Qt::CaseInsensitive) == 0) return false;
  return true;
}

bool ClaveAceptable(const QString& clave, const TablaIdiomas& t, int fila) {
  static const QRegularExpression entero(QStringLiteral("^(0|[1-9][0-9]{0,8})$"));
  if (!entero.match(clave).hasMatch()) return false;
  for (size_t k = 0; k < t.filas.size(); ++k)
    if (static_cast<int>(k) != fila && t.filas[k].clave.compare(clave, Qt::CaseInsensitive) == 0) return false;
  return true;
}

QString TextoDeUnaLinea(const QString& texto) {
  static const QRegularExpression salto(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
  QString r = texto;
  return r.replace(salto, QStringLiteral(" "));
}

}  // namespace krtview
