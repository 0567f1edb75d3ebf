// Rewriting a user's Gaussian input for the fitted shell: golden jobs byte for
// byte, the route rule, the refusals, and the built-in basis writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/basegeneral.h"
#include "gaussian/lineas_gjf.h"
#include "gaussian/reescritura.h"
#include "gaussian_comun.h"

using namespace krtview::gaussian;
using krtview::prueba::ComprobarBases;
using krtview::prueba::CapaAjustada;
using krtview::prueba::ConFinales;
using krtview::prueba::FilasAjuste;
using krtview::prueba::FinTrabajo;

namespace {

const std::string kBaseO =
    "O 0\n"
    "S   3 1.00\n"
    "      0.5484671660D+04  0.1831074430D-02\n"
    "      0.8252349460D+03  0.1395017220D-01\n"
    "      0.1880469580D+03  0.6844507810D-01\n"
    "S   1 1.00\n"
    "      0.1000000000D+01  0.1000000000D+01\n"
    "P   1 1.00\n"
    "      0.7000000000D+00  0.1000000000D+01\n"
    "****\n";
const std::string kBaseH =
    "H 0\n"
    "S   2 1.00\n"
    "      0.1873113696D+02  0.3349460434D-01\n"
    "      0.2825394365D+01  0.2347269535D+00\n"
    "****\n";
// kBaseO with its first S shell fitted.
const std::string kBaseO1S =
    "O 0\n" + CapaAjustada() +
    "S   1 1.00\n"
    "      0.1000000000D+01  0.1000000000D+01\n"
    "P   1 1.00\n"
    "      0.7000000000D+00  0.1000000000D+01\n"
    "****\n";
const std::string kFin = FinTrabajo();

struct Caso {
  const char* nombre;
  std::string entrada;
  PeticionGjf peticion;
  std::string esperado;
};

std::vector<Caso> Casos() {
  const auto f = FilasAjuste();
  const std::string cuerpoXYZ =
      "water\n\n0 1\nO  0.000  0.000  0.117\nH  0.000  0.757 -0.469\nH  0.000 -0.757 -0.469\n\n";
  return {
      {"zmatrix_three_link0_variables",
       "%chk=h2o.chk\n%mem=100MB\n%nproc=1\n#P HF/6-31G* Opt\n\nwater Z-matrix\n\n0 1\nO\nH 1 r\nH 1 r 2 a\n\n"
       "r=0.96\na=104.5\n\n" + kBaseO + kBaseH + "\n",
       {"O", "S", 1, f},
       "%chk=h2o.chk\n%mem=100MB\n%nproc=1\n#P HF/GEN Opt GFINPUT\n\nwater Z-matrix\n\n0 1\nO\nH 1 r\nH 1 r 2 a\n\n"
       "r=0.96\na=104.5\n\n" + kBaseO1S + kBaseH + kFin},
      {"cartesian_second_s_shell",
       "#p b3lyp/6-31g(d,p) sp\n\n" + cuerpoXYZ + kBaseH + kBaseO,
       {"O", "s", 2, f},
       "#p b3lyp/GEN sp GFINPUT\n\n" + cuerpoXYZ + kBaseH +
           "O 0\nS   3 1.00\n      0.5484671660D+04  0.1831074430D-02\n      0.8252349460D+03  0.1395017220D-01\n"
           "      0.1880469580D+03  0.6844507810D-01\n" + CapaAjustada() +
           "P   1 1.00\n      0.7000000000D+00  0.1000000000D+01\n****\n" + kFin},
      {"centre_numbers_two_h_centres",
       "# HF/STO-3G\n\nwater\n\n0 1\n8 0.0 0.0 0.117\nH1 0.0 0.757 -0.469\nH2 0.0 -0.757 -0.469\n\n"
       "2 3 0\n" + kBaseH.substr(4) + "1 0\n" + kBaseO.substr(4) + "\n",
       {"H", "S", 1, f},
       "# HF/GEN GFINPUT\n\nwater\n\n0 1\n8 0.0 0.0 0.117\nH1 0.0 0.757 -0.469\nH2 0.0 -0.757 -0.469\n\n"
       "2 3 0\n" + CapaAjustada() + "****\n"
       "1 0\n" + kBaseO.substr(4) + kFin},
      {"connectivity_then_basis",
       "%chk=a\n#P HF/6-31G geom=connectivity\n\nwater\n\n0 1\nO 0.0 0.0 0.117\nH 0.0 0.757 -0.469\n"
       "H 0.0 -0.757 -0.469\n\n1 2 1.0 3 1.0\n2\n3\n\n" + kBaseO + kBaseH + "\n",
       {"O", "S", 1, f},
       "%chk=a\n#P HF/GEN geom=connectivity GFINPUT\n\nwater\n\n0 1\nO 0.0 0.0 0.117\nH 0.0 0.757 -0.469\n"
       "H 0.0 -0.757 -0.469\n\n1 2 1.0 3 1.0\n2\n3\n\n" + kBaseO1S + kBaseH + kFin},
      {"ecp_section_after_basis_genecp_stays",
       "#P B3LYP/GenECP\n\nwater\n\n0 1\nO 0.0 0.0 0.117\nH 0.0 0.757 -0.469\nH 0.0 -0.757 -0.469\n\n" + kBaseO +
           kBaseH + "\nO 0\nO-ECP 1 2\nd-ul potential\n1\n1 1.0 0.0\n\n",
       {"O", "S", 1, f},
       "#P B3LYP/GenECP GFINPUT\n\nwater\n\n0 1\nO 0.0 0.0 0.117\nH 0.0 0.757 -0.469\nH 0.0 -0.757 -0.469\n\n" +
           kBaseO1S + kBaseH + "\nO 0\nO-ECP 1 2\nd-ul potential\n1\n1 1.0 0.0\n" + kFin},
      {"two_link0_iop_stays_gfinput_any_case",
       "%mem=1GB\n%nproc=4\n#P HF/6-31G IOp(3/36=-1) GfInput\n\n" + cuerpoXYZ + kBaseO + kBaseH,
       {"O", "S", 1, f},
       "%mem=1GB\n%nproc=4\n#P HF/GEN IOp(3/36=-1) GfInput\n\n" + cuerpoXYZ + kBaseO1S + kBaseH + kFin},
      {"two_route_lines_gen_stays",
       "#P opt\n HF/Gen pop=full  \n\n" + cuerpoXYZ + kBaseO + kBaseH,
       {"O", "S", 1, f},
       "#P opt\n HF/Gen pop=full GFINPUT\n\n" + cuerpoXYZ + kBaseO1S + kBaseH + kFin},
      {"title_not_utf8",
       "#P HF/3-21G\n\nmol\xE9\x63ule d'eau \xFF\n\n0 1\nO 0 0 0\nH 0 0.76 -0.47\nH 0 -0.76 -0.47\n\n" + kBaseO +
           kBaseH + "\n\n",
       {"O", "S", 1, f},
       "#P HF/GEN GFINPUT\n\nmol\xE9\x63ule d'eau \xFF\n\n0 1\nO 0 0 0\nH 0 0.76 -0.47\nH 0 -0.76 -0.47\n\n" +
           kBaseO1S + kBaseH + kFin},
  };
}

std::string ConFin(const std::string& s, const std::string& fin) {
  std::string r;
  for (char c : s) r += c == '\n' ? fin : std::string(1, c);
  return r;
}

}  // namespace

