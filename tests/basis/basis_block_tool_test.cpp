// The basis-block command-line tool, run as a program.
#include "basis_test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace basis_test;

namespace {

// status stays -1 when the pipe cannot be opened or the tool does not end by a normal exit; out is
// the tool's stdout, err its stderr read back from a file.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs basis-block with fixed, shell-safe arguments.
ToolRun run_tool(const std::string& args) {
    ToolRun r;
    // Tests run as parallel processes: each has a file of its own.
    const std::string err_file = testing::TempDir() + "basis_block_stderr_" + std::to_string(getpid()) + ".txt";
    // popen reads only stdout, so stderr is sent to a file; args are pasted unquoted into the
    // shell command line.
    const std::string command = std::string(KRT_BIN_DIR) + "/basis-block " + args + " 2>" + err_file;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // Reads until fread returns 0, so stdout of any length is kept whole.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int raw = pclose(pipe);
    // A tool killed by a signal reports -1, a status no case below expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err_file, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The stderr file is removed once read, so the next run of this process starts without stale
    // text.
    std::remove(err_file.c_str());
    return r;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(BasisBlockTool, PrintsBlocksAndReplacesShells) {
    const std::string lines_file = testing::TempDir() + "basis_block_lines_" + std::to_string(getpid()) + ".txt";
    // The rows have LF ends and no final line end; the expected output below has CR LF after each
    // row, so the tool must convert the ends and add the missing one.
    write_file(lines_file, "    0.5D+01 0.3D+00\n    0.1D+01 0.7D+00");  // LF ends, no final line end
    ToolRun r = run_tool("STO-3G H");
    EXPECT_EQ(r.status, 0);
    // With no shell named, the output is the standard block followed by CR LF.
    EXPECT_EQ(r.out, standard("STO-3G", "H") + "\r\n");

    r = run_tool("3-21G Fe D 2 " + lines_file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, krtview::Bases::Base321G("Fe", "D", "    0.5D+01 0.3D+00\r\n    0.1D+01 0.7D+00\r\n", 2, 2) + "\r\n");

    struct Failure {
        const char* args;
        int status;
    };
    // Status 1 where no standard block exists for the family and symbol as written (6-311G has no
    // Fe, family names are case-sensitive); status 2 where the shell arguments or the rows file
    // are refused (missing count, non-numeric or zero count, lower-case kind, empty or missing
    // file). Either way nothing reaches stdout.
    for (const auto& f : std::vector<Failure>{{"6-311G Fe", 1},
                                              {"sto-3g H", 1},
                                              {"STO-3G", 2},
                                              {"STO-3G H S 1", 2},
                                              {"STO-3G H S x /dev/null", 2},
                                              {"STO-3G H S 0 /dev/null", 2},
                                              {"STO-3G H sp 1 /dev/null", 2},
                                              {"STO-3G H S 1 /dev/null", 2},
                                              {"STO-3G H S 1 /nonexistent/lines.txt", 2}}) {
        r = run_tool(f.args);
        EXPECT_EQ(r.status, f.status) << f.args;
        EXPECT_EQ(r.out, "") << f.args;
    }
    std::remove(lines_file.c_str());
}

// The rows of a report's basis table, copied with their CR LF ends and the blank line after the
// table: blank lines are no rows, and rows of one coefficient go into one-letter shells only.
TEST(BasisBlockTool, ReportRowsAndTheShellsTheyFit) {
    const std::string rows_file = testing::TempDir() + "basis_block_rows_" + std::to_string(getpid()) + ".txt";
    const std::string one = "  4.500000000000000       1.000000000000000\r\n";
    const std::string two = "  1.250000000000000      -8.000000000000000\r\n";
    const std::string three = "  0.250000000000000       3.000000000000000\r\n";
    // A blank CR LF line sits between the second and third rows and a line of blanks ends the
    // file; kept is the rows with those two dropped, so the tools see 3 rows.
    write_file(rows_file, one + two + "\r\n" + three + "   \r\n");
    const std::string kept = one + two + three;
    struct Run {
        const char* args;
        int status;
        std::string out;                   // stdout; for a refusal ""
        std::vector<std::string> err;      // texts that stderr holds
    };
    namespace B = krtview::Bases;
    const std::vector<Run> runs = {
        {"STO-3G H S 1", 0, B::BaseSTO3G("H", "S", kept, 3, 1) + "\r\n", {}},
        {"STO-3G C S 2", 0, B::BaseSTO3G("C", "S", kept, 3, 2) + "\r\n", {}},
        {"6-31G Cl P 3", 0, B::Base631G("Cl", "P", kept, 3, 3) + "\r\n", {}},
        {"STO-3G C SP 1", 2, "",
         {"shell SP 1 of the STO-3G block of C", "2 coefficients (s, then p); lines 1-2, 4 are not",
          "takes a fitted s function as S 2, a fitted p function as P 1"}},
        {"3-21G Na SP 3", 2, "", {"shell SP 3 of the 3-21G block of Na", "as S 4, a fitted p function as P 3"}},
        {"STO-3G H S 2", 2, "", {"the STO-3G block of H has no shell S 2 (its shells: S)"}},
        {"STO-3G C P 2", 2, "", {"the STO-3G block of C has no shell P 2 (its shells: S SP)"}},
    };
    // Only the listed fragments must appear in stderr, so the rest of each message may change
    // without failing these cases.
    for (const auto& run : runs) {
        const ToolRun r = run_tool(std::string(run.args) + " " + rows_file);
        EXPECT_EQ(r.status, run.status) << run.args;
        EXPECT_EQ(r.out, run.out) << run.args;
        for (const auto& text : run.err) EXPECT_NE(r.err.find(text), std::string::npos) << run.args << "\n" << r.err;
    }
    // Rows of two coefficients: an SP shell takes them, an S shell does not.
    write_file(rows_file, "  0.7  0.1  0.2\n\n  0.2  0.3  0.4\n  0.05  0.5\n");
    ToolRun r = run_tool("STO-3G C SP 1 " + rows_file);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 4 is not"), std::string::npos) << r.err;
    r = run_tool("STO-3G C S 1 " + rows_file);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("each row of an S shell is a positive exponent and 1 coefficient; lines 1, 3 are not"),
              std::string::npos)
        << r.err;
    // Two rows of two coefficients with LF ends: the SP shell takes them and prints them with CR
    // LF.
    write_file(rows_file, "  0.7  0.1  0.2\n  0.2  0.3  0.4\n");
    r = run_tool("STO-3G C SP 1 " + rows_file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, B::BaseSTO3G("C", "SP", "  0.7  0.1  0.2\r\n  0.2  0.3  0.4\r\n", 2, 1) + "\r\n");
    // Only blanks, a tab and an empty line: no rows at all, refused with status 2.
    write_file(rows_file, " \t\r\n\r\n");
    r = run_tool("STO-3G C S 1 " + rows_file);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no rows in"), std::string::npos) << r.err;
    std::remove(rows_file.c_str());
}

}  // namespace
