// Data of the elements 1 to 103 shown by the periodic table: name (from the
// language file), symbol, mass, configuration, boiling and melting points and
// first ionisation energy, plus the fixed colour classes of the table's views.
//
//   Elemento e = DatosElemento(8);   // e.Nombre == Mensaje(2007), e.Simbolo == "O"
//   TextoSimple(e.Masa) == "15.999"  // a single-precision number as the table shows it
#pragma once

#include <QColor>
#include <QString>

namespace krtview {

struct Elemento {
  QString Nombre;
  QString Simbolo;
  float Masa = 0;
  float NumeroAtomico = 0;
  QString Configuracion;
  QString PuntoEbullicion;    // unit included, "---" when unknown
  QString PuntoFusion;
  QString EnergiaIonizacion;  // kJ/mol, digits only, "---" when unknown
};

// The record of element z (1..103).
Elemento DatosElemento(int z);

// A single-precision number as text: at most seven significant digits,
// trailing zeros and a trailing point dropped ("12.011", "99").
QString TextoSimple(float v);

// Colour classes of the views (an invalid colour is the button face).
QColor ColorEstadoFisico(int z);   // physical properties: gas, liquid, solid, synthetic
QColor ColorCaracterMetalico(int z);
QColor ColorEnergiaIonizacion(int z);

}  // namespace krtview