TEST(GaussianReescritura, GoldenJobsForEveryLineEnd) {
  for (const auto& c : Casos()) {
    for (const char* fin : {"\r\n", "\n", "\r"}) {
      const ResultadoGjf r = ReescribirGjf(ConFin(c.entrada, fin), c.peticion);
      ASSERT_EQ(r.estado, ResultadoGjf::Escrito) << c.nombre;
      EXPECT_EQ(r.salida, ConFinales(c.esperado)) << c.nombre << " line end " << int(fin[0]);
      EXPECT_EQ(ComprobarBases(r.salida), "") << c.nombre;
    }
  }
}

TEST(GaussianReescritura, RefusalsNameTheirMessages) {
  const auto f = FilasAjuste();
  const std::string xyz = "\n\nw\n\n0 1\nO 0 0 0\nH 0 0 1\n\n";
  struct Rechazo {
    const char* nombre;
    std::string entrada;
    PeticionGjf peticion;
    std::vector<int> mensajes;
    std::string detalle;
  };
  const std::vector<Rechazo> casos = {
      {"ends_in_route", "#P HF/6-31G", {"O", "S", 1, f}, {1095, 1096}, ""},
      {"ends_after_charge", "#P HF/6-31G\n\nw\n\n0 1\n", {"O", "S", 1, f}, {1095, 1097}, ""},
      {"no_route", "%mem=1GB\nHF/6-31G\n\nw\n\n0 1\nO 0 0 0\n", {"O", "S", 1, f}, {2110}, ""},
      {"no_method_basis_word", "#P HF opt" + xyz + kBaseO, {"O", "S", 1, f}, {2111}, ""},
      {"unknown_atom", "#P HF/6-31G\n\nw\n\n0 1\nQq 0 0 0\n\n" + kBaseO, {"O", "S", 1, f}, {2112}, "Qq 0 0 0"},
      {"only_dummy_atoms", "#P HF/6-31G\n\nw\n\n0 1\nX 0 0 0\n\n", {"O", "S", 1, f}, {2113}, ""},
      {"element_absent", "#P HF/6-31G" + xyz + kBaseO, {"C", "S", 1, f}, {2114}, "C"},
      {"centre_out_of_range", "#P HF/6-31G" + xyz + "3 0\n" + kBaseH.substr(4), {"O", "S", 1, f}, {2115}, "3"},
      {"mixed_block", "#P HF/6-31G" + xyz + "O H 0\n" + kBaseH.substr(4), {"O", "S", 1, f}, {2116},
       "O H 0"},
      {"two_kind_shell", "#P HF/6-31G" + xyz + kBaseO, {"O", "SP", 1, f}, {2117}, ""},
      {"shell_not_found", "#P HF/6-31G" + xyz + kBaseO, {"O", "P", 2, f}, {1102}, "O 2P"},
      {"no_block_of_element", "#P HF/6-31G" + xyz + kBaseH, {"O", "S", 1, f}, {1105}, "O"},
      {"connectivity_missing", "#P HF/6-31G Geom=Connectivity" + xyz, {"O", "S", 1, f}, {1100, 1101}, ""},
      {"bad_block_header", "#P HF/6-31G" + xyz + kBaseH + "junk here\n", {"O", "S", 1, f}, {1103, 1104},
       "junk here"},
  };
  for (const auto& c : casos) {
    const ResultadoGjf r = ReescribirGjf(c.entrada, c.peticion);
    EXPECT_EQ(r.estado, ResultadoGjf::Error) << c.nombre;
    EXPECT_EQ(r.fallo.mensajes, c.mensajes) << c.nombre;
    EXPECT_EQ(r.fallo.detalle, c.detalle) << c.nombre;
  }
}

