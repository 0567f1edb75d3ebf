// The basis-block command-line tool, run as a program.
#include "basis_test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace basis_test;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs basis-block with fixed, shell-safe arguments; stderr is discarded.
ToolRun run_tool(const std::string& args) {
    ToolRun r;
    const std::string command = std::string(KRT_BIN_DIR) + "/basis-block " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(BasisBlockTool, PrintsBlocksAndReplacesShells) {
    const std::string lines_file = testing::TempDir() + "basis_block_lines.txt";
    {
        std::ofstream out(lines_file, std::ios::binary);
        out << "    0.5D+01 0.3D+00\n    0.1D+01 0.7D+00";  // LF ends, no final line end
    }
    ToolRun r = run_tool("STO-3G H");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, standard("STO-3G", "H") + "\r\n");

    r = run_tool("3-21G Fe D 2 " + lines_file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, krtview::Bases::Base321G("Fe", "D", "    0.5D+01 0.3D+00\r\n    0.1D+01 0.7D+00\r\n", 2, 2) + "\r\n");

    struct Failure {
        const char* args;
        int status;
    };
    for (const auto& f : std::vector<Failure>{{"6-311G Fe", 1},
                                              {"sto-3g H", 1},
                                              {"STO-3G", 2},
                                              {"STO-3G H S 1", 2},
                                              {"STO-3G H S x /dev/null", 2},
                                              {"STO-3G H S 0 /dev/null", 2},
                                              {"STO-3G H sp 1 /dev/null", 2},
                                              {"STO-3G H S 1 /nonexistent/lines.txt", 2}}) {
        r = run_tool(f.args);
        EXPECT_EQ(r.status, f.status) << f.args;
        EXPECT_EQ(r.out, "") << f.args;
    }
    std::remove(lines_file.c_str());
}

}  // namespace
