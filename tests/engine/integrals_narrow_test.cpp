// Integrands far narrower than their range (a tight Gaussian, a steep
// exponential, both against wide factors): whatever the exponent, an integral
// ends converged with few samples, on the integrand's own range where the
// refinements over the whole range would run out; integrals that converge
// over their range keep their bits; and whole fits at such exponents end in
// bounded time and memory. Where today's integrals would run for minutes or
// fill the memory, the work runs in a child process under a guard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"
#include "NUMERICALINT/tabulated_table.h"
#include "engine_test_util.h"
#include "library_child.h"

namespace krt {
namespace {

using krt_test::run_in_child;
using krt_test::TempDir;

real rel_err(real got, real want) { return abs(got - want) / abs(want); }

// ∫_0^L r^2 exp(-a r - b r^2) dr in closed form (b > 0).
real slater_gauss_r2(real a, real b, real L) {
  const real sb = sqrt(b);
  const real tail = exp(-a * L - b * L * L);
  const real i0 = real(0.5) * sqrt(M_PIq / b) * exp(a * a / (4 * b)) *
                  (erfcq(a / (2 * sb)) - erfcq((a + 2 * b * L) / (2 * sb)));
  const real i1 = (-a * i0 + 1 - tail) / (2 * b);
  return (i0 - a * i1 - L * tail) / (2 * b);
}

// ∫_0^∞ r^m exp(-b r^2) dr.
real gauss_moment(int m, real b) { return tgamma(real(m + 1) / 2) / (2 * pow(b, real(m + 1) / 2)); }

PairFactors gaussians(real b, real p = 0) {
  PairFactors f;
  f.b1 = b / 2;
  f.b2 = b / 2;
  f.p1 = p;
  f.p2 = p;
  return f;
}

// exp(-a r) (a reference term) against exp(-b r^2).
PairFactors slater_gauss(real a, real b) {
  PairFactors f;
  f.a1 = a;
  f.b2 = b;
  f.ref1 = true;
  return f;
}

// Tabulated exp(-r) on n rows r = (k - 1 + skip) / per_unit, k = 1 ... n, with
// exact slopes, except the value `outlier` (slope -outlier) at row
// outlier_row (none: 0), then the zero row.
GLOBAL tabulated_exp(int n = 241, int skip = 0, int per_unit = 20, int outlier_row = 0, real outlier = 0) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.FDP_MODE = true;
  s.NUM_FUNCTIONS = 1;
  s.F.assign(static_cast<std::size_t>(n) + 2, RADIAL_TERM{});
  s.RMAX = real(n - 1 + skip) / per_unit;
  for (int k = 1; k <= n; ++k) {
    RADIAL_TERM& t = s.F[static_cast<std::size_t>(k)];
    t.COEF = 1;
    t.DATA_R = real(k - 1 + skip) / per_unit;
    t.DATA_F = k == outlier_row ? outlier : exp(-t.DATA_R);
    t.DATA_SLOPE = -t.DATA_F;
    t.TRIM_RADIUS = s.RMAX;
  }
  attach_tabulated_table(s);
  return s;
}

// Restores the speed switches at the end of a test.
struct Switches {
  bool fast = fast_integrands_enabled();
  bool zero_tails = zero_tails_left_out();
  int threads = worker_threads();
  ~Switches() {
    set_fast_integrands_enabled(fast);
    set_zero_tails_left_out(zero_tails);
    set_worker_threads(threads);
  }
};

// exp(-r) against the Gaussians c1 exp(-b1 r^2) and 0.7 exp(-0.3 r^2) over
// [0, 20], untrimmed, weight r^2: the state of a derivative batch.
GLOBAL exp_against_two_gaussians(real c1, real b1) {
  GLOBAL d;
  d.WEIGHT_POWER = 2;
  d.TRIM_TYPE = 'N';
  d.TRIM_RMIN = 0;
  d.TRIM_RMAX = 20;
  d.R_SCALE = 20;
  d.NUM_FUNCTIONS = 1;
  d.F = {RADIAL_TERM{}, krt_test::term(1, 0, 0, 0, 1, 0, 0, 0)};
  d.NUM_GAUSSIANS = 2;
  d.G = {RADIAL_TERM{}, krt_test::gaussian(c1, b1), krt_test::gaussian(real(0.7), real(0.3))};
  return d;
}

}  // namespace