TEST(GaussianReescritura, InputWithoutBasisHandsOverItsParts) {
  const std::string e =
      "%chk=x\n#P HF/6-31G opt\n\nw\n\n0 1\nO\nH 1 r\nH 1 r 2 a\n\nr=0.96\na=104.5\n\n"
      "O 0\nO-ECP 1 2\n\n";
  const ResultadoGjf r = ReescribirGjf(e, {"O", "S", 1, FilasAjuste()});
  ASSERT_EQ(r.estado, ResultadoGjf::SinBase);
  EXPECT_EQ(r.cabecera,
            ConFinales("%chk=x\n#P HF/GEN opt GFINPUT\n\nw\n\n0 1\nO\nH 1 r\nH 1 r 2 a\n\nr=0.96\na=104.5\n"));
  EXPECT_EQ(r.resto, ConFinales("O 0\nO-ECP 1 2\n"));
  EXPECT_EQ(r.atomos, (std::vector<std::string>{"O", "H", "H"}));
}

TEST(GaussianReescritura, GeometryWordsGiveElementsAndCentres) {
  const std::string e = "#P HF/6-31G\n\nw\n\n0 1\nC1 0 0 0\nCL 0 0 1\n17 0 0 2\nX 0 0 3\nBq 0 0 4\nh(iso=2) 0 0 5\n";
  const ResultadoGjf r = ReescribirGjf(e, {"C", "S", 1, FilasAjuste()});
  ASSERT_EQ(r.estado, ResultadoGjf::SinBase);
  EXPECT_EQ(r.atomos, (std::vector<std::string>{"C", "Cl", "Cl", "H"}));
}

TEST(GaussianReescritura, RouteWordsRewritten) {
  struct Ruta {
    std::vector<std::string> entrada;
    std::vector<std::string> salida;
  };
  const std::vector<Ruta> casos = {
      {{"#P MP2(full)/6-31+G(d,p) opt=(ts,calcfc)"}, {"#P MP2(full)/GEN opt=(ts,calcfc) GFINPUT"}},
      {{"# B3LYP/6-31G(d)//HF/3-21G"}, {"# B3LYP/GEN//HF/GEN GFINPUT"}},
      {{"#hf/sto-3g iop(3/36=-1) gfinput"}, {"#hf/GEN iop(3/36=-1) gfinput"}},
      {{"#P HF/genecp"}, {"#P HF/genecp GFINPUT"}},
  };
  for (const auto& c : casos) EXPECT_EQ(RutaGeneral(c.entrada), c.salida) << c.entrada[0];
  EXPECT_FALSE(RutaGeneral({"#P HF 6-31G iop(3/36=-1) scrf=(solvent=a/b)"}));
}

