/*
 * Looks up the window's messages in a language file, falls back to the texts the program carries,
 * and reads and changes the chosen language. Mensaje keeps one section at a time in a shared cache
 * tied to the file and the current language. CargarIdiomas and CambiarIdioma drop that cache
 * through OlvidarMensajes. CargarIdiomas fills the shared state's language list and current
 * language from the file's sections. CambiarIdioma asks the user and writes the choice where
 * DestinoDelCambio points: the file's header, the user's own file, or both. It then reads
 * IdiomaElegido back to confirm the change took. TraduccionQt finds Qt's own translations
 * separately.
 */
#include "foundation/idiomas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

#include <optional>
#include <unistd.h>

#include "FILES/builtin_messages.h"
#include "FILES/language_choice.h"
#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/ini.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {
// Names both the header section and its key: the choice sits at key "language" of section
// "language".
const QString kCabecera = QStringLiteral("language");

// The messages of one language of one language file, read at the first
// lookup and kept until the file, the language or OlvidarMensajes says
// otherwise.
struct MensajesLeidos {
  bool leidos = false;
  QString fichero;
  QString idioma;
  std::optional<ClavesIni> claves;  // nothing: the file could not be read
};

MensajesLeidos& mensajesLeidos() {
  static MensajesLeidos m;
  return m;
}

// The language the header of the language file names; "" when missing.
QString IdiomaDeLaCabecera() { return LeerIni(estado().FicheroIdioma, kCabecera, kCabecera); }

// The user may replace the file: it (or the file a link leads to) takes
// writes, and so does its folder, where the new content is written first.
bool SePuedeReemplazar(const QString& ruta) {
  const QFileInfo info(ruta);
  // An existing path is resolved through links, so the real file and its folder are tested. A
  // missing file fails the first access test and so counts as not replaceable.
  const QString destino = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
  auto escribible = [](const QString& r, int modo) {
    return ::access(QFile::encodeName(r).constData(), modo) == 0;
  };
  return escribible(destino, W_OK) && escribible(QFileInfo(destino).absolutePath(), W_OK | X_OK);
}

DestinoIdioma DestinoDelCambio() {
  const QString propio = ArchivoIdiomaPropio();
  // An empty path for the user's file means there is no home folder. Then propioConocido is false
  // and the header is tried.
  return DestinoDelIdioma(SePuedeReemplazar(estado().FicheroIdioma), !propio.isEmpty() && QFileInfo::exists(propio),
                          !propio.isEmpty());
}

// Stores the language in the user's own language file, creating it and its
// folder when missing.
bool GuardarIdiomaPropio(const QString& nombre, FalloArchivo* fallo) {
  const QString propio = ArchivoIdiomaPropio();
  // An existing file has only its header key rewritten. A new one is written whole, with CRLF line
  // ends, after its folder is made. A failure at either step fills fallo and stops the chain.
  if (QFileInfo::exists(propio)) return EscribirIni(propio, kCabecera, kCabecera, nombre, fallo);
  return CrearCarpeta(QFileInfo(propio).absolutePath(), fallo) &&
         EscribirArchivoEntero(propio, "[language]\r\nlanguage=" + nombre.toUtf8() + "\r\n", fallo);
}
}  // namespace

QString Mensaje(int n) {
  const Estado& g = estado();
  MensajesLeidos& m = mensajesLeidos();
  // Refilled at the first lookup and whenever the file or the language differs from those it was
  // read for. An unreadable file stores an empty optional, so lookups go straight to the carried
  // texts until one of these changes.
  if (!m.leidos || m.fichero != g.FicheroIdioma || m.idioma != g.IdiomaActual)
    m = {true, g.FicheroIdioma, g.IdiomaActual, LeerSeccionIni(g.FicheroIdioma, g.IdiomaActual)};
  const QString clave = QString::number(n);
  if (!m.claves) return TextoPropio(m.idioma, clave);
  const QString texto = m.claves->Valor(m.idioma, clave);
  // A blank or missing entry gives the carried text for the same key instead.
  return TextoQueFalta(texto) ? TextoPropio(m.idioma, clave) : texto;
}