TEST(NarrowIntegrands, ExtremeExponentsConvergeWithFewSamples) {
  struct Case {
    const char* name;
    GLOBAL s;
    PairFactors f;
    real M, lo, hi, want, tol;
  };
  GLOBAL plain;
  plain.WEIGHT_POWER = 2;
  PairFactors tab = slater_gauss(0, real(1e10));  // the tabulated function against a Gaussian
  const std::vector<Case> cases = {
      {"s Gaussians 1e12", plain, gaussians(real(1e12)), 0, 0, 30, gauss_moment(2, real(1e12)), real(1e-14)},
      {"s Gaussians 1e300, moment 2", plain, gaussians(real(1e300)), 2, 0, 30, gauss_moment(4, real(1e300)),
       real(1e-14)},
      {"p Gaussians 1e40", plain, gaussians(real(1e40), 1), 0, 0, 30, gauss_moment(4, real(1e40)), real(1e-14)},
      {"exponential 2e300", plain, slater_gauss(real(2e300), 0), 0, 0, 10, 2 / pow(real(2e300), 3), real(1e-14)},
      {"exponential 1e300 times a Gaussian", plain, slater_gauss(real(1e300), 1), 0, 0, 10,
       2 / pow(real(1e300), 3), real(1e-14)},
      {"Slater times Gaussian 1e16", plain, slater_gauss(1, real(1e16)), 0, 0, 30,
       slater_gauss_r2(1, real(1e16), 30), real(1e-14)},
      {"tabulated times Gaussian 1e10", tabulated_exp(), tab, 0, 0, 12, slater_gauss_r2(1, real(1e10), 12),
       real(1e-10)},
  };
  // Each case in a child: today's refinements over the whole range would run
  // for many minutes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const krt_test::ChildResult r = run_in_child(
        [&] {
          const RombergResult got = qromb_pure(c.s, c.lo, c.hi, c.f, c.M);
          std::printf("%d %d %llu %s\n", got.converged ? 1 : 0, got.nonfinite ? 1 : 0,
                      static_cast<unsigned long long>(got.evaluations), to_text(got.value).c_str());
          return 0;
        },
        60);
    ASSERT_TRUE(r.exited) << "still integrating after 60 s";
    std::istringstream in(r.out);
    int converged = 0, nonfinite = 0;
    unsigned long long evaluations = 0;
    std::string value;
    in >> converged >> nonfinite >> evaluations >> value;
    EXPECT_EQ(converged, 1) << r.out;
    EXPECT_EQ(nonfinite, 0) << r.out;
    EXPECT_LT(evaluations, 100000u) << r.out;
    EXPECT_LT(rel_err(from_text(value), c.want), c.tol) << value << " vs " << to_text(c.want);
  }
}

TEST(NarrowIntegrands, OwnRangeIsTheSameForOneIntegrandAndForSharedAbscissas) {
  // The moments of a pair integrated together each give the very result of
  // its own integration; the derivatives of a fit at such an exponent come
  // from those overlaps.
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  const PairFactors f = gaussians(real(1e200));
  const real M[] = {4, 2, 0};
  RombergResult together[3];
  qromb_moments_pure(s, 0, 30, f, M, 3, together);
  for (int k = 0; k < 3; ++k) {
    const RombergResult alone = qromb_pure(s, 0, 30, f, M[k]);
    EXPECT_TRUE(alone.converged && alone.own_range) << k;
    EXPECT_TRUE(same_bits(together[k].value, alone.value)) << k;
    EXPECT_EQ(together[k].steps, alone.steps) << k;
    EXPECT_LT(rel_err(alone.value, gauss_moment(2 + static_cast<int>(M[k]), real(1e200))), real(1e-14)) << k;
  }

  // exp(-r) against two Gaussians, one of them at 1e300: d2E/dβ1 dβ2 is
  // 2 c1 c2 ∫ r^6 exp(-(β1 + β2) r^2) dr, an overlap of the two Gaussians.
  GLOBAL d = exp_against_two_gaussians(real(0.5), real(1e300));
  DERIVATIVES(d);
  EXPECT_EQ(d.NUM_ERROR, 0);
  EXPECT_LT(rel_err(d.DERV2(1, 2), 2 * real(0.5) * real(0.7) * gauss_moment(6, real(1e300) + real(0.3))),
            real(1e-14));
  for (int i = 1; i <= 2; ++i) EXPECT_TRUE(isfinite(d.DERV1[i])) << i;
}