TEST(GaussianReescritura, FittedRowsComeFromTheLastTable) {
  const std::string tabla = " EXPONENTS AND COEFFICIENTS OF THE NORMALISED GAUSSIAN FUNCTIONS\n\n  Exponent  Coefficient\n ---\n";
  const std::string informe = tabla + "  9.0  9.0\n\n" + tabla + "  2.5   0.25\n  1.5D-01  -0.5\n\n NORMALISATION\n";
  EXPECT_EQ(LeerFilasAjuste(informe), (std::vector<std::string>{"  2.5   0.25", "  1.5D-01  -0.5"}));
  const std::string espanol =
      " EXPONENTES Y COEFICIENTES PARA LAS FUNCIONES\r\n\r\n x\r\n --\r\n  1.0  2.0\r\n";
  EXPECT_EQ(LeerFilasAjuste(espanol), (std::vector<std::string>{"  1.0  2.0"}));
  for (const std::string& malo : {std::string("no table\n"), tabla + "\n", tabla + "  1.0  2.0  3.0\n",
                                  tabla + "  1.0  abc\n", tabla})
    EXPECT_FALSE(LeerFilasAjuste(malo)) << malo;
}

TEST(GaussianLineas, LineTestsOfTheOlderReader) {
  EXPECT_EQ(DevolverNumero("   12 0"), "12");
  EXPECT_EQ(DevolverNumero("   "), "");
  EXPECT_TRUE(ComprobarOrbital("SP   3 1.00       0.000000000000"));
  EXPECT_EQ(DevolverOrbital("SP   3 1.00       0.000000000000"), "SP");
  EXPECT_FALSE(ComprobarOrbital("      0.3425250914D+01  0.1543289673D+00"));
  EXPECT_FALSE(ComprobarOrbital(" s   3 1.00"));
  EXPECT_EQ(ponerFbase(" S   3 1.00       0.000000000000", 12), " S   12 1.00       0.000000000000");
  EXPECT_EQ(ponerFbase(" S   3", 6), " S   6 ");
  EXPECT_EQ(ponerFbase("S", 6), "S");
  EXPECT_EQ(DevolverAtomo("C H 0"), "H");
  EXPECT_EQ(DevolverAtomo("****"), "");
  EXPECT_EQ(Fichas("Cl 0"), (std::vector<std::string>{"Cl", "l", "0"}));
  EXPECT_TRUE(SiGEN("title with oxyGEN"));
  EXPECT_EQ(IntroducirGEN("# hf/6-31g opt"), "# hf/GEN opt GFINPUT");
  EXPECT_EQ(IntroducirGEN("# hf/6-31g"), "# hf/GEN  GFINPUT");
  EXPECT_EQ(IntroducirGEN("# hf GfInput"), "# hf GfInput GFINPUT");
  std::vector<std::string> lista;
  RecogerAtomos("Cl 0.0 0.0 1.0", lista);
  RecogerAtomos("C1 0.0 0.0 1.0", lista);
  EXPECT_EQ(lista, (std::vector<std::string>{"Cl"}));
  EXPECT_EQ(ObtenerNomFichero("/a/b\\h2o.gjf"), "h2o.gjf");
  EXPECT_EQ(ObtenerNomFichero("/h2o.gjf"), "");
  EXPECT_EQ(CabeceraCapaAjustada(" S   3 1.00", 12), " S   12 1.00");
}

// Water with the oxygen 1s shell fitted, from the built-in library.
TEST(GaussianBaseGeneral, WaterGoldens) {
  const ResultadoGjf h = ReescribirGjf(ConFinales("#P HF/6-31G\n\nwater\n\n0 1\nO 0 0 0\nH 0 0.76 -0.47\nH 0 -0.76 -0.47\n\n"),
                                       {"O", "S", 1, FilasAjuste()});
  ASSERT_EQ(h.estado, ResultadoGjf::SinBase);
  struct Familias {
    const char* elegido;
    const char* otros;
    const char* golden;
  };
  for (const Familias& c : {Familias{"STO-3G*", "STO-3G", "gaussian_agua_sto3g.gjf"},
                            Familias{"6-31G*", "3-21G", "gaussian_agua_631g_321g.gjf"}}) {
    PeticionBaseGeneral p{h.cabecera, h.resto, h.atomos, "O", "S", 1, FilasAjuste(),
                          FamiliaSinMarca(c.elegido), FamiliaSinMarca(c.otros)};
    const ResultadoGjf r = EscribirBaseGeneral(p);
    ASSERT_EQ(r.estado, ResultadoGjf::Escrito) << c.golden;
    EXPECT_EQ(r.salida, krtview::prueba::LeerFixture(c.golden)) << c.golden;
    EXPECT_EQ(ComprobarBases(r.salida), "") << c.golden;
  }
}

