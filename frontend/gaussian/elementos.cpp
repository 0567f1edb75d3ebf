#include "gaussian/elementos.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "foundation/idiomas.h"
#include "gaussian/simbolos.h"

namespace krtview {

namespace {

struct Fila {
  float masa;
  const char* configuracion;
  const char* ebullicion;
  const char* fusion;
  const char* ionizacion;
};

// Z = 1 to 103 in order; the texts are shown character for character.
//
// The table is an older compilation and keeps its older measurements. These
// cells mend slips of it against the Blue Obelisk element data (elements.xml
// of the bodr package: temperatures in K, shown here as K - 273.15 rounded to
// one decimal):
//   33 As  boiling and melting points were swapped: boiling (it sublimes)
//          613.0 ºC, melting (under pressure) 817.0 ºC; bodr gives 876 K
//          and 1090 K, the same order.
//   46 Pd  melting point "106.4 ºC" (its mass) -> 1825 K = "1551.9 ºC".
//   57 La  configuration "[Ar]5d1" -> "[Xe]5d1,6s2" (bodr "Xe 5d1 6s2").
//   64 Gd  mass 157.95 -> 157.25 (bodr 157.25).
//   65 Tb  boiling point "9254.0 ºC" -> 3500 K = "3226.9 ºC".
//   66 Dy  mass 162.9 -> 162.5 (bodr 162.5).
//   67 Ho  mass 184.93 -> 164.93 (bodr 164.93032).
//   73 Ta  melting point "180.0 ºC" (its mass) -> 3293 K = "3019.9 ºC".
//   80 Hg, 81 Tl, 82 Pb  melting points written with a decimal comma now
//          carry a point: "-38.8 ºC" (bodr 234.31 K = -38.84 ºC), "303.5 ºC",
//          "327.4 ºC".
//   89 Ac  configuration "[Ar]6d1" -> "[Rn]6d1,7s2" (bodr "Rn 6d1 7s2").
//   103    symbol "Lw" -> "Lr" (bodr; the list of symbols in simbolos.cpp).
const std::array<Fila, 103> kTabla = {{
    {1.0079f, "1s1", "-252.9 ºC", "-259.1 ºC", "1310"},  // 1 H
    {4.0026f, "1s2", "-268.9 ºC", "-269.7 ºC", "2370"},  // 2 He
    {6.939f, "[He]2s1", "1342.0 ºC", "180.5 ºC", "519"},  // 3 Li
    {9.0122f, "[He]2s2", "2970.0 ºC", "1277.0 ºC", "900"},  // 4 Be
    {10.811f, "1s2,2s2,2p1", "---", "2079.0 ºC", "799"},  // 5 B
    {12.011f, "1s2,2s2,2p2", "4827.0 ºC", "3550.0 ºC", "1090"},  // 6 C
    {14.006f, "1s2,2s2,2p3", "-195.8 ºC", "-210.0 ºC", "1400"},  // 7 N
    {15.999f, "1s2,2s2,2p4", "-183.0 ºC", "-218.4 ºC", "1310"},  // 8 O
    {18.998f, "1s2,2s2,2p5", "-188.1 ºC", "-219.6 ºC", "1680"},  // 9 F
    {20.183f, "1s2,2s2,2p6", "-246.1 ºC", "-248.7 ºC", "2080"},  // 10 Ne
    {22.989f, "[Ne]3s1", "892.0 ºC", "97.8 ºC", "494"},  // 11 Na
    {24.312f, "[Ne]3s2", "1107.0 ºC", "648.8 ºC", "736"},  // 12 Mg
    {26.981f, "[Ne]3s2,3p1", "2467.0 ºC", "660.4 ºC", "577"},  // 13 Al
    {28.086f, "[Ne]3s2,3p2", "2355.0 ºC", "1410.0 ºC", "786"},  // 14 Si
    {30.973f, "[Ne]3s2,3p3", "280.0 ºC", "44.1 ºC", "1060"},  // 15 P
    {32.064f, "[Ne]3s2,3p4", "444.6 ºC", "119.0 ºC", "1000"},  // 16 S
    {35.453f, "[Ne]3s2,3p5", "-34.6 ºC", "-100.9 ºC", "1260"},  // 17 Cl
    {39.948f, "[Ne]3s2,3p6", "-185.0 ºC", "-189.2 ºC", "1520"},  // 18 Ar
    {39.102f, "[Ar]4s1", "760.0 ºC", "63.6 ºC", "418"},  // 19 K
    {40.08f, "[Ar]4s2", "1440.0 ºC", "838.0 ºC", "590"},  // 20 Ca
    {44.956f, "[Ar]3d1,4s2", "2730.0 ºC", "1539.0 ºC", "631"},  // 21 Sc
    {47.9f, "[Ar]3d2,4s2", "3260.0 ºC", "1660.0 ºC", "658"},  // 22 Ti
    {50.942f, "[Ar]3d3,4s2", "3450.0 ºC", "1900.0 ºC", "650"},  // 23 V
    {51.996f, "[Ar]3d5,4s1", "2665.0 ºC", "1875.0 ºC", "652"},  // 24 Cr
    {54.938f, "[Ar]3d5,4s2", "2150.0 ºC", "1245.0 ºC", "717"},  // 25 Mn
    {55.847f, "[Ar]3d6,4s2", "3000.0 ºC", "1535.0 ºC", "759"},  // 26 Fe
    {58.933f, "[Ar]3d7,4s2", "2900.0 ºC", "1495.0 ºC", "758"},  // 27 Co
    {58.71f, "[Ar]3d8,4s2", "2732.0 ºC", "1453.0 ºC", "757"},  // 28 Ni
    {63.54f, "[Ar]3d10,4s1", "2595.0 ºC", "1083.4 ºC", "745"},  // 29 Cu
    {65.37f, "[Ar]3d10,4s2", "907.0 ºC", "419.6 ºC", "906"},  // 30 Zn
    {69.72f, "[Ar]3d10,4s2,4p1", "2403.0 ºC", "29.8 ºC", "577"},  // 31 Ga
    {72.59f, "[Ar]3d10,4s2,4p2", "2830.0 ºC", "937.4 ºC", "762"},  // 32 Ge
    {74.922f, "[Ar]3d10,4s2,4p3", "613.0 ºC", "817.0 ºC", "966"},  // 33 As
    {78.96f, "[Ar]3d10,4s2,4p4", "684.9 ºC", "217.0 ºC", "941"},  // 34 Se
    {79.909f, "[Ar]3d10,4s2,4p5", "58.8 ºC", "-7.2 ºC", "1140"},  // 35 Br
    {83.8f, "[Ar]3d10,4s2,4p6", "-152.0 ºC", "-157.3 ºC", "1350"},  // 36 Kr
    {85.47f, "[Kr]5s1", "688.0 ºC", "38.9 ºC", "402"},  // 37 Rb
    {87.62f, "[Kr]5s2", "1384.0 ºC", "769.0 ºC", "548"},  // 38 Sr
    {88.905f, "[Kr]4d1,5s2", "2927.0 ºC", "1509.0 ºC", "617"},  // 39 Y
    {91.22f, "[Kr]4d2,5s2", "3580.0 ºC", "1852.0 ºC", "661"},  // 40 Zr
    {92.906f, "[Kr]4d4,5s1", "4742.0 ºC", "2468.0 ºC", "664"},  // 41 Nb
    {95.94f, "[Kr]4d5,5s1", "5560.0 ºC", "2610.0 ºC", "685"},  // 42 Mo
    {99.0f, "[Kr]4d6,5s1", "---", "2200.0 ºC", "702"},  // 43 Tc
    {101.07f, "[Kr]4d7,5s1", "3900.0 ºC", "2250.0 ºC", "711"},  // 44 Ru
    {102.9f, "[Kr]4d8,5s1", "3727.0 ºC", "1966.0 ºC", "720"},  // 45 Rh
    {106.4f, "[Kr]4d10,5s0", "3980.0 ºC", "1551.9 ºC", "804"},  // 46 Pd
    {107.87f, "[Kr]4d10,5s1", "2210.0 ºC", "961.9 ºC", "731"},  // 47 Ag
    {112.4f, "[Kr]4d10,5s2", "765.0 ºC", "320.9 ºC", "868"},  // 48 Cd
    {114.82f, "[Kr]4d10,5s2,5p1", "2000.0 ºC", "156.6 ºC", "556"},  // 49 In
    {118.69f, "[Kr]4d10,5s2,5p2", "2270.0 ºC", "232.0 ºC", "707"},  // 50 Sn
    {121.75f, "[Kr]4d10,5s2,5p3", "1380.0 ºC", "630.0 ºC", "833"},  // 51 Sb
    {127.6f, "[Kr]4d10,5s2,5p4", "989.8 ºC", "449.5 ºC", "870"},  // 52 Te
    {126.9f, "[Kr]4d10,5s2,5p5", "184.3 ºC", "113.5 ºC", "1010"},  // 53 I
    {131.3f, "[Kr]4d10,5s2,5p6", "-108.0 ºC", "-111.9 ºC", "1170"},  // 54 Xe
    {132.9f, "[Xe]6s1", "690.0 ºC", "28.4 ºC", "376"},  // 55 Cs
    {137.34f, "[Xe]6s2", "1640.0 ºC", "725.0 ºC", "502"},  // 56 Ba
    {138.91f, "[Xe]5d1,6s2", "3469.0 ºC", "920.0 ºC", "538"},  // 57 La
    {140.12f, "[Xe]4f2,5d0,6s2", "3468.0 ºC", "795.0 ºC", "---"},  // 58 Ce
    {140.9f, "[Xe]4f3,5d0,6s2", "3127.0 ºC", "935.0 ºC", "---"},  // 59 Pr
    {144.24f, "[Xe]4f4,5d0,6s2", "3027.0 ºC", "1024.0 ºC", "---"},  // 60 Nd
    {147.0f, "[Xe]4f5,5d0,6s2", "2730.0 ºC", "1168.0 ºC", "---"},  // 61 Pm
    {150.35f, "[Xe]4f6,5d0,6s2", "1900.0 ºC", "1072.0 ºC", "---"},  // 62 Sm
    {151.96f, "[Xe]4f7,5d0,6s2", "1439.0 ºC", "826.0 ºC", "---"},  // 63 Eu
    {157.25f, "[Xe]4f7,5d1,6s2", "3000.0 ºC", "1312.0 ºC", "---"},  // 64 Gd
    {158.92f, "[Xe]4f9,5d0,6s2", "3226.9 ºC", "1356.0 ºC", "---"},  // 65 Tb
    {162.5f, "[Xe]4f10,5d0,6s2", "2600.0 ºC", "1407.0 ºC", "---"},  // 66 Dy
    {164.93f, "[Xe]4f11,5d0,6s2", "2600.0 ºC", "1461.0 ºC", "---"},  // 67 Ho
    {167.26f, "[Xe]4f12,5d0,6s2", "2900.0 ºC", "1497.0 ºC", "---"},  // 68 Er
    {168.93f, "[Xe]4f13,5d0,6s2", "1727.0 ºC", "1545.0 ºC", "---"},  // 69 Tm
    {173.04f, "[Xe]4f14,5d0,6s2", "1427.0 ºC", "824.0 ºC", "---"},  // 70 Yb
    {174.97f, "[Xe]4f14,5d1,6s2", "3327.0 ºC", "1652.0 ºC", "---"},  // 71 Lu
    {178.49f, "[Xe]4f14,5d2,6s2", "5400.0 ºC", "2227.0 ºC", "681"},  // 72 Hf
    {180.94f, "[Xe]4f14,5d3,6s2", "5425.0 ºC", "3019.9 ºC", "761"},  // 73 Ta
    {183.85f, "[Xe]4f14,5d4,6s2", "5930.0 ºC", "3410.0 ºC", "770"},  // 74 W
    {186.2f, "[Xe]4f14,5d5,6s2", "5627.0 ºC", "3180.0 ºC", "760"},  // 75 Re
    {190.2f, "[Xe]4f14,5d6,6s2", "5400.0 ºC", "3000.0 ºC", "840"},  // 76 Os
    {192.2f, "[Xe]4f14,5d7,6s2", "4130.0 ºC", "2410.0 ºC", "880"},  // 77 Ir
    {195.09f, "[Xe]4f14,5d9,6s1", "3827.0 ºC", "1769.0 ºC", "870"},  // 78 Pt
    {196.96f, "[Xe]4f14,5d10,6s1", "2970.0 ºC", "1063.0 ºC", "890"},  // 79 Au
    {200.59f, "[Xe]4f14,5d10,6s2", "356.6 ºC", "-38.8 ºC", "1007"},  // 80 Hg
    {204.37f, "[Xe]4f14,5d10,6s2,6p1", "1457.0 ºC", "303.5 ºC", "590"},  // 81 Tl
    {207.19f, "[Xe]4f14,5d10,6s2,6p2", "1740.0 ºC", "327.4 ºC", "716"},  // 82 Pb
    {208.98f, "[Xe]4f14,5d10,6s2,6p3", "1560.0 ºC", "271.3 ºC", "703"},  // 83 Bi
    {210.0f, "[Xe]4f14,5d10,6s2,6p4", "962.0 ºC", "254.0 ºC", "812"},  // 84 Po
    {210.0f, "[Xe]4f14,5d10,6s2,6p5", "---", "302.0 ºC", "920"},  // 85 At
    {222.0f, "[Xe]4f14,5d10,6s2,6p6", "-61.8 ºC", "-71.0 ºC", "1040"},  // 86 Rn
    {223.0f, "[Rn]7s1", "677.0 ºC", "27.0 ºC", "---"},  // 87 Fr
    {226.0f, "[Rn]7s2", "1300.0 ºC", "700.0 ºC", "509"},  // 88 Ra
    {227.0f, "[Rn]6d1,7s2", "3200.0 ºC", "1050.0 ºC", "666"},  // 89 Ac
    {232.03f, "[Rn]6d2,7s2", "3850.0 ºC", "1750.0 ºC", "---"},  // 90 Th
    {231.0f, "[Rn]5f2,6d1,7s2", "---", "1230.0 ºC", "---"},  // 91 Pa
    {238.03f, "[Rn]5f3,6d1,7s2", "3818.0 ºC", "1132.0 ºC", "---"},  // 92 U
    {237.0f, "[Rn]5f4,6d1,7s2", "---", "640.0 ºC", "---"},  // 93 Np
    {242.0f, "[Rn]5f6,6d0,7s2", "3235.0 ºC", "640.0 ºC", "---"},  // 94 Pu
    {243.0f, "[Rn]5f7,6d0,7s2", "---", "---", "---"},  // 95 Am
    {247.0f, "[Rn]5f7,6d1,7s2", "---", "---", "---"},  // 96 Cm
    {247.0f, "[Rn]5f9,7s2", "---", "---", "---"},  // 97 Bk
    {251.0f, "[Rn]5f10,7s2", "---", "---", "---"},  // 98 Cf
    {254.0f, "[Rn]5f11,6d0,7s2", "---", "---", "---"},  // 99 Es
    {253.0f, "[Rn]5f12,6d0,7s2", "---", "---", "---"},  // 100 Fm
    {256.0f, "[Rn]5f13,6d0,7s2", "---", "---", "---"},  // 101 Md
    {254.0f, "[Rn]5f14,6d0,7s2", "---", "---", "---"},  // 102 No
    {257.0f, "[Rn]5f14,6d1,7s2", "---", "---", "---"},  // 103 Lr
}};

bool En(int z, std::initializer_list<int> lista) { return std::find(lista.begin(), lista.end(), z) != lista.end(); }
bool Entre(int z, int a, int b) { return z >= a && z <= b; }

}  // namespace

Elemento DatosElemento(int z) {
  Elemento e;
  if (z < 1 || z > gaussian::kNumElementos) return e;
  const Fila& f = kTabla[static_cast<std::size_t>(z - 1)];
  e.Nombre = Mensaje(1999 + z);
  e.Simbolo = QString::fromStdString(gaussian::SimboloElemento(z));
  e.Masa = f.masa;
  e.NumeroAtomico = static_cast<float>(z);
  e.Configuracion = QString::fromUtf8(f.configuracion);
  e.PuntoEbullicion = QString::fromUtf8(f.ebullicion);
  e.PuntoFusion = QString::fromUtf8(f.fusion);
  e.EnergiaIonizacion = QString::fromUtf8(f.ionizacion);
  return e;
}

QString TextoSimple(float v) {
  QString t = QString::number(static_cast<double>(v), 'g', 7);
  if (t.contains('e')) return t.toUpper();
  return t;
}

QColor ColorEstadoFisico(int z) {
  if (En(z, {1, 2, 7, 8, 9, 10, 17, 18, 36, 54, 86})) return QColor(128, 128, 255);
  if (z == 43 || z == 61 || Entre(z, 93, 103)) return QColor(255, 255, 128);
  if (z == 80 || z == 35) return QColor(128, 255, 128);
  return QColor(255, 128, 128);
}

QColor ColorCaracterMetalico(int z) {
  if (z == 1) return QColor();
  if (En(z, {3, 11, 19, 37, 55, 87})) return QColor(128, 128, 255);
  if (En(z, {4, 12, 20, 38, 56, 88})) return QColor(255, 255, 128);
  if (En(z, {13, 31, 32, 49, 50, 51, 81, 82, 83, 84})) return QColor(255, 128, 255);
  if (En(z, {5, 6, 7, 8, 9, 14, 15, 16, 17, 33, 34, 35, 52, 53, 85})) return QColor(128, 255, 128);
  if (En(z, {2, 10, 18, 36, 54, 86})) return QColor(255, 255, 255);
  if (Entre(z, 58, 71)) return QColor(128, 255, 255);
  if (Entre(z, 90, 103)) return QColor(255, 128, 128);
  return QColor(255, 192, 128);
}

// Fixed lists of the bands, each element in the band its energy in the table
// falls in: magnesium (736 kJ/mol; bodr 7.6462 eV = 737.7 kJ/mol) in
// 700-1000, mercury (1007 kJ/mol; bodr 10.4375 eV = 1007.1 kJ/mol) in
// 1000-1500. Sulphur's 1000 stands in 1000-1500, francium ("---") below 400.
QColor ColorEnergiaIonizacion(int z) {
  if (Entre(z, 58, 71) || Entre(z, 90, 103)) return QColor(255, 255, 255);
  if (En(z, {2, 10})) return QColor(255, 0, 0);
  if (En(z, {9, 18})) return QColor(255, 192, 128);
  if (En(z, {1, 6, 7, 8, 15, 16, 17, 35, 36, 53, 54, 80, 86})) return QColor(255, 192, 192);
  if (En(z, {3, 11, 13, 19, 20, 21, 22, 23, 24, 31, 37, 38, 39, 40, 41, 42, 49, 56, 57, 72, 81, 88, 89}))
    return QColor(255, 255, 0);
  if (En(z, {55, 87})) return QColor(192, 192, 255);
  return QColor(192, 255, 192);
}

}  // namespace krtview
