#include "setup/texto_fallo_entrada.h"

#include "foundation/idiomas.h"
#include "foundation/ventanas.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

QString NombreCampoFallo(const QString& campo, const std::function<QString(int pestana)>& pestana,
                         const std::function<QString(const QString& etiqueta)>& rotulo) {
  for (const ListaTermino& l : kListasTermino)
    if (campo == QLatin1String(l.nombre)) return pestana(l.pestana) + QLatin1Char(' ') + QString::fromUtf8(l.simbolo);
  struct Rotulo {
    const char* campo;
    int mensaje;           // the caption's message, or 0
    const char* etiqueta;  // else the label beside the field
  };
  static const Rotulo rotulos[] = {
      {"Text3", 24, ""},        {"text4", 25, ""},         {"text5", 26, ""},
      {"Text8", 27, ""},        {"Text6", 0, "Label2"},    {"Combo2", 0, "Label20"},
      {"Vsalida", 0, "Label16"}, {"Combo1", 0, "Label5"},  {"textextend2", 1340, ""},
      {"FicheroFDP", 1457, ""}, {"NombreProyecto", 1276, ""},
  };
  for (const Rotulo& r : rotulos)
    if (campo == QLatin1String(r.campo))
      return SinPuntuacionFinal(r.mensaje ? Mensaje(r.mensaje) : rotulo(QString::fromLatin1(r.etiqueta)));
  return campo;
}

QString TextoFallo(const FalloEntrada& f, const QString& nombreCampo) {
  // The item at fault: its number and its text.
  const QString item = QStringLiteral(" %1 (\"%2\")").arg(f.elemento).arg(f.valor);
  QString regla;
  switch (f.regla) {
    case FalloEntrada::NoNumero:
      regla = Mensaje(1463) + item;
      break;
    case FalloEntrada::Demasiados:
      regla = Mensaje(1464) + QLatin1Char(' ') + f.valor;
      break;
    case FalloEntrada::NoDecae:
      regla = Mensaje(2223) + item;
      break;
    case FalloEntrada::ValorA:
      regla = Mensaje(2224) + item;
      break;
    case FalloEntrada::Radio:
      regla = Mensaje(1465) + item;
      break;
    case FalloEntrada::SaltoDeLinea:
      regla = Mensaje(1466);
      break;
    case FalloEntrada::FueraDeRango:
      regla = Mensaje(2540) + QStringLiteral(" [%1, %2]; ").arg(f.minimo).arg(f.maximo) + Mensaje(2541) +
              QLatin1Char(' ') + f.valor;
      break;
    case FalloEntrada::CoeficienteCero:
      regla = Mensaje(2542) + item;
      break;
    case FalloEntrada::Negativo:
      regla = Mensaje(2810) + item;
      break;
    case FalloEntrada::ExponenteInicial:
      regla = Mensaje(2811) + item;
      break;
    case FalloEntrada::UnRadio:
      regla = Mensaje(2812) + QStringLiteral(" \"%1\"").arg(f.valor);
      break;
    case FalloEntrada::Vacio:
      regla = Mensaje(2813) + QLatin1Char(' ') + Mensaje(2540) + QStringLiteral(" [%1, %2].").arg(f.minimo).arg(f.maximo);
      break;
  }
  return nombreCampo + QStringLiteral(": ") + regla;
}

QString TextoCuentaDeLosExponentes(int tecleada, int ajustadas) {
  return Mensaje(2543) + QStringLiteral("\n\n") + Mensaje(2544) + QLatin1Char(' ') + QString::number(tecleada) +
         QLatin1Char('\n') + Mensaje(2545) + QLatin1Char(' ') + QString::number(ajustadas) + QStringLiteral("\n\n") +
         Mensaje(2546);
}

}  // namespace krtview