bool TextoQueFalta(const QString& texto) { return krt::MESSAGE_MISSING(texto.toStdString()); }

QString IdiomaPropio(const QString& idioma) {
  for (const std::string& propio : krt::BUILTIN_LANGUAGES()) {
    const QString nombre = QString::fromStdString(propio);
    // The asked name is trimmed and compared without regard to case, but the carried spelling is
    // returned: " español " gives "Español" when that language is carried.
    if (nombre.compare(idioma.trimmed(), Qt::CaseInsensitive) == 0) return nombre;
  }
  return QString();
}

QString TextoPropio(const QString& idioma, const QString& clave) {
  const QString propio = IdiomaPropio(idioma);
  // A language the program does not carry uses krt::BUILTIN_FALLBACK_LANGUAGE. The key is trimmed
  // before lookup.
  const std::string nombre = propio.isEmpty() ? std::string(krt::BUILTIN_FALLBACK_LANGUAGE) : propio.toStdString();
  return QString::fromStdString(krt::BUILTIN_MESSAGE(nombre, clave.trimmed().toStdString()));
}

void OlvidarMensajes() { mensajesLeidos() = MensajesLeidos{}; }

QString FechaDelIdioma(const QDate& fecha) {
  const QString patron = Mensaje(2341).trimmed();
  // A pattern that is blank after trimming means the language gives no date form, so FechaMDA is
  // used.
  return patron.isEmpty() ? FechaMDA(fecha) : fecha.toString(patron);
}

QString ArchivoIdiomaPropio() { return QFile::decodeName(krt::USER_LANGUAGE_FILE().c_str()); }

QString IdiomaElegido() {
  const QString cabecera = IdiomaDeLaCabecera();
  const QString propio = ArchivoIdiomaPropio();
  // With no path for the user's own file, the header alone decides.
  if (propio.isEmpty()) return cabecera;
  const QString eleccion = LeerIni(propio, kCabecera, kCabecera);
  // The user's choice counts only when FicheroIdioma has a section of that name.
  // krt::SPOKEN_LANGUAGE weighs the header, the choice and that test.
  const bool tieneSeccion = !eleccion.isEmpty() && ExisteSeccion(estado().FicheroIdioma, eleccion);
  return QString::fromStdString(krt::SPOKEN_LANGUAGE(cabecera.toStdString(), eleccion.toStdString(), tieneSeccion));
}

DestinoIdioma DestinoDelIdioma(bool escribible, bool propioExiste, bool propioConocido) {
  // Traced: writable with the user's file present gives {true, true}; writable without it gives
  // {true, false}. Not writable with no home folder gives {true, false}, so the header is still
  // tried and its failure told. Not writable with a home folder gives {false, true}.
  if (escribible || !propioConocido) return {true, escribible && propioExiste};
  return {false, true};
}

QString AvisoIdiomaPropio() {
  const DestinoIdioma destino = DestinoDelCambio();
  // No notice when the header takes the change, even if the user's file takes it too.
  if (destino.cabecera) return QString();
  return Mensaje(2990) + QLatin1Char('\n') + QDir::toNativeSeparators(ArchivoIdiomaPropio());
}

std::vector<ElementoMenuIdioma> CargarIdiomas() {
  auto& g = estado();
  // The cache is cleared first, because the file may have changed since the last lookup.
  OlvidarMensajes();
  int n = LeerSecciones(g.FicheroIdioma, g.ListaIdiomas);
  // A negative count from LeerSecciones is taken as an unreadable file, with no languages.
  if (n < 0) {
    n = 0;
    g.ListaIdiomas.Borrar();
  }
  // The menu has room for eight languages; further sections are not offered.
  if (n > kMaxIdiomas) {
    n = kMaxIdiomas;
    g.ListaIdiomas.ReDim(n);
  }
  g.NumIdiomas = n;
  g.IdiomaActual = IdiomaElegido();

  std::vector<ElementoMenuIdioma> menu;
  // The list is indexed from 1, so menu element i-1 is language i.
  for (int i = 1; i <= n; ++i) {
    ElementoMenuIdioma e;
    e.Caption = g.ListaIdiomas[i];
    e.Checked = g.ListaIdiomas[i].toLower() == g.IdiomaActual.toLower();
    menu.push_back(e);
  }
  // The separator and the editor item are enabled and visible, and never checked.
  menu.push_back({QStringLiteral("-"), false, true, true});
  menu.push_back({Mensaje(2), false, true, true});
  return menu;
}

