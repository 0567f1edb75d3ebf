// Tabulated data files and what each gives: the rows read, with the first
// and the last row's r and F(r), or the refusal: the row (0: the count),
// the message that says what is wrong, the value it names and the rule
// broken. The engine's reader and the front end's preview are both checked
// against this one table, so that the preview accepts exactly the files the
// engine fits and refuses the others in the same words.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace krt_fdp_cases {

using namespace std::string_view_literals;

struct DataFile {
  const char* what;
  std::string_view text;  // may hold NUL bytes
  int rows;  // rows read; 0: refused
  double first_r, first_f, last_r, last_f;
  int row;            // refused row
  int message;        // what is wrong
  const char* value;  // the value named, "" for none
  int rule;           // the rule broken, 0 for none
};

// An accepted file of N rows.
constexpr DataFile good(const char* what, std::string_view text, int n, double r1, double f1, double rn, double fn) {
  return {what, text, n, r1, f1, rn, fn, 0, 0, "", 0};
}

// A refused file.
constexpr DataFile refused(const char* what, std::string_view text, int row, int message, const char* value, int rule) {
  return {what, text, 0, 0, 0, 0, 0, row, message, value, rule};
}

inline constexpr DataFile kDataFiles[] = {
    good("printf %e (lower-case e)",
         "3\n2.500000e-01 1.500000e+00 -2.000000e+00 0.000000e+00\n5.000000e-01 1.000000e+00 -1.000000e+00 "
         "0.000000e+00\n7.500000e-01 5.000000e-01 -5.000000e-01 0.000000e+00\n",
         3, 0.25, 1.5, 0.75, 0.5),
    good("printf %E",
         "3\n2.500000E-01 1.500000E+00 -2.000000E+00 0.000000E+00\n5.000000E-01 1.000000E+00 -1.000000E+00 "
         "0.000000E+00\n7.500000E-01 5.000000E-01 -5.000000E-01 0.000000E+00\n",
         3, 0.25, 1.5, 0.75, 0.5),
    good("numpy.savetxt",
         "2.000000000000000000e+00\n"
         "2.500000000000000000e-01 1.500000000000000000e+00 -2.000000000000000000e+00 0.000000000000000000e+00\n"
         "5.000000000000000000e-01 1.000000000000000000e+00 -1.000000000000000000e+00 0.000000000000000000e+00\n",
         2, 0.25, 1.5, 0.5, 1),
    good("D and d exponents, a sign alone before the exponent",
         "3\n2.5D-01 1.5D+00 -2D0 0d0\n5.0d-1 1.0D0 -1.0-0 0\n7.5-1 5.0e-1 -5D-1 +0\n", 3, 0.25, 1.5, 0.75, 0.5),
    good("blank lines between the rows and after them", "3\n\n0.25 1.5 0 0\n \t\n\n0.5 1 0 0\n\n0.75 0.5 0 0\n\n\n", 3,
         0.25, 1.5, 0.75, 0.5),
    good("a fifth value on a row, and words after it", "2\n0.25 1.5 0 0 99\n0.5 1 0 0 ! the last row\n", 2, 0.25, 1.5,
         0.5, 1),
    good("commas, with and without blanks", "3\n0.25,1.5,0,0\n0.5 , 1 ,0,\t0\n0.75,0.5,0,0,\n", 3, 0.25, 1.5, 0.75,
         0.5),
    good("rows over two lines and more", "3\n0.25 1.5\n0 0\n0.5\n1\n\n0\n0\n0.75, 0.5,\n0, 0\n", 3, 0.25, 1.5, 0.75, 0.5),
    good("a count followed by a word", "2 rows\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a count followed by a comma", "2,\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a count followed by three zeros", "2 0 0 0\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a count, a tab and a comment", "2\t! rows\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a table whose first radius is whole: it is the count", "2 1 0 0\n3 1 0 0\n4 0.5 0 0\n", 2, 3, 1, 4, 0.5),
    good("byte-order mark, blank lines before the count, CR LF",
         "\xEF\xBB\xBF\r\n \r\n2\r\n0.25 1.5 0 0\r\n0.5 1 0 0\r\n", 2, 0.25, 1.5, 0.5, 1),
    good("lone CR, tabs, plus signs", "2\r+0.25\t+1.5\t+0\t+0\r0.5\t1\t0\t0", 2, 0.25, 1.5, 0.5, 1),
    good("rows after the counted ones are not read", "2\n0.25 1.5 0 0\n0.5 1 0 0\nnot a row\n", 2, 0.25, 1.5, 0.5, 1),
    good("negative radii", "3\n-0.5 1 0 0\n0 2 0 0\n0.5 3 0 0\n", 3, -0.5, 1, 0.5, 3),
    // Radii rounded as they are written: each step within the rounding of
    // its radii and of the first two.
    good("printf %e on a step of 1/30",
         "8\n"
         "5.000000e-02 9.512294e-01 -9.512294e-01 0.000000e+00\n8.333333e-02 9.200444e-01 -9.200444e-01 0.000000e+00\n"
         "1.166667e-01 8.898818e-01 -8.898818e-01 0.000000e+00\n1.500000e-01 8.607080e-01 -8.607080e-01 0.000000e+00\n"
         "1.833333e-01 8.324906e-01 -8.324906e-01 0.000000e+00\n2.166667e-01 8.051983e-01 -8.051983e-01 0.000000e+00\n"
         "2.500000e-01 7.788008e-01 -7.788008e-01 0.000000e+00\n2.833333e-01 7.532687e-01 -7.532687e-01 0.000000e+00\n",
         8, 5.000000e-02, 9.512294e-01, 2.833333e-01, 7.532687e-01),
    good("printf %g of a grid from 0 to 1 in sevenths",
         "8\n0 1 -1 0\n0.142857 0.866878 -0.866878 0\n0.285714 0.751477 -0.751477 0\n0.428571 0.651439 -0.651439 0\n"
         "0.571429 0.564718 -0.564718 0\n0.714286 0.489542 -0.489542 0\n0.857143 0.424373 -0.424373 0\n"
         "1 0.367879 -0.367879 0\n",
         8, 0, 1, 1, 0.367879),
    // Radii computed in single precision: equal steps to single-precision
    // rounding of their size, however many digits they are written with.
    good("Fortran REAL written list-directed, r = i*(1.0/3)",
         "4\n   0.00000000     1 0 0\n  0.333333343     1 0 0\n  0.666666687     1 0 0\n   1.00000000     1 0 0\n", 4,
         0, 1, 1, 1),
    good("Fortran ES16.8 of REAL radii on a step of 1/7",
         "8\n  1.00000000E+01 1 0 0\n  1.01428576E+01 1 0 0\n  1.02857141E+01 1 0 0\n  1.04285717E+01 1 0 0\n"
         "  1.05714283E+01 1 0 0\n  1.07142859E+01 1 0 0\n  1.08571434E+01 1 0 0\n  1.10000000E+01 1 0 0\n",
         8, 10, 1, 11, 1),
    good("Fortran D25.16 of REAL radii from -0.5 on a step of 0.05, rows 8 to 15",
         "8\n  -0.1500000059604645D+00 1 0 0\n  -0.9999999403953552D-01 1 0 0\n  -0.4999998211860657D-01 1 0 0\n"
         "   0.0000000000000000D+00 1 0 0\n   0.5000001192092896D-01 1 0 0\n   0.1000000238418579D+00 1 0 0\n"
         "   0.1500000357627869D+00 1 0 0\n   0.1999999880790710D+00 1 0 0\n",
         8, -0.1500000059604645, 1, 0.1999999880790710, 1),
    good("numpy.savetxt of a float32 array on a step of 1/3",
         "6\n0.000000000000000000e+00 1 0 0\n3.333333432674407959e-01 1 0 0\n6.666666865348815918e-01 1 0 0\n"
         "1.000000000000000000e+00 1 0 0\n1.333333373069763184e+00 1 0 0\n1.666666746139526367e+00 1 0 0\n",
         6, 0, 1, 1.666666746139526367, 1),
    good("Fortran G16.8 of REAL radii on a step of 1/7", "3\n   10.000000 1 0 0\n   10.142858 1 0 0\n   10.285714 1 0 0\n", 3,
         10, 1, 10.285714, 1),
    // Doubles far from zero on a small step.
    good("numpy.savetxt of 100 + 1e-5*arange(5)",
         "5\n1.000000000000000000e+02 1 0 0\n1.000000100000000032e+02 1 0 0\n1.000000200000000063e+02 1 0 0\n"
         "1.000000299999999953e+02 1 0 0\n1.000000399999999985e+02 1 0 0\n",
         5, 100, 1, 100.0000399999999985, 1),
    good("Fortran REAL*8 written list-directed, from 100 on a step of 1e-5/3",
         "3\n   100.00000000000000      1 0 0\n   100.00000333333334      1 0 0\n   100.00000666666666      1 0 0\n", 3,
         100, 1, 100.00000666666666, 1),
    // At the edges of the number types.
    good("radii down in the subnormal range", "4\n0 1 0 0\n1e-4940 1 0 0\n2e-4940 1 0 0\n3e-4940 1 0 0\n", 4, 0, 1, 0, 1),
    good("radii written with 25 digits",
         "3\n0.1000000000000000055511151 1 0 0\n0.2000000000000000111022302 1 0 0\n0.3000000000000000444089210 1 0 0\n",
         3, 0.1, 1, 0.30000000000000004, 1),
    good("printf %f: six decimals, radii of five significant digits",
         "8\n0.050000 0.951229 -0.951229 0.000000\n0.083333 0.920044 -0.920044 0.000000\n"
         "0.116667 0.889882 -0.889882 0.000000\n0.150000 0.860708 -0.860708 0.000000\n"
         "0.183333 0.832491 -0.832491 0.000000\n0.216667 0.805198 -0.805198 0.000000\n"
         "0.250000 0.778801 -0.778801 0.000000\n0.283333 0.753269 -0.753269 0.000000\n",
         8, 0.05, 0.951229, 0.283333, 0.753269),

    refused("empty file", "", 0, 1475, "", 1462),
    refused("blank lines only", " \n\t\n\n", 0, 1475, "", 1462),
    refused("count that is a word", "three\n0.25 1.5 0 0\n", 0, 1470, "three", 1462),
    refused("table without its count", "0.25 1.5 0 0\n0.5 1 0 0\n", 0, 1472, "0.25", 1462),
    refused("fractional count", "2.5\n1 2 3 4\n2 2 3 4\n", 0, 1472, "2.5", 1462),
    refused("count of one row", "1\n1 2 3 4\n", 0, 1473, "1", 1462),
    refused("negative count", "-3 rows\n1 2 3 4\n", 0, 1473, "-3", 1462),
    refused("count above the largest", "1000001\n1 2 3 4\n", 0, 1474, "1000001", 1462),
    refused("a comma before the count", ",2\n1 2 3 4\n2 2 3 4\n", 0, 1471, "", 1462),
    refused("a word in row 2", "3\n1 2 3 4\n2 x 3 4\n3 2 3 4\n", 2, 1470, "x", 1458),
    refused("two commas with no value between them", "2\n1 2 3 4\n2,,3,4\n", 2, 1471, "", 1458),
    refused("a comma opening a row", "2\n1 2 3 4\n,2,2,3,4\n", 2, 1471, "", 1458),
    refused("semicolons do not separate", "2\n1;2;3;4\n2 2 3 4\n", 1, 1470, "1;2;3;4", 1458),
    refused("a slash does not end a row", "2\n1 2 3 4\n2 1/2 3 4\n", 2, 1470, "1/2", 1458),
    refused("a repeat count", "2\n1 2 3 4\n2 2*0.5 3 4\n", 2, 1470, "2*0.5", 1458),
    refused("two decimal points", "2\n1 2 3 4\n2 1.2.3 3 4\n", 2, 1470, "1.2.3", 1458),
    refused("an exponent letter without digits", "2\n1 2 3 4\n2 1.5e 3 4\n", 2, 1470, "1.5e", 1458),
    refused("a sign alone", "2\n1 2 3 4\n2 - 3 4\n", 2, 1470, "-", 1458),
    refused("a no-break space is not a blank", "2\n1 2 3 4\n2\xC2\xA0" "2 3 4 5\n", 2, 1470, "2\xC2\xA0" "2", 1458),
    refused("a value too large", "2\n1 2 3 4\n2 1E4932 3 4\n", 2, 1476, "1E4932", 1458),
    refused("a long word, cut where it is named", "2\n1 2 3 4\n2 abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz 3 4\n",
            2, 1470, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn...", 1458),
    // Control characters and bytes that are not UTF-8 are named as \xHH.
    refused("NUL, vertical tab, form feed, DEL, a C1 control and a stray byte in a value",
            "2\n1 2 3 4\n2 1\x00\x0B\x0C\x7F\xC2\x85\xFF 3 4\n"sv, 2, 1470, "1\\x00\\x0B\\x0C\\x7F\\xC2\\x85\\xFF",
            1458),
    refused("a long run of NUL bytes, cut before an \\xHH", "2\n1 2 3 4\n2 x\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00 3 4\n"sv,
            2, 1470, "x\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00...", 1458),
    refused("the file ends before the count of rows", "4\n1 2 3 4\n2 2 3 4\n3 2 3 4\n", 4, 1461, "", 0),
    refused("the last row cut short", "2\n1 2 3 4\n2 2 3\n", 2, 1461, "", 0),
    refused("a row of three values takes the next row's radius", "3\n1 2 3\n2 2 3 4\n3 2 3 4\n", 3, 1461, "", 0),
    refused("radii not rising", "3\n1 2 3 4\n2 2 3 4\n2 2 3 4\n", 3, 1477, "2", 1460),
    refused("radii falling", "2\n2 2 3 4\n1 2 3 4\n", 2, 1477, "1", 1460),
    refused("unequal steps", "4\n1 2 3 4\n2 2 3 4\n3 2 3 4\n4.1 2 3 4\n", 4, 1478, "4.1", 1460),
    refused("radii doubling", "4\n0.5 1 0 0\n1 1 0 0\n2 1 0 0\n4 1 0 0\n", 3, 1478, "2", 1460),
    refused("a radius off by a hundredth of the step, written short", "4\n10 2 3 4\n11 2 3 4\n12 2 3 4\n13.01 2 3 4\n",
            4, 1478, "13.01", 1460),
    refused("printf %e with a radius off by a hundredth of the step",
            "6\n"
            "5.000000e-02 9.512294e-01 -9.512294e-01 0.000000e+00\n8.333333e-02 9.200444e-01 -9.200444e-01 0.000000e+00\n"
            "1.166667e-01 8.898818e-01 -8.898818e-01 0.000000e+00\n1.500000e-01 8.607080e-01 -8.607080e-01 0.000000e+00\n"
            "1.836667e-01 8.324906e-01 -8.324906e-01 0.000000e+00\n2.166667e-01 8.051983e-01 -8.051983e-01 0.000000e+00\n",
            5, 1478, "1.836667e-01", 1460),
    refused("Fortran REAL list-directed with a radius off by a hundredth of the step",
            "5\n   0.00000000 1 0 0\n  0.333333343 1 0 0\n  0.666666687 1 0 0\n   1.00333333 1 0 0\n   1.33333337 1 0 0\n",
            4, 1478, "1.00333333", 1460),
    refused("a missing row", "5\n0.05 1 0 0\n0.1 1 0 0\n0.2 1 0 0\n0.25 1 0 0\n0.3 1 0 0\n", 3, 1479, "0.2", 1460),
};

// Tables too long to write out, made as the programs named write them.
inline const std::vector<DataFile>& long_data_files() {
  static const std::vector<std::string> texts = [] {
    const auto table = [](const std::vector<std::string>& radii) {
      std::string text = std::to_string(radii.size()) + "\n";
      for (const std::string& r : radii) text += r + " 1 0 0\n";
      return text;
    };
    const auto printed = [](const char* format, double r) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, format, r);
      return std::string(buffer);
    };
    // printf "%.3f" from 8 to 12 on a step of 0.001 without the row at
    // 11.000: whole radii from 10 up count five digits, so each carries half
    // a step, but the rows below 10 fix the step.
    std::vector<std::string> three_decimals;
    for (int i = 0; i <= 4000; ++i)
      if (i != 3000) three_decimals.push_back(printed("%.3f", 8 + i * 0.001));
    // printf "%g" from 100 to 101 on a step of 0.001 without the row at
    // 100.004: every radius carries half a step, and "100" and "101" five.
    std::vector<std::string> six_digits;
    for (int i = 0; i <= 1000; ++i)
      if (i != 4) six_digits.push_back(printed("%g", 100 + i * 0.001));
    // printf "%e" of e^(-r)'s radii from -0.5 to 10 on a step of 0.05.
    std::vector<std::string> negative;
    for (int i = 0; i <= 210; ++i) negative.push_back(printed("%e", -0.5 + i * 0.05));
    return std::vector<std::string>{table(three_decimals), table(six_digits), table(negative)};
  }();
  static const std::vector<DataFile> files = {
      refused("printf %.3f from 8 to 12 without the row at 11.000", texts[0], 3001, 1479, "11.001", 1460),
      refused("printf %g from 100 to 101 without the row at 100.004", texts[1], 5, 1479, "100.005", 1460),
      good("printf %e from -0.5 to 10 on a step of 0.05", texts[2], 211, -0.5, 1, 10, 1),
  };
  return files;
}

}  // namespace krt_fdp_cases
