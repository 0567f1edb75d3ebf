#include "setup/resultado_corrida.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/lineas.h"
#include "foundation/numeros.h"
#include "setup/descripcion_grafica.h"

namespace krtview {

namespace {

const QString kGr = QStringLiteral("G(r).RES");
const QString kFr = QStringLiteral("F(r).RES");

QString ruta(const QString& carpeta, const QString& archivo) { return QDir(carpeta).filePath(archivo); }

// A style value of the graph description as the plot takes it: a whole
// number, written without a decimal point or an exponent.
bool estiloEntero(const QString& texto) {
  const QString v = texto.trimmed();
  return EnteroDeTexto(v) && !v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char('E'), Qt::CaseInsensitive);
}

}  // namespace

QStringList ArchivosResultado(const QString& carpeta, const QString& nombre) {
  return {ruta(carpeta, nombre + QStringLiteral(".RES")), FicheroDescripcionGrafica(carpeta, nombre),
          ruta(carpeta, kGr), ruta(carpeta, kFr), ruta(carpeta, nombre + QStringLiteral(".GNU")),
          ruta(carpeta, nombre + QStringLiteral(".PLT"))};
}

bool BorrarResultados(const QString& carpeta, const QString& nombre, FalloArchivo* fallo) {
  auto fallar = [&](const QString& archivo, int codigo) {
    if (fallo) {
      *fallo = FalloArchivo(FalloArchivo::Operacion::Borrar, archivo, codigo,
                            codigo != 0 ? qt_error_string(codigo) : QString());
    }
    return false;
  };
  // The results there are; a folder under a result's name is no file that
  // can go, and keeps every result where it is.
  struct Apartado {
    QString archivo;
    QByteArray nombre, aparte;
  };
  std::vector<Apartado> presentes;
  for (const QString& a : ArchivosResultado(carpeta, nombre)) {
    const QByteArray n = QFile::encodeName(a);
    struct stat st {};
    if (::lstat(n.constData(), &st) != 0) {
      if (errno == ENOENT) continue;
      return fallar(a, errno);
    }
    if (S_ISDIR(st.st_mode)) return fallar(a, EISDIR);
    presentes.push_back({a, n, {}});
  }
  // Each is moved aside under a scratch name of this process first; when one
  // cannot be, those moved come back under their names and nothing is
  // removed. Only once the whole set is aside does it go.
  static std::atomic<int> contador{0};
  const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
  for (std::size_t k = 0; k < presentes.size(); ++k) {
    Apartado& a = presentes[k];
    const QByteArray base = QFile::encodeName(QDir(carpeta).filePath(QStringLiteral(".VEQ-KRT.removed.")));
    struct stat st {};
    do {
      a.aparte = base + pid + '-' + QByteArray::number(++contador);
    } while (::lstat(a.aparte.constData(), &st) == 0);
    if (::rename(a.nombre.constData(), a.aparte.constData()) != 0) {
      const int codigo = errno;
      for (std::size_t j = k; j-- > 0;) ::rename(presentes[j].aparte.constData(), presentes[j].nombre.constData());
      return fallar(a.archivo, codigo);
    }
  }
  for (const Apartado& a : presentes) ::unlink(a.aparte.constData());
  BorrarTemporalesHuerfanos(carpeta, nombre);
  return true;
}

