// Number and text rules of the front end (C locale, whatever the user's settings).
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/numeros.h"

using namespace krtview;

TEST(FoundationNumeros, NumericTest) {
  struct Caso {
    const char* texto;
    bool numerico;
    double valor;
  };
  const Caso casos[] = {
      {"5", true, 5},        {"1.", true, 1},          {".5", true, 0.5},    {"12.75", true, 12.75},
      {"-5", true, -5},      {" +2.5 ", true, 2.5},    {"1E3", true, 1000},  {"1.5D-2", true, 0.015},
      {"2.5e+1", true, 25},  {"", false, 0},           {".", false, 0},      {",", false, 0},
      {"-", false, 0},       {"1.2.3", false, 0},      {"0,5", false, 0},    {"1e", false, 0},
      {"abc", false, 0},     {"1 2", false, 0},        {"5-", false, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(EsNumerico(QString::fromUtf8(c.texto)), c.numerico) << c.texto;
    EXPECT_DOUBLE_EQ(ANumero(QString::fromUtf8(c.texto)), c.valor) << c.texto;
  }
}

TEST(FoundationNumeros, LeadingValueAndWholeNumbers) {
  const std::pair<const char*, double> val[] = {
      {"12abc", 12}, {"  -1 2.5x", -12.5}, {"abc", 0}, {"1.5E2,3", 150}, {".25.5", 0.25}, {"", 0}, {"+3", 3},
  };
  for (const auto& [t, v] : val) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(t)), v) << t;

  const std::pair<double, long long> par[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.6, 3}, {-0.4, 0},
  };
  for (const auto& [v, r] : par) EXPECT_EQ(RedondearPar(v), r) << v;

  EXPECT_EQ(EnteroDeTexto("4.5"), 4);
  EXPECT_EQ(EnteroDeTexto(" 7 "), 7);
  EXPECT_EQ(EnteroDeTexto("x"), std::nullopt);
  EXPECT_EQ(EnteroDeTexto("1E12"), std::nullopt);
}