// The 2s and 2p shells of oxygen live in SP shells in STO-3G and 6-31G: the
// fitted rows take the s or the p part, the other part stays as the table has
// it, and every block is one a program reads.
TEST(GaussianBaseGeneral, FittedPartOfAnSPShell) {
  const std::vector<std::string> agua = {"O", "H", "H"};
  std::string filas;
  for (const auto& f : FilasAjuste()) filas += "    " + f + "\r\n";
  struct Parte {
    const char* familia;
    const char* tipo;
    int ordinal;
    std::string otra;  // the other part of that SP shell, kept from the table
  };
  for (const Parte& c :
       {Parte{"STO-3G", "S", 2,
              " P   3 1.00       0.000000000000\r\n      0.5033151319D+01  0.1559162750D+00\r\n"},
        Parte{"STO-3G", "P", 1,
              " S   3 1.00       0.000000000000\r\n      0.5033151319D+01 -0.9996722919D-01\r\n"},
        Parte{"6-31G", "S", 3, " P   1 1.00       0.000000000000\r\n      0.2700058226D+00  0.1000000000D+01\r\n"}}) {
    SCOPED_TRACE(std::string(c.familia) + " " + c.tipo + std::to_string(c.ordinal));
    PeticionBaseGeneral p{"#P HF/GEN GFINPUT\r\n", "", agua, "O", c.tipo, c.ordinal, FilasAjuste(), c.familia,
                          "STO-3G"};
    const ResultadoGjf r = EscribirBaseGeneral(p);
    ASSERT_EQ(r.estado, ResultadoGjf::Escrito);
    const std::string bloque = r.salida.substr(r.salida.find("  O 0"), r.salida.find("****") - r.salida.find("  O 0"));
    EXPECT_NE(bloque.find(std::string(" ") + c.tipo + "   3 1.00       0.000000000000\r\n" + filas), std::string::npos);
    EXPECT_NE(bloque.find(c.otra), std::string::npos);
    EXPECT_EQ(ComprobarBases(r.salida), "");
  }
}

TEST(GaussianBaseGeneral, Refusals) {
  const std::vector<std::string> agua = {"O", "H", "H"};
  struct Rechazo {
    std::vector<std::string> atomos;
    std::string elemento, tipo;
    int ordinal;
    std::string f1, f2;
    std::vector<int> mensajes;
    std::string detalle;
    std::vector<std::string> filas = FilasAjuste();
  };
  std::vector<std::string> exponenteNegativo = FilasAjuste();
  exponenteNegativo[1] = "  -0.405771156197053       0.535328142296786";
  exponenteNegativo[2] = "  0.000000000000000       0.444634542181054";
  for (const Rechazo& c : std::vector<Rechazo>{
           {agua, "O", "S", 1, "3-21g*", "STO-3G", {2121}, "3-21g*"},
           {agua, "O", "S", 1, "STO-3G", "STO-9G", {2121}, "STO-9G"},
           {{}, "O", "S", 1, "STO-3G", "STO-3G", {2113}, ""},
           {agua, "C", "S", 1, "STO-3G", "STO-3G", {2114}, "C"},
           {{"O", "Lr"}, "O", "S", 1, "STO-3G", "STO-3G", {2122}, "STO-3G Lr"},
           {agua, "O", "D", 1, "STO-3G", "STO-3G", {1102}, "O 1D"},
           {agua, "O", "PD", 1, "STO-3G", "STO-3G", {2117}, ""},
           {agua, "O", "P", 2, "STO-3G", "STO-3G", {1102}, "O 2P"},
           {agua, "O", "S", 2, "6-31G", "STO-3G", {2380}, "O 2S: 2, 3", exponenteNegativo},
       }) {
    PeticionBaseGeneral p{"#P HF/GEN GFINPUT\r\n", "", c.atomos, c.elemento, c.tipo, c.ordinal, c.filas,
                          c.f1, c.f2};
    const ResultadoGjf r = EscribirBaseGeneral(p);
    EXPECT_EQ(r.estado, ResultadoGjf::Error) << c.detalle;
    EXPECT_EQ(r.fallo.mensajes, c.mensajes) << c.f1 << c.f2 << c.elemento;
    EXPECT_EQ(r.fallo.detalle, c.detalle);
  }
}