void BorrarTemporalesHuerfanos(const QString& carpeta, const QString& nombre) {
  const QDir dir(carpeta);
  const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
  for (const QString& a : ArchivosResultado(carpeta, nombre)) {
    const QString base = QFileInfo(a).fileName();
    const QString patron = QRegularExpression::escape(base) + QStringLiteral("\\.([0-9]{1,18})-[0-9]{1,18}\\.tmp");
    const QRegularExpression re(QRegularExpression::anchoredPattern(patron));
    for (const QString& entrada : dir.entryList({base + QStringLiteral(".*-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
      const QRegularExpressionMatch m = re.match(entrada);
      if (!m.hasMatch()) continue;
      const qint64 pid = m.captured(1).toLongLong();
      const QByteArray n = QFile::encodeName(dir.filePath(entrada));
      struct stat st {};
      if (::lstat(n.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      // A process of this computer that is still there may be writing it.
      if (pid > 0 && pid <= std::numeric_limits<pid_t>::max() &&
          !(::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH))
        continue;
      // One of no process here may be another computer's engine's, in a
      // folder both reach, for the moment it takes to write and rename it.
      const qint64 cambio = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
      if (std::llabs(ahora - cambio) <= kGraciaTemporalMs) continue;
      ::unlink(n.constData());
    }
  }
}

Corrida JuzgarCorrida(const ResultadoEjecucion& r, const QString& carpeta, const QString& nombre,
                      int numGaussianas) {
  if (r.Cancelado) return Corrida::Detenida;
  if (!r.Iniciado) return Corrida::NoIniciada;
  if (r.Anormal) return Corrida::Anormal;
  LectorLineas informe(ruta(carpeta, nombre + QStringLiteral(".RES")));
  if (!informe.abierto()) return Corrida::SinInforme;
  QByteArrayView primera;  // stays empty for an empty report
  informe.siguiente(primera);
  if (primera.contains("ERROR") || primera.contains("MALFUNCTION")) return Corrida::Fallida;
  const auto gr = LeerNumerosArchivo(ruta(carpeta, kGr));
  if (!gr || gr->size() != 3 + 2 * static_cast<qsizetype>(numGaussianas)) return Corrida::Anormal;
  return Corrida::Buena;
}

QString UltimoMensajeMotor(const QByteArray& salida) {
  constexpr qsizetype kAnchoRegistro = 79;
  QStringList registros = QString::fromUtf8(salida).split(QLatin1Char('\n'));
  if (!registros.isEmpty() && registros.last().isEmpty()) registros.removeLast();
  for (QString& r : registros) {
    if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
    if (r.startsWith(QLatin1Char(' '))) r.remove(0, 1);
  }
  const auto sigue = [&](const QString& r) {
    return r.endsWith(QLatin1Char(' ')) || r.toUcs4().size() >= kAnchoRegistro;
  };
  // The last record that holds something, and the cut records before it.
  qsizetype fin = registros.size();
  while (fin > 0 && registros[fin - 1].trimmed().isEmpty()) --fin;
  if (fin == 0) return QString();
  qsizetype inicio = fin - 1;
  while (inicio > 0 && sigue(registros[inicio - 1])) --inicio;
  QString mensaje;
  for (qsizetype i = inicio; i < fin; ++i) mensaje += registros[i];
  return mensaje.trimmed();
}

QString ArchivoNoEscritoPorMotor(const QString& mensaje) {
  for (const char* marca : {"FILE ERROR: CANNOT WRITE FILE: ", "FILE ERROR: WHEN TRYING TO WRITE FILE: "}) {
    const QLatin1String m(marca);
    const qsizetype i = mensaje.lastIndexOf(m);
    if (i >= 0) return mensaje.mid(i + m.size()).trimmed();
  }
  return QString();
}

std::optional<QStringList> LeerNumerosArchivo(const QString& archivo) {
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray texto = f.readAll();
  QStringList numeros;
  LectorLineas lector{QByteArrayView(texto)};
  for (QByteArrayView l; lector.siguiente(l);) {
    const QString t = QString::fromUtf8(l).trimmed();
    if (t.isEmpty()) continue;
    if (!EsNumerico(t)) return std::nullopt;
    numeros << t;
  }
  return numeros;
}

bool LeerGaussianas(const QString& carpeta, int numGaussianas) {
  const auto v = LeerNumerosArchivo(ruta(carpeta, kGr));
  if (!v || v->size() != 3 + 2 * static_cast<qsizetype>(numGaussianas) ||
      numGaussianas > Tabla<TerminoG, 0, 100>::UBound)
    return false;
  Estado& g = estado();
  g.LimiteR = ANumero((*v)[2]);
  for (int i = 1; i <= numGaussianas; ++i) {
    g.TerminosG[i].exponente = (*v)[1 + 2 * i];
    g.TerminosG[i].coeficiente = (*v)[2 + 2 * i];
  }
  return true;
}

bool LeerTerminosF(const QString& carpeta, int n) {
  const auto v = LeerNumerosArchivo(ruta(carpeta, kFr));
  if (!v || v->size() != n || n > Tabla<TerminoF, 0, 100>::UBound) return false;
  for (int i = 1; i <= n; ++i) estado().TerminosF[i].coeficiente = (*v)[i - 1];
  return true;
}

bool DescripcionGraficaValida(const QString& dib) {
  if (QFileInfo(dib).size() <= 0) return false;
  const auto leida = LeerGraficaDescrita(dib);
  if (!leida) return false;
  for (int n = 1; n <= 3; ++n) {
    const CurvaDescrita* c = leida->curva(n);
    if (!c) return false;
    for (const QString* v : {&c->marcas, &c->ajuste, &c->grosor, &c->tipoLinea, &c->color})
      if (!estiloEntero(*v)) return false;
  }
  return true;
}

void BorrarGaussianas() {
  for (int i = 1; i <= Tabla<TerminoG, 0, 100>::UBound; ++i) {
    estado().TerminosG[i].exponente.clear();
    estado().TerminosG[i].coeficiente.clear();
  }
}

std::vector<double> RadiosScan(double inicial, double final, int pasos) {
  std::vector<double> radios;
  if (pasos < 1) return radios;
  radios.reserve(static_cast<std::size_t>(pasos));
  const double menor = std::min(inicial, final), mayor = std::max(inicial, final);
  for (int k = 1; k < pasos; ++k)
    radios.push_back(std::clamp(inicial + (final - inicial) * k / pasos, menor, mayor));
  radios.push_back(final);
  return radios;
}

QString TextoRadioScan(double radio) { return TextoFijo(radio, 6); }

}  // namespace krtview