TEST(FoundationNumeros, DigitPatterns) {
  struct Caso {
    double v;
    const char* patron;
    const char* texto;
  };
  const Caso casos[] = {
      {12345.678, "#.00", "12345.68"},
      {0.5, "#.00", ".50"},
      {1.5, "#.0000", "1.5000"},
      {0.5, "0.0000", "0.5000"},
      {123.45678, "####0.0000", "123.4568"},
      {-0.25, "0.0000", "-0.2500"},
      {2.675, "0.00", "2.68"},  // halves away from zero on the decimal form
      {0.000012345, "0.00E-00", "1.23E-05"},
      {0.0, "0.00E-00", "0.00E00"},
      {123456, "0.00E+00", "1.23E+05"},
      {9.999, "0.00E+00", "1.00E+01"},
      {-0.5, "0.000000000000000E+000", "-5.000000000000000E-001"},
      {7, "###", "7"},
      {123, "###", "123"},
      {1234, "###", "1234"},
      {5, "0#.000000", "05.000000"},
      {25, "#0.0", "25.0"},
      {0.04, "#0.0", "0.0"},
      {3.14159, "#0.0000", "3.1416"},
      {99.99999, "0.0000", "100.0000"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {7, "Page 0", "Page 7"},
  };
  for (const auto& c : casos) EXPECT_EQ(Formato(c.v, c.patron), QString::fromLatin1(c.texto)) << c.v << " " << c.patron;
}

TEST(FoundationNumeros, ShortestTextAndDates) {
  const std::pair<double, const char*> casos[] = {
      {25.0, "25"},          {0.5, "0.5"},      {-1.25, "-1.25"},   {0.0001, "0.0001"}, {0.00001, "1E-05"},
      {1.5e20, "1.5E+20"},   {1e15, "1E+15"},   {123456789012345.0, "123456789012345"},
      {0.1 + 0.2, "0.3"},    {0.0, "0"},        {100, "100"},       {-3e-7, "-3E-07"},
  };
  for (const auto& [v, t] : casos) EXPECT_EQ(TextoCorto(v), QString::fromLatin1(t)) << v;
  EXPECT_EQ(FechaMDA(QDate(2026, 3, 7)), QStringLiteral("03-07-2026"));
  EXPECT_EQ(FechaMDA(QDate(1999, 12, 31)), QStringLiteral("12-31-1999"));
}

// A number to a count of significant digits: rounded once, halves away from
// zero, trailing zeros dropped, and the exponent form where a fixed text
// would show zeros that are no digits of the number, whatever the count.
TEST(FoundationNumeros, SignificantDigitsText) {
  struct Caso {
    double v;
    int cifras;
    const char* texto;
  } casos[] = {
      {0.0, 6, "0"},           {-0.0, 6, "0"},          {7, 6, "7"},              {6.993, 6, "6.993"},
      {2.5, 1, "3"},           {-2.5, 1, "-3"},         {99.96, 3, "100"},        {999.6, 3, "1E+03"},
      {999999.7, 6, "1E+06"},  {999999.4, 6, "999999"}, {0.00009999996, 6, "0.0001"},
      {0.0000999994, 6, "9.99994E-05"},                 {1234.5, 15, "1234.5"},   {1.5e20, 15, "1.5E+20"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TextoCifras(c.v, c.cifras), QString::fromLatin1(c.texto)) << c.v << " " << c.cifras;
}

// The exact form keeps every bit: the text reads back as the same double, and
// no shorter text would.
TEST(FoundationNumeros, ExactTextReadsBackAsTheNumber) {
  const std::pair<double, const char*> casos[] = {
      {2 * 0.123, "0.246"},  {2 * 0.02, "0.04"},   {25.0, "25"},        {-1.25, "-1.25"},
      {0.00001, "1E-05"},    {1.5e20, "1.5E+20"},  {0.0, "0"},          {0.0001, "0.0001"},
      {0.1 + 0.2, "0.30000000000000004"},          {1.0 / 3, "0.3333333333333333"},
      {123456789012345.0, "123456789012345"},      {2.5e-8, "2.5E-08"},
  };
  for (const auto& [v, t] : casos) {
    const QString texto = TextoExacto(v);
    EXPECT_EQ(texto, QString::fromLatin1(t)) << v;
    EXPECT_TRUE(EsNumerico(texto)) << v;
    EXPECT_EQ(ANumero(texto), v) << v;
  }
  EXPECT_EQ(TextoExacto(std::nextafter(0.246, 1.0)), QStringLiteral("0.24600000000000002"));
}

// The fixed form keeps the 15 digits of the short form with at least the
// decimals asked for, so it reads back as the number the short form gives,
// and is the six-decimal pattern wherever that holds the digits.
TEST(FoundationNumeros, FixedTextKeepsTheFifteenDigits) {
  const struct {
    double v;
    int decimales;
    const char* texto;
  } casos[] = {
      {2.0, 6, "2.000000"},          {5.0000015, 6, "5.0000015"},           {6.4999985, 6, "6.4999985"},
      {10.0 / 3, 6, "3.33333333333333"}, {1.0 + 0.7, 6, "1.700000"},        {0.1 + 0.2, 6, "0.300000"},
      {0.00001, 6, "0.000010"},      {2.5e-8, 6, "0.000000025"},            {-1.25, 2, "-1.25"},
      {0.0, 6, "0.000000"},          {123456789012345.0, 6, "123456789012345.000000"},
      {1e20, 6, "100000000000000000000.000000"},  {7.0, 0, "7"},            {9.9999999999999999, 6, "10.000000"},
  };
  for (const auto& c : casos) {
    const QString t = TextoFijo(c.v, c.decimales);
    EXPECT_EQ(t, QString::fromLatin1(c.texto)) << c.v;
    EXPECT_EQ(ANumero(t), ANumero(TextoCorto(c.v))) << c.v;
    if (c.decimales == 6 && ANumero(Formato(c.v, QStringLiteral("#0.000000"))) == ANumero(t)) {
      EXPECT_EQ(t, Formato(c.v, QStringLiteral("#0.000000"))) << c.v;
    }
  }
}