TEST(NarrowIntegrands, IntegralsConvergingOverTheirRangeKeepTheirBits) {
  // Leaving out the samples past the point where the integrand is exactly
  // zero, and those of a decaying tail (the fast path), against taking them
  // all. Same bits, fewer samples.
  Switches keep;
  GLOBAL plain;
  plain.WEIGHT_POWER = 2;
  struct Case {
    const char* name;
    const GLOBAL* s;
    PairFactors f;
    real M, lo, hi;
  };
  const Case cases[] = {
      {"s Gaussians 1e4", &plain, gaussians(real(1e4)), 0, 0, 30},
      {"p Gaussians 1e4, moment 4", &plain, gaussians(real(1e4), 1), 4, 0, 30},
      {"Slater times Gaussian 1e4", &plain, slater_gauss(1, real(1e4)), 2, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_worker_threads(1);
    set_fast_integrands_enabled(false);
    set_zero_tails_left_out(false);
    const RombergResult want = qromb_pure(*c.s, c.lo, c.hi, c.f, c.M);
    set_fast_integrands_enabled(true);
    set_zero_tails_left_out(true);
    for (int threads : {1, 8}) {
      set_worker_threads(threads);
      const RombergResult got = qromb_pure(*c.s, c.lo, c.hi, c.f, c.M);
      EXPECT_TRUE(want.converged && !want.own_range);
      EXPECT_TRUE(same_bits(got.value, want.value)) << to_text(got.value) << " vs " << to_text(want.value);
      EXPECT_EQ(got.steps, want.steps);
      EXPECT_EQ(got.converged, want.converged);
      EXPECT_LT(got.evaluations, want.evaluations / 4);
    }
  }

  // The derivatives of a fit with one tight Gaussian, from those overlaps
  // (each integrated anew: no cache).
  const bool cache = integral_cache_enabled();
  set_integral_cache_enabled(false);
  GLOBAL d = exp_against_two_gaussians(real(0.02), real(1e5));
  set_worker_threads(1);
  set_fast_integrands_enabled(false);
  set_zero_tails_left_out(false);
  GLOBAL want = d;
  DERIVATIVES(want);
  set_fast_integrands_enabled(true);
  set_zero_tails_left_out(true);
  set_worker_threads(8);
  GLOBAL got = d;
  DERIVATIVES(got);
  EXPECT_EQ(got.NUM_ERROR, 0);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(same_bits(got.DERV1[i], want.DERV1[i])) << i;
    for (int j = 1; j <= 2; ++j) EXPECT_TRUE(same_bits(got.DERV2(i, j), want.DERV2(i, j))) << i << j;
  }
  set_integral_cache_enabled(cache);
}

TEST(NarrowIntegrands, ZeroTailOnlyWhereEveryFactorStaysFinite) {
  // exp(-x) is exactly 0 from x = 11500 on.
  EXPECT_EQ(exp(-real(kZeroExponent)), 0);
  const real z = zero_exponent_from(0, real(1e8), 0, 30);
  EXPECT_GT(z, 0);
  EXPECT_LT(z, real(0.011));
  EXPECT_GE((real(1e8) * z) * z, real(kZeroExponent));
  EXPECT_GE(zero_exponent_from(real(2e300), 0, 0, 10) * real(2e300), real(kZeroExponent));
  // No zero tail inside the range, or an exponent that does not grow.
  EXPECT_FALSE(isfinite(zero_exponent_from(0, 1, 0, 30)));
  EXPECT_FALSE(isfinite(zero_exponent_from(-1, 0, 0, 1e6)));
  EXPECT_FALSE(isfinite(zero_exponent_from(0, 0, 0, 1e6)));
  // A power factor that is not bounded on the range: a negative power of
  // |A - r| with A inside it, or a power beyond overflow.
  EXPECT_FALSE(isfinite(power_log_bound(5, -1, 1, 30)));
  EXPECT_LT(power_log_bound(0, -2, 1, 30), real(1e-5));
  EXPECT_GT(power_log_bound(0, 4000, 1, 30), real(kFiniteLog));

  // A tight Gaussian against |5 - r|^-1 (infinite at r = 5): nothing is left
  // out, so the fast path meets the infinite sample as the reference does.
  Switches keep;
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  PairFactors f = gaussians(real(1e4));
  f.A1 = 5;
  f.p1 = -1;
  for (bool fast : {false, true}) {
    set_fast_integrands_enabled(fast);
    const RombergResult r = qromb_pure(s, 0, 10, f, 0);
    EXPECT_TRUE(r.nonfinite) << fast;
    EXPECT_FALSE(r.own_range) << fast;
  }
}