bool CambiarIdioma(const QString& nombre, const QString& pregunta) {
  auto& g = estado();
  // Cleared first, so every false return leaves it false.
  g.CambioIdioma = false;
  if (!ExisteSeccion(g.FicheroIdioma, nombre)) {
    servicios().MsgBox(Mensaje(3), mb::Critical, Mensaje(1));
    return false;
  }
  QString texto = pregunta;
  if (texto.isEmpty()) {
    const QString aviso = AvisoIdiomaPropio();
    texto = aviso.isEmpty() ? Mensaje(2580) + QLatin1Char(' ') + Mensaje(2581)
                            : Mensaje(2580) + QStringLiteral("\n\n") + aviso + QStringLiteral("\n\n") + Mensaje(2581);
  }
  if (servicios().MsgBox(texto, mb::OKCancel + mb::Question, Mensaje(1)) != mb::OK) return false;
  // Decided after the question, so it reflects the files as they stand when the user confirms.
  const DestinoIdioma destino = DestinoDelCambio();
  // Kept so the header can be put back if the user's own file then fails.
  const QString anterior = IdiomaDeLaCabecera();
  FalloArchivo fallo;
  // When the header is not a destination, this step counts as done.
  bool guardado = !destino.cabecera || EscribirIni(g.FicheroIdioma, kCabecera, kCabecera, nombre, &fallo);
  if (guardado && destino.propio && !GuardarIdiomaPropio(nombre, &fallo)) {
    guardado = false;
    // The header goes back to what it named, so that nothing has changed.
    if (destino.cabecera) EscribirIni(g.FicheroIdioma, kCabecera, kCabecera, anterior);
  }
  // Dropped before IdiomaElegido is read back, so the check sees the files as written.
  OlvidarMensajes();
  // A write that succeeded still fails here if the language read back differs, for example when
  // the user's file names a language without a section.
  if (!guardado || IdiomaElegido() != nombre) {
    if (guardado)
      fallo = FalloArchivo{FalloArchivo::Operacion::Escribir, destino.propio ? ArchivoIdiomaPropio() : g.FicheroIdioma};
    MostrarErrorArchivo(fallo);
    return false;
  }
  g.CambioIdioma = true;
  return true;
}

QString FiltroArchivos(const QString& nombre, const QString& patron) {
  return nombre + QStringLiteral(" (") + patron + QStringLiteral(");;") + Mensaje(1537) + QStringLiteral(" (*)");
}

std::unique_ptr<QTranslator> TraduccionQt(const QString& idioma) {
  const QString nombre = idioma.trimmed();
  if (nombre.isEmpty()) return nullptr;
  // Every locale Qt knows is scanned, and the first whose native or English language name matches
  // wins. The load uses the language alone, so any territory of it gives the same translation.
  for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (l.language() == QLocale::C) continue;
    if (l.nativeLanguageName().compare(nombre, Qt::CaseInsensitive) != 0 &&
        QLocale::languageToString(l.language()).compare(nombre, Qt::CaseInsensitive) != 0)
      continue;
    auto t = std::make_unique<QTranslator>();
    // Loads qtbase_<locale> from Qt's translations folder. A failed load ends the search instead
    // of trying another locale.
    if (!t->load(QLocale(l.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      return nullptr;
    return t;
  }
  return nullptr;
}

}  // namespace krtview
