// Tabulated data files and what each gives: the rows read, with the first
// and the last row's r and F(r), or the refusal: the row (0: the count),
// the message that says what is wrong, the value it names and the rule
// broken. The engine's reader and the front end's preview are both checked
// against this one table, so that the preview accepts exactly the files the
// engine fits and refuses the others in the same words.
#pragma once

#include <string_view>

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
};

}  // namespace krt_fdp_cases