namespace {

struct EngineRun {
  bool ended = false;  // before the guard
  int status = -1;
  long peak_kb = 0;
  std::string console;
};

// Runs the engine on NAME in DIR on its fast path, killed after guard_s
// seconds; outside the sanitizers its address space is limited to 4 GB.
EngineRun run_guarded(const TempDir& dir, const std::string& name, int guard_s) {
  EngineRun out;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return out;
  if (pid == 0) {
    if (chdir(dir.dir().c_str()) != 0) _exit(126);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("console.txt", "w", stdout)) _exit(126);
    dup2(fileno(stdout), fileno(stderr));
    unsetenv("VEQKRT_REFERENCE");
#ifndef KRT_SANITIZED
    const rlimit lim{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &lim);
#endif
    execl(KRT_ENGINE_EXE, KRT_ENGINE_EXE, name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  for (int waited_ms = 0;; waited_ms += 50) {
    const pid_t done = wait4(pid, &status, WNOHANG, &ru);
    if (done == pid) {
      out.ended = true;
      break;
    }
    if (waited_ms > guard_s * 1000) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &ru);
      break;
    }
    usleep(50000);
  }
  if (out.ended && WIFEXITED(status)) out.status = WEXITSTATUS(status);
  out.peak_kb = ru.ru_maxrss;
  out.console = krt_test::read_file(dir.file("console.txt"));
  return out;
}

// exp(-ALPHA r) (or the data file DATA) fitted by NG s-type Gaussians of
// exponent BETA (AUTO: from automatic exponents) by Taylor steps.
std::string fit_input(const std::string& alpha, int ng, bool autoexp, const std::string& beta, int iterations,
                      const std::string& data = "") {
  std::ostringstream o;
  o << "[FUNC]\n";
  if (!data.empty()) {
    o << "NUMBER OF FUNCTIONS=-1\nFDP DATA FILE=" << data << "\n";
  } else {
    o << "NUMBER OF FUNCTIONS=1\nNORMALIZED=N\nR POWER OF FUNCTION 1=0\nR SECOND POWER OF FUNCTION 1=0\n"
      << "FUNCTION ALPHA EXPONENT 1=" << alpha << "\nFUNCTION BETA EXPONENT 1=0\nFUNCTION COEFFICIENT 1=1.0\n"
      << "A VALUE 1=0\n";
  }
  o << "\n[TRIM]\nTRIMMING TYPE=N\n";
  if (data.empty()) o << "FUNCTION TRIMMING RADIUS 1=0\nFUNCTION DELTA VALUE 1=0\n";
  o << "\n[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=" << ng << "\nAUTO INITIAL EXP=" << (autoexp ? "Y" : "N") << "\n";
  for (int i = 1; i <= ng; ++i)
    o << "R POWER OF GTO " << i << "=0\nGTOs INITIAL EXPONENT " << i << "=" << beta << "\nGTOs EXPONENT FIXED " << i
      << "=N\n";
  o << "\n[MTC]\nINITIAL MONTECARLO=N\n\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=" << iterations
    << "\nEXIT VALUE=1D-13\nEXIT CRITERIA=3\nGRAPH POINTS=100\n";
  return o.str();
}

// exp(-r) on r = 0.1 ... 10 with one outlier F (slope -F) at r = 2.1.
std::string outlier_data(const std::string& F) {
  std::string out = "100\n";
  for (int k = 1; k <= 100; ++k) {
    const std::string f = k == 21 ? F : to_text(exp(-real(k) / 10));
    out += to_text(real(k) / 10) + " " + f + " -" + f + " 0\n";
  }
  return out;
}

// The data of outlier.txt by three Gaussians of exponents 0.1, 1 and 10 and
// ITERATIONS Taylor steps.
std::string outlier_fit_input(int iterations) {
  std::string dat = fit_input("", 3, false, "1.0", iterations, "outlier.txt");
  for (const auto& [key, beta] : {std::pair{"EXPONENT 1=", "0.1"}, std::pair{"EXPONENT 3=", "10"}})
    dat.replace(dat.find(key) + std::strlen(key), 3, beta);
  return dat;
}

}  // namespace

TEST(NarrowFits, EndInBoundedTimeAndMemory) {
  // Each fit today runs for minutes or fills the memory.
  std::string tiny_radii = "241\n";
  for (int k = 0; k <= 240; ++k) tiny_radii += std::to_string(k) + "e-300 1.0 -1.0 0\n";
  const std::string outlier = outlier_data("1e300");
  const std::string outlier_fit = outlier_fit_input(200);
  struct Case {
    const char* name;
    std::string dat;
    bool good;  // else an honest malfunction report
  };
  const Case cases[] = {
      // A Gaussian that narrow meets e^(-r) nowhere: the fit error stays all
      // of <F|F> (40 Taylor steps from 1e8 do not bring it near), and the run
      // says so.
      {"one Gaussian of exponent 1e12", fit_input("1.0", 1, false, "1e12", 0), false},
      {"one Gaussian of exponent 1e300", fit_input("1.0", 1, false, "1e300", 0), false},
      {"from 1e8 with 40 Taylor steps", fit_input("1.0", 1, false, "1e8", 40), false},
      // Its normalisation constant, about 1e450, is beyond what the report prints.
      {"reference alpha 1e300", fit_input("1e300", 1, false, "1.0", 0), false},
      // Its minimum lies near an exponent of 1e298, beyond the bound on the
      // growth of an exponent in one run.
      {"tabulated radii spaced 1e-300, 40 Taylor steps", fit_input("", 1, false, "1.0", 40, "data.txt"), false},
      {"20 Gaussians from automatic exponents", fit_input("1.0", 20, true, "1.0", 0), true},
      // Its initial error, about 1e599, is beyond what the report prints: no
      // fit can end well, and the run ends before the method.
      {"tabulated data with one outlier of 1e300, 200 Taylor steps", outlier_fit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    krt_test::write_file(dir.file("fit.DAT"), c.dat);
    krt_test::write_file(dir.file("data.txt"), tiny_radii);
    krt_test::write_file(dir.file("outlier.txt"), outlier);
    const EngineRun r = run_guarded(dir, "fit.DAT", 90);
    ASSERT_TRUE(r.ended) << "still running after 90 s";
    EXPECT_EQ(r.status, c.good ? 0 : 4) << r.console;
    EXPECT_EQ(r.console.find("did not converge within the refinements"), std::string::npos) << r.console;
    const std::string report = krt_test::read_file(dir.file("fit.RES"));
    if (c.good)
      EXPECT_EQ(report.rfind(" -----", 0), 0u) << report.substr(0, 200);
    else
      EXPECT_NE(report.substr(0, report.find('\n')).find("MALFUNCTION"), std::string::npos) << report.substr(0, 200);
    if (c.name == std::string("tabulated data with one outlier of 1e300, 200 Taylor steps")) {
      EXPECT_NE(report.find("too large for the report"), std::string::npos) << report.substr(0, 400);
    }
#ifndef KRT_SANITIZED
    EXPECT_LT(r.peak_kb, 512L * 1024) << "peak resident memory in kB";
#endif
  }
}

TEST(NarrowFits, AnOutlierAmongTabulatedDataEndsInSeconds) {
  // exp(-r) on r = 0.1 ... 10 with one outlier of 1e100 (slope -1e100) at
  // r = 2.1, whose initial error the report can print; three Gaussians of
  // exponents 0.1, 1 and 10 by 20 Taylor steps.
  TempDir dir;
  krt_test::write_file(dir.file("fit.DAT"), outlier_fit_input(20));
  krt_test::write_file(dir.file("outlier.txt"), outlier_data("1e100"));
  const EngineRun r = run_guarded(dir, "fit.DAT", 120);
  ASSERT_TRUE(r.ended) << "still running after 120 s";
  EXPECT_EQ(r.console.find("did not converge within the refinements"), std::string::npos) << r.console;
  // A good report or a malfunction that names its cause.
  const std::string report = krt_test::read_file(dir.file("fit.RES"));
  if (r.status == 0) {
    EXPECT_EQ(report.rfind(" -----", 0), 0u) << report.substr(0, 200);
  } else {
    EXPECT_EQ(r.status, 4) << r.console;
    EXPECT_NE(report.find("Cause:"), std::string::npos) << report.substr(0, 400);
  }
}

}  // namespace krt
